/*
 * Moves an object in a straight line to an end point and turns its arrival into the level's
 * verdict. OnStart clears the shared IsCheckforRun flag, OnUpdate advances the object frame by
 * frame, and on arrival the flag decides between a win and a wrong answer followed by a restart.
 */
#include "drag/MoveObject.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void MoveObject::OnStart() { GameManager::Instance().IsCheckforRun = false; }

void MoveObject::OnUpdate() {
    auto* end = endTransform.Get();
    if (!end) {
        rb::Log::Error("drag", "[MoveObject] " + Owner().Name() + ": the end point is not assigned");
        return;
    }
    if (!movingToEnd) return;
    glm::vec2 at(Owner().Position());
    glm::vec2 goal(end->Position());
    glm::vec2 way = goal - at;
    float step = speed * rb::Time::Delta();
    float left = glm::length(way);
    // Lands exactly on the goal when the step would reach or pass it: with 0.05 left and a step of
    // 0.1 it takes the goal. The zero test keeps the division from running on no distance.
    glm::vec2 next = left <= step || left == 0 ? goal : at + way / left * step;
    Owner().SetPosition({next.x, next.y, 0});
    if (glm::length(goal - next) < 0.01f) {
        if (auto* gh = GameplayHandler::instance.Get()) {
            if (GameManager::Instance().IsCheckforRun) {
                gh->CallingRightSelection();
            } else {
                gh->CallingWrongSelection();
                RestartAfterWrong();
            }
        }
        // Stops the movement and any second report, even when there was no GameplayHandler to
        // tell.
        movingToEnd = false;
    }
}

// The level cannot be won once the traveller has arrived: it starts again
// when the wrong marker goes (kRestartSeconds), as the levels that restart
// after a wrong answer do.
void MoveObject::RestartAfterWrong() {
    StartRoutine(rb::Routine("RestartAfterWrong").WaitRealtime(kRestartSeconds).Do([] {
        auto& world = rb::World::Current();
        world.LoadScene(world.ActiveSceneIndex());
    }));
}

void MoveObject::Bind(rb::ComponentTypeBuilder<MoveObject>& type) {
    type.Field("endTransform", &MoveObject::endTransform)
        .Field("speed", &MoveObject::speed)
        .Field("movingToEnd", &MoveObject::movingToEnd);
}

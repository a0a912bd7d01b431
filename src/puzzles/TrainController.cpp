#include "puzzles/TrainController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void TrainController::OnStart() { GameManager::Instance().VAlue = 0; }

void TrainController::OnUpdate() {
    // The train waits while a hint, the shop or an ad covers the level.
    if (GameplayHandler::LevelCovered()) return;
    glm::vec3 scale = Owner().LocalScale();
    if (scale.x < targetSize.x || scale.y < targetSize.y || scale.z < targetSize.z) {
        const float k = std::clamp(growthSpeed * rb::Time::Delta(), 0.0f, 1.0f);
        scale += (targetSize - scale) * k;
        if (scale.x >= targetSize.x && scale.y >= targetSize.y && scale.z >= targetSize.z) scale = targetSize;
        Owner().SetLocalScale(scale);
    }
    // The fail fires once: past the threshold it would otherwise report wrong
    // and start another reload every frame until the scene changes.
    if (failed_ || Ischeck || GameManager::Instance().VAlue != 0) return;
    if (double(scale.x) > kFailScale) {
        failed_ = true;
        if (auto* flow = GameplayHandler::instance.Get()) flow->CallingWrongSelection();
        DealyForSceneReload();
    }
}

void TrainController::DealyForSceneReload() {
    StartRoutine(rb::Routine("DealyForSceneReload").WaitRealtime(1).Do([] {
        // The scene that shows this level again (on the stages build, the level's own).
        rb::World& world = rb::World::Current();
        world.LoadScene(world.ActiveSceneIndex());
    }));
}

void TrainController::Bind(rb::ComponentTypeBuilder<TrainController>& type) {
    type.Field("targetSize", &TrainController::targetSize)
        .Field("growthSpeed", &TrainController::growthSpeed)
        .Field("Ischeck", &TrainController::Ischeck)
        .Method("DealyForSceneReload", &TrainController::DealyForSceneReload);
}

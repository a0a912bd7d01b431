/*
 * Turns the pointer position into a world point and decides whether a press belongs to the
 * puzzles. Without a main camera the point is the origin; without a world or a dispatcher, only
 * `Tapped` can refuse a press.
 */
#include "puzzles/PuzzlePointer.h"

#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/scene/World.h"

namespace PuzzlePointer {

glm::vec3 WorldPoint() {
    const rb::Camera* camera = rb::Camera::Main();
    if (!camera) return glm::vec3(0);
    glm::vec3 p = camera->ScreenToWorld(rb::Input::PointerPosition());
    p.z = 0;
    return p;
}

bool Free() {
    if (GameManager::Instance().Tapped) return false;
    rb::World* world = rb::World::CurrentOrNull();
    const rb::PointerDispatch* dispatch = world ? rb::PointerDispatch::Of(*world) : nullptr;
    return !(dispatch && dispatch->PressTaken());
}

} // namespace PuzzlePointer

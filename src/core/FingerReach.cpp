/*
 * Projects the object's position to screen pixels, then tests that point against the inset edges
 * and the UI raycast.
 */
#include "core/FingerReach.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

bool FingerReach::Reaches(const rb::GameObject& object) {
    rb::Camera* camera = rb::Camera::Main();
    rb::World* world = object.GetWorld();
    // Without a main camera or a world nothing can be tested, so the object counts as reachable.
    if (!camera || !world) return true;
    const glm::vec2 p(camera->WorldToScreen(object.Position()));
    const glm::vec2 screen = rb::Input::ScreenSize();
    if (p.x < kMargin || p.y < kMargin || p.x > screen.x - kMargin || p.y > screen.y - kMargin) return false;
    return rb::UiEvents::RaycastAll(*world, p).empty();
}

/*
 * Keeps a target scale that wheel and pinch move, and applies it to its own object each frame
 * until the largest size is reached.
 */
#include "levels/ZoomController.h"

#include <algorithm>
#include <cmath>

#include "levels/Pinch.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/scene/ComponentRegistry.h"

void ZoomController::OnUpdate() {
    if (!canZoom || pinch::TakenElsewhere(*this)) return;
    const float wheel = rb::Input::Wheel();
    if (wheel > 0) targetSize += zoomSpeed;
    else if (wheel < 0) targetSize -= zoomSpeed;
    // Amount is negative when the fingers spread, so subtracting it enlarges: 50 pixels apart in a
    // 0.02 s frame at speed 0.1 adds 0.1.
    if (pinch::TwoTouches()) targetSize -= pinch::Amount() * zoomSpeed * rb::Time::Delta();
    // Runs without any input too, so the default start of 0.08 rises to the minimum of 0.1 on the
    // first update.
    targetSize = std::clamp(targetSize, minZoomSize, maxZoomSize);
    Owner().SetLocalScale(glm::vec3(targetSize));
    // The scale is applied before the lock, so the object keeps its full size once updates return
    // early.
    if (std::fabs(targetSize - maxZoomSize) < 1e-5f) canZoom = false;
}

void ZoomController::Bind(rb::ComponentTypeBuilder<ZoomController>& type) {
    type.Field("zoomSpeed", &ZoomController::zoomSpeed)
        .Field("maxZoomSize", &ZoomController::maxZoomSize)
        .Field("minZoomSize", &ZoomController::minZoomSize)
        .Field("targetSize", &ZoomController::targetSize)
        .Field("canZoom", &ZoomController::canZoom);
}

/*
 * Turns a two-finger pinch into a new orthographic size, frame by frame, through the same
 * ZoomCamera operation that the scene can call directly.
 */
#include "levels/MobileCameraZoom.h"

#include <algorithm>
#include <string>

#include "levels/Pinch.h"
#include "platform/scene/Log.h"
#include "platform/scene/ComponentRegistry.h"

void MobileCameraZoom::OnUpdate() {
    if (pinch::TwoTouches() && !pinch::TakenElsewhere(*this)) ZoomCamera(pinch::Amount() * zoomSpeed);
}

void MobileCameraZoom::ZoomCamera(float increment) {
    rb::Camera* camera = mainCamera ? mainCamera.Get() : rb::Camera::Main();
    if (!camera) {
        rb::Log::Error("MobileCameraZoom", "Main camera is not assigned.");
        return;
    }
    // With the default fields, fingers that close by 30 pixels in a frame add 3, so a size of 5
    // becomes 8; from 9 the same pinch stops at 10. minZoom must not exceed maxZoom, as std::clamp
    // requires.
    camera->orthographicSize = std::clamp(camera->orthographicSize + increment, minZoom, maxZoom);
    rb::Log::Debug("MobileCameraZoom", "Camera size: " + std::to_string(camera->orthographicSize));
}

void MobileCameraZoom::Bind(rb::ComponentTypeBuilder<MobileCameraZoom>& type) {
    type.Field("mainCamera", &MobileCameraZoom::mainCamera)
        .Field("zoomSpeed", &MobileCameraZoom::zoomSpeed)
        .Field("minZoom", &MobileCameraZoom::minZoom)
        .Field("maxZoom", &MobileCameraZoom::maxZoom)
        .Method("ZoomCamera", &MobileCameraZoom::ZoomCamera);
}

/*
 * Turns wheel input into field-of-view steps on the camera of its own object, looked up once on
 * creation; without a camera both zoom methods do nothing.
 */
#include "levels/CameraZoom.h"

#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"

void CameraZoom::OnCreate() { cameraFreeWalk = Owner().GetComponent<rb::Camera>(); }

void CameraZoom::OnUpdate() {
    const float wheel = rb::Input::Wheel();
    // The sign alone matters, so a fast spin within one frame still gives one step.
    if (wheel > 0) ZoomIn();
    else if (wheel < 0) ZoomOut();
}

void CameraZoom::ZoomIn() {
    rb::Camera* camera = cameraFreeWalk.Get();
    if (!camera) return;
    camera->fieldOfView -= zoomSpeed;
    // Stops at the limit instead of rejecting the step: by default 60 goes to 40, 20, then 0,
    // which becomes 10.
    if (camera->fieldOfView < minZoomFOV) camera->fieldOfView = minZoomFOV;
}

void CameraZoom::ZoomOut() {
    rb::Camera* camera = cameraFreeWalk.Get();
    if (!camera) return;
    camera->fieldOfView += zoomSpeed;
    if (camera->fieldOfView > maxZoomFOV) camera->fieldOfView = maxZoomFOV;
}

void CameraZoom::Bind(rb::ComponentTypeBuilder<CameraZoom>& type) {
    type.Field("zoomSpeed", &CameraZoom::zoomSpeed)
        .Field("minZoomFOV", &CameraZoom::minZoomFOV)
        .Field("maxZoomFOV", &CameraZoom::maxZoomFOV)
        .Method("ZoomIn", &CameraZoom::ZoomIn)
        .Method("ZoomOut", &CameraZoom::ZoomOut);
}

#pragma once
// The mouse wheel changes the field of view of the perspective camera on its
// own object, one step per frame of wheel input.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class CameraZoom : public rb::Component {
    RB_COMPONENT(CameraZoom)
public:
    rb::Ref<rb::Camera> cameraFreeWalk;  // its own camera, taken on creation
    float zoomSpeed = 20;                // degrees per step
    float minZoomFOV = 10;
    float maxZoomFOV = 160;

    void OnCreate() override;
    void OnUpdate() override;
    void ZoomIn();
    void ZoomOut();

    static void Bind(rb::ComponentTypeBuilder<CameraZoom>& type);
};

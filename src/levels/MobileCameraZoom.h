#pragma once
// A two-finger pinch changes the orthographic size of an assigned camera
// (unassigned: the scene's main camera, so the level zooms in whichever
// scene shows it): fingers together show more of the scene, apart zoom in.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class MobileCameraZoom : public rb::Component {
    RB_COMPONENT(MobileCameraZoom)
public:
    rb::Ref<rb::Camera> mainCamera;  // empty: rb::Camera::Main()
    float zoomSpeed = 0.1f;
    float minZoom = 2;
    float maxZoom = 10;

    void OnUpdate() override;
    // Adds to the orthographic size, kept within [minZoom, maxZoom].
    void ZoomCamera(float increment);

    static void Bind(rb::ComponentTypeBuilder<MobileCameraZoom>& type);
};

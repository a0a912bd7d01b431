#pragma once
// Fits the main camera to the screen's aspect once per install: the
// orthographic size is stepped by 0.01 until the view is `targetWidth` world
// units wide (just below when growing, just above when shrinking), stored
// under "CameraSize" and reused by every later start. `leftSide` and
// `rightSide` mark the bottom corners of the view at depth 10.
//
// `minSize` (0: none) keeps the view at least that tall, so a screen wider
// than the levels' layout still shows their full height. The stepping stops
// after kMaxSteps, whatever the camera does.
#include "core/RunState.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class CameraPropertiesCheck : public rb::Component {
    RB_COMPONENT(CameraPropertiesCheck)
public:
    static constexpr int kMaxSteps = 100000;
    static inline float& cameraSize = RunState::Current().cameraSize;  // the fitted size

    // --- from the scene ---
    rb::Ref<rb::Camera> mainCam;  // empty: the main camera
    rb::Ref<rb::GameObject> leftSide;
    rb::Ref<rb::GameObject> rightSide;
    float targetWidth = 10.24f;
    float minSize = 0;

    static void Bind(rb::ComponentTypeBuilder<CameraPropertiesCheck>& type);

    void OnStart() override;

    // The fitted orthographic size for a camera (also for tests); moves the markers.
    float Fit(rb::Camera& camera);

private:
    float Width(rb::Camera& camera);
};

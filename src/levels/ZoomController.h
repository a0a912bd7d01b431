#pragma once
// Wheel and pinch scale its own object uniformly between minZoomSize and
// maxZoomSize; reaching the largest size locks it there for good.
#include "platform/scene/Component.h"

class ZoomController : public rb::Component {
    RB_COMPONENT(ZoomController)
public:
    float zoomSpeed = 0.1f;      // per frame of wheel input; pinch factor
    float maxZoomSize = 0.3177f;
    float minZoomSize = 0.1f;
    float targetSize = 0.08f;
    bool canZoom = true;

    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<ZoomController>& type);
};

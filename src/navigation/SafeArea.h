#pragma once
// Keeps a full-screen UI panel inside the device's safe area (free of
// notches and rounded corners): its anchors become the safe area's share of
// the screen, refreshed whenever the safe area, the screen size or the
// orientation changes. An object without a rect is logged and destroyed.
// The panel is meant to be a child of the canvas, stretched over it.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/services/Device.h"
#include "platform/scene/GameObject.h"

enum class ScreenOrientation { Unknown, Portrait, Landscape };

class SafeArea : public rb::Component {
    RB_COMPONENT(SafeArea)
public:
    rb::RectTransform* Panel = nullptr;  // of its own object, found on creation
    rb::SafeAreaRect LastSafeArea{};
    glm::ivec2 LastScreenSize{0, 0};
    ScreenOrientation LastOrientation = ScreenOrientation::Unknown;

    void OnCreate() override;
    void OnUpdate() override;

    void Refresh();
};

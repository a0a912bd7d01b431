#pragma once
// The ad SDK on screen: its banners and its full-screen overlay (consent form,
// a shown ad, the inspector) drawn over everything, and the presses they take
// (AdSdk::OnOverlayTap). AdSdkSystem registers one as a screen overlay.
#include "platform/render/ScreenOverlay.h"

namespace rb {

class AdScreenLayer final : public ScreenOverlay {
public:
    void Draw(DrawContext& context, glm::ivec2 screen) override;
    bool TakesPress(glm::vec2 screen) override;
    bool CoversScreen() override;  // a full-screen overlay is up
};

} // namespace rb

#pragma once
// The test reward screen of test mode (AdController::DummyRewardedAd is its
// template): a full-screen card standing in for a rewarded ad. While the
// controller's one-second wait runs it counts down in its
// "rewardRemainingTime" text; the controller then writes "Reward Granted"
// there and shows the "Close ad btn" button.
//
// While it shows it is a screen overlay that covers the screen, so the level
// behind it and the UI's key shortcuts know they are covered.
#include "platform/render/ScreenOverlay.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"

class DummyRewardedAd : public rb::Component, public rb::ScreenOverlay {
    RB_COMPONENT(DummyRewardedAd)
public:
    float duration = 1;  // game seconds until the reward, as the controller waits
    rb::Ref<rb::UiText> remainingText;  // empty: the "rewardRemainingTime" text below this object

    static void Bind(rb::ComponentTypeBuilder<DummyRewardedAd>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void Draw(rb::DrawContext&, glm::ivec2) override {}  // the card draws itself as UI
    bool CoversScreen() override { return true; }
    void OnUpdate() override;

private:
    float elapsed_ = 0;
};

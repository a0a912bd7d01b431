/*
 * Runs the countdown of the test reward screen and lists the component as a screen overlay while
 * it is enabled. OnStart finds the text and writes the full duration; OnUpdate then rewrites the
 * seconds left until the duration has passed.
 */
#include "ads/DummyRewardedAd.h"

#include <cmath>
#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Localization.h"

namespace {
// Searches depth first, beginning with the root itself, so of several objects with the same name
// the first in child order wins; null when there is none.
rb::GameObject* FindNamed(rb::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (rb::GameObject* child : root.Children())
        if (rb::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}
} // namespace

void DummyRewardedAd::OnEnable() { rb::ScreenOverlay::Add(this); }
void DummyRewardedAd::OnDisable() { rb::ScreenOverlay::Remove(this); }

void DummyRewardedAd::OnStart() {
    if (!remainingText)
        if (rb::GameObject* t = FindNamed(Owner(), "rewardRemainingTime")) remainingText = t->GetComponent<rb::UiText>();
    elapsed_ = 0;
    // The countdown from the first frame, in the player's language (the scene holds no text of its own).
    if (auto* text = remainingText.Get())
        text->SetText(rb::Localization::Format("ad.reward_in", {std::to_string(int(std::ceil(duration)))},
                                               "Reward in {0} s"));
}

void DummyRewardedAd::OnUpdate() {
    if (elapsed_ >= duration) return;  // the controller writes the end
    elapsed_ += rb::Time::Delta();
    // The frame that reaches the end writes nothing, so no "0 s" appears. Rounding up gives whole
    // seconds: with duration 2.5 and 0.6 elapsed, 1.9 left reads as 2.
    if (elapsed_ >= duration) return;
    if (auto* text = remainingText.Get())
        text->SetText(rb::Localization::Format("ad.reward_in", {std::to_string(int(std::ceil(duration - elapsed_)))},
                                               "Reward in {0} s"));
}

void DummyRewardedAd::Bind(rb::ComponentTypeBuilder<DummyRewardedAd>& type) {
    type.Field("duration", &DummyRewardedAd::duration)
        .Field("remainingText", &DummyRewardedAd::remainingText);
}

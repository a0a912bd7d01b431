#pragma once
// The one, scene-independent entry point of the game's ad requests: every
// rewarded and interstitial request goes through it to the ad controller.
// The first manager created keeps itself across scene changes; later copies
// destroy their object at creation.
//
// A rewarded view: the offering code stores a reward code under
// "rewardToGive" (1 = 25 coins, 2 = skip the level, anything else = the
// multiplier wheel), then calls ShowRewardedAd; when the player has watched
// the ad, AdController::GrantRewards pays what the code names.
#include <string>

#include "platform/scene/Component.h"

class RewardedAdManager : public rb::Component {
    RB_COMPONENT(RewardedAdManager)
public:
    static inline rb::Ref<RewardedAdManager> Instance;

    // Mediation identifiers of a second ad network; no operation reads them.
    std::string apiKey = "7c3e9a1f5";
    std::string bannerId = "k2x8m4q7w1r9t5ya";
    std::string interstitialId = "p6d3n8v2z5h1j7ub";
    std::string rewardedId = "e4g9s2l6c8f3o1ix";

    void OnCreate() override;
    void OnDestroy() override;

    // Forwarded to the live AdController; nothing (with a log line) without one.
    static void ShowRewardedAd();
    static void ShowInterstitialAd();
    // A second form of the reward dispatch whose level skip may be followed
    // by an interstitial (GameplayHandler::SkipLevel without `skip`). No code
    // calls it; the dispatch of an earned reward is AdController::GrantRewards.
    void GrantReward();
};

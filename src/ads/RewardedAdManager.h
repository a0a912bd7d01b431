#pragma once
// The one, scene-independent entry point of the game's ad requests: every
// rewarded and interstitial request goes through it to the ad controller.
// The first manager created keeps itself across scene changes; later copies
// destroy their object at creation.
//
// A rewarded view: the offering code asks AdRequests::ShowRewarded with the
// reward; it arrives here with that reward, and when the player has watched
// the ad, the controller pays what the request named.
#include <string>

#include "core/AdRequests.h"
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
    static void ShowRewardedAd(RewardCode reward);
    static void ShowInterstitialAd();
    // A second form of the reward dispatch, for the last requested reward,
    // whose level skip may be followed by an interstitial (GameplayHandler::
    // SkipLevel without `skip`). No code calls it; the dispatch of an earned
    // reward is the controller's.
    void GrantReward();

    static void Bind(rb::ComponentTypeBuilder<RewardedAdManager>& type);
};

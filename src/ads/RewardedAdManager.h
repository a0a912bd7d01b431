#pragma once
// Entry point of the game's advertisement requests.
#include "platform/Component.h"

class RewardedAdManager : public rb::Component {
    RB_COMPONENT(RewardedAdManager)
public:
    static void ShowInterstitialAd();
    static void ShowRewardedAd();
};

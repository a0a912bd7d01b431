#pragma once
// What the game asks of its ads: a rewarded view that pays the reward it was
// asked with, and an interstitial. Menus and levels ask here; the ads room
// installs the handlers at start-up (without them a request only logs), so no
// game room below ads needs to see it.
//
// A rewarded request carries its reward from the offer to the grant: the code
// still goes to "rewardToGive" for the stored data that reads it, but the
// grant is paid from the request, not read back from the store.
#include <functional>

enum class RewardCode : int {
    Coins = 1,       // the ad coins
    LevelSkip = 2,   // the level is skipped
    Multiplier = 3,  // the level's coins, times the wheel's zone
};

struct AdRequestHandlers {
    std::function<void(RewardCode)> showRewarded;
    std::function<void()> showInterstitial;
};

namespace AdRequests {
void Install(AdRequestHandlers handlers);
void ShowRewarded(RewardCode reward);
void ShowInterstitial();
}  // namespace AdRequests

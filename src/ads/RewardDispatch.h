#pragma once
// The reward dispatch: what an earned rewarded view grants, by the reward its
// request carried (AdRequests::ShowRewarded): the ad coins, a level skip, or
// the multiplier pointer's reward and then the coin reward's no-thanks path.
// The stored "rewardToGive" is cleared before the grant runs, as stored data
// expects. Every receiver is looked up and checked: the reward may arrive in a
// scene that has none of them.
#include <string>

#include "core/AdRequests.h"

enum class LevelSkip {
    WithoutInterstitial,  // sets GameplayHandler::skip, then NextLevel
    MayShowInterstitial,  // NextLevel as the next button calls it
};

void GrantReward(RewardCode reward, LevelSkip skip = LevelSkip::WithoutInterstitial);

// What the reward grants, as an ad screen says it: "25 coins", "a level skip",
// "the level's coins ×N" (N from the zone the multiplier pointer stopped on,
// when one is shown).
std::string RewardText(RewardCode reward);

// Installs the game's ad requests (AdRequests) into the ad controller.
void InstallAdRequests();

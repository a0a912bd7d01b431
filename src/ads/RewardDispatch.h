#pragma once
// The reward dispatch: what an earned rewarded view grants, by the code that
// the offering code stored in "rewardToGive": 1 pays 25 coins, 2 skips the
// level, any other code grants the multiplier pointer's reward and then the
// coin reward's no-thanks path. The code is cleared before its grant runs, so
// a grant is given once even if a later step fails. Every receiver is looked
// up and checked: the reward may arrive in a scene that has none of them.
#include <string>

enum class LevelSkip {
    WithoutInterstitial,  // sets GameplayHandler::skip, then NextLevel
    MayShowInterstitial,  // NextLevel as the next button calls it
};

void GrantStoredReward(LevelSkip skip = LevelSkip::WithoutInterstitial);

// What the stored code grants, as an ad screen says it: "25 coins",
// "a level skip", "the level's coins ×N" (N from the zone the multiplier
// pointer stopped on, when one is shown).
std::string StoredRewardText();

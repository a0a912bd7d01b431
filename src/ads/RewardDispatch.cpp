/*
 * Words a reward for the player, pays it out, and routes the game's ad requests to
 * RewardedAdManager. Text and payout branch alike: coins, level skip, and for any other code the
 * SmoothRotate wheel of the current world.
 */
#include "ads/RewardDispatch.h"

#include "ads/RewardedAdManager.h"
#include "core/Amounts.h"
#include "core/Coins.h"
#include "core/GameplayHandler.h"
#include "core/PrefKeys.h"
#include "platform/scene/Log.h"
#include "platform/services/Localization.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "rewards/SmoothRotate.h"
#include "rewards/coinReward.h"

std::string RewardText(RewardCode reward) {
    if (reward == RewardCode::Coins) return rb::Localization::Translate("ad.reward.coins", "{ad_coins} coins");
    if (reward == RewardCode::LevelSkip) return rb::Localization::Translate("ad.reward.skip", "a level skip");
    auto* wheel = rb::World::Current().FindObjectOfType<SmoothRotate>();
    // "X3" yields "3" and so "×3"; a lone "X", an empty value or no wheel falls through to the
    // general wording.
    if (wheel && wheel->storeValue.size() > 1 && wheel->storeValue[0] == 'X')  // the zone the pointer stopped on
        return rb::Localization::Format("ad.reward.times", {wheel->storeValue.substr(1)}, "the level's coins ×{0}");
    return rb::Localization::Translate("ad.reward.multiplied", "the level's coins, multiplied");
}

void GrantReward(RewardCode reward, LevelSkip skip) {
    // Reset before the branches, so the early returns below also leave -1 stored.
    rb::Prefs::Current().SetInt(keys::rewardToGive, -1);
    if (reward == RewardCode::Coins) {
        Coins::Add(amounts::AdCoins);
        return;
    }
    if (reward == RewardCode::LevelSkip) {
        GameplayHandler* gameplay = GameplayHandler::instance.Get();
        if (!gameplay) {
            rb::Log::Debug("ads", "[GrantRewards] a level skip earned outside the gameplay scene; nothing to skip");
            return;
        }
        // Set before NextLevel, so the flag already holds when that call runs.
        if (skip == LevelSkip::WithoutInterstitial) GameplayHandler::skip = true;
        gameplay->NextLevel();
        return;
    }
    // Wheel and panel are looked up separately, and either may be absent. The inner reward is the
    // coinReward instance and hides the parameter.
    if (auto* wheel = rb::World::Current().FindObjectOfType<SmoothRotate>()) wheel->Rewarded();
    if (auto* reward = coinReward::Instance.Get()) reward->NoThanksPanel();
}

void InstallAdRequests() {
    AdRequests::Install({
        .showRewarded = [](RewardCode reward) { RewardedAdManager::ShowRewardedAd(reward); },
        .showInterstitial = [] { RewardedAdManager::ShowInterstitialAd(); },
    });
}

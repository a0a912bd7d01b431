/*
 * Passes ad requests on to the live AdController and keeps one manager alive across scenes. The
 * two request calls are static and look up the controller themselves, so they work even with no
 * manager alive. GrantReward pays the controller's last requested reward through the global
 * function of the same name.
 */
#include "ads/RewardedAdManager.h"

#include "ads/AdController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "ads/RewardDispatch.h"
#include "platform/scene/Log.h"

void RewardedAdManager::OnCreate() {
    if (RewardedAdManager* live = Instance.Get(); live && live != this) {
        Owner().GetWorld()->Destroy(&Owner());
        return;
    }
    Instance = this;
    Owner().GetWorld()->KeepAcrossScenes(&Owner());
}

void RewardedAdManager::OnDestroy() {
    // A duplicate never took Instance, so its destruction must not clear the first manager's
    // entry.
    if (Instance == this) Instance.Reset();
}

void RewardedAdManager::ShowRewardedAd(RewardCode reward) {
    rb::Log::Debug("ads", "[rewarded] requested");
    if (AdController* ads = AdController::Instance.Get()) ads->ShowRewardedAd(static_cast<int>(reward));
    else rb::Log::Debug("ads", "[RewardedAdManager] no ad controller; no rewarded ad");
}

void RewardedAdManager::ShowInterstitialAd() {
    rb::Log::Debug("ads", "[interstitial] requested");
    if (AdController* ads = AdController::Instance.Get()) ads->ShowInterstitialAd();
    else rb::Log::Debug("ads", "[RewardedAdManager] no ad controller; no interstitial");
}

void RewardedAdManager::GrantReward() {
    // The leading :: reaches the global function; without it the method's own name would be found
    // first.
    if (AdController* ads = AdController::Instance.Get()) ::GrantReward(ads->RequestedReward(), LevelSkip::MayShowInterstitial);
}

void RewardedAdManager::Bind(rb::ComponentTypeBuilder<RewardedAdManager>& type) {
    using R = RewardedAdManager;
    type.Field("apiKey", &R::apiKey)
        .Field("bannerId", &R::bannerId)
        .Field("interstitialId", &R::interstitialId)
        .Field("rewardedId", &R::rewardedId)
        .Method("GrantReward", &R::GrantReward);
}

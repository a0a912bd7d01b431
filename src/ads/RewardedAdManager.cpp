/*
 * Keeps one manager alive across scene changes and passes ad requests on to the ad controller. The
 * request functions are static and look the controller up on every call, so they need no manager
 * instance and hold no pointer that a scene change could leave stale.
 */
#include "ads/RewardedAdManager.h"

#include "ads/AdController.h"
#include "ads/RewardDispatch.h"
#include "core/GameplayHandler.h"
#include "core/PrefKeys.h"
#include "navigation/_1MainMenu.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "rewards/SmoothRotate.h"
#include "rewards/coinReward.h"

void RewardedAdManager::OnCreate() {
    if (RewardedAdManager* live = Instance.Get(); live && live != this) {
        Owner().GetWorld()->Destroy(&Owner());
        return;
    }
    Instance = this;
    Owner().GetWorld()->KeepAcrossScenes(&Owner());
}

void RewardedAdManager::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the surviving manager.
    if (Instance == this) Instance.Reset();
}

void RewardedAdManager::ShowRewardedAd() {
    rb::Log::Debug("ads", "[rewarded] requested");
    if (AdController* ads = AdController::Instance.Get()) ads->ShowRewardedAd();
    else rb::Log::Debug("ads", "[RewardedAdManager] no ad controller; no rewarded ad");
}

void RewardedAdManager::ShowInterstitialAd() {
    rb::Log::Debug("ads", "[interstitial] requested");
    if (AdController* ads = AdController::Instance.Get()) ads->ShowInterstitialAd();
    else rb::Log::Debug("ads", "[RewardedAdManager] no ad controller; no interstitial");
}

void RewardedAdManager::GrantReward() { GrantStoredReward(LevelSkip::MayShowInterstitial); }

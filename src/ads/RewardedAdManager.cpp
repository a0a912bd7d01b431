#include "ads/RewardedAdManager.h"

#include "platform/Log.h"

// The ad controller forwards these to the advertising SDK.
void RewardedAdManager::ShowInterstitialAd() { rb::Log::Debug("ads", "[interstitial] requested"); }
void RewardedAdManager::ShowRewardedAd() { rb::Log::Debug("ads", "[rewarded] requested"); }

#include "ads/AdsRegistration.h"

#include "ads/AdController.h"
#include "ads/DummyRewardedAd.h"
#include "ads/RewardDispatch.h"
#include "ads/RewardedAdManager.h"
#include "platform/ads/AdTypes.h"

void RegisterAdsComponents(rb::ComponentRegistry& reg) {
    InstallAdRequests();  // the game's ad requests reach the controller
    using P = rb::AdPosition;
    reg.Enum<rb::AdPosition>({{"Top", P::Top},
                              {"Bottom", P::Bottom},
                              {"TopLeft", P::TopLeft},
                              {"TopRight", P::TopRight},
                              {"BottomLeft", P::BottomLeft},
                              {"BottomRight", P::BottomRight},
                              {"Center", P::Center}});

    using A = AdController;
    reg.Register<AdController>()
        .Field("AndroidIds", &A::AndroidIds)
        .Field("IosIds", &A::IosIds)
        .Field("BannerAdPosition", &A::BannerAdPosition)
        .Field("RecBannerAdPosition", &A::RecBannerAdPosition)
        .Field("TestAds", &A::TestAds)
        .Field("ShowBannerFromGameLaunching", &A::ShowBannerFromGameLaunching)
        .Field("ShowAdaptiveBannerFromGameLaunching", &A::ShowAdaptiveBannerFromGameLaunching)
        .Field("IsAppOpenAd", &A::IsAppOpenAd)
        .Field("RamRangeToRestrictAds", &A::RamRangeToRestrictAds)
        .Field("BannerStatusText", &A::BannerStatusText)
        .Field("adaptiveBannerStatusText", &A::adaptiveBannerStatusText)
        .Field("InterstitialStatusText", &A::InterstitialStatusText)
        .Field("RewardedStatusText", &A::RewardedStatusText)
        .Field("DummyRewardedAd", &A::DummyRewardedAd)
        .Field("APPOPEN_TIMEOUT", &A::APPOPEN_TIMEOUT)
        .Field("OnAdLoadedEvent", &A::OnAdLoadedEvent)
        .Field("OnAdFailedToLoadEvent", &A::OnAdFailedToLoadEvent)
        .Field("OnAdOpeningEvent", &A::OnAdOpeningEvent)
        .Field("OnAdFailedToShowEvent", &A::OnAdFailedToShowEvent)
        .Field("OnUserEarnedRewardEvent", &A::OnUserEarnedRewardEvent)
        .Field("OnAdClosedEvent", &A::OnAdClosedEvent)
        .Field("recBannerCanvasPrefab", &A::recBannerCanvasPrefab)
        .Field("IsPrint", &A::IsPrint)
        .Method("ShowBanner", &A::ShowBanner)
        .Method("HideBanner", &A::HideBanner)
        .Method("RequestBannerAd", &A::RequestBannerAd)
        .Method("DestroyBannerAd", &A::DestroyBannerAd)
        .Method("ChangeBannerPosition", static_cast<void (A::*)(int)>(&A::ChangeBannerPosition))
        .Method("RequestAdaptiveBanner", &A::RequestAdaptiveBanner)
        .Method("ShowAdaptiveBanner", &A::ShowAdaptiveBanner)
        .Method("HideAdaptiveBanner", &A::HideAdaptiveBanner)
        .Method("DestroyAdaptiveBannerAd", &A::DestroyAdaptiveBannerAd)
        .Method("RequestRectBannerAd", &A::RequestRectBannerAd)
        .Method("ShowRectBanner", &A::ShowRectBanner)
        .Method("HideRectBanner", &A::HideRectBanner)
        .Method("RequestAndLoadInterstitialAd", &A::RequestAndLoadInterstitialAd)
        .Method("ShowInterstitialAd", &A::ShowInterstitialAd)
        .Method("DestroyInterstitialAd", &A::DestroyInterstitialAd)
        .Method("RequestAndLoadRewardedAd", &A::RequestAndLoadRewardedAd)
        .Method("ShowRewardedAd", &A::ShowRewardedAd)  // with the reward code
        .Method("RequestAndLoadAppOpenAd", &A::RequestAndLoadAppOpenAd)
        .Method("ShowAppOpenAd", &A::ShowAppOpenAd)
        .Method("DestroyAppOpenAd", &A::DestroyAppOpenAd)
        .Method("OpenAdInspector", &A::OpenAdInspector)
        .Method("GrantRewards", &A::GrantRewards)
        .Method("ButtonClicked", &A::ButtonClicked)
        .Method("PrintStatus", &A::PrintStatus);

    using R = RewardedAdManager;
    reg.Register<RewardedAdManager>()
        .Field("apiKey", &R::apiKey)
        .Field("bannerId", &R::bannerId)
        .Field("interstitialId", &R::interstitialId)
        .Field("rewardedId", &R::rewardedId)
        .Method("GrantReward", &R::GrantReward);

    reg.Register<DummyRewardedAd>()
        .Field("duration", &DummyRewardedAd::duration)
        .Field("remainingText", &DummyRewardedAd::remainingText);
}

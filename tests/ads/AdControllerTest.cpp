// The ad controller on the real local ad SDK: one controller per run, the
// memory threshold, the banner fall-back and retries, the app-open timeout,
// the test reward screen and the hand-over of every SDK callback to the main
// thread.
#include "ads/AdFixture.h"

#include "platform/scene/MainThread.h"

TEST_F(AdFixture, AdControllerOfALaterSceneDestroysItself) {
    StartMenu();
    AdController* first = Ads();
    RewardedAdManager* manager = RewardedAdManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(W().FindByPath("RecBannerCanvas"), nullptr);  // the backdrop's canvas, made once
    for (const char* scene : {"1", "0"}) {
        Open(scene);
        Frames(2);
        EXPECT_EQ(Ads(), first) << "after scene " << scene;
        EXPECT_EQ(RewardedAdManager::Instance.Get(), manager);
        EXPECT_EQ(W().FindObjectsOfType<AdController>().size(), 1u);
        EXPECT_EQ(W().FindObjectsOfType<RewardedAdManager>().size(), 1u);
        int canvases = 0;
        for (rb::GameObject* root : W().Roots()) canvases += root->Name() == "RecBannerCanvas";
        EXPECT_EQ(canvases, 1);
    }
    int inits = 0;
    for (const auto& l : lines) inits += l.value("event", "") == "initialized";
    EXPECT_EQ(inits, 1);  // the copies never start
}

// Interstitials need 1024 MB; rewarded ads and banners do not.
TEST_F(AdFixture, AdControllerKeepsInterstitialsOffSmallDevices) {
    for (int memory : {1023, 1024}) {
        SCOPED_TRACE("memory " + std::to_string(memory));
        TearDown();
        SetUp();
        rb::Device::SetMemoryOverrideMb(memory);
        StartMenu();
        const bool allowed = memory >= 1024;
        EXPECT_EQ(Count("loaded", "interstitial"), allowed ? 1 : 0);
        EXPECT_EQ(Count("loaded", "rewarded"), 1);
        EXPECT_EQ(Count("loaded", "adaptive-banner"), 1);
        RewardedAdManager::ShowInterstitialAd();
        Frames(2);
        EXPECT_EQ(Count("shown", "interstitial"), allowed ? 1 : 0);
        Seconds(2.5);  // the interstitial closes itself and the next one loads
        EXPECT_EQ(Count("loaded", "interstitial"), allowed ? 2 : 0);
        RewardedAdManager::ShowRewardedAd(RewardCode::Coins);
        Frames(2);
        EXPECT_EQ(Count("shown", "rewarded"), 1);
    }
}

// The adaptive banner gets one more request; from then on the standard one serves.
TEST_F(AdFixture, AdControllerShowBannerFallsBackToTheStandardBanner) {
    Ads("error.adaptive-banner", "no-fill");
    StartMenu();
    AdController& c = *Ads();
    EXPECT_EQ(c.adaptiveShowingCount, 1);
    EXPECT_FALSE(c.isAdaptiveAvailable);
    EXPECT_EQ(Count("load-failed", "adaptive-banner"), 1);

    c.ShowBanner();
    Seconds(0.3);
    EXPECT_EQ(c.adaptiveShowingCount, 2);
    EXPECT_EQ(Count("load-failed", "adaptive-banner"), 2);
    EXPECT_EQ(c.bannerView, nullptr);

    c.ShowBanner();
    Seconds(0.3);
    EXPECT_EQ(c.adaptiveShowingCount, 2);
    ASSERT_NE(c.bannerView, nullptr);
    EXPECT_EQ(Count("loaded", "banner"), 1);
    EXPECT_FALSE(c.bannerView->IsVisible());  // hidden until shown: ShowBannerFromGameLaunching is off
    c.ShowBanner();
    Frames(1);
    EXPECT_TRUE(c.bannerView->IsVisible());
    c.HideBanner();
    EXPECT_FALSE(c.bannerView->IsVisible());
}

TEST_F(AdFixture, AdControllerShowBannerShowsALoadedAdaptiveBanner) {
    StartMenu();
    AdController& c = *Ads();
    ASSERT_TRUE(c.isAdaptiveAvailable);
    EXPECT_FALSE(c.adaptiveBannerView->IsVisible());
    c.ShowBanner();
    Frames(1);
    EXPECT_TRUE(c.adaptiveBannerShowing);
    EXPECT_TRUE(c.adaptiveBannerView->IsVisible());
    c.HideBanner();
    EXPECT_FALSE(c.adaptiveBannerShowing);
    EXPECT_FALSE(c.adaptiveBannerView->IsVisible());
}

// A failing banner is asked again 2, 4, 8, 16 and 32 s later, then left alone
// until the next request.
TEST_F(AdFixture, AdControllerRetriesAFailedBannerLaterAndStops) {
    Ads("error.banner", "network");
    StartMenu();
    AdController& c = *Ads();
    c.RequestBannerAd();
    std::vector<double> failures;  // when each failed load was reported
    for (int frame = 0; frame < 70 * 60; ++frame) {
        const int before = Count("load-failed", "banner");
        Frames(1);
        if (Count("load-failed", "banner") > before) failures.push_back(frame / 60.0);
    }
    ASSERT_EQ(failures.size(), size_t(1 + AdController::kBannerRetryLimit));
    const double waits[] = {2, 4, 8, 16, 32};
    for (size_t i = 1; i < failures.size(); ++i)  // each wait plus the load's 0.1 s
        EXPECT_NEAR(failures[i] - failures[i - 1], waits[i - 1] + 0.1, 0.05) << "retry " << i;
    Seconds(120);
    EXPECT_EQ(Count("load-failed", "banner"), 1 + AdController::kBannerRetryLimit);  // and no more
    c.RequestBannerAd();  // a new request starts afresh
    Seconds(2.5);
    EXPECT_EQ(Count("load-failed", "banner"), 3 + AdController::kBannerRetryLimit);
}

// On return to the app an app-open ad shows only while it is younger than 4 h.
TEST_F(AdFixture, AdControllerShowsAppOpenAdsOnlyWhileFresh) {
    double now = 1'000'000;
    AdController::Clock = [&now] { return now; };
    Open("0");
    Ads()->IsAppOpenAd = true;
    Seconds(0.5);
    AdController& c = *Ads();
    ASSERT_NE(c.appOpenAd, nullptr);
    EXPECT_DOUBLE_EQ(c.appOpenExpireTime, now + 4 * 3600);
    EXPECT_EQ(Count("shown", "app-open"), 0);  // never at the first launch

    auto backAndForth = [this] {
        W().SetApplicationPaused(true);
        Frames(2);
        W().SetApplicationPaused(false);
        Frames(3);
    };
    now += 4 * 3600 + 1;
    backAndForth();
    EXPECT_EQ(Count("shown", "app-open"), 0);
    now -= 2;  // 4 h less a second after the load
    backAndForth();
    EXPECT_EQ(Count("shown", "app-open"), 1);
    Seconds(2.5);  // it closes by itself and the next one loads
    EXPECT_EQ(Count("loaded", "app-open"), 2);
}

// Test mode with no rewarded ad ready: the stand-in screen pays after 1 s of
// game time, then offers its close button.
TEST_F(AdFixture, AdControllerTestRewardScreenGrantsAfterOneSecond) {
    Ads("fill.rewarded", "0");
    Open("0");
    Ads()->TestAds = true;
    Seconds(0.5);
    AdController& c = *Ads();
    EXPECT_EQ(c.currentIds.RewardedId, rb::AdTestUnits::kRewarded);
    P().SetInt("Coins", 10);
    rb::Time::SetScale(0);
    _1MainMenu* menu = W().FindObjectOfType<_1MainMenu>();
    menu->ShowRewardedVideo();
    EXPECT_EQ(rb::Time::Scale(), 1);
    rb::GameObject* screen = c.dummyRewardedAd.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ActiveInHierarchy());
    ASSERT_NE(c.closeButton.Get(), nullptr);
    EXPECT_FALSE(c.closeButton->Owner().ActiveSelf());
    Seconds(0.9);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Text(screen->Path() + "/Background/rewardRemainingTime"), "Reward in 1 s");
    Seconds(0.15);
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Text("Canvas/CoinText"), "35");
    EXPECT_EQ(Text(screen->Path() + "/Background/rewardRemainingTime"), "Reward Granted");
    EXPECT_TRUE(c.closeButton->Owner().ActiveInHierarchy());
    EXPECT_FALSE(c.givingReward);
    Tap(c.closeButton->Owner().Path());
    Frames(1);
    EXPECT_EQ(c.dummyRewardedAd.Get(), nullptr);
    Seconds(1.5);
    EXPECT_EQ(Coins(), 35);  // paid once
}

// The SDK reports on its worker thread; the reward lands on the main thread,
// in the frame after, and a late one finds no controller once it is gone.
TEST_F(AdFixture, AdControllerHandsEveryCallbackToTheMainThread) {
    StartMenu();
    P().SetInt("Coins", 0);
    Ads()->ShowRewardedAd(1);
    rb::AdSdk::Tick(3.5);  // the ad plays to its end: reward and close, reported on the worker
    EXPECT_EQ(Count("reward", "rewarded"), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_GT(rb::MainThread::PendingCount(), 0u);
    Frames(1);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(P().GetInt("rewardToGive"), -1);

    // A load that finishes after the controller is gone is dropped (no use
    // of the dead controller: the address sanitizer would see one).
    Ads()->RequestAndLoadRewardedAd();
    W().Destroy(&Ads()->Owner());
    Frames(1);
    EXPECT_EQ(Ads(), nullptr);
    Seconds(0.5);
    EXPECT_EQ(Count("loaded", "rewarded"), 3);
    EXPECT_EQ(Coins(), 25);
}

// A shown ad covers the screen: taps go to it, not to the buttons under it.
TEST_F(AdFixture, AdControllerAdOnScreenTakesTheTaps) {
    StartMenu();
    P().SetInt("Coins", 0);
    Tap("Canvas/FreeCoins");
    EXPECT_EQ(Count("shown", "rewarded"), 1);
    P().SetInt("rewardToGive", 7);
    Tap("Canvas/FreeCoins");  // on the ad: no new offer
    EXPECT_EQ(P().GetInt("rewardToGive"), 7);
    Seconds(3.5);
    EXPECT_EQ(Count("shown", "rewarded"), 1);
    Tap("Canvas/FreeCoins");  // the ad has gone and the next one loaded
    EXPECT_EQ(P().GetInt("rewardToGive"), 1);
    EXPECT_EQ(Count("shown", "rewarded"), 2);
}

#pragma once
// The game's one owner of the ad SDK. The first controller created keeps
// itself across scene changes; later copies destroy their object at
// creation. It asks for consent, initialises the SDK, keeps one ad of each
// format loaded, shows them on request, reloads after every close, and turns
// an earned reward into the reward dispatch (GrantRewards).
//
// Game code reaches it through RewardedAdManager; scene buttons may bind the
// banner operations directly.
//
// Threads: every SDK callback arrives on the SDK's worker thread and is
// handed to the main thread (rb::MainThread::Post) before it touches this
// component, the scene or the preferences store; a callback that arrives
// after the controller is gone does nothing. Callbacks of an ad that has
// been replaced meanwhile are ignored.
//
// Status messages (PrintStatus) are written as debug log lines and shown in
// the optional status texts only while IsPrint is on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsIds.h"
#include "core/AdRequests.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdFullScreen.h"
#include "platform/ads/AdTypes.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"

class AdController : public rb::Component {
    RB_COMPONENT(AdController)
public:
    static inline bool pluginInitialized = false;
    static inline rb::Ref<AdController> Instance;

    // Banner retries after a failed load: the first after kBannerRetryDelay
    // seconds (real time), each next one twice as late, at most
    // kBannerRetryLimit in a row; a load that lands starts the count afresh.
    static constexpr double kBannerRetryDelay = 2;
    static constexpr int kBannerRetryLimit = 5;

    // --- from the scene ---
    AdsIds AndroidIds;
    AdsIds IosIds;  // not used
    AdsIds currentIds;
    rb::AdPosition BannerAdPosition = rb::AdPosition::Bottom;
    rb::AdPosition RecBannerAdPosition = rb::AdPosition::Center;
    bool TestAds = false;
    bool ShowBannerFromGameLaunching = false;
    bool ShowAdaptiveBannerFromGameLaunching = false;
    bool IsAppOpenAd = false;
    int RamRangeToRestrictAds = 1024;  // MB
    rb::Ref<rb::UiText> BannerStatusText;
    rb::Ref<rb::UiText> adaptiveBannerStatusText;
    rb::Ref<rb::UiText> InterstitialStatusText;
    rb::Ref<rb::UiText> RewardedStatusText;
    rb::Ref<rb::GameObject> DummyRewardedAd;  // template of the test reward screen
    double APPOPEN_TIMEOUT = 4 * 3600.0;      // seconds
    std::vector<rb::MethodCall> OnAdLoadedEvent;
    std::vector<rb::MethodCall> OnAdFailedToLoadEvent;
    std::vector<rb::MethodCall> OnAdOpeningEvent;
    std::vector<rb::MethodCall> OnAdFailedToShowEvent;    // not raised
    std::vector<rb::MethodCall> OnUserEarnedRewardEvent;  // not raised
    std::vector<rb::MethodCall> OnAdClosedEvent;
    rb::Ref<rb::GameObject> recBannerCanvasPrefab;  // template of the rectangle banner's backdrop canvas
    bool IsPrint = false;

    // --- kept by the controller ---
    double appOpenExpireTime = 0;  // wall clock, seconds (Clock)
    std::shared_ptr<rb::AppOpenAd> appOpenAd;
    std::shared_ptr<rb::BannerView> bannerView;
    std::shared_ptr<rb::BannerView> recBannerView;
    std::shared_ptr<rb::BannerView> adaptiveBannerView;
    std::shared_ptr<rb::InterstitialAd> interstitialAd;
    std::shared_ptr<rb::RewardedAd> rewardedAd;
    bool isShowingAppOpenAd = false;  // not used
    rb::Ref<rb::UiImage> recBannerBg;
    int adaptiveShowingCount = 0;
    bool adaptiveBannerShowing = false;
    bool isAdaptiveAvailable = false;
    bool givingReward = false;
    rb::Ref<rb::GameObject> dummyRewardedAd;
    rb::Ref<rb::UiButton> closeButton;

    // The wall clock in seconds that app-open expiry is measured on; tests
    // may replace it (empty: the system clock).
    static inline std::function<double()> Clock;
    static double Now();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;  // the C key shows a banner
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;  // tells the SDK the app's state

    // --- banners ---
    void ShowBanner();
    void HideBanner();
    void RequestBannerAd();
    void DestroyBannerAd();
    void ChangeBannerPosition(int adPosition);
    void ChangeBannerPosition();  // to the bottom
    void RequestAdaptiveBanner();
    void ShowAdaptiveBanner();
    void HideAdaptiveBanner();
    void DestroyAdaptiveBannerAd();
    void RequestRectBannerAd();
    void ShowRectBanner();
    void HideRectBanner();

    // --- full-screen ads ---
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    // Shows the rewarded ad for a reward (a RewardCode); the view pays it.
    void ShowRewardedAd(int reward);
    RewardCode RequestedReward() const { return requestedReward_; }
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    bool IsAppOpenAdAvailable() const;

    void OpenAdInspector();
    // The reward dispatch of the last requested reward.
    void GrantRewards();
    void ButtonClicked();  // closes the test reward screen
    void PrintStatus(const std::string& message);

    static void Bind(rb::ComponentTypeBuilder<AdController>& type);

private:
    // Runs `work` on the main thread with this controller, if it still lives.
    void Post(std::function<void(AdController&)> work);
    void Status(const rb::Ref<rb::UiText>& text, const std::string& message);
    static void Raise(const std::vector<rb::MethodCall>& event);
    void InitializeAds();
    void OnInitialized();
    void OnAppStateChanged(rb::AdAppState state);
    void RequestBanner(bool retry);
    void RequestRectBanner(bool retry);
    void RetryBanner(bool rect);
    void OnRewardEarned(const std::shared_ptr<bool>& paid, int amount, RewardCode reward);
    void TestRewardScreen(RewardCode reward);
    RewardCode requestedReward_ = RewardCode::Coins;
    bool BelowMemoryThreshold() const;

    // What tells one banner format from another: its message texts, where
    // its status goes, where it is kept and how it retries.
    struct BannerFormat;
    // Wires `banner`'s events for `format`; each acts only while `banner` is
    // still the one kept in the format's slot.
    void WireBanner(const std::shared_ptr<rb::BannerView>& banner, const BannerFormat& format);

    // What tells one full-screen format from another: its message texts,
    // where its status goes, where its ad is kept and how it reloads.
    template <class Ad>
    struct FullScreenFormat;
    // Loads one ad of `format` from `unitId` and, if it lands while still the
    // newest request, keeps it and wires its show events.
    template <class Ad>
    void LoadFullScreen(const std::string& unitId, const FullScreenFormat<Ad>& format);

    int appStateListener_ = 0;
    int bannerRetries_ = 0;
    int recBannerRetries_ = 0;
    unsigned interstitialLoads_ = 0;  // serials: a late load result of an older request is dropped
    unsigned rewardedLoads_ = 0;
    unsigned appOpenLoads_ = 0;
};

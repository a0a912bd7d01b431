/*
 * Loads, shows and retires banner, interstitial, rewarded and app-open ads for the one live
 * controller, and pays out rewards. Starting up runs from consent (skipped in test mode) through
 * InitializeAds to OnInitialized, which picks the unit ids before the first requests. SDK
 * callbacks pass through OnMain, so their work runs on the main thread and is dropped once the
 * controller is gone. The plain and rectangle banners share WireBanner and the full-screen ads
 * share LoadFullScreen; both read a format table of member pointers that names the slot and
 * counter to use. Identity and serial checks keep replaced ads from changing the current state.
 */
#include "ads/AdController.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <optional>

#include "ads/RewardDispatch.h"
#include "core/PrefKeys.h"
#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/services/Localization.h"
#include "platform/store/Prefs.h"

namespace {

using Self = rb::Ref<AdController>;

// Hands SDK work (which arrives on the SDK's worker thread) to the main
// thread; it runs there only while the controller lives.
void OnMain(const Self& self, std::function<void(AdController&)> work) {
    // The closure holds a Ref, not a raw pointer, and looks it up only when the work runs. A
    // controller destroyed between the post and the run gives null, and the work is dropped.
    rb::MainThread::Post([self, work = std::move(work)] {
        assert(rb::MainThread::IsMainThread());
        if (AdController* c = self.Get()) work(*c);
    });
}

// An SDK callback without arguments that runs `work` on the main thread.
std::function<void()> Deliver(const Self& self, std::function<void(AdController&)> work) {
    // The work is copied into each post rather than moved, because one event, such as a click, can
    // fire more than once on the same ad.
    return [self, work = std::move(work)] { OnMain(self, work); };
}

std::string Paid(const std::string& what, const rb::AdValue& value) {
    return what + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.valueMicros);
}

// Searches depth first, testing the root itself before its children, and returns the first exact
// match. With duplicate names the earlier branch wins; with no match the result is null, which the
// callers check.
rb::GameObject* FindNamed(rb::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (rb::GameObject* child : root.Children())
        if (rb::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Accepts null, so callers can pass Ref::Get() straight in without testing whether the object is
// still there.
void Destroy(rb::GameObject* object) {
    if (object) object->GetWorld()->Destroy(object);
}

} // namespace

// Gives seconds as a double, from the Clock hook when one is set and from the system wall clock
// otherwise. App-open expiry compares two of these readings, so the hook must not be switched
// between loading an ad and showing it, or the two would have different starting points.
double AdController::Now() {
    if (Clock) return Clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// --- lifecycle ---------------------------------------------------------------------

void AdController::OnCreate() {
    // The first controller wins. A later one destroys its own object and returns before it touches
    // Instance or creates a canvas; the Instance checks in the other lifecycle methods keep it out
    // of the shared ad state as well.
    if (AdController* live = Instance.Get(); live && live != this) {
        Destroy(&Owner());
        return;
    }
    Instance = this;
    rb::World& world = *Owner().GetWorld();
    world.KeepAcrossScenes(&Owner());
    if (rb::GameObject* prefab = recBannerCanvasPrefab.Get()) {
        if (rb::GameObject* canvas = rb::Instantiate(*prefab)) {
            canvas->SetActive(true);
            // The canvas is a separate object, so it has to be kept across scenes like the
            // controller itself; otherwise recBannerBg would go dead at the next scene change.
            world.KeepAcrossScenes(canvas);
            recBannerBg = canvas->GetComponentInChildren<rb::UiImage>(true);
            // The backdrop starts switched off because no rectangle banner is on screen yet.
            // ShowRectBanner and HideRectBanner switch it together with the banner.
            if (auto* bg = recBannerBg.Get()) bg->SetEnabled(false);
        }
    }
}

void AdController::OnStart() {
    // A duplicate that OnCreate has rejected must not ask for consent or add a listener, should
    // its start still run.
    if (Instance != this) return;
    Self self = this;
    if (TestAds) {
        InitializeAds();
    } else {
        rb::ConsentRequest request;
        request.tagForUnderAgeOfConsent = false;
        // Consent goes in steps: update the information, show the form if one is required, then
        // ask CanRequestAds. Each answer is brought back to the main thread before the next step.
        // An error at either of the first two steps ends the chain, so no ads are initialized by
        // this start.
        rb::AdSdk::RequestConsentInfoUpdate(request, [self](std::optional<rb::AdError> error) {
            OnMain(self, [self, error](AdController&) {
                if (error) {
                    rb::Log::Error("ads", "[consent] " + error->ToString());
                    return;
                }
                rb::AdSdk::LoadAndShowConsentFormIfRequired([self](std::optional<rb::AdError> formError) {
                    OnMain(self, [formError](AdController& c) {
                        if (formError) {
                            rb::Log::Error("ads", "[consent form] " + formError->ToString());
                            return;
                        }
                        // A form that ends without an error does not mean that ads may be
                        // requested, so the SDK is asked separately before anything is
                        // initialized.
                        if (rb::AdSdk::CanRequestAds()) c.InitializeAds();
                    });
                });
            });
        });
    }
    if (IsAppOpenAd) {
        // The returned id is kept so that OnDestroy can remove the listener; 0 stands for no
        // listener.
        appStateListener_ = rb::AdSdk::AddAppStateListener([self](rb::AdAppState state) {
            OnMain(self, [state](AdController& c) { c.OnAppStateChanged(state); });
        });
    }
    // Debug lines are for development: the game switches them off, except
    // in headless runs (their log is the test record) and while status
    // printing is asked for.
    if (!rb::Device::Headless() && !IsPrint) rb::Log::SetEnabled(false);
}

void AdController::OnUpdate() {
    if (rb::Input::KeyDown(rb::Key::C)) ShowBanner();
}

void AdController::OnDestroy() {
    // A rejected duplicate is destroyed while the first controller lives on. Without this check it
    // would clear the live Instance and go on to the shared listener.
    if (Instance != this) return;
    // Clearing Instance lets a controller created later pass the check in OnCreate and take over.
    Instance.Reset();
    if (appStateListener_) rb::AdSdk::RemoveAppStateListener(appStateListener_);
    appStateListener_ = 0;
    DestroyBannerAd();
    DestroyAdaptiveBannerAd();
    if (recBannerView) recBannerView->Destroy();
    recBannerView.reset();
    DestroyInterstitialAd();
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    DestroyAppOpenAd();
}

void AdController::OnApplicationPause(bool paused) {
    // Only the live controller reports the state, so a duplicate cannot send the SDK a second
    // change for the same pause.
    if (Instance != this) return;
    rb::AdSdk::SetAppState(paused ? rb::AdAppState::Background : rb::AdAppState::Foreground);
}

void AdController::InitializeAds() {
    Self self = this;
    // The status is not looked at: whatever the adapters report, finishing the initialization
    // leads to OnInitialized and the first requests.
    rb::AdSdk::Initialize([self](const rb::AdInitStatus&) { OnMain(self, [](AdController& c) { c.OnInitialized(); }); });
}

// The ids must be filled in before the requests below, since each request reads currentIds at the
// moment it is made. In test mode all three banner kinds share one test unit.
void AdController::OnInitialized() {
    if (TestAds) {
        using U = rb::AdTestUnits;
        currentIds.BannerId = currentIds.recBannerId = currentIds.adaptiveBannerId = U::kBanner;
        currentIds.InterstitialId = U::kInterstitial;
        currentIds.RewardedId = U::kRewarded;
        currentIds.AppOpenId = U::kAppOpen;
    } else {
        currentIds = AndroidIds;
    }
    pluginInitialized = true;
    // Only the adaptive banner is requested at this point. The plain and rectangle banners wait
    // until ShowBanner, ShowRectBanner or a direct request asks for them.
    RequestAdaptiveBanner();
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    if (IsAppOpenAd) RequestAndLoadAppOpenAd();
}

void AdController::OnAppStateChanged(rb::AdAppState state) {
    rb::Log::Debug("ads", std::string("[app state] App State is ") + rb::AdAppStateName(state));
    // Only a return to the foreground shows an ad. ShowAppOpenAd does its own readiness and expiry
    // test, so this may be called when nothing is loaded.
    if (state == rb::AdAppState::Foreground) ShowAppOpenAd();
}

// --- messages ------------------------------------------------------------------------

void AdController::PrintStatus(const std::string& message) {
    if (IsPrint) rb::Log::Debug("ads", "[AdController] " + message);
}

// The on-screen texts follow the same IsPrint switch as the log. The text is looked up on each
// call, so an unset reference or a text lost with its scene is simply skipped.
void AdController::Status(const rb::Ref<rb::UiText>& text, const std::string& message) {
    if (!IsPrint) return;
    if (auto* t = text.Get()) t->SetText(message);
}

// Runs the calls in list order and skips empty ones. The loop walks the controller's own list, not
// a copy, so a handler must not add to or remove from the event that is being raised.
void AdController::Raise(const std::vector<rb::MethodCall>& event) {
    for (const auto& call : event)
        if (call) call.Invoke();
}

// --- banners ---------------------------------------------------------------------------

void AdController::RequestAdaptiveBanner() {
    // ShowBanner reads this count to choose a banner. OnInitialized brings it to 1, which keeps
    // the adaptive banner in use; a second request makes it 2, and from then on ShowBanner turns
    // to the plain banner.
    adaptiveShowingCount += 1;
    Status(adaptiveBannerStatusText, "adaptive banner loading..");
    DestroyAdaptiveBannerAd();
    auto banner = rb::BannerView::Create(currentIds.adaptiveBannerId, rb::AdSize::AnchoredAdaptive(),
                                         rb::AdPosition::Bottom);
    // The callbacks hold the banner weakly. A shared pointer stored in the banner's own events
    // would make the banner keep itself alive.
    std::weak_ptr<rb::BannerView> weak = banner;
    // The expired test is needed: after a destroy both the lock and the slot can be null, and two
    // null pointers compare equal, so a late callback would pass as current.
    auto current = [weak](AdController& c) { return !weak.expired() && weak.lock() == c.adaptiveBannerView; };
    Self self = this;
    rb::BannerEvents events;
    events.loaded = Deliver(self, [current](AdController& c) {
        if (!current(c)) return;
        c.isAdaptiveAvailable = true;
        rb::Log::Debug("ads", "[adaptive banner] " + c.adaptiveBannerView->ResponseInfo());
        c.Status(c.adaptiveBannerStatusText, "adaptive banner loaded..");
    });
    events.failedToLoad = [self, current](const rb::AdError& error) {
        OnMain(self, [current, error](AdController& c) {
            if (!current(c)) return;
            rb::Log::Error("ads", "[adaptive banner] Banner view failed to load an ad with error : " + error.ToString());
            c.Status(c.adaptiveBannerStatusText, "adaptive banner failed to load.." + error.ToString());
        });
    };
    // Events and slot are set before Load, so that a result which arrives at once finds its
    // handler and passes the current test.
    banner->SetEvents(std::move(events));
    adaptiveBannerView = banner;
    banner->Load();
    // The banner is loaded even when it should not show at launch; it is only hidden, so that a
    // later ShowBanner can reveal it without a new request.
    if (!ShowAdaptiveBannerFromGameLaunching) banner->Hide();
}

// A request from outside starts with a fresh retry allowance. Retries go straight to
// RequestBanner, which leaves the counter alone.
void AdController::RequestBannerAd() {
    bannerRetries_ = 0;
    RequestBanner(false);
}

// Describes one banner kind to WireBanner. Fields are pointers to members, so a callback reads the
// controller's state when it fires, not when the banner was made. slot, retries and retry are used
// without a null test and must be set; statusText and onLoaded may stay null.
struct AdController::BannerFormat {
    std::string label;         // "Banner ad": the start of every message
    std::string loadedStatus;  // shown in statusText when an ad lands
    rb::Ref<rb::UiText> AdController::*statusText = nullptr;  // none: load results are only logged
    std::shared_ptr<rb::BannerView> AdController::*slot = nullptr;
    int AdController::*retries = nullptr;
    void (*retry)(AdController&) = nullptr;
    void (*onLoaded)(AdController&) = nullptr;  // runs last when an ad lands
};

// Connects the events only; the caller must store the banner in format.slot and then call Load. A
// banner that is never stored fails the current test, and all its callbacks are ignored. The
// format is copied into the callbacks because the caller's local is gone by the time they run.
void AdController::WireBanner(const std::shared_ptr<rb::BannerView>& banner, const BannerFormat& format) {
    std::weak_ptr<rb::BannerView> weak = banner;
    const auto slot = format.slot;
    auto current = [weak, slot](AdController& c) { return !weak.expired() && weak.lock() == c.*slot; };
    Self self = this;
    // Makes a handler that prints a message and raises an event if one is given. The event is
    // passed as a member pointer, so calls added to the list after wiring are still run; null
    // means print only.
    auto say = [self, current](std::string message, const std::vector<rb::MethodCall> AdController::*event) {
        return Deliver(self, [current, message, event](AdController& c) {
            if (!current(c)) return;
            c.PrintStatus(message);
            if (event) Raise(c.*event);
        });
    };
    const std::string& label = format.label;
    rb::BannerEvents events;
    events.loaded = Deliver(self, [current, format](AdController& c) {
        if (!current(c)) return;
        // A successful load ends the series of failures, so the next failure starts again from the
        // shortest delay.
        c.*format.retries = 0;
        c.PrintStatus(format.label + " loaded.");
        Raise(c.OnAdLoadedEvent);
        if (format.statusText) c.Status(c.*format.statusText, format.loadedStatus);
        if (format.onLoaded) format.onLoaded(c);
    });
    events.failedToLoad = [self, current, format](const rb::AdError& error) {
        OnMain(self, [current, format, error](AdController& c) {
            if (!current(c)) return;
            std::string message = format.label + " failed to load with error: " + error.message;
            c.PrintStatus(message);
            Raise(c.OnAdFailedToLoadEvent);
            if (format.statusText) c.Status(c.*format.statusText, message);
            // The retry is arranged after the message and the listeners, and only for the banner
            // still in the slot, so a replaced banner cannot start retries of its own.
            format.retry(c);
        });
    };
    events.impression = say(label + " recorded an impression.", nullptr);
    events.click = say(label + " recorded a click.", nullptr);
    events.opened = say(label + " opening.", &AdController::OnAdOpeningEvent);
    events.closed = say(label + " closed.", &AdController::OnAdClosedEvent);
    // The label is captured by copy although it is a local reference; capturing it by reference
    // would leave the callback reading a format that no longer exists.
    events.paid = [self, current, label](const rb::AdValue& value) {
        OnMain(self, [current, label, value](AdController& c) {
            if (current(c)) c.PrintStatus(Paid(label + " received a paid event.", value));
        });
    };
    banner->SetEvents(std::move(events));
}

void AdController::RequestBanner(bool /*retry*/) {
    // The old banner is destroyed and its slot emptied first, so callbacks of the old banner that
    // are still queued fail the current test and change nothing.
    DestroyBannerAd();
    auto banner = rb::BannerView::Create(currentIds.BannerId, rb::AdSize::Banner(), BannerAdPosition);
    BannerFormat format;
    format.label = "Banner ad";
    format.loadedStatus = "banner loaded";
    format.statusText = &AdController::BannerStatusText;
    format.slot = &AdController::bannerView;
    format.retries = &AdController::bannerRetries_;
    format.retry = [](AdController& c) { c.RetryBanner(false); };
    WireBanner(banner, format);
    bannerView = banner;
    banner->Load();
    if (!ShowBannerFromGameLaunching) banner->Hide();
}

void AdController::RequestRectBannerAd() {
    recBannerRetries_ = 0;
    RequestRectBanner(false);
}

void AdController::RequestRectBanner(bool /*retry*/) {
    // The slot is not emptied here because the new banner overwrites it below, within the same
    // call. The queued callbacks run on the main thread too, so none of them can see the state in
    // between.
    if (recBannerView) recBannerView->Destroy();
    auto banner = rb::BannerView::Create(currentIds.recBannerId, rb::AdSize::MediumRectangle(), RecBannerAdPosition);
    BannerFormat format;
    format.label = "Rec Banner ad";
    // No statusText is set for this kind, so its load results go to PrintStatus alone.
    format.slot = &AdController::recBannerView;
    format.retries = &AdController::recBannerRetries_;
    format.retry = [](AdController& c) { c.RetryBanner(true); };
    // The backdrop frames the banner: 10 px wider on each side, 15 px taller.
    format.onLoaded = [](AdController& c) {
        rb::UiImage* bg = c.recBannerBg.Get();
        rb::RectTransform* rect = bg ? bg->Owner().Rect() : nullptr;
        if (rect) {
            // The slot cannot be null here, since onLoaded runs only after the current test has
            // matched it with the banner that loaded.
            const rb::AdRect at = c.recBannerView->Rect();
            // Both anchors sit in the same corner, so sizeDelta is the full size and not a margin,
            // and the position counts from that corner. A banner of 300 x 250 px gets a backdrop
            // of 320 x 280 on the same center: 10 px more left and right, 15 px more above and
            // below.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->pivot = {0.5f, 0.5f};
            rect->keepDirection = true;  // placed by screen points
            rect->anchoredPosition = {at.CenterX(), at.CenterY()};
            rect->sizeDelta = {c.recBannerView->WidthPixels() + 20, c.recBannerView->HeightPixels() + 30};
        }
    };
    WireBanner(banner, format);
    recBannerView = banner;
    banner->Load();
    // Unlike the other banners this one is hidden after every request, whatever the launch flags
    // say. It appears only through ShowRectBanner.
    banner->Hide();
}

// A failed banner load tries again later, not at once: an ad network that
// keeps failing would otherwise get a new request every callback.
void AdController::RetryBanner(bool rect) {
    // This is a reference, so the increment below changes the counter of the banner that failed;
    // the two kinds count separately.
    int& retries = rect ? recBannerRetries_ : bannerRetries_;
    const char* what = rect ? "rectangle banner" : "banner";
    // At the limit the series stops without clearing the counter. RequestBannerAd or
    // RequestRectBannerAd sets it back to 0, and so does a successful load.
    if (retries >= kBannerRetryLimit) {
        rb::Log::Error("ads", std::string("[") + what + "] no ad after " + std::to_string(retries) +
                                  " retries; the next request tries again");
        return;
    }
    // The delay is worked out before the counter goes up, so the first retry waits
    // kBannerRetryDelay x 1, the second x 2 and the third x 4. Incrementing first would double
    // every wait.
    const double delay = kBannerRetryDelay * std::pow(2.0, retries);
    ++retries;
    rb::Log::Debug("ads", std::string("[") + what + "] retry " + std::to_string(retries) + " in " +
                              std::to_string(int(delay)) + " s");
    StartRoutine(rb::Routine(rect ? "RetryRectBanner" : "RetryBanner").WaitRealtime(delay).Do([this, rect] {
        // The inner request functions are called on purpose. The public ones reset the counter,
        // which would keep the delay at its shortest and make the limit unreachable.
        rect ? RequestRectBanner(true) : RequestBanner(true);
    }));
}

void AdController::ShowBanner() {
    // After more than one adaptive request the plain banner takes over. If there is none yet it is
    // requested, and ShowBannerFromGameLaunching then decides whether it is visible while it
    // loads.
    if (adaptiveShowingCount > 1) {
        if (bannerView) bannerView->Show();
        else RequestBannerAd();
        return;
    }
    if (adaptiveBannerView && isAdaptiveAvailable) {
        // The flag tells HideBanner that the adaptive banner is the one to hide.
        adaptiveBannerShowing = true;
        adaptiveBannerView->Show();
    } else {
        // This request also raises adaptiveShowingCount. If the first request has not landed when
        // ShowBanner is called, the count goes from 1 to 2, and the next call uses the plain
        // banner.
        RequestAdaptiveBanner();
    }
}

// Hides one banner per call: the adaptive one if ShowBanner put it up, otherwise the plain one.
// The hidden banner stays loaded and can be shown again.
void AdController::HideBanner() {
    if (adaptiveBannerShowing) {
        if (adaptiveBannerView) adaptiveBannerView->Hide();
        adaptiveBannerShowing = false;
    } else if (bannerView) {
        bannerView->Hide();
    }
}

void AdController::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

void AdController::ChangeBannerPosition(int adPosition) {
    // The range is tested before the cast because the number can come from outside the code,
    // through the method bound by name in Bind. A value out of range is logged and the banner
    // stays where it is.
    if (adPosition < int(rb::AdPosition::Top) || adPosition > int(rb::AdPosition::Center)) {
        rb::Log::Error("ads", "[ChangeBannerPosition] no ad position " + std::to_string(adPosition) + " (0..6)");
        return;
    }
    if (bannerView) bannerView->SetPosition(rb::AdPosition(adPosition));
}

void AdController::ChangeBannerPosition() { ChangeBannerPosition(int(rb::AdPosition::Bottom)); }

void AdController::ShowAdaptiveBanner() {
    if (adaptiveBannerView) adaptiveBannerView->Show();
    else RequestAdaptiveBanner();
}

void AdController::HideAdaptiveBanner() {
    if (adaptiveBannerView) adaptiveBannerView->Hide();
}

void AdController::DestroyAdaptiveBannerAd() {
    if (!adaptiveBannerView) return;
    adaptiveBannerView->Destroy();
    adaptiveBannerView.reset();
    // With the flag cleared, HideBanner goes on to the plain banner instead of looking for an
    // adaptive one that is gone.
    adaptiveBannerShowing = false;
}

void AdController::ShowRectBanner() {
    if (recBannerView) {
        recBannerView->Show();
        if (auto* bg = recBannerBg.Get()) bg->SetEnabled(true);
        return;
    }
    // The new banner loads hidden, so this call puts nothing on screen; a later ShowRectBanner
    // finds it in the slot and shows it with its backdrop.
    RequestRectBannerAd();
    // Also requests the banners that are meant to show from launch and have no view yet. Existing
    // ones are left alone, so they are not loaded twice.
    if (ShowBannerFromGameLaunching && !bannerView) RequestBannerAd();
    if (ShowAdaptiveBannerFromGameLaunching && !adaptiveBannerView) RequestAdaptiveBanner();
}

void AdController::HideRectBanner() {
    if (!recBannerView) return;
    // Banner and backdrop are switched off together, since the backdrop alone would leave an empty
    // frame on screen.
    recBannerView->Hide();
    if (auto* bg = recBannerBg.Get()) bg->SetEnabled(false);
}

// --- full-screen loads ----------------------------------------------------------------

template <class Ad>
struct AdController::FullScreenFormat {
    std::string label;          // "Interstitial ad": the start of every message
    std::string loadedMessage;  // logged when an ad lands
    std::string loadedStatus;   // shown in statusText when an ad lands
    std::string openedMessage;  // logged when an ad opens
    rb::Ref<rb::UiText> AdController::*statusText = nullptr;  // none: load results are only logged
    std::shared_ptr<Ad> AdController::*slot = nullptr;
    // Points to the request counter of this kind. Each kind needs its own: with a shared one, a
    // rewarded request would make a pending interstitial look outdated.
    unsigned AdController::*loads = nullptr;
    void (AdController::*reload)() = nullptr;
    bool reloadOnFailedToShow = true;
    void (*onStored)(AdController&) = nullptr;  // runs right after the ad is kept
};

template <class Ad>
void AdController::LoadFullScreen(const std::string& unitId, const FullScreenFormat<Ad>& format) {
    // Each request takes the next number, and only the newest may deliver. With requests 4 and 5
    // both pending the counter stands at 5, so the answer to 4 is turned away even if it arrives
    // last.
    const unsigned serial = ++(this->*format.loads);
    Self self = this;
    Ad::Load(unitId, [self, serial, format](std::shared_ptr<Ad> ad, std::optional<rb::AdError> error) {
        OnMain(self, [ad, error, serial, format](AdController& c) {
            if (serial != c.*format.loads) {  // a newer request replaced this one
                // An ad that arrives too late is never stored, so nobody else would destroy it.
                if (ad) ad->Destroy();
                return;
            }
            // A failed load is not repeated from here; the slot stays as it was.
            // ShowInterstitialAd and ShowRewardedAd request again when they find nothing to show.
            if (error) {
                std::string message = format.label + " failed to load with error: " + error->message;
                c.PrintStatus(message);
                if (format.statusText) c.Status(c.*format.statusText, message);
                return;
            }
            // Covers an answer that carries neither an ad nor an error, so the code below can rely
            // on having an ad.
            if (!ad) {
                c.PrintStatus(format.label + " failed to load.");
                return;
            }
            c.PrintStatus(format.loadedMessage);
            if (format.statusText) c.Status(c.*format.statusText, format.loadedStatus);
            // The slot is filled before onStored and before the events are set, so both can count
            // on the new ad being the current one.
            c.*format.slot = ad;
            if (format.onStored) format.onStored(c);
            std::weak_ptr<Ad> weak = ad;
            const auto slot = format.slot;
            auto current = [weak, slot](AdController& x) { return !weak.expired() && weak.lock() == x.*slot; };
            const auto reload = format.reload;
            const std::string label = format.label;
            Self me = &c;
            rb::FullScreenAdEvents events;
            events.opened = Deliver(me, [opened = format.openedMessage](AdController& x) {
                x.PrintStatus(opened);
                Raise(x.OnAdOpeningEvent);
            });
            events.closed = Deliver(me, [current, reload, label](AdController& x) {
                x.PrintStatus(label + " closed.");
                Raise(x.OnAdClosedEvent);
                // Loads the next ad once this one has been closed. The listeners run first: if one
                // of them has already requested a new ad, the slot no longer holds this one, the
                // test fails, and a second load is avoided.
                if (current(x)) (x.*reload)();
            });
            events.impression = Deliver(me, [label](AdController& x) { x.PrintStatus(label + " recorded an impression."); });
            events.click = Deliver(me, [label](AdController& x) { x.PrintStatus(label + " recorded a click."); });
            // The message is printed even for a replaced ad; only the reload depends on the ad
            // being current and on the format's flag, copied here as again.
            events.failedToShow = [me, current, reload, label, again = format.reloadOnFailedToShow](const rb::AdError& e) {
                OnMain(me, [current, reload, label, again, e](AdController& x) {
                    x.PrintStatus(label + " failed to show with error: " + e.message);
                    if (again && current(x)) (x.*reload)();
                });
            };
            events.paid = [me, label](const rb::AdValue& value) {
                OnMain(me, [label, value](AdController& x) { x.PrintStatus(Paid(label + " received a paid event.", value)); });
            };
            ad->SetEvents(std::move(events));
        });
    });
}

// --- interstitial ------------------------------------------------------------------------

bool AdController::BelowMemoryThreshold() const { return rb::Device::SystemMemoryMb() < RamRangeToRestrictAds; }

void AdController::RequestAndLoadInterstitialAd() {
    // The test is repeated here and not left to ShowInterstitialAd, because OnInitialized and the
    // reload after a closed ad come straight to this method.
    if (BelowMemoryThreshold()) return;
    DestroyInterstitialAd();
    FullScreenFormat<rb::InterstitialAd> format;
    format.label = "Interstitial ad";
    format.loadedMessage = "Interstitial ad loaded.";
    format.loadedStatus = "Interstitial ad loaded";
    format.openedMessage = "Interstitial ad opening.";
    format.statusText = &AdController::InterstitialStatusText;
    format.slot = &AdController::interstitialAd;
    format.loads = &AdController::interstitialLoads_;
    format.reload = &AdController::RequestAndLoadInterstitialAd;
    LoadFullScreen(currentIds.InterstitialId, format);
}

void AdController::ShowInterstitialAd() {
    if (BelowMemoryThreshold()) return;
    // If nothing is ready the ad is only requested. It does not open by itself when it lands; that
    // takes another call.
    if (interstitialAd && interstitialAd->CanShow()) interstitialAd->Show();
    else RequestAndLoadInterstitialAd();
    if (ShowAdaptiveBannerFromGameLaunching && !adaptiveBannerView) ShowBanner();
}

void AdController::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    interstitialAd.reset();
}

// --- rewarded ------------------------------------------------------------------------------

void AdController::RequestAndLoadRewardedAd() {
    // The used or old ad goes before the new request, so between request and answer the slot is
    // empty and ShowRewardedAd cannot show a spent ad.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    FullScreenFormat<rb::RewardedAd> format;
    format.label = "Rewarded ad";
    format.loadedMessage = "Rewarded ad loaded.";
    format.loadedStatus = "rewarded ad loaded";
    format.openedMessage = "Rewarded ad opening.";
    format.statusText = &AdController::RewardedStatusText;
    format.slot = &AdController::rewardedAd;
    format.loads = &AdController::rewardedLoads_;
    format.reload = &AdController::RequestAndLoadRewardedAd;
    LoadFullScreen(currentIds.RewardedId, format);
}

void AdController::ShowRewardedAd(int rewardCode) {
    const auto reward = static_cast<RewardCode>(rewardCode);
    // Remembered for GrantRewards, which takes no argument and pays the reward asked for last.
    requestedReward_ = reward;
    if (rewardedAd && rewardedAd->CanShow()) {
        // One view pays once, however often the SDK reports the reward.
        auto paid = std::make_shared<bool>(false);
        Self self = this;
        rewardedAd->SetRewardText(RewardText(reward));
        // The reward is captured by value, so a later ShowRewardedAd with another code cannot
        // change what this view pays. The paid flag is shared, so every copy and every call of the
        // callback sees the same mark.
        rewardedAd->Show([self, paid, reward](const rb::AdReward& earned) {
            OnMain(self, [paid, amount = earned.amount, reward](AdController& c) { c.OnRewardEarned(paid, amount, reward); });
        });
        return;
    }
    RequestAndLoadRewardedAd();
    if (TestAds) TestRewardScreen(reward);
}

// Runs on the main thread only, so a plain bool is enough for the mark. It is set before the
// reward is granted, so that a repeated report during the grant is ignored too.
void AdController::OnRewardEarned(const std::shared_ptr<bool>& paid, int amount, RewardCode reward) {
    if (*paid) {
        rb::Log::Debug("ads", "[rewarded] the reward of this view was given already; ignored");
        return;
    }
    *paid = true;
    PrintStatus("Rewarded ad granted a reward: " + std::to_string(amount));
    GrantReward(reward);
}

// The stand-in for a rewarded ad in test mode: a screen that grants the
// reward after 1 s of game time and then offers its close button.
void AdController::TestRewardScreen(RewardCode reward) {
    // The wait below counts game time. With the game paused at scale 0 it would not finish, and
    // neither the reward nor the close button would come.
    rb::Time::SetScale(1);
    givingReward = true;
    // Removes the screen of an earlier run first, so screens do not pile up when the method is
    // called again.
    Destroy(dummyRewardedAd.Get());
    rb::GameObject* screen = nullptr;
    if (rb::GameObject* tpl = DummyRewardedAd.Get()) screen = rb::Instantiate(*tpl);
    else rb::Log::Error("ads", "[test reward] no DummyRewardedAd template; the reward comes without a screen");
    rb::Ref<rb::UiText> remaining;
    // Cleared before the search, so a template without a close button does not leave the button of
    // the previous screen in use.
    closeButton.Reset();
    if (screen) {
        screen->SetActive(true);
        if (rb::GameObject* t = FindNamed(*screen, "rewardRemainingTime")) remaining = t->GetComponent<rb::UiText>();
        if (rb::GameObject* t = FindNamed(*screen, "Title"))
            if (auto* title = t->GetComponent<rb::UiText>())
                title->SetText(rb::Localization::Format("ad.test_watch", {RewardText(reward)}, "Test Ad\nWatch to earn {0}"));
        if (rb::GameObject* b = FindNamed(*screen, "Close ad btn")) closeButton = b->GetComponent<rb::UiButton>();
    }
    dummyRewardedAd = screen;
    if (auto* button = closeButton.Get()) {
        // Hidden until the reward has been granted, so the player cannot close the screen before
        // that.
        button->Owner().SetActive(false);
        Self self = this;
        // The button belongs to another object and may outlive the controller, so the listener
        // looks the controller up through a Ref at each click.
        button->AddListener("AdController.ButtonClicked", [self] {
            if (AdController* c = self.Get()) c->ButtonClicked();
        });
    }
    // Text and button are looked up again after the wait, because the screen may have been
    // destroyed meanwhile. The reward is granted either way, also when there was no template and
    // so no screen.
    StartRoutine(rb::Routine("TestRewardScreen").Wait(1).Do([this, remaining, reward] {
        if (auto* text = remaining.Get()) text->SetText(rb::Localization::Translate("ad.reward_granted", "Reward Granted"));
        if (auto* button = closeButton.Get()) button->Owner().SetActive(true);
        GrantReward(reward);
        givingReward = false;
    }));
}

// Works without a screen as well, since Destroy accepts null. The reward does not depend on this
// click.
void AdController::ButtonClicked() {
    Destroy(dummyRewardedAd.Get());
    dummyRewardedAd.Reset();
}

// --- app-open ------------------------------------------------------------------------------

void AdController::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    // Drops the old ad before loading, so an expired one is not offered while the new one is on
    // its way.
    DestroyAppOpenAd();
    FullScreenFormat<rb::AppOpenAd> format;
    format.label = "App open ad";
    format.loadedMessage = "App Open ad loaded. Please background the app and return.";
    format.openedMessage = "App open ad opened.";
    format.slot = &AdController::appOpenAd;
    format.loads = &AdController::appOpenLoads_;
    format.reload = &AdController::RequestAndLoadAppOpenAd;
    format.reloadOnFailedToShow = false;  // a failed show does not reload this format
    // The lifetime starts when the ad is stored, not when it was requested, and is in seconds like
    // Now(). With a timeout of 100, an ad stored at 1000 may be shown until just before 1100.
    format.onStored = [](AdController& c) { c.appOpenExpireTime = Now() + c.APPOPEN_TIMEOUT; };
    LoadFullScreen(currentIds.AppOpenId, format);
}

bool AdController::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShow() && Now() < appOpenExpireTime;
}

void AdController::ShowAppOpenAd() {
    // Does nothing when no fresh ad is ready, so a return to the foreground simply goes on without
    // one.
    if (IsAppOpenAdAvailable()) appOpenAd->Show();
}

void AdController::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    appOpenAd.reset();
}

// --- inspector ------------------------------------------------------------------------------

void AdController::OpenAdInspector() {
    Self self = this;
    // One callback reports both outcomes: a filled error means the inspector did not open, an
    // empty one that it did. Either way the message appears only while IsPrint is on.
    rb::AdSdk::OpenAdInspector([self](std::optional<rb::AdError> error) {
        OnMain(self, [error](AdController& c) {
            if (error) c.PrintStatus("ad Inspector failed to open with error: " + error->ToString());
            else c.PrintStatus("Ad Inspector opened successfully.");
        });
    });
}

// --- the reward dispatch ---------------------------------------------------------------------

void AdController::GrantRewards() { GrantReward(requestedReward_, LevelSkip::WithoutInterstitial); }

// Binds fields and methods to the names by which data refers to them, so changing a string here
// breaks data that uses the old name, even if the C++ member keeps its name. ChangeBannerPosition
// has two overloads, and the cast selects the one that takes a position; without it the member
// pointer would be ambiguous.
void AdController::Bind(rb::ComponentTypeBuilder<AdController>& type) {
    using A = AdController;
    type.Field("AndroidIds", &A::AndroidIds)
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
}

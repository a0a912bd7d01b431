#pragma once
// The local ad SDK. No ad network can be reached here, so this SDK serves its
// own ads, with fill, latency and errors taken from AdSettings: consent
// information and form, initialisation, banners (AdBanner.h), interstitial,
// rewarded and app-open ads (AdFullScreen.h), and an ad inspector.
//
// Time and threads:
// - The SDK has a clock of its own that only Tick moves: the frame loop calls
//   Tick(realDelta) once a frame with real time (AdSdkSystem does it), so a
//   time scale of 0 does not freeze ads. Loads finish, countdowns run and
//   shown ads end inside Tick.
// - Every callback (load results, ad events, consent and initialisation
//   results, app-state changes) runs on the SDK's worker thread, never on the
//   caller's. Tick hands the callbacks due to the worker and returns when they
//   have run, so a run with a fixed frame step is reproducible to the frame.
//   Callbacks may call the SDK (except Tick and Shutdown) and hand their
//   work to the main thread with MainThread::Post; they must not wait for
//   the main thread, which is waiting in Tick for them.
// - The SDK's state is guarded by one lock; every call is safe from any
//   thread. Shutdown (and the end of the process) joins the worker.
//
// Output: one JSON line for every load, load failure, show, show failure,
// close, click and earned reward (and consent, initialisation and app-state
// changes), e.g. {"type":"ad","event":"loaded","format":"interstitial",
// "unit":"ca-app-pub-..."}, given to the listeners and written as a debug log
// line, during Tick on the thread that ticks.
//
// On screen: Overlay() is the full-screen overlay of the moment (the consent
// form, a shown ad, the inspector) and Banners() the banners shown; the
// renderer draws them over the scene, and the input layer gives taps to
// OnOverlayTap first. Without a window (settings.interactive false) the
// consent form answers at once with the settings' answer, and a shown ad
// plays its length and closes itself unless CloseShownAd closes it first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdFullScreen.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"

namespace rb {

class AdSdk {
public:
    using Done = std::function<void(std::optional<AdError> error)>;

    // --- session ---
    // New settings for what follows (loads already running keep theirs).
    static void Configure(AdSettings settings);
    static AdSettings Settings();
    // Advances the SDK's clock and delivers what is due. Main thread.
    static void Tick(double realDelta);
    // Ends the session: pending loads and callbacks are dropped, the overlay
    // and banners go, ad objects of the session go dead; consent status and
    // initialisation are forgotten (the consent file stays); the worker is
    // joined. Settings and listeners stay. The next call starts a new session.
    static void Shutdown();
    // The logical screen the overlay and banners are laid out on (720x1280).
    static void SetScreenSize(float width, float height);
    static double Now();  // the SDK's clock, seconds of Tick since the session began
    static bool IsWorkerThread();

    // --- consent ---
    // Async: reads the kept answer when consent is required. Status after:
    // NotRequired, Required (no kept answer) or the kept Obtained / Denied.
    static void RequestConsentInfoUpdate(ConsentRequest request, Done done);
    static ConsentStatus GetConsentStatus();
    static bool CanRequestAds();  // NotRequired or Obtained
    // Async: makes a form ready; fails before an info update or on consent.form-error.
    static void LoadConsentForm(Done done);
    // Shows the loaded form (once per load). `done` runs when it is answered;
    // the answer is kept in the consent file so that the next run does not ask.
    static void ShowConsentForm(Done done);
    // Loads and shows the form when the status is Required; else `done` at once.
    static void LoadAndShowConsentFormIfRequired(Done done);
    // Forgets the answer (deletes the consent file); status back to Unknown.
    static void ResetConsent();
    static std::string ConsentFile();         // settings' consent.file, or the default
    static std::string DefaultConsentFile();  // $XDG_DATA_HOME (or ~/.local/share)/riddlebox/ad-consent.json

    // --- initialisation ---
    // Async, init.latency seconds; once initialised, later calls complete at once.
    static void Initialize(std::function<void(const AdInitStatus&)> done);
    static bool IsInitialized();

    // --- app state (the engine reports pause / resume) ---
    static void SetAppState(AdAppState state);
    static AdAppState GetAppState();
    static int AddAppStateListener(std::function<void(AdAppState)> listener);  // called on changes
    static void RemoveAppStateListener(int id);

    // --- ad inspector: an overlay listing the formats, units and settings.
    // `closed` runs when it closes (with an error when it cannot open).
    static void OpenAdInspector(Done closed);

    // --- drawing and taps ---
    static AdOverlay Overlay();
    static std::vector<AdBannerDraw> Banners();  // in creation order
    // A tap in screen pixels (y up). True when the SDK took it: any tap while
    // an overlay is up, or a tap on a banner.
    static bool OnOverlayTap(float x, float y);
    // Closes the full-screen ad or inspector on screen; false (with `why`)
    // when there is none. The scenario command ad-close calls it.
    static bool CloseShownAd(std::string* why = nullptr);

    // --- output ---
    using Listener = std::function<void(const std::string& jsonLine)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace rb

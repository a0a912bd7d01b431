/*
 * Public entry points of the ad SDK, which work on one shared core under its lock. Requests do not
 * finish inside the call: they queue a timer, Tick advances the clock and runs the timers that are
 * due, and these post the caller's callback as a task for the worker thread. Nothing moves forward
 * unless Tick is called regularly. Log output, listener calls and the release of old objects wait
 * until Tick has let go of the lock, because they can run outside code that calls back into the
 * SDK.
 */
#include "platform/ads/AdSdk.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/ads/AdSdkCore.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

AdSdkCore& Core() { return AdSdkCore::Current(); }

} // namespace

// ---------------------------------------------------------------- session

void AdSdk::Configure(AdSettings settings) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // Queued timers read the settings when they run, so a forced error set now also hits a request
    // already under way. A latency is fixed when its timer is queued and does not change.
    c.settings = std::move(settings);
}

AdSettings AdSdk::Settings() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.settings;
}

// Runs one step of the SDK: due timers and time-based state under the lock, then logs, listeners
// and callbacks without it. A call from a callback is refused, as it would start a new round while
// a task of the current one is still running.
void AdSdk::Tick(double realDelta) {
    auto& c = Core();
    if (c.worker.IsWorkerThread()) {
        Log::Error("ads", "[Tick] called from an ad callback; ignored");
        return;
    }
    std::vector<std::function<void()>> tasks, spent;
    std::vector<std::string> lines;
    std::vector<std::pair<bool, std::string>> logs;
    std::vector<Listener> listeners;
    std::vector<std::shared_ptr<void>> trash;
    {
        std::lock_guard lock(c.mutex);
        // Written as a negated comparison so that NaN is caught as well; infinity needs the second
        // test. Either would spoil the clock for good.
        if (!(realDelta >= 0) || !std::isfinite(realDelta)) {
            c.LogError("[Tick] bad frame time " + std::to_string(realDelta) + "; counted as 0");
            realDelta = 0;
        }
        c.now += realDelta;
        // The map is ordered by due time, so the first entry is the next one due, and the epsilon
        // lets a timer fire despite rounding error in the summed clock. The front is looked up
        // again each round, so a timer that a step adds and that is already due runs in this same
        // Tick.
        while (!c.timers.empty() && c.timers.begin()->first.first <= c.now + AdSdkCore::kEpsilon) {
            std::function<void()> step = std::move(c.timers.begin()->second);
            c.timers.erase(c.timers.begin());
            step();
            // The finished step is kept, because destroying it here would release its captured
            // objects under the lock.
            spent.push_back(std::move(step));
        }
        c.Advance(realDelta);
        // Swapping leaves the core's queues empty, so whatever callbacks post from now on waits
        // for the next Tick.
        tasks.swap(c.tasks);
        lines.swap(c.lines);
        logs.swap(c.logs);
        trash.swap(c.trash);
        // Listeners are copied, so one may add or remove listeners while being called. One removed
        // in that moment still receives the rest of this Tick's lines.
        for (auto& [id, l] : c.listeners) listeners.push_back(l);
    }
    spent.clear();
    trash.clear();
    for (auto& [error, message] : logs) {
        if (error) Log::Error("ads", message);
        else Log::Debug("ads", message);
    }
    // Listeners run on the thread that called Tick, and get the lines before this Tick's callbacks
    // are handed to the worker.
    for (const auto& line : lines)
        for (auto& l : listeners) l(line);
    c.worker.RunAll(std::move(tasks));
}

// Ends the session, which cuts off the banners and ads created in it. Log messages still waiting
// are discarded. The collected callbacks and objects are released after unlocking, since their
// destructors may call the SDK.
void AdSdk::Shutdown() {
    auto& c = Core();
    if (c.worker.IsWorkerThread()) {
        Log::Error("ads", "[Shutdown] called from an ad callback; ignored");
        return;
    }
    std::vector<std::function<void()>> dropped;
    std::vector<std::shared_ptr<void>> objects;
    {
        std::lock_guard lock(c.mutex);
        c.EndSession(dropped, objects);
        c.logs.clear();
    }
    dropped.clear();
    objects.clear();
    // Stopped without the lock held, so that a callback still running can take it and finish.
    c.worker.Stop();
}

void AdSdk::SetScreenSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        Log::Error("ads", "[SetScreenSize] the screen needs a positive size; keeping the old one");
        return;
    }
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    c.screenWidth = width;
    c.screenHeight = height;
}

double AdSdk::Now() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.now;
}

bool AdSdk::IsWorkerThread() { return Core().worker.IsWorkerThread(); }

// ---------------------------------------------------------------- consent

void AdSdk::RequestConsentInfoUpdate(ConsentRequest request, Done done) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // Even with no delay the work waits for the next Tick, so done is never called from inside
    // this function.
    c.AddTimer(0, [&c, request, done = std::move(done)] {
        // A forced error leaves the consent status as it was.
        if (auto code = c.settings.consentError) {
            AdError e{*code, "The consent information update failed (forced by the ad settings)."};
            c.Report("consent-update-failed", std::nullopt, "", {{"error", AdErrorName(*code)}});
            if (done) c.Post([done, e] { done(e); });
            return;
        }
        // The order matters: if consent is not required or the user is tagged as under age, a
        // stored answer is not even read. Otherwise a stored answer decides, and only without one
        // does the status become Required.
        if (!c.settings.consentRequired || request.tagForUnderAgeOfConsent) {
            c.consent = ConsentStatus::NotRequired;
        } else if (auto kept = c.ReadConsentAnswer()) {
            c.consent = *kept ? ConsentStatus::Obtained : ConsentStatus::Denied;
        } else {
            c.consent = ConsentStatus::Required;
        }
        c.Report("consent-status", std::nullopt, "", {{"status", ConsentStatusName(c.consent)}});
        if (done) c.Post([done] { done(std::nullopt); });
    });
}

ConsentStatus AdSdk::GetConsentStatus() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.consent;
}

// Unknown, Required and Denied all mean no, so this stays false until an information update or an
// answer has settled the matter.
bool AdSdk::CanRequestAds() {
    ConsentStatus s = GetConsentStatus();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

void AdSdk::LoadConsentForm(Done done) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    c.AddTimer(0, [&c, done = std::move(done)] {
        std::optional<AdError> error;
        // A form can only be loaded once the status is known, but it need not be Required: it also
        // loads after an earlier answer, so that the user can change it.
        if (auto code = c.settings.consentFormError)
            error = AdError{*code, "The consent form failed to load (forced by the ad settings)."};
        else if (c.consent == ConsentStatus::Unknown)
            error = AdError{AdErrorCode::Internal, "No consent information yet; request an update first."};
        else
            c.consentFormReady = true;
        if (done) c.Post([done, error] { done(error); });
    });
}

void AdSdk::ShowConsentForm(Done done) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    c.ShowConsentForm(std::move(done));
}

void AdSdk::LoadAndShowConsentFormIfRequired(Done done) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    c.AddTimer(0, [&c, done = std::move(done)] {
        // Any status other than Required, including Unknown, completes without a form and without
        // an error.
        if (c.consent != ConsentStatus::Required) {
            if (done) c.Post([done] { done(std::nullopt); });
        } else if (auto code = c.settings.consentFormError) {
            AdError e{*code, "The consent form failed to load (forced by the ad settings)."};
            if (done) c.Post([done, e] { done(e); });
        } else {
            // Loading and showing are one step here, so the ready flag is set directly. The core's
            // function is called because the timer already runs under the lock, which
            // AdSdk::ShowConsentForm would take again.
            c.consentFormReady = true;
            c.ShowConsentForm(done);
        }
    });
}

void AdSdk::ResetConsent() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    std::error_code ec;
    // The error code version does not throw, so a file that does not exist is no problem; the
    // result is ignored.
    std::filesystem::remove(c.ConsentPath(), ec);
    // Back at Unknown, LoadConsentForm fails until a new information update has run.
    c.consent = ConsentStatus::Unknown;
    c.consentFormReady = false;
}

std::string AdSdk::ConsentFile() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.ConsentPath();
}

// An empty XDG_DATA_HOME counts as unset. With HOME at "/home/me" the base is then
// "/home/me/.local/share"; without HOME it is "./.local/share", relative to the working directory.
std::string AdSdk::DefaultConsentFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
    return base + "/riddlebox/ad-consent.json";
}

// ---------------------------------------------------------------- initialisation

void AdSdk::Initialize(std::function<void(const AdInitStatus&)> done) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // Only calls made before initialisation has finished wait for the latency; later ones complete
    // on the next Tick.
    double latency = c.initialized ? 0 : c.settings.initLatency;
    c.AddTimer(latency, [&c, done = std::move(done)] {
        // Checked again because several calls may have been queued before the first one finished:
        // each gets its callback, but the event is reported once.
        if (!c.initialized) {
            c.initialized = true;
            c.Report("initialized", std::nullopt, "");
        }
        AdInitStatus status{true, std::string("riddlebox local ad SDK ready") + (c.settings.testMode ? " (test mode)" : "")};
        if (done) c.Post([done, status] { done(status); });
    });
}

bool AdSdk::IsInitialized() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.initialized;
}

// ---------------------------------------------------------------- app state

void AdSdk::SetAppState(AdAppState state) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // Setting the same state again is ignored, so listeners hear of changes only.
    if (state == c.appState) return;
    c.appState = state;
    c.Report("app-state", std::nullopt, "", {{"state", AdAppStateName(state)}});
    // Each task holds its own copy of the listener, so it stays valid, and is still called, if the
    // listener is removed before the worker gets to it.
    for (auto& [id, l] : c.appListeners) c.Post([l = l, state] { l(state); });
}

AdAppState AdSdk::GetAppState() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.appState;
}

int AdSdk::AddAppStateListener(std::function<void(AdAppState)> listener) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // App state listeners and output listeners draw from one counter, so an id is unique across
    // both lists and does nothing if given to the other remove function.
    int id = c.nextListenerId++;
    c.appListeners.emplace_back(id, std::move(listener));
    return id;
}

void AdSdk::RemoveAppStateListener(int id) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    std::erase_if(c.appListeners, [id](auto& e) { return e.first == id; });
}

// ---------------------------------------------------------------- inspector

void AdSdk::OpenAdInspector(Done closed) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    // There is a single overlay slot. If it is taken, the caller gets the error through the
    // callback and the overlay on screen is left alone.
    if (c.overlay != AdOverlayKind::None) {
        AdError e{AdErrorCode::AnotherAdShowing, "Cannot open the ad inspector: an ad or dialog is on screen."};
        if (closed) c.Post([closed, e] { closed(e); });
        return;
    }
    c.overlay = AdOverlayKind::Inspector;
    c.inspectorElapsed = 0;
    // Kept until the inspector closes, as the callback reports the closing and not the opening.
    c.overlayDone = std::move(closed);
    c.Report("inspector-opened", std::nullopt, "");
}

// ---------------------------------------------------------------- drawing and taps

AdOverlay AdSdk::Overlay() {
    // Returned by value, so the caller can draw from it after the lock is released.
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.BuildOverlay();
}

std::vector<AdBannerDraw> AdSdk::Banners() {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.BuildBanners();
}

bool AdSdk::OnOverlayTap(float x, float y) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    return c.Tap(x, y);
}

// Closes an ad or the inspector as a script would. The consent form is refused because it needs an
// answer from the user. The reason is written only when the result is false, and why may be null.
bool AdSdk::CloseShownAd(std::string* why) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    switch (c.overlay) {
    case AdOverlayKind::FullScreenAd: c.CloseShown("script"); return true;
    case AdOverlayKind::Inspector: c.CloseInspector(); return true;
    case AdOverlayKind::ConsentForm:
        if (why) *why = "the consent form is on screen, waiting for an answer";
        return false;
    case AdOverlayKind::None: break;
    }
    if (why) *why = "no ad is on screen";
    return false;
}

// ---------------------------------------------------------------- output

int AdSdk::AddListener(Listener listener) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    int id = c.nextListenerId++;
    c.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AdSdk::RemoveListener(int id) {
    auto& c = Core();
    std::lock_guard lock(c.mutex);
    std::erase_if(c.listeners, [id](auto& e) { return e.first == id; });
}

} // namespace rb

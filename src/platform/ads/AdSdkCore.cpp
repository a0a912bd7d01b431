/*
 * Simulates an ad SDK on the device itself: a load ends after a set latency and fills or fails by
 * the settings and a seeded draw. StartLoad queues a timer, DecideLoad settles the outcome when it
 * runs, and the result leaves as a report line and a posted callback. Show then puts the loaded ad
 * into the single overlay slot, shared with the consent form and the inspector, where Advance
 * counts it down, BuildOverlay describes it and Tap answers its buttons. Banners live beside that
 * slot and come and go through UpdateBannerScreen. EndSession raises the session number, which
 * makes ads of the old session inert.
 */
#include "platform/ads/AdSdkCore.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/services/Localization.h"

namespace rb {
namespace {

constexpr double kInspectorSeconds = 1.0;  // how long the inspector stays up without a window

// Stateless mixing: the same input gives the same output, while neighbouring inputs such as n and
// n + 1 give unrelated bits. DecideLoad relies on both, so changing a constant or shift here
// changes which loads fill for every seed.
uint64_t SplitMix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The English fallback for the text under FormatKey; a new format needs a case in both functions.
// The return after the switch covers a value that matches no enumerator.
const char* FormatTitle(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::MediumRectangle: return "Medium rectangle";
    case AdFormat::AdaptiveBanner: return "Adaptive banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "App open";
    }
    return "";
}

const char* FormatKey(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "ad.format.banner";
    case AdFormat::MediumRectangle: return "ad.format.medium_rectangle";
    case AdFormat::AdaptiveBanner: return "ad.format.adaptive_banner";
    case AdFormat::Interstitial: return "ad.format.interstitial";
    case AdFormat::Rewarded: return "ad.format.rewarded";
    case AdFormat::AppOpen: return "ad.format.app_open";
    }
    return "";
}

// What the ad screens show a player, in the player's language when the game's
// tables have the key; the English text otherwise (a game without tables,
// the SDK's own tests), quietly. "{0}" ... take `args`.
std::string Said(std::string_view key, std::string_view english, const std::vector<std::string>& args = {}) {
    // The slots are filled after the language is chosen, so a translation may move "{0}" anywhere
    // or use it twice.
    std::string text = Localization::HasKey(key) ? Localization::Translate(key) : std::string(english);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text. An argument that itself contains "{0}"
        // would otherwise be replaced again without end.
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + args[i].size()))
            text.replace(at, slot.size(), args[i]);
    }
    return text;
}

// The format name is translated first and then set into the translated frame: in test mode a
// banner with extra " 320x50" reads "Test Ad - Banner 320x50" in English.
std::string AdTitle(bool testMode, AdFormat format, const std::string& extra = {}) {
    const std::string what = Said(FormatKey(format), FormatTitle(format)) + extra;
    return testMode ? Said("ad.screen.test_title", "Test Ad - {0}", {what}) : Said("ad.screen.title", "Ad - {0}", {what});
}

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "" and "b". Text without a
// newline, even empty text, gives exactly one line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

} // namespace

// ---------------------------------------------------------------- worker

AdWorker::~AdWorker() { Stop(); }

// Blocks until the queue is drained, so with a real thread it must not be called from a task: the
// worker would wait for its own busy_ to clear.
void AdWorker::RunAll(std::vector<std::function<void()>> tasks) {
    if (tasks.empty()) return;
#ifdef __EMSCRIPTEN__
    // A browser page runs one thread (no shared memory without cross-origin
    // isolation, which a plain static host cannot give): the tasks run here,
    // in order, as the worker would run them while this call waits.
    // While they run, this thread counts as the worker.
    busy_ = true;
    for (auto& t : tasks) t();
    busy_ = false;
    return;
#endif
    std::unique_lock lock(m_);
    // The thread starts while m_ is held. Loop needs m_ before it can take a task, so id_ is set
    // by the time the first task asks IsWorkerThread.
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread([this] { Loop(); });
        id_ = thread_.get_id();
    }
    for (auto& t : tasks) queue_.push_back(std::move(t));
    wake_.notify_one();
    // An empty queue alone is not enough: the last task has already left it while it still runs,
    // and only busy_ tells that.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AdWorker::Stop() {
    std::thread t;
    {
        std::lock_guard lock(m_);
        // A thread cannot join itself, so a Stop from inside a task does nothing.
        if (!thread_.joinable() || std::this_thread::get_id() == id_) return;
        stop_ = true;
        // The handle moves out so that the join happens without m_. Loop has to take m_ again to
        // finish its tasks and see stop_, and joining under the lock would hang.
        t = std::move(thread_);
    }
    wake_.notify_one();
    t.join();
    std::lock_guard lock(m_);
    id_ = {};
    stop_ = false;
}

bool AdWorker::IsWorkerThread() const {
    std::lock_guard lock(m_);
#ifdef __EMSCRIPTEN__
    return busy_;
#endif
    return thread_.joinable() && std::this_thread::get_id() == id_;
}

void AdWorker::Loop() {
    std::unique_lock lock(m_);
    for (;;) {
        // The predicate covers a wake-up that comes before the wait as well as a spurious one.
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // stop_ is not looked at here, so tasks still queued at Stop are run before the thread
        // ends.
        if (queue_.empty()) break;  // stopping, nothing left
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Tasks run unlocked because they may call back into this class; IsWorkerThread, for one,
        // takes m_.
        lock.unlock();
        // An exception that leaves a thread function ends the whole program, so a throwing
        // callback is logged and the next task goes on.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error("ads", std::string("[worker] an ad callback threw: ") + e.what());
        } catch (...) {
            Log::Error("ads", "[worker] an ad callback threw");
        }
        task = nullptr;  // drop what it holds before reporting idle
        lock.lock();
        busy_ = false;
        // RunAll waits for the whole batch, so waking it between two tasks would be of no use.
        if (queue_.empty()) idle_.notify_all();
    }
}

// ---------------------------------------------------------------- core

AdSdkCore& AdSdkCore::Current() {
    // Built on the first call; the language makes that first construction safe when several
    // threads arrive at once.
    static AdSdkCore core;
    return core;
}

void AdSdkCore::AddTimer(double delay, std::function<void()> action) {
    // The key is (due time, sequence number). Two timers added at now = 2 with delay 0.5 and
    // numbers 7 and 8 get (2.5, 7) and (2.5, 8), so equal due times keep their order of creation
    // and neither replaces the other. A negative delay counts as zero.
    timers.emplace(std::make_pair(now + std::max(0.0, delay), timerSeq++), std::move(action));
}

void AdSdkCore::Post(std::function<void()> callback) {
    // An unset callback is skipped here, so callers can pass an optional event handler without a
    // check of their own.
    if (callback) tasks.push_back(std::move(callback));
}

void AdSdkCore::Report(const std::string& event, std::optional<AdFormat> format, const std::string& unit,
                       const nlohmann::json& extra) {
    nlohmann::json line = {{"type", "ad"}, {"event", event}};
    // Without a format the event belongs to the SDK as a whole: `unit` is then ignored and the log
    // context is "sdk".
    if (format) {
        line["format"] = AdFormatName(*format);
        line["unit"] = unit;
    }
    // Extra fields are written last, so one named like a standard field, such as "event", would
    // overwrite it.
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    std::string text = DumpJson(line);
    std::string context = format ? std::string(AdFormatName(*format)) + " " + unit : std::string("sdk");
    LogDebug("[" + context + "] " + text);
    lines.push_back(std::move(text));
}

std::optional<AdError> AdSdkCore::DecideLoad(AdFormat format, const std::string& unit) {
    std::string what = std::string(AdFormatName(format)) + " unit \"" + unit + "\"";
    if (unit.empty()) return AdError{AdErrorCode::InvalidRequest, "Empty ad unit id for " + std::string(AdFormatName(format)) + "."};
    if (!IsWellFormedAdUnit(unit))
        return AdError{AdErrorCode::InvalidRequest,
                       "Malformed ad unit id for " + what + " (expected ca-app-pub-<16 digits>/<10 digits>)."};
    const AdFormatSettings& f = settings.Format(format);
    // A forced error returns before the draw counter moves, as do the unit checks above, so these
    // failures do not shift the later random results of the format.
    if (f.loadError) {
        const char* text = *f.loadError == AdErrorCode::NoFill    ? "No fill"
                           : *f.loadError == AdErrorCode::Network ? "Network error"
                           : *f.loadError == AdErrorCode::InvalidRequest ? "Invalid request"
                                                                         : "Internal error";
        return AdError{*f.loadError, std::string(text) + " for " + what + " (forced by the ad settings)."};
    }
    uint64_t n = draws[size_t(format)]++;
    // Seed, format and draw number sit in separate bit ranges so that each format has its own
    // sequence: seed 1, format value 2 and draw 3 give 0x102000003. The numbers stay apart while n
    // is below 2 to the 24th.
    uint64_t bits = SplitMix64((uint64_t(settings.seed) << 32) ^ (uint64_t(format) << 24) ^ n);
    // The top 53 bits, as many as a double holds exactly, scaled into 0 up to but not including 1.
    double draw = double(bits >> 11) * 0x1.0p-53;
    // As the draw never reaches 1, a fill of 1 always fills and a fill of 0 never does. The
    // negated test also turns a NaN fill into no fill.
    if (!(draw < f.fill)) return AdError{AdErrorCode::NoFill, "No fill for " + what + "."};
    return std::nullopt;
}

std::string AdSdkCore::ResponseInfo(AdFormat format, const std::string& unit, uint64_t responseId) const {
    nlohmann::json info = {{"adapter", "riddlebox-local"},
                           {"responseId", responseId ? "local-" + std::to_string(responseId) : ""},
                           {"format", AdFormatName(format)},
                           {"unit", unit},
                           {"test", settings.testMode}};
    return DumpJson(info);
}

// ---------------------------------------------------------------- full-screen ads

void AdSdkCore::StartLoad(std::shared_ptr<FullScreenAd> ad, std::function<void(std::optional<AdError>)> done) {
    // Ties the ad to the running session; Show later ignores it if that session has ended.
    ad->session_ = session;
    units[{int(ad->format_), ad->unitId_}].loads++;
    double latency = settings.Format(ad->format_).latency;
    // The timer holds a shared pointer, so the ad outlives its load even if the game lets go of
    // it. The outcome is decided when the timer runs, so fill draws are used in the order loads
    // finish, not the order they start.
    AddTimer(latency, [this, ad, done = std::move(done)] {
        auto& stats = units[{int(ad->format_), ad->unitId_}];
        if (ad->state_ != FullScreenAd::State::Loading) return;  // destroyed meanwhile
        if (auto error = DecideLoad(ad->format_, ad->unitId_)) {
            ad->state_ = FullScreenAd::State::Failed;
            stats.failed++;
            Report("load-failed", ad->format_, ad->unitId_,
                   {{"error", AdErrorName(error->code)}, {"message", error->message}});
            if (done) Post([done, e = *error] { done(e); });
            return;
        }
        ad->state_ = FullScreenAd::State::Loaded;
        ad->responseId_ = nextResponseId++;
        stats.filled++;
        Report("loaded", ad->format_, ad->unitId_);
        if (done) Post([done] { done(std::nullopt); });
    });
}

void AdSdkCore::Show(FullScreenAd& ad, std::function<void(const AdReward&)> earned) {
    // Only a log line and no failedToShow callback: the handlers belong to a session that is over.
    if (ad.session_ != session) {
        LogDebug(std::string("[") + AdFormatName(ad.format_) + " " + ad.unitId_ +
                 "] Show on an ad of an ended session; ignored");
        return;
    }
    auto fail = [&](AdErrorCode code, std::string message) {
        // The error and the handler are copied into the posted task, because it runs after this
        // call and its locals are gone.
        AdError e{code, std::move(message)};
        Report("show-failed", ad.format_, ad.unitId_, {{"error", AdErrorName(code)}, {"message", e.message}});
        if (auto f = ad.events_.failedToShow) Post([f, e] { f(e); });
    };
    using State = FullScreenAd::State;
    std::string what = std::string(AdFormatName(ad.format_)) + " unit \"" + ad.unitId_ + "\"";
    switch (ad.state_) {
    case State::Used: return fail(AdErrorCode::AdReused, "The " + what + " ad has already been shown; load a new one.");
    case State::Destroyed: return fail(AdErrorCode::NotReady, "The " + what + " ad was destroyed.");
    case State::Loading:
    case State::Failed: return fail(AdErrorCode::NotReady, "The " + what + " ad has not loaded.");
    case State::Loaded: break;
    }
    // Checked before the state changes, so an ad turned away here stays Loaded and can be shown
    // later.
    if (overlay != AdOverlayKind::None)
        return fail(AdErrorCode::AnotherAdShowing, "Cannot show the " + what + " ad: another ad or dialog is on screen.");
    // From here the ad is spent, even when the forced show error below stops it; a second Show
    // then reports AdReused.
    ad.state_ = State::Used;
    const AdFormatSettings& f = settings.Format(ad.format_);
    if (f.showError) return fail(*f.showError, "Show error for " + what + " (forced by the ad settings).");

    ad.earned_ = std::move(earned);
    overlay = AdOverlayKind::FullScreenAd;
    // Keeps the ad alive while it is on screen, whatever the game does with its own pointer. The
    // ad must therefore already be owned by a shared_ptr.
    shown = ad.shared_from_this();
    shownElapsed = 0;
    shownLength = f.length;
    shownFinished = false;
    shownClicked = false;
    units[{int(ad.format_), ad.unitId_}].shown++;
    Report("shown", ad.format_, ad.unitId_, {{"length", f.length}});
    Post(ad.events_.opened);
    Post(ad.events_.impression);
    // The value is fixed now, so a settings change before the callback runs does not alter it.
    if (auto paid = ad.events_.paid) Post([paid, v = AdValue{settings.currency, f.valueMicros}] { paid(v); });
}

void AdSdkCore::CloseShown(const char* by) {
    if (!shown) return;
    // The slot is emptied before anything is reported, and the local pointer keeps the ad alive
    // until its closed handler has been copied into the queue.
    std::shared_ptr<FullScreenAd> ad = std::move(shown);
    shown.reset();
    overlay = AdOverlayKind::None;
    nlohmann::json extra = {{"by", by}, {"finished", shownFinished}};
    // A reward is earned only by reaching the end, so closing early reports earned as false.
    if (ad->format_ == AdFormat::Rewarded) extra["earned"] = shownFinished;
    Report("closed", ad->format_, ad->unitId_, extra);
    Post(ad->events_.closed);
    // If this was the last owner, the ad goes to the trash instead of being destroyed here.
    Drop(std::move(ad));
}

void AdSdkCore::CloseInspector() {
    overlay = AdOverlayKind::None;
    Report("inspector-closed", std::nullopt, "");
    if (auto done = std::move(overlayDone)) Post([done] { done(std::nullopt); });
    // A moved-from std::function may still hold something, so it is cleared explicitly.
    overlayDone = nullptr;
}

// ---------------------------------------------------------------- consent

std::string AdSdkCore::ConsentPath() const {
    return settings.consentFile.empty() ? AdSdk::DefaultConsentFile() : settings.consentFile;
}

// Returns nothing both for a missing file, which is normal and quiet, and for one that is
// unreadable, over 64 KiB or holds another answer, which is logged.
std::optional<bool> AdSdkCore::ReadConsentAnswer() {
    std::string path = ConsentPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string text, why;
    nlohmann::json j;
    if (ReadTextFile(path, text, why, 64 * 1024) && ReadJson(text, j, why) && j.is_object() && j.contains("answer") &&
        j["answer"].is_string()) {
        std::string answer = j["answer"].get<std::string>();
        if (answer == "obtained") return true;
        if (answer == "denied") return false;
    }
    LogError("[" + path + "] the kept consent answer cannot be read; the form will ask again");
    return std::nullopt;
}

void AdSdkCore::AnswerConsent(bool obtained) {
    // Set before the file is written, so a failed write costs only the memory of the answer in the
    // next run, not the answer in this one.
    consent = obtained ? ConsentStatus::Obtained : ConsentStatus::Denied;
    std::string path = ConsentPath();
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. An error here is not reported by itself: opening
    // the file then fails and is logged below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    nlohmann::json j = {
        {"answer", obtained ? "obtained" : "denied"},
        {"time", std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()}};
    std::ofstream out(path, std::ios::trunc);
    if (out) out << DumpJson(j) << '\n';
    if (!out) LogError("[" + path + "] cannot keep the consent answer; the form will ask again next run");
    Report("consent", std::nullopt, "", {{"answer", obtained ? "obtained" : "denied"}});
}

void AdSdkCore::ShowConsentForm(AdSdk::Done done) {
    if (!consentFormReady) {
        if (done) Post([done] { done(AdError{AdErrorCode::Internal, "No consent form is loaded; load one first."}); });
        return;
    }
    if (overlay != AdOverlayKind::None) {
        if (done)
            Post([done] { done(AdError{AdErrorCode::AnotherAdShowing, "Cannot show the consent form: an ad is on screen."}); });
        return;
    }
    // A loaded form serves one showing. The refusal above comes earlier, so a form blocked by
    // another overlay stays loaded.
    consentFormReady = false;
    if (settings.interactive) {
        overlay = AdOverlayKind::ConsentForm;
        // Kept until Tap records an answer. Without interaction the answer comes from the settings
        // at once and `done` is posted below.
        overlayDone = std::move(done);
        Report("consent-form", std::nullopt, "");
        return;
    }
    AnswerConsent(settings.consentAnswerObtained);
    if (done) Post([done] { done(std::nullopt); });
}

// ---------------------------------------------------------------- banners

AdRect AdSdkCore::BannerRect(const BannerView& b) const {
    float d = Density();
    // Banner sizes are in density units: on a 720 wide screen the density is 2, so a 320x50 banner
    // covers 640x100 and is centred at x = 40.
    float w = float(b.size_.width) * d, h = float(b.size_.height) * d;
    float W = screenWidth, H = screenHeight;
    float cx = (W - w) / 2;
    switch (b.position_) {
    // The y axis points up from the bottom edge: at a height of 1280 a 100 high banner at the top
    // starts at y = 1180, one at the bottom at 0.
    case AdPosition::Top: return {cx, H - h, w, h};
    case AdPosition::Bottom: return {cx, 0, w, h};
    case AdPosition::TopLeft: return {0, H - h, w, h};
    case AdPosition::TopRight: return {W - w, H - h, w, h};
    case AdPosition::BottomLeft: return {0, 0, w, h};
    case AdPosition::BottomRight: return {W - w, 0, w, h};
    case AdPosition::Center: return {cx, (H - h) / 2, w, h};
    }
    return {cx, 0, w, h};
}

void AdSdkCore::FinishBannerLoad(BannerView& b, uint64_t loadSerial) {
    if (b.destroyed_ || b.session_ != session || b.loadSerial_ != loadSerial) return;  // destroyed or reloaded since
    auto& stats = units[{int(b.Format()), b.unitId_}];
    // A failure leaves loaded_ and onScreen_ as they are, so a failed reload does not take down an
    // ad that is already up.
    if (auto error = DecideLoad(b.Format(), b.unitId_)) {
        stats.failed++;
        Report("load-failed", b.Format(), b.unitId_, {{"error", AdErrorName(error->code)}, {"message", error->message}});
        if (auto f = b.events_.failedToLoad) Post([f, e = *error] { f(e); });
        return;
    }
    stats.filled++;
    b.loaded_ = true;
    b.impressionMade_ = false;
    b.responseId_ = nextResponseId++;
    Report("loaded", b.Format(), b.unitId_);
    Post(b.events_.loaded);
    b.onScreen_ = false;  // a reload on screen: the new ad is shown anew and makes its own impression
    UpdateBannerScreen(b);
}

void AdSdkCore::UpdateBannerScreen(BannerView& b) {
    bool onScreen = b.session_ == session && !b.destroyed_ && b.shown_ && b.loaded_;
    // Acts only on a change, so it can be called after any step that may affect visibility without
    // reporting twice.
    if (onScreen == b.onScreen_) return;
    b.onScreen_ = onScreen;
    if (!onScreen) {
        Report("hidden", b.Format(), b.unitId_);
        return;
    }
    Report("shown", b.Format(), b.unitId_, {{"position", AdPositionName(b.position_)}});
    // Hiding and showing the same ad again is reported but makes no second impression or payment;
    // FinishBannerLoad clears the flag for a new ad.
    if (!b.impressionMade_) {
        b.impressionMade_ = true;
        Post(b.events_.impression);
        if (auto paid = b.events_.paid)
            Post([paid, v = AdValue{settings.currency, settings.Format(b.Format()).valueMicros}] { paid(v); });
    }
}

// ---------------------------------------------------------------- overlay

void AdSdkCore::Advance(double dt) {
    if (overlay == AdOverlayKind::FullScreenAd && shown) {
        shownElapsed += dt;
        // The flag makes the finish, and with it the reward, happen once. The slack absorbs
        // rounding: ten steps of 0.1 add up to slightly less than 1, yet must end a one second ad.
        if (shownFinished || shownElapsed + kEpsilon < shownLength) return;
        shownFinished = true;
        if (shown->format_ == AdFormat::Rewarded) {
            AdReward reward = settings.reward;
            Report("reward", shown->format_, shown->unitId_, {{"reward", reward.type}, {"amount", reward.amount}});
            if (auto earned = shown->earned_) Post([earned, reward] { earned(reward); });
        }
        // With interaction the finished ad stays up until its close button is tapped.
        if (!settings.interactive) CloseShown("end");
    } else if (overlay == AdOverlayKind::Inspector && !settings.interactive) {
        inspectorElapsed += dt;
        if (inspectorElapsed + kEpsilon >= kInspectorSeconds) CloseInspector();
    }
}

std::vector<AdBannerDraw> AdSdkCore::BuildBanners() {
    std::vector<AdBannerDraw> out;
    // The list holds weak pointers and does not keep banners alive, so entries of destroyed ones
    // are cleared out here.
    std::erase_if(banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    for (auto& w : banners) {
        auto b = w.lock();
        if (!b || !b->onScreen_) continue;
        AdBannerDraw d;
        d.format = b->Format();
        d.unitId = b->unitId_;
        d.rect = BannerRect(*b);
        d.label = AdTitle(settings.testMode, d.format,
                          " " + std::to_string(b->size_.width) + "x" + std::to_string(b->size_.height));
        out.push_back(std::move(d));
        // The game may have let go of the banner while `b` was held, making `b` the last owner;
        // Drop then defers the destruction.
        Drop(std::move(b));
    }
    return out;
}

AdOverlay AdSdkCore::BuildOverlay() const {
    AdOverlay o;
    o.kind = overlay;
    // Buttons are laid out on a 720 by 1280 screen and each axis is stretched on its own. At 1440
    // by 2560 the close button at (590, 1150), 110 wide, lands at (1180, 2300) and is 220 wide.
    float sx = screenWidth / 720.0f, sy = screenHeight / 1280.0f;
    auto rect = [&](float x, float y, float w, float h) { return AdRect{x * sx, y * sy, w * sx, h * sy}; };
    switch (overlay) {
    case AdOverlayKind::None: break;
    case AdOverlayKind::ConsentForm:
        o.title = Said("ad.consent.title", "Your privacy");
        o.lines = Lines(Said("ad.consent.message", "riddlebox and its ad partners would like to use\n"
                                                   "data from this device to show you personalised ads.\n"
                                                   "Do you consent?"));
        // Tap compares the first field of each button, the id, so ids stay fixed while the labels
        // are translated.
        o.buttons = {{"consent", Said("ad.consent.yes", "Consent"), rect(110, 420, 500, 110)},
                     {"deny", Said("ad.consent.no", "Do not consent"), rect(110, 270, 500, 110)}};
        break;
    case AdOverlayKind::FullScreenAd: {
        // `shown` is set whenever the overlay has this kind: Show sets the two together, and
        // CloseShown and EndSession clear them together.
        o.format = shown->format_;
        o.unitId = shown->unitId_;
        o.title = AdTitle(settings.testMode, o.format);
        // Clamped because the elapsed time keeps growing while a finished ad waits to be closed.
        o.secondsLeft = std::max(0.0, shownLength - shownElapsed);
        o.finished = shownFinished;
        if (o.format == AdFormat::Rewarded) {
            // The ad's own text wins; otherwise amount and type are joined, so 10 and "coins" read
            // "10 coins".
            std::string reward = shown->rewardText_.empty()
                                     ? std::to_string(settings.reward.amount) + " " + settings.reward.type
                                     : shown->rewardText_;
            o.lines.push_back(shownFinished ? Said("ad.screen.reward_earned", "Reward earned: {0}", {reward})
                                            : Said("ad.screen.watch_to_earn", "Watch to the end to earn {0}", {reward}));
        } else {
            o.lines.push_back(Said("ad.screen.own", "An ad of riddlebox's own ad SDK"));
        }
        // The ad unit's id is the developer's business: it goes to the ad
        // events and the inspector, never onto the player's screen.
        o.lines.push_back(shownFinished ? Said("ad.screen.finished", "Finished")
                                        : Said("ad.screen.ends_in", "Ends in {0} s", {std::to_string(o.CountdownSeconds())}));
        o.buttons = {{"close", Said("ad.screen.close", "Close"), rect(590, 1150, 110, 110)},
                     {"click", Said("ad.screen.learn_more", "Learn more"), rect(160, 220, 400, 110)}};
        break;
    }
    case AdOverlayKind::Inspector:
        // A developer's screen: its lines (ad unit ids, counts) stay as the SDK writes them.
        o.title = Said("ad.inspector.title", "Ad inspector");
        o.lines = InspectorLines();
        o.buttons = {{"close", Said("ad.screen.close", "Close"), rect(210, 80, 300, 100)}};
        break;
    }
    return o;
}

std::vector<std::string> AdSdkCore::InspectorLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK: ") + (initialized ? "initialised" : "not initialised") + ", consent " +
                    ConsentStatusName(consent) + ", app " + AdAppStateName(appState));
    // Goes by format rather than straight through `units`, so that a format without any load still
    // gets its line.
    for (int i = 0; i < kAdFormatCount; ++i) {
        bool any = false;
        for (const auto& [key, s] : units) {
            if (key.first != i) continue;
            any = true;
            lines.push_back(std::string(AdFormatName(AdFormat(i))) + " " + key.second + ": " + std::to_string(s.loads) +
                            " loads, " + std::to_string(s.filled) + " filled, " + std::to_string(s.failed) +
                            " failed, " + std::to_string(s.shown) + " shown");
        }
        if (!any) lines.push_back(std::string(AdFormatName(AdFormat(i))) + ": no loads yet");
    }
    for (auto& line : settings.Describe()) lines.push_back(std::move(line));
    return lines;
}

bool AdSdkCore::Tap(float x, float y) {
    if (overlay != AdOverlayKind::None) {
        // Built afresh from the same state the screen is drawn from, so the tested rectangles
        // match the visible buttons.
        AdOverlay o = BuildOverlay();
        const AdOverlayButton* hit = nullptr;
        for (const auto& b : o.buttons)
            if (b.rect.Contains(x, y)) hit = &b;
        // The overlay is modal: a tap beside its buttons is swallowed and reaches neither the
        // banners nor the game.
        if (!hit) return true;
        if (overlay == AdOverlayKind::ConsentForm) {
            overlay = AdOverlayKind::None;
            AnswerConsent(hit->id == "consent");
            if (auto done = std::move(overlayDone)) Post([done] { done(std::nullopt); });
            overlayDone = nullptr;
        } else if (overlay == AdOverlayKind::Inspector) {
            CloseInspector();
        } else if (hit->id == "close") {
            CloseShown("close-button");
        } else if (hit->id == "click" && !shownClicked) {
            shownClicked = true;
            Report("clicked", shown->format_, shown->unitId_);
            Post(shown->events_.click);
        }
        return true;
    }
    // Runs from the back, so where banners overlap the later one in the list takes the tap.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        auto b = it->lock();
        if (!b || !b->onScreen_ || !BannerRect(*b).Contains(x, y)) continue;
        Report("clicked", b->Format(), b->unitId_);
        Post(b->events_.click);
        Post(b->events_.opened);
        Post(b->events_.closed);
        Drop(std::move(b));
        return true;
    }
    return false;
}

// Callbacks and objects are handed over, not run or destroyed, since both may hold user code.
// Settings, listeners and waiting log messages are left alone.
void AdSdkCore::EndSession(std::vector<std::function<void()>>& out, std::vector<std::shared_ptr<void>>& outObjects) {
    for (auto& [key, t] : timers) out.push_back(std::move(t));
    timers.clear();
    for (auto& t : tasks) out.push_back(std::move(t));
    tasks.clear();
    // `out` takes functions without arguments, so the callback is wrapped in an empty one that
    // merely holds it; even if called, it would not run the callback.
    if (overlayDone) out.push_back([held = std::move(overlayDone)] {});
    overlayDone = nullptr;
    if (shown) outObjects.push_back(std::move(shown));
    shown.reset();
    for (auto& t : trash) outObjects.push_back(std::move(t));
    trash.clear();
    for (auto& w : banners)
        if (auto b = w.lock()) outObjects.push_back(std::move(b));
    banners.clear();
    lines.clear();
    // Ads and banners the game still holds carry the old number, which Show, FinishBannerLoad and
    // UpdateBannerScreen check.
    session++;
    now = 0;
    timerSeq = 0;
    // With the counters back at zero, the same seed and the same loads give the same fills in the
    // next session.
    draws.fill(0);
    nextResponseId = 1;
    units.clear();
    consent = ConsentStatus::Unknown;
    consentFormReady = false;
    initialized = false;
    overlay = AdOverlayKind::None;
    shownElapsed = shownLength = inspectorElapsed = 0;
    shownFinished = shownClicked = false;
    appState = AdAppState::Foreground;
}

} // namespace rb

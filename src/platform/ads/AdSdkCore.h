#pragma once
// Inside the local ad SDK (AdSdk.h): the one state every SDK file shares,
// guarded by one lock, and the worker thread the callbacks run on. Only the
// Ad*.cpp files include this header.
//
// Rules of the inside:
// - Every member below `mutex` is read and written with `mutex` held.
// - User code (callbacks, listeners) never runs with `mutex` held: it is
//   queued (Post, Report) and Tick runs it after unlocking. Objects that may
//   hold user code are dropped outside the lock too (`trash`).
// - Timers are the SDK's own steps (a load finishing, ...); Tick runs the due
//   ones with `mutex` held, in the order of their due time, then of creation.
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"

namespace rb {

// The key that only the SDK's files can make: ad objects are created by the SDK.
struct AdSdkAccess {
    explicit AdSdkAccess() = default;
};

// One thread that runs the tasks it is given, in order.
class AdWorker {
public:
    AdWorker() = default;
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs `tasks` on the worker (started on first use) and returns when all have run.
    void RunAll(std::vector<std::function<void()>> tasks);
    void Stop();  // joins; the next RunAll starts a new thread
    bool IsWorkerThread() const;

private:
    void Loop();
    mutable std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
    std::thread::id id_;
};

struct AdSdkCore {
    static AdSdkCore& Current();
    static constexpr double kEpsilon = 1e-9;  // due times and countdowns compare with this slack

    std::mutex mutex;

    AdSettings settings;
    uint64_t session = 1;
    double now = 0;
    float screenWidth = 720, screenHeight = 1280;

    uint64_t timerSeq = 0;
    std::map<std::pair<double, uint64_t>, std::function<void()>> timers;
    std::vector<std::function<void()>> tasks;          // callbacks for the worker
    std::vector<std::string> lines;                    // JSON lines for the listeners
    std::vector<std::pair<bool, std::string>> logs;    // (is error, message) for the log
    std::vector<std::shared_ptr<void>> trash;          // dropped outside the lock
    std::vector<std::pair<int, AdSdk::Listener>> listeners;
    std::vector<std::pair<int, std::function<void(AdAppState)>>> appListeners;
    int nextListenerId = 1;
    AdAppState appState = AdAppState::Foreground;

    std::array<uint64_t, kAdFormatCount> draws{};  // fill draws made per format
    uint64_t nextResponseId = 1;
    struct UnitStats {
        int loads = 0, filled = 0, failed = 0, shown = 0;
    };
    std::map<std::pair<int, std::string>, UnitStats> units;  // (format, unit id)

    ConsentStatus consent = ConsentStatus::Unknown;
    bool consentFormReady = false;
    bool initialized = false;

    AdOverlayKind overlay = AdOverlayKind::None;
    std::shared_ptr<FullScreenAd> shown;  // overlay == FullScreenAd
    double shownElapsed = 0, shownLength = 0;
    bool shownFinished = false, shownClicked = false;
    double inspectorElapsed = 0;
    AdSdk::Done overlayDone;              // consent form answered / inspector closed

    std::vector<std::weak_ptr<BannerView>> banners;

    AdWorker worker;

    // --- with `mutex` held ---
    void AddTimer(double delay, std::function<void()> action);
    void Post(std::function<void()> callback);
    // Lets go of an object; when it was the last owner, it is destroyed at
    // the next Tick, outside the lock (it may hold user code).
    template <class T>
    void Drop(std::shared_ptr<T> object) {
        if (object && object.use_count() == 1) trash.push_back(std::move(object));
    }
    void LogDebug(std::string message) { logs.emplace_back(false, std::move(message)); }
    void LogError(std::string message) { logs.emplace_back(true, std::move(message)); }
    // One output line: {"type":"ad","event":..., "format":..., "unit":..., extra...}.
    void Report(const std::string& event, std::optional<AdFormat> format, const std::string& unit,
                const nlohmann::json& extra = nlohmann::json::object());
    // Why a load of `unit` fails under the settings (unit check, forced
    // error, then the seeded fill draw), or nothing when it fills.
    std::optional<AdError> DecideLoad(AdFormat format, const std::string& unit);
    std::string ResponseInfo(AdFormat format, const std::string& unit, uint64_t responseId) const;
    float Density() const { return screenWidth / 360.0f; }

    void StartLoad(std::shared_ptr<FullScreenAd> ad, std::function<void(std::optional<AdError>)> done);
    void Show(FullScreenAd& ad, std::function<void(const AdReward&)> earned);
    void CloseShown(const char* by);
    void CloseInspector();
    void AnswerConsent(bool obtained);
    void ShowConsentForm(AdSdk::Done done);
    std::optional<bool> ReadConsentAnswer();
    std::string ConsentPath() const;
    void FinishBannerLoad(BannerView& banner, uint64_t loadSerial);
    void UpdateBannerScreen(BannerView& banner);
    AdRect BannerRect(const BannerView& banner) const;
    void Advance(double dt);  // the countdowns of the overlay on screen
    AdOverlay BuildOverlay() const;
    std::vector<AdBannerDraw> BuildBanners();
    std::vector<std::string> InspectorLines() const;
    bool Tap(float x, float y);
    // Everything of the session dropped; the caller destroys `out` unlocked.
    void EndSession(std::vector<std::function<void()>>& out, std::vector<std::shared_ptr<void>>& outObjects);
};

} // namespace rb

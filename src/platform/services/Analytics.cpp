/*
 * Sends the named events of both services through one function, which appends a line to the events
 * file and then calls the listeners. One mutex guards changes to the file name, the write-failure
 * flag, the listener list and the worker list; the switches and the dependency result are atomics.
 * The mutex is released before file output, listener calls and joins, so a listener can itself log
 * or change the listeners. Dependency checks run on threads kept in a list, which the next check,
 * a test reset or process exit joins.
 */
#include "platform/services/Analytics.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/services/Device.h"

namespace rb {
namespace {
std::mutex g_mutex;
std::string g_file;
bool g_writeFailed = false;
std::vector<std::pair<int, Analytics::Listener>> g_listeners;
int g_nextListener = 1;
std::atomic<bool> g_collection{false};
std::atomic<bool> g_design{false};
std::atomic<int> g_dependency{int(Analytics::Dependency::Available)};
// The dependency checks in flight; joined at the next check and at exit.
struct Workers {
    // Declared after the other globals, so it is destroyed before them: a callback still running
    // at exit finds the listener list and file name intact while it is joined. A std::thread
    // destroyed while joinable would end the process.
    std::vector<std::thread> threads;
    ~Workers() {
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
} g_workers;

void Emit(std::string_view service, std::string_view event) {
    std::vector<Analytics::Listener> listeners;
    std::string file;
    {
        std::lock_guard lock(g_mutex);
        // Copied so that the calls below run without the lock. A listener removed meanwhile can
        // still get this one event.
        for (auto& [id, l] : g_listeners) listeners.push_back(l);
        file = g_file;
    }
    if (!file.empty()) {
        nlohmann::json line = {
            {"time", std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()},
            {"service", service},
            {"event", event}};
        // Flushed and closed here: a full disk fails at the flush, not before.
        std::ofstream out(file, std::ios::app);
        if (out) out << DumpJson(line) << '\n';
        if (out) out.flush();
        if (out) out.close();
        // A failed open, write, flush or close each leaves the stream in a failed state, so this
        // one test covers all four.
        if (!out) {
            std::lock_guard lock(g_mutex);
            if (!g_writeFailed) {
                g_writeFailed = true;
                Log::Error("analytics", "[" + file + "] cannot write the events file; events are kept in the log only");
            }
        }
    }
    for (auto& l : listeners) l(service, event);
}
} // namespace

void Analytics::SetEventsFile(std::string path) {
    std::lock_guard lock(g_mutex);
    g_file = std::move(path);
    // A new file gets its own single error report, even when the previous one had already failed.
    g_writeFailed = false;
    if (!g_file.empty()) {
        std::error_code ec;
        auto parent = std::filesystem::path(g_file).parent_path();
        // With an error code this does not throw; a folder that could not be made shows up later
        // as a write failure in Emit. A bare file name has no parent and skips this.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
}

const std::string& Analytics::EventsFile() { return g_file; }

std::string Analytics::DefaultEventsFile() {
    const std::string folder = Device::DataDirectory();
    return folder.empty() ? std::string() : folder + "/events.jsonl";
}

int Analytics::AddListener(Listener listener) {
    std::lock_guard lock(g_mutex);
    int id = g_nextListener++;
    g_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Analytics::RemoveListener(int id) {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_listeners, [id](auto& e) { return e.first == id; });
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(Dependency)> done) {
    // Read on the calling thread, so a later SetDependencyResult does not change a check already
    // started.
    auto result = Dependency(g_dependency.load());
#ifdef __EMSCRIPTEN__
    // One thread in a browser page (AdSdkCore.cpp says why): the check reports at once.
    done(result);
    return;
#endif
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(g_mutex);
        // Earlier threads are taken out under the lock but joined after it: their callbacks may
        // log an event, which needs the same mutex, and joining while holding it would deadlock.
        // The caller waits here for earlier checks to finish, not for the new one.
        finished.swap(g_workers.threads);
        g_workers.threads.emplace_back([done = std::move(done), result] { done(result); });
    }
    for (auto& t : finished)
        if (t.joinable()) t.join();
}

void Analytics::SetDependencyResult(Dependency result) { g_dependency = int(result); }
void Analytics::SetCollectionEnabled(bool enabled) { g_collection = enabled; }
bool Analytics::CollectionEnabled() { return g_collection.load(); }
void Analytics::LogEvent(std::string_view name) { Emit("events", name); }

void Analytics::InitializeDesign() { g_design = true; }
bool Analytics::DesignInitialized() { return g_design.load(); }
void Analytics::DesignEvent(std::string_view name) { Emit("design", name); }

const char* Analytics::DependencyName(Dependency d) {
    switch (d) {
    case Dependency::Available: return "Available";
    case Dependency::UnavailableDisabled: return "UnavailableDisabled";
    case Dependency::UnavailableMissing: return "UnavailableMissing";
    case Dependency::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

void Analytics::ResetForTests() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(g_mutex);
        workers.swap(g_workers.threads);
    }
    // Joined before the values are reset, so a late callback cannot change them afterwards. The
    // events file and listeners stay as they were.
    for (auto& t : workers)
        if (t.joinable()) t.join();
    g_collection = false;
    g_design = false;
    g_dependency = int(Dependency::Available);
}

} // namespace rb

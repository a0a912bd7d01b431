/*
 * Turns log lines, analytics events and vibrations into JSON lines and remembers the first two so
 * they can be asked about later. Open attaches callbacks to the log, the analytics services and
 * the device; they work on one process-wide state behind a recursive mutex and print through
 * Print. Close detaches them but leaves the records readable until the next Open clears them. The
 * two game hooks sit in the same state, yet neither Open nor Close touches them.
 */
#include "platform/run/Headless.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"

namespace rb {
namespace {

struct State {
    std::recursive_mutex mutex;  // a printed line may log in turn
    bool open = false;
    Headless::Options options;
    // What expects can ask about, kept bounded however long the run: each
    // event name once, and the most recent distinct log lines.
    std::vector<std::string> events;
    std::unordered_set<std::string> eventSet;
    std::deque<std::string> logLines;
    std::unordered_set<std::string> logSet;
    // Zero means not registered; Close tests both ids before removing, so a second Close is
    // harmless.
    int logSink = 0;
    int analyticsListener = 0;
    Headless::SolveHook solve;
    Headless::AdCloseHook adClose;
};

State& S() {
    static State state;
    return state;
}

constexpr size_t kKeptLogLines = 4096;

// A repeated line returns early and keeps its first position, so age counts from its first
// appearance. The 4097th distinct line evicts the oldest, which is then recorded as new if it
// comes again. The set entry is erased before pop_front because the key is read from the front
// element.
void KeepLogLine(State& s, std::string line) {
    if (!s.logSet.insert(line).second) return;
    s.logLines.push_back(std::move(line));
    if (s.logLines.size() > kKeptLogLines) {
        s.logSet.erase(s.logLines.front());
        s.logLines.pop_front();
    }
}

} // namespace

void Headless::Open(Options options) {
    Close();
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.open = true;
        s.options = options;
        s.events.clear();
        s.eventSet.clear();
        s.logLines.clear();
        s.logSet.clear();
    }
    s.logSink = Log::AddSink([](LogLevel level, std::string_view module, std::string_view message) {
        State& st = S();
        std::lock_guard lock(st.mutex);
        if (!st.open) return;
        // Kept before the level test, so a debug line can be found by LogContains even when it
        // isn't printed.
        KeepLogLine(st, std::string(module) + ": " + std::string(message));
        if (level == LogLevel::Error || st.options.debugLines)
            Print({{"type", "log"}, {"level", level == LogLevel::Error ? "error" : "debug"},
                   {"module", module}, {"message", message}});
    });
    // A vibration is one line a scenario can expect (expect-vibration N).
    Device::SetVibrationHook([] { Print({{"type", "vibration"}, {"count", Device::VibrationCount()}, {"frame", Time::FrameCount()}}); });
    s.analyticsListener = Analytics::AddListener(
        [](std::string_view service, std::string_view event) { EmitEvent(service, event); });
}

void Headless::Close() {
    State& s = S();
    if (s.logSink) Log::RemoveSink(s.logSink);
    if (s.analyticsListener) Analytics::RemoveListener(s.analyticsListener);
    // Only an open run clears the device hook, so a Close with nothing open leaves a hook set
    // elsewhere in place.
    if (s.open) Device::SetVibrationHook({});
    std::lock_guard lock(s.mutex);
    s.logSink = s.analyticsListener = 0;
    s.open = false;
    // Drops the pointer to the caller's stream; a direct Print after this goes to stdout.
    s.options = {};
}

bool Headless::IsOpen() {
    std::lock_guard lock(S().mutex);
    return S().open;
}

void Headless::EmitEvent(std::string_view service, std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.open) return;
    // Only the first occurrence is recorded, but every occurrence is printed below.
    if (s.eventSet.emplace(name).second) s.events.emplace_back(name);
    Print({{"type", "event"}, {"service", service}, {"name", name}, {"frame", Time::FrameCount()}});
}

std::vector<std::string> Headless::Events() {
    std::lock_guard lock(S().mutex);
    return S().events;
}

bool Headless::EventLogged(std::string_view name) {
    std::lock_guard lock(S().mutex);
    return S().eventSet.count(std::string(name)) > 0;
}

std::vector<std::string> Headless::LogLines() {
    std::lock_guard lock(S().mutex);
    return {S().logLines.begin(), S().logLines.end()};
}

// Plain substring search over the kept lines, so evicted lines no longer match.
bool Headless::LogContains(std::string_view text) {
    std::lock_guard lock(S().mutex);
    for (const std::string& line : S().logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Headless::Print(const nlohmann::ordered_json& line) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::ostream& out = s.options.out ? *s.options.out : std::cout;
    // Invalid UTF-8 from content must not abort the run: replace it.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushed per line, so a reader of the stream sees each line as it happens.
    out.flush();
}

void Headless::SetSolveHook(SolveHook hook) {
    std::lock_guard lock(S().mutex);
    S().solve = std::move(hook);
}
// Refers to the stored hook itself, so a later Set changes what the caller sees; it is an empty
// function until one is installed.
const Headless::SolveHook& Headless::GetSolveHook() { return S().solve; }

void Headless::SetAdCloseHook(AdCloseHook hook) {
    std::lock_guard lock(S().mutex);
    S().adClose = std::move(hook);
}
const Headless::AdCloseHook& Headless::GetAdCloseHook() { return S().adClose; }

} // namespace rb

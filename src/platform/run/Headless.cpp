#include "platform/run/Headless.h"

#include <iostream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"

namespace rb {
namespace {

struct State {
    std::recursive_mutex mutex;  // a printed line may log in turn
    bool open = false;
    Headless::Options options;
    std::vector<std::string> events;
    std::vector<std::string> logLines;
    int logSink = 0;
    int analyticsListener = 0;
    Headless::SolveHook solve;
    Headless::AdCloseHook adClose;
};

State& S() {
    static State state;
    return state;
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
        s.logLines.clear();
    }
    s.logSink = Log::AddSink([](LogLevel level, std::string_view module, std::string_view message) {
        State& st = S();
        std::lock_guard lock(st.mutex);
        if (!st.open) return;
        st.logLines.push_back(std::string(module) + ": " + std::string(message));
        if (level == LogLevel::Error || st.options.debugLines)
            Print({{"type", "log"}, {"level", level == LogLevel::Error ? "error" : "debug"},
                   {"module", module}, {"message", message}});
    });
    s.analyticsListener = Analytics::AddListener(
        [](std::string_view service, std::string_view event) { EmitEvent(service, event); });
}

void Headless::Close() {
    State& s = S();
    if (s.logSink) Log::RemoveSink(s.logSink);
    if (s.analyticsListener) Analytics::RemoveListener(s.analyticsListener);
    std::lock_guard lock(s.mutex);
    s.logSink = s.analyticsListener = 0;
    s.open = false;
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
    s.events.emplace_back(name);
    Print({{"type", "event"}, {"service", service}, {"name", name}, {"frame", Time::FrameCount()}});
}

std::vector<std::string> Headless::Events() {
    std::lock_guard lock(S().mutex);
    return S().events;
}

bool Headless::EventLogged(std::string_view name) {
    std::lock_guard lock(S().mutex);
    for (const std::string& e : S().events)
        if (e == name) return true;
    return false;
}

std::vector<std::string> Headless::LogLines() {
    std::lock_guard lock(S().mutex);
    return S().logLines;
}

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
    out.flush();
}

void Headless::SetSolveHook(SolveHook hook) {
    std::lock_guard lock(S().mutex);
    S().solve = std::move(hook);
}
const Headless::SolveHook& Headless::GetSolveHook() { return S().solve; }

void Headless::SetAdCloseHook(AdCloseHook hook) {
    std::lock_guard lock(S().mutex);
    S().adClose = std::move(hook);
}
const Headless::AdCloseHook& Headless::GetAdCloseHook() { return S().adClose; }

} // namespace rb

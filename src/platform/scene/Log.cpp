/*
 * Debug and error lines meet in one write, which drops debug lines while the switch is off, prints
 * to stderr if allowed, then calls the sinks in the order they were added.
 */
#include "platform/scene/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace rb {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_stderr{true};
std::mutex g_mutex;
std::vector<std::pair<int, Log::Sink>> g_sinks;
int g_nextSink = 1;
} // namespace

void Log::Debug(std::string_view module, std::string_view message) { Write(LogLevel::Debug, module, message); }
void Log::Error(std::string_view module, std::string_view message) { Write(LogLevel::Error, module, message); }

void Log::Write(LogLevel level, std::string_view module, std::string_view message) {
    if (level == LogLevel::Debug && !g_enabled.load()) return;
    // Copied under the lock but called after it is released, so a sink may itself log or add sinks
    // without deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(g_mutex);
        for (auto& [id, sink] : g_sinks) sinks.push_back(sink);
    }
    if (g_stderr.load()) {
        // Views need not end in a null, so their lengths bound the print.
        std::fprintf(stderr, "%s%.*s: %.*s\n", level == LogLevel::Error ? "error: " : "",
                     int(module.size()), module.data(), int(message.size()), message.data());
    }
    for (auto& sink : sinks) sink(level, module, message);
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled.load(); }
void Log::SetStderr(bool on) { g_stderr = on; }

int Log::AddSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // Ids are not reused: with sink 1 removed, the next still gets 2.
    int id = g_nextSink++;
    g_sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_sinks, [id](auto& entry) { return entry.first == id; });
}

} // namespace rb

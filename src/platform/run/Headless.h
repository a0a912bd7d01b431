#pragma once
// What a headless run reports and remembers. While a run is open, analytics
// events and log lines print as JSON lines (one object a line) and are kept
// so that a scenario script can expect them:
//
//   {"type":"event","service":"events","name":"LevelCompleted1","frame":312}
//   {"type":"log","level":"error","module":"scene","message":"[menu.json] ..."}
//
// The game installs its hooks here: what `solve` plays (the current level's
// solution script) and what `ad-close` does (close the shown ad).
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Headless {
public:
    struct Options {
        std::ostream* out = nullptr;  // null: stdout
        bool debugLines = false;      // print debug log lines too (errors always print)
    };
    // Starts recording (listens to the log and the analytics services). Only
    // one run is open at a time; Close prints nothing more.
    static void Open(Options options);
    static void Close();
    static bool IsOpen();

    // An analytics event: printed and kept. The analytics services call it
    // through their listener; the game may call it directly.
    static void EmitEvent(std::string_view service, std::string_view name);
    // Each event name logged so far, once, in the order first logged.
    static std::vector<std::string> Events();
    static bool EventLogged(std::string_view name);
    // The log lines of the run, "module: message": each distinct line once,
    // the most recent 4096 of them (a long run keeps its memory flat).
    static std::vector<std::string> LogLines();
    static bool LogContains(std::string_view text);

    // Prints one JSON object as one line (any thread).
    static void Print(const nlohmann::ordered_json& line);

    // --- hooks the game installs ---
    // The path of the current level's solution script, or "" with a reason
    // in `why` when there is none.
    using SolveHook = std::function<std::string(std::string& why)>;
    static void SetSolveHook(SolveHook hook);
    static const SolveHook& GetSolveHook();
    // Closes the shown ad; false (with a reason) when none is shown.
    using AdCloseHook = std::function<bool(std::string& why)>;
    static void SetAdCloseHook(AdCloseHook hook);
    static const AdCloseHook& GetAdCloseHook();
};

} // namespace rb

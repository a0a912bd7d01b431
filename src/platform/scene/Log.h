#pragma once
// Debug log of the engine and the game. One format: "module: [context] message".
// Lines go to stderr and to every installed sink (the headless runner prints
// them as JSON lines; tests capture them). The global switch silences debug
// lines only: errors are never silent.
#include <functional>
#include <string>
#include <string_view>

namespace rb {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view module, std::string_view message)>;

    static void Debug(std::string_view module, std::string_view message);
    static void Error(std::string_view module, std::string_view message);
    static void Write(LogLevel level, std::string_view module, std::string_view message);

    static void SetEnabled(bool enabled);  // the game's debug-log switch
    static bool Enabled();
    static void SetStderr(bool on);        // headless runs print JSON instead

    // Returns an id for RemoveSink. Sinks are called on the thread that logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

} // namespace rb

#pragma once
// The command line of the riddlebox binary, parsed into the engine's start-up
// settings. Parsing never exits the process: it says what to do (run, print
// the help or the version, or refuse with a message and exit code 2).
//
//   riddlebox                                  window at the first scene
//   riddlebox --headless --script demo.script  scripted run without a window
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Device.h"

namespace rb {

struct EngineConfig {
    bool headless = false;
    std::string scriptPath;          // headless: the scenario to run
    int frames = 1;                  // headless without a script: frames to run
    std::string prefsPath;           // empty: a new store in memory (headless) or the XDG one
    std::string eventsPath;          // empty: no file (headless) or the XDG one
    std::string assetsDir;           // empty: DefaultAssetsDir()
    std::string startScene;          // build index or name; empty: index 0
    std::string build;               // the build list: empty the default one, "stages" scenes/build-stages.json
    bool checkAssets = false;
    std::optional<bool> network;     // forced reachability
    std::optional<SafeAreaInsets> safeArea;
    std::map<std::string, std::string> ads;  // settings for the ad SDK
    std::optional<unsigned> seed;    // headless runs default to a fixed seed
    int width = 720;                 // logical screen, pixels
    int height = 1280;
    bool verbose = false;            // headless: print debug log lines too
    bool frameTimes = false;         // headless: print the worst and median frame times at the end
    bool drawFrames = false;         // headless: draw every frame, as the window does
    // --monkey: every level played by the seeded monkey, then solved (the game runs it).
    bool monkey = false;
    int monkeySeeds = 10;            // seeds a level
    int monkeyFirst = 1, monkeyLast = 0;  // levels by number; 0: up to the last
    double monkeySeconds = 6;        // game seconds of monkey a seed

    // Where the game's assets live when --assets is not given: the source
    // tree's assets folder when it exists, else ./assets.
    static std::string DefaultAssetsDir();
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    EngineConfig config;
    std::string error;  // Action::Error: what was wrong, naming the option

    static CommandLine Parse(const std::vector<std::string>& args);  // without argv[0]
    static CommandLine Parse(int argc, char** argv);
    static std::string HelpText();
    static std::string VersionText();
};

} // namespace rb

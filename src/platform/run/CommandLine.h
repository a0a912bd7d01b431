#pragma once
// The command line of the riddlebox binary, parsed into the engine's start-up
// settings. Parsing never exits the process: it says what to do (run, print
// the help or the version, or refuse with a message and exit code 2).
//
//   riddlebox                                  window at the first scene
//   riddlebox --headless --script demo.script  scripted run without a window
//   riddlebox --watch                          window that reloads edited assets
//   riddlebox --gallery out/                   contact sheets of every level
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Device.h"

namespace rb {

struct ScreenSize {
    int width = 720;
    int height = 1280;
    bool operator==(const ScreenSize&) const = default;
};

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
    bool watch = false;              // reload the shown scene when its asset files change
    // --gallery: contact sheets of every level into this folder (empty: none)
    std::string galleryDir;
    std::vector<std::string> galleryLanguages;  // empty: every language
    std::vector<ScreenSize> gallerySizes;       // empty: the run's --size
    int jobs = 0;                    // --gallery: processes at once (0: one a core, at most 8)
    // --monkey: every level played by the seeded monkey, then solved (the game runs it).
    bool monkey = false;
    int monkeySeeds = 10;            // seeds a level
    double monkeySeconds = 6;        // game seconds of monkey a seed
    std::vector<int> levels;         // --gallery, --monkey: level numbers (from 1); empty: every level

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

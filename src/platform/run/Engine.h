#pragma once
// The engine object: owns the world and every engine system, opens the
// stores, installs the scene loader of the build list and runs the frames.
//
//   rb::Engine engine(commandLine.config);
//   engine.AddRegistration(RegisterGameComponents);
//   return engine.Run();   // the process exit code
//
// Window runs step the world with real time (clamped to kMaxDelta, vsync at
// 60 fps); headless runs step a fixed kFixedStep per frame as fast as the
// machine allows, driven by a scenario script or a frame count. One engine
// is current at a time.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/run/CommandLine.h"

namespace rb {

class World;
class ComponentRegistry;
class InputPlayback;
class Script;
class SceneLoader;
class LiveReload;

class Engine {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kMaxDelta = 0.1;  // a longer real frame counts as this much
    static constexpr unsigned kHeadlessSeed = 1;
    static constexpr int kWatchFrames = 15;  // --watch headless: the asset folder is looked at every this many frames

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Component types the app adds to the engine's own (the game's).
    using Registration = std::function<void(ComponentRegistry&)>;
    void AddRegistration(Registration registration);
    // Headless JSON lines go here instead of stdout (tests).
    void SetOutput(std::ostream* out) { out_ = out; }

    // The whole run the configuration asks for; the process exit code.
    int Run();

    // --- pieces of Run (the script runner and tests use them) ---
    // Opens the stores, registers components, adds the systems and installs
    // the scene loader. False (after logging) when the run cannot go on.
    bool Start();
    // The start in stages, each a short piece of work, in order: Start runs
    // them all at once; a browser page runs one per animation frame. A stage
    // returns false (after logging) when the run cannot go on.
    struct StartStage {
        const char* name;
        std::function<bool()> run;
        std::function<bool()> again = nullptr;  // true: run it once more
    };
    std::vector<StartStage> StartStages();
    // Loads a scene by build index or name between frames; false when refused.
    bool LoadScene(const std::string& scene);
    // One frame: the scripted hands' next events, then a fixed step.
    void StepFrame();
    // Renders the current frame and saves it as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Runs an already parsed script (headless); its exit code.
    int RunScript(const Script& script);

    const EngineConfig& Config() const { return config_; }
    World& GetWorld();
    InputPlayback& Playback();
    const std::string& AssetsDir() const { return assetsDir_; }
    // --watch: what reloads edited assets (null without it, or before Start).
    LiveReload* Watch() { return watch_.get(); }
    // The files of the run; empty when the store or the events live in memory.
    const std::string& PrefsPath() const { return prefsPath_; }
    const std::string& EventsPath() const { return eventsPath_; }

private:
    struct Systems;
    int RunHeadless(const Script* script);
    int RunWindow();
    int RunPage();  // a browser build's window run
    std::function<bool(bool pace)> WindowFrame();
    std::string StartScene() const;
    int CheckAssets();
    void OpenStores();
    void CloseStores();
    void RegisterComponents();

    EngineConfig config_;
    std::string assetsDir_;
    std::string prefsPath_;
    std::string eventsPath_;
    std::vector<Registration> registrations_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputPlayback> playback_;
    std::unique_ptr<Systems> systems_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<LiveReload> watch_;
    std::ostream* out_ = nullptr;
    std::vector<float> frameMicros_;  // --frame-times: each stepped frame's time
    bool started_ = false;
    Engine* previous_ = nullptr;
};

} // namespace rb

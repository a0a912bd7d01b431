/*
 * Runs the game from configuration to exit code. The constructor only registers the engine as
 * current and picks the assets folder; Start opens the global services, runs the component
 * registrations and creates the world, and the destructor takes all that down again. Run checks a
 * headless script first, then starts the engine and hands over to the script, a plain count of
 * frames or the window. StepFrame advances one frame, input playback first. Prefs, Audio, Input
 * and Device are process-wide, so their order at start and shutdown matters.
 */
#include "platform/Engine.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Headless.h"
#include "platform/Input.h"
#include "platform/InputPlayback.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace rb {
namespace {

// Not owned: the engine constructed last, or null when there is none.
Engine* g_current = nullptr;

// Advances the mixer with the real frame time, after the frame's game code.
class AudioSystem final : public WorldSystem {
public:
    void AfterLateUpdate(World&) override { Audio::Update(Time::UnscaledDelta()); }
};

// Focus lost / gained reaches the components as an application pause.
class FocusSystem final : public WorldSystem {
public:
    // Done before the game's updates, so components learn of a pause or return before they update
    // in that frame.
    void BeforeUpdate(World& world) override {
        if (Input::FocusChanged()) world.SetApplicationPaused(!Input::HasFocus());
    }
};

// A fresh folder of our own under the system's temporary directory.
std::string MakeTempDir() {
    // The error-code overloads report failure without throwing; with no temporary directory the
    // current folder serves as the base.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[40];
        // Ten characters of prefix, sixteen hex digits and the terminator make 27, which fits the
        // buffer of 40.
        std::snprintf(name, sizeof name, "riddlebox-%08x%08x", rd(), rd());
        std::filesystem::path dir = base / name;
        // False covers an existing folder as well as a failure, so a name already taken just leads
        // to another try. After 16 tries the empty result tells the caller that there is no
        // folder.
        if (std::filesystem::create_directory(dir, ec)) return dir.string();
    }
    return {};
}

} // namespace

// The world is given the addresses of these members, so this object must stay in place until they
// have been removed from it.
struct Engine::Systems {
    AudioSystem audio;
    FocusSystem focus;
};

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), playback_(std::make_unique<InputPlayback>()), previous_(g_current) {
    // The former engine was saved in the initialiser list before this overwrites it, so a nested
    // engine can hand the role back.
    g_current = this;
    assetsDir_ = config_.assetsDir.empty() ? EngineConfig::DefaultAssetsDir() : config_.assetsDir;
}

Engine::~Engine() {
    // The systems are unhooked while both sides are alive, then the world goes. It is destroyed
    // before the services below are closed, so components being destroyed can still reach
    // preferences and audio.
    if (world_) {
        for (WorldSystem* s : {static_cast<WorldSystem*>(&systems_->focus), static_cast<WorldSystem*>(&systems_->audio)})
            world_->RemoveSystem(s);
        world_.reset();
    }
    systems_.reset();
    // An engine that never started leaves the process-wide services alone.
    if (started_) {
        Audio::Shutdown();
        CloseStores();
        Input::Reset();
        Device::Reset();
        Log::SetStderr(true);
    }
    // This gives the right engine only when engines are destroyed in the reverse order of their
    // construction.
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddRegistration(Registration registration) { registrations_.push_back(std::move(registration)); }

World& Engine::GetWorld() {
    // Start creates the world, so this must not be called before it.
    assert(world_ && "the engine has not started");
    return *world_;
}

InputPlayback& Engine::Playback() { return *playback_; }

// --- start-up -------------------------------------------------------------------

void Engine::OpenStores() {
    // A headless run keeps out of the player's own files. One missing path is enough to need the
    // folder: with only prefsPath given, the events still go there.
    bool needTemp = config_.headless && (config_.prefsPath.empty() || config_.eventsPath.empty());
    if (needTemp) {
        tempDir_ = MakeTempDir();
        if (tempDir_.empty()) Log::Error("engine", "[temp] cannot create a temporary folder; the store lives in memory");
    }
    // Without a folder the path is empty, never a file name relative to the root.
    auto inTemp = [this](const char* file) { return tempDir_.empty() ? std::string() : tempDir_ + "/" + file; };

    prefsPath_ = !config_.prefsPath.empty() ? config_.prefsPath
                 : config_.headless         ? inTemp("prefs.sqlite")
                                            : Prefs::DefaultPath();
    eventsPath_ = !config_.eventsPath.empty() ? config_.eventsPath
                  : config_.headless          ? inTemp("events.jsonl")
                                              : Analytics::DefaultEventsFile();
    Prefs::Open(prefsPath_);
    Analytics::SetEventsFile(eventsPath_);
}

void Engine::CloseStores() {
    Prefs::Close();
    Analytics::SetEventsFile("");
    // The stores are closed first, since some platforms refuse to delete open files. The error
    // code keeps a failed removal from throwing, which matters because the destructor comes
    // through here.
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
        tempDir_.clear();
    }
}

bool Engine::Start() {
    if (started_) return true;
    // Set before the work begins, so a second call returns at once and the destructor knows that
    // there is something to close.
    started_ = true;
    // Whichever thread calls Start becomes the main thread.
    MainThread::MarkCurrentAsMain();
    if (config_.headless) Log::SetStderr(false);  // the log prints as JSON lines instead

    Device::SetHeadless(config_.headless);
    Device::SetWindowSize(config_.width, config_.height);
    if (config_.safeArea) Device::SetSafeAreaInsets(config_.safeArea);
    if (config_.network) Device::SetNetworkOverride(config_.network);
    Input::Reset();
    Input::SetScreenSize({float(config_.width), float(config_.height)});
    // A configured seed wins, even 0. Otherwise headless runs share a fixed seed, which makes them
    // repeatable, and windowed runs take theirs from the clock.
    Random::Seed(config_.seed ? *config_.seed
                 : config_.headless
                     ? kHeadlessSeed
                     : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    OpenStores();
    Audio::Init(config_.headless);

    ComponentRegistry& registry = ComponentRegistry::Global();
    // Component types must be registered before a scene is loaded. Registrations added after Start
    // are not run.
    for (auto& registration : registrations_) registration(registry);

    world_ = std::make_unique<World>();
    systems_ = std::make_unique<Systems>();
    // Frame order: input and pointer calls, tweens, triggers, audio, drawing.
    world_->AddSystem(&systems_->focus);
    world_->AddSystem(&systems_->audio);
    return true;
}

// Before Start there is no world, and the result is simply false.
bool Engine::LoadScene(const std::string& scene) { return world_ && world_->LoadSceneNow(scene); }

// --- frames -----------------------------------------------------------------------

void Engine::StepFrame() {
    // Input is pumped before the step, so the frame about to run already sees it. The step is
    // fixed, so game time does not depend on how fast the machine runs.
    playback_->Pump();
    world_->Step(kFixedStep);
}

bool Engine::SaveScreenshot(const std::string& path, std::string& error) {
    (void)path;
    error = "no renderer in this build";
    return false;
}

int Engine::RunScript(const Script& script) {
    ScriptRunner runner(*this);
    return runner.Run(script);
}

int Engine::Run() {
    // Opened before the script is checked, so that a script error can be printed as a JSON line as
    // well.
    if (config_.headless) Headless::Open({out_, config_.verbose});
    // A local object closes the output on every return below, early ones included.
    struct CloseAtEnd {
        ~CloseAtEnd() { Headless::Close(); }
    } closeAtEnd;

    // A script is checked whole before anything starts.
    std::optional<Script> script;
    if (config_.headless && !config_.scriptPath.empty()) {
        ScriptError error;
        script = Script::Load(config_.scriptPath, error);
        if (!script) {
            Headless::Print({{"type", "error"}, {"file", error.file}, {"line", error.line}, {"message", error.message}});
            std::cerr << error.ToString() << '\n';
            // Code 2 marks a faulty script, apart from 1 for a failed start or scene load.
            return 2;
        }
    }
    if (!Start()) return 1;
    if (config_.checkAssets) return CheckAssets();
    // The pointer refers to the local script, which outlives the call; null means a run without
    // one.
    return config_.headless ? RunHeadless(script ? &*script : nullptr) : RunWindow();
}

// A scripted run starts with no scene (the script sets its preferences, then
// loads one) unless --scene names one; a run without a script loads the start
// scene and plays a number of frames.
int Engine::RunHeadless(const Script* script) {
    int code = 0;
    bool loadFirst = !script || !config_.startScene.empty();
    if (loadFirst && !LoadScene(config_.startScene.empty() ? "0" : config_.startScene)) {
        // A failed load skips the script and the frames, but the state and end lines are still
        // printed with exit code 1.
        code = 1;
    } else if (script) {
        code = RunScript(*script);
    } else {
        // A quit request ends the run early, so the frame count printed at the end can be lower
        // than the configured one.
        for (int i = 0; i < config_.frames && !Device::QuitRequested(); ++i) StepFrame();
    }
    Headless::Print(ScriptRunner::State(*this));
    Headless::Print({{"type", "end"}, {"exit", code}, {"frames", Time::FrameCount()}});
    return code;
}

int Engine::RunWindow() {
    Log::Error("engine", "[window] no window backend in this build; use --headless");
    return 1;
}

int Engine::CheckAssets() {
    Log::Error("engine", "[check-assets] no scene loader in this build");
    return 1;
}

} // namespace rb

#include "platform/run/Engine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSdkSystem.h"
#include "platform/ads/AdSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/input/Input.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputPlayback.h"
#include "platform/motion/MotionRegistration.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Collisions2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/ChangedFrames.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/NoticeOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/run/AssetCheck.h"
#include "platform/run/Headless.h"
#include "platform/run/LiveReload.h"
#include "platform/run/Script.h"
#include "platform/run/ScriptRunner.h"
#include "platform/scene/Check.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Localization.h"
#include "platform/store/Prefs.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/UiRegistration.h"
#ifdef __EMSCRIPTEN__
#include "web/WebPage.h"
#endif

namespace rb {
namespace {

Engine* g_current = nullptr;

// A stage of the start that runs again, a frame later, until `piece` says
// its work is done.
template <typename Stage>
Stage InPieces(const char* name, std::function<bool()> piece) {
    auto left = std::make_shared<bool>(false);
    return {name,
            [piece = std::move(piece), left] {
                *left = !piece();
                return true;
            },
            [left] { return *left; }};
}

// Advances the mixer with the real frame time, after the frame's game code.
class AudioSystem final : public WorldSystem {
public:
    void AfterLateUpdate(World&) override { Audio::Update(Time::UnscaledDelta()); }
};

// The preferences store now and then tries again the changes its file could
// not take, and the player hears once, on screen, when progress is not saved.
class StoreSystem final : public WorldSystem {
public:
    void AfterLateUpdate(World&) override {
        notice.Tick(Time::UnscaledDelta());
        sinceRetry += Time::UnscaledDelta();
        if (sinceRetry >= 2.0) {
            sinceRetry = 0;
            Prefs::Current().RetryPending();
        }
        const std::string problem = Prefs::Current().Problem();
        if (!problem.empty() && problem != told) {
            told = problem;
            std::string text = problem;
            text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
            notice.Show(text, 8);
            Log::Error("prefs", "[player told] " + problem);
        } else if (problem.empty() && !told.empty()) {
            // The disk took the changes after all: the player hears that too.
            told.clear();
            notice.Show("Progress is being saved again", 4);
            Log::Error("prefs", "[player told] progress is being saved again");
        }
    }
    NoticeOverlay notice;
    double sinceRetry = 0;
    std::string told;
};

// Focus lost / gained reaches the components as an application pause.
class FocusSystem final : public WorldSystem {
public:
    void BeforeUpdate(World& world) override {
        if (Input::FocusChanged()) world.SetApplicationPaused(!Input::HasFocus());
    }
};

} // namespace

// The engine's services, in the order the frame meets them (World.h):
// input and pointer calls, ads, then tweens, then triggers and audio, then
// drawing. The systems that add themselves to the world are made in that order.
struct Engine::Systems {
    explicit Systems(World& world) : pointer(world), physics2d(world), collisions2d(world), physics3d(world) {}

    PointerDispatch pointer;   // BeforeUpdate: the input frame, UI and world pointer calls
    FocusSystem focus;         // BeforeUpdate: focus changes become application pauses
    AdSdkSystem ads;           // BeforeUpdate: the ad SDK's clock and callbacks
    Tweens tweens;             // AfterUpdate
    Physics2D physics2d;       // AfterLateUpdate: trigger contacts
    Collisions2D collisions2d; // AfterLateUpdate: solid contacts
    Physics3D physics3d;
    AudioSystem audio;         // AfterLateUpdate
    StoreSystem store;         // AfterLateUpdate: retries of the store, the notice that progress is not saved
    std::unique_ptr<RenderBackend> backend;
    ChangedFrames* frames = nullptr;     // the window's backend: shows changed frames only
    std::unique_ptr<Renderer> renderer;  // Render

    void AddTo(World& world) {
        // PointerDispatch and the physics systems added themselves already;
        // re-adding keeps their place.
        for (WorldSystem* s : std::initializer_list<WorldSystem*>{&pointer, &focus, &ads, &tweens, &physics2d,
                                                                   &collisions2d, &physics3d, &audio, &store})
            world.AddSystem(s);
        if (renderer) world.AddSystem(renderer.get());
    }
    void RemoveFrom(World& world) {
        for (WorldSystem* s : std::initializer_list<WorldSystem*>{&pointer, &focus, &ads, &tweens, &physics2d,
                                                                   &collisions2d, &physics3d, &audio, &store, renderer.get()})
            if (s) world.RemoveSystem(s);
    }
};

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), playback_(std::make_unique<InputPlayback>()), previous_(g_current) {
    g_current = this;
    assetsDir_ = config_.assetsDir.empty() ? EngineConfig::DefaultAssetsDir() : config_.assetsDir;
}

Engine::~Engine() {
    // Systems go before the world, the scene loader after it.
    if (world_ && systems_) systems_->RemoveFrom(*world_);
    if (world_ && watch_) world_->RemoveSystem(watch_.get());
    watch_.reset();
    systems_.reset();
    world_.reset();
    scenes_.reset();
    if (started_) {
        AdSdk::Shutdown();
        Audio::Shutdown();
        CloseStores();
        Input::Reset();
        Device::Reset();
        Log::SetStderr(true);
    }
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddRegistration(Registration registration) { registrations_.push_back(std::move(registration)); }

World& Engine::GetWorld() {
    RB_REQUIRE(world_, "run", "Engine::GetWorld", "the engine has not started");
    return *world_;
}

InputPlayback& Engine::Playback() { return *playback_; }

// --- start-up -------------------------------------------------------------------

// A headless run without --prefs starts from a new, empty store that lives in
// memory and ends with the run; without --events its events reach only the
// JSON output. A window run uses the XDG data directory.
void Engine::OpenStores() {
    prefsPath_ = !config_.prefsPath.empty() ? config_.prefsPath : config_.headless ? "" : Prefs::DefaultPath();
    eventsPath_ = !config_.eventsPath.empty() ? config_.eventsPath
                  : config_.headless          ? ""
                                              : Analytics::DefaultEventsFile();
#ifdef __EMSCRIPTEN__
    if (!config_.headless && config_.eventsPath.empty()) eventsPath_.clear();  // the page's console has them
#endif
    if (!config_.headless && config_.prefsPath.empty() && prefsPath_.empty()) {
        // No home folder to keep the game in: not the folder the game was
        // started from, but memory, and the player is told.
        Log::Error("prefs", "[store] neither XDG_DATA_HOME nor HOME names an absolute folder; no saved game is kept");
        Prefs::OpenInMemory("there is no home folder to keep the saved game in; progress will not be saved");
    } else {
        Prefs::Open(prefsPath_);
    }
    Analytics::SetEventsFile(eventsPath_);
}

void Engine::CloseStores() {
    Prefs::Close();
    Analytics::SetEventsFile("");
}

namespace {
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterMotionComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
}
} // namespace

void Engine::RegisterComponents() {
    ComponentRegistry& registry = ComponentRegistry::Current();
    RegisterEngineComponents(registry);
    for (auto& registration : registrations_) registration(registry);
}

bool Engine::Start() {
    if (started_) return true;
    started_ = true;
    for (StartStage& stage : StartStages()) {
        do {
            if (!stage.run()) return false;
        } while (stage.again && stage.again());
    }
    return true;
}

std::vector<Engine::StartStage> Engine::StartStages() {
    std::vector<StartStage> stages;
    stages.push_back({"device", [this] {
        MainThread::MarkCurrentAsMain();
        if (config_.headless) Log::SetStderr(false);  // the log prints as JSON lines instead
#ifdef __EMSCRIPTEN__
        if (!config_.headless) web::PreparePage(config_);  // screen size, safe area, device hooks
#endif
        Device::SetHeadless(config_.headless);
        Device::SetWindowSize(config_.width, config_.height);
        if (config_.safeArea) Device::SetSafeAreaInsets(config_.safeArea);
        if (config_.network) Device::SetNetworkOverride(config_.network);
        Input::Reset();
        Input::SetScreenSize({float(config_.width), float(config_.height)});
        Random::Seed(config_.seed ? *config_.seed
                     : config_.headless
                         ? kHeadlessSeed
                         : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        return true;
    }});
    stages.push_back({"store", [this] {
        OpenStores();
        return true;
    }});
    stages.push_back({"sound", [this] {
#ifdef __EMSCRIPTEN__
        if (!config_.headless) web::OpenSoundOnFirstTap();
        else Audio::Init(true);
#else
        Audio::Init(config_.headless);
#endif
        AdSdk::Configure(AdSettings::Load(AdSettings::DefaultFile(assetsDir_), config_.ads, !config_.headless));
        AdSdk::SetScreenSize(float(config_.width), float(config_.height));
        return true;
    }});
    // Each language's own file, a piece each (the rest of one is read when needed).
    stages.push_back(InPieces<StartStage>("texts", [this] { return Localization::LoadPiece(assetsDir_); }));
    // The engine's components, then each registration of the game's, a
    // stage each (as RegisterComponents, in pieces).
    stages.push_back({"components", [] {
        RegisterEngineComponents(ComponentRegistry::Current());
        return true;
    }});
    for (size_t i = 0; i < registrations_.size(); ++i) {
        stages.push_back({"components", [this, i] {
            registrations_[i](ComponentRegistry::Current());
            return true;
        }});
    }
    stages.push_back({"screen", [this] {
        world_ = std::make_unique<World>();
        systems_ = std::make_unique<Systems>(*world_);
        if (config_.headless) {
            systems_->backend = CreateHeadlessBackend(config_.width, config_.height);
        } else {
            WindowOptions options;
            options.logicalWidth = config_.width;
            options.logicalHeight = config_.height;
            std::unique_ptr<RenderBackend> window = CreateWindowBackend(options);
            if (!window) {
                Log::Error("engine", "[window] no window can be opened here; try --headless");
                return false;
            }
            auto frames = std::make_unique<ChangedFrames>(std::move(window));
            systems_->frames = frames.get();
            systems_->backend = std::move(frames);
        }
        if (systems_->backend) {
            systems_->renderer = std::make_unique<Renderer>(*systems_->backend);
            // Headless frames are drawn only for screenshots; layout still runs.
            systems_->renderer->SetDrawing(!config_.headless || config_.drawFrames);
        }
        systems_->AddTo(*world_);
        return true;
    }});
    stages.push_back({"scenes", [this] {
        scenes_ = std::make_unique<SceneLoader>(assetsDir_, ComponentRegistry::Current(), config_.build);
        scenes_->Install(*world_);  // without a build list, loads fail with a log line
        if (config_.watch) {
            LiveReload::Options options;
            options.pollFrames = config_.headless ? kWatchFrames : 0;
            options.screen = {float(config_.width), float(config_.height)};
            if (config_.headless) {
                options.report = [](const nlohmann::ordered_json& line) { Headless::Print(line); };
            } else {
                // The window's terminal hears of each reload (an error is logged there already).
                options.report = [](const nlohmann::ordered_json& line) {
                    if (!line.contains("reloaded") && !line.contains("fixed")) return;
                    std::string files;
                    for (const auto& file : line["files"]) files += (files.empty() ? "" : ", ") + file.get<std::string>();
                    std::cerr << "watch: " << (line.contains("reloaded") ? "reloaded " + line["reloaded"].get<std::string>() : std::string("fixed"))
                              << " after " << files << (line.contains("error") ? " (an error is still shown)" : "") << '\n';
                };
            }
            watch_ = std::make_unique<LiveReload>(*scenes_, std::move(options));
            world_->AddSystem(watch_.get());
        }
        return true;
    }});
    return stages;
}

bool Engine::LoadScene(const std::string& scene) { return world_ && world_->LoadSceneNow(scene); }

// --- frames -----------------------------------------------------------------------

void Engine::StepFrame() {
    playback_->Pump();
    if (!config_.frameTimes) {
        world_->Step(kFixedStep);
        return;
    }
    auto start = std::chrono::steady_clock::now();
    world_->Step(kFixedStep);
    frameMicros_.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
}

bool Engine::SaveScreenshot(const std::string& path, std::string& error) {
    if (!systems_ || !systems_->renderer) {
        error = "there is no renderer (see the log)";
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!Screenshot::Save(path)) {
        error = "cannot write " + path + " (see the log)";
        return false;
    }
    return true;
}

int Engine::RunScript(const Script& script) {
    ScriptRunner runner(*this);
    return runner.Run(script);
}

int Engine::Run() {
    if (config_.headless) Headless::Open({out_, config_.verbose});
    // The ad SDK's own lines (loads, shows, closes, rewards) join the run's output.
    const int adLines = !config_.headless ? 0 : AdSdk::AddListener([](const std::string& line) {
        auto json = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!json.is_discarded()) Headless::Print(json);
    });
    struct CloseAtEnd {
        int adLines;
        ~CloseAtEnd() {
            if (adLines) AdSdk::RemoveListener(adLines);
            Headless::Close();
        }
    } closeAtEnd{adLines};

    // A script is checked whole before anything starts.
    std::optional<Script> script;
    if (config_.headless && !config_.scriptPath.empty()) {
        ScriptError error;
        script = Script::Load(config_.scriptPath, error, glm::vec2(float(config_.width), float(config_.height)));
        if (!script) {
            Headless::Print({{"type", "error"}, {"file", error.file}, {"line", error.line}, {"message", error.message}});
            std::cerr << error.ToString() << '\n';
            return 2;
        }
    }
    if (config_.checkAssets) return CheckAssets();
#ifdef __EMSCRIPTEN__
    if (!config_.headless) return RunPage();
#endif
    if (!Start()) return 1;
    return config_.headless ? RunHeadless(script ? &*script : nullptr) : RunWindow();
}

// A scripted run starts with no scene (the script sets its preferences, then
// loads one) unless --scene names one; a run without a script loads the start
// scene and plays a number of frames.
int Engine::RunHeadless(const Script* script) {
    int code = 0;
    bool loadFirst = !script || !config_.startScene.empty();
    if (loadFirst && !LoadScene(StartScene())) {
        code = 1;
    } else if (script) {
        code = RunScript(*script);
    } else {
        for (int i = 0; i < config_.frames && !Device::QuitRequested(); ++i) StepFrame();
    }
    Headless::Print(ScriptRunner::State(*this));
    if (config_.frameTimes && !frameMicros_.empty()) {
        std::vector<float> sorted = frameMicros_;
        std::sort(sorted.begin(), sorted.end());
        auto worst = std::max_element(frameMicros_.begin(), frameMicros_.end());
        Headless::Print({{"type", "frames"},
                         {"count", sorted.size()},
                         {"worst_us", sorted.back()},
                         {"worst_frame", worst - frameMicros_.begin()},
                         {"median_us", sorted[sorted.size() / 2]},
                         {"each_us", frameMicros_}});
    }
    // Changes the store has not taken yet get one more try before the last
    // line, which says what is still unsaved.
    Prefs::Current().RetryPending();
    nlohmann::ordered_json end = {{"type", "end"}, {"exit", code}, {"frames", Time::FrameCount()}};
    if (const size_t unsaved = Prefs::Current().PendingChanges()) {
        end["unsaved"] = unsaved;
        end["store"] = Prefs::Current().Problem();
    }
    Headless::Print(end);
    return code;
}

int Engine::RunWindow() {
    if (!LoadScene(StartScene())) return 1;
    const std::function<bool(bool)> step = WindowFrame();
    while (step(true)) {
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// The work of one animation frame of a page's start, where it can be cut:
// short enough that the page answers and its bar moves even on a phone four
// times slower than this machine (a task of 50 ms counts as long there).
constexpr std::chrono::microseconds kStartSlice{8000};
} // namespace

// In a browser the start's stages and the start scene each take an animation
// frame of their own (the page stays responsive and its loading bar moves);
// then the page calls one frame per animation frame.
int Engine::RunPage() {
    started_ = true;
    std::vector<web::Stage> stages;
    for (StartStage& stage : StartStages()) stages.push_back({stage.name, std::move(stage.run), std::move(stage.again)});
    // The menu's music (made on the first play elsewhere), a share a frame.
    stages.push_back(InPieces<web::Stage>("music", [] { return Audio::PrepareMusicFor(kStartSlice); }));
    // The start scene compiled, then made; its textures and texts are made
    // after its load, a frame's share at a time, still behind the bar.
    stages.push_back({"compile", [this] { return bool(scenes_->Prepare(StartScene())); }});
    stages.push_back({"scene", [this] {
        if (systems_->renderer) systems_->renderer->SpreadScenePreparation(true);
        const bool loaded = LoadScene(StartScene());
        if (systems_->renderer) systems_->renderer->SpreadScenePreparation(false);
        return loaded;
    }});
    stages.push_back(InPieces<web::Stage>(
        "textures", [this] { return !systems_->renderer || systems_->renderer->PrepareFor(kStartSlice); }));
    web::RunFrames(std::move(stages), [this]() -> std::function<bool()> {
        return [step = WindowFrame()] { return step(false); };
    });
    return 0;
}
#endif

std::string Engine::StartScene() const { return config_.startScene.empty() ? "0" : config_.startScene; }

// Real time, clamped, one frame per display refresh. Vsync paces the frames
// the window shows; a frame that came back much sooner than the display's
// period (no vsync, a fast display) sleeps for the rest of it, and a frame
// that drew what is on screen already (nothing moved) is not shown: the loop
// waits for input instead, until the next frame is due. The game still steps
// every frame, so its timers and routines keep their time. In a browser the
// page calls one frame per animation frame instead of the loop (unpaced).
// The frame returns false when the run should end.
std::function<bool(bool pace)> Engine::WindowFrame() {
    using Clock = std::chrono::steady_clock;
    struct Loop {
        std::unique_ptr<InputBackend> input;
        Clock::time_point begin = Clock::now();
        Clock::time_point last = begin;
        uint64_t shown = 0;
        ~Loop() {
            char summary[96];
            std::snprintf(summary, sizeof summary, "[window] %llu frames (%llu shown) in %.1f s",
                          (unsigned long long)Time::FrameCount(), (unsigned long long)shown,
                          std::chrono::duration<double>(Clock::now() - begin).count());
            Log::Debug("engine", summary);
        }
    };
    // Shared: a browser run leaves its caller and keeps calling frames.
    auto loop = std::make_shared<Loop>();
    loop->input = CreateWindowInput({float(config_.width), float(config_.height)});

    const double rate = systems_->backend ? systems_->backend->RefreshRate() : 60.0;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    return [this, loop, frame](bool pace) {
        loop->input->Poll();
        auto start = Clock::now();
        double delta = std::min(std::chrono::duration<double>(start - loop->last).count(), kMaxDelta);
        loop->last = start;
        world_->Step(delta);
        loop->input->Sync();
        if (Input::QuitRequested() || Device::QuitRequested()) return false;
        const bool presented = !systems_->frames || systems_->frames->Presented();
        loop->shown += presented ? 1 : 0;
        if (!pace) return true;
        const auto elapsed = Clock::now() - start;
        if (!presented && elapsed < frame) {
            loop->input->WaitForEvent(std::chrono::duration<double>(frame - elapsed).count());
        } else if (elapsed < frame / 2) {
            std::this_thread::sleep_until(start + frame);
        }
        return true;
    };
}

int Engine::CheckAssets() {
    RegisterComponents();
    std::string error = rb::CheckAssets(assetsDir_);
    if (!error.empty()) {
        std::cerr << "check-assets: " << error << '\n';
        return 1;
    }
    std::cout << "check-assets: every scene and prefab under " << assetsDir_ << " is sound\n";
    // What a translator still has to do: texts left as English (a listing, no failure).
    const auto untranslated = Localization::ListUntranslated(assetsDir_);
    for (const auto& language : untranslated) {
        std::cout << "check-assets: untranslated: " << language.language << ": " << language.keys.size() << " of "
                  << language.total << " texts still read as in English:";
        for (const std::string& key : language.keys) std::cout << ' ' << key;
        std::cout << '\n';
    }
    if (untranslated.empty()) std::cout << "check-assets: every language is translated\n";
    return 0;
}

} // namespace rb

#pragma once
// The game running headless on a test asset folder, played through the
// engine exactly as in a real run: scene files, the scripted hands, fixed
// 1/60 s frames. Test fixtures derive from it (or hold one).
//
//   class MenuTest : public GameHarness {
//       MenuTest() : GameHarness("navigation/data") {}
//   };
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "core/RunState.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputPlayback.h"
#include "platform/render/UiText.h"
#include "platform/run/Engine.h"
#include "platform/run/ScriptRunner.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiButton.h"

class GameHarness : public ::testing::Test {
protected:
    // `assets` is relative to tests/ (e.g. "core/data"), or absolute.
    // `build` names the build list ("" the default one, "stages").
    explicit GameHarness(std::string assets, std::string build = "")
        : assets_(std::move(assets)), build_(std::move(build)) {}

    // Extra component types (test doubles) before the engine starts.
    virtual void Register(rb::ComponentRegistry&) {}
    // Settings of the run beyond the asset folder and the build (--watch ...).
    virtual void Configure(rb::EngineConfig&) {}
    // The run state every test starts from: a new process would have it.
    virtual void ResetClassState() { RunState::Reset(); }

    void SetUp() override {
        ResetClassState();
        rb::Audio::ClearHistory();
        rb::EngineConfig config;
        config.headless = true;
        config.assetsDir = assets_.front() == '/' ? assets_ : std::string(RB_TEST_DATA) + "/" + assets_;
        config.network = false;
        config.build = build_;
        Configure(config);
        engine = std::make_unique<rb::Engine>(config);
        engine->AddRegistration(RegisterGameComponents);
        engine->AddRegistration([this](rb::ComponentRegistry& reg) { Register(reg); });
        ASSERT_TRUE(engine->Start());
    }
    void TearDown() override {
        engine.reset();
        rb::Device::Reset();
        rb::Time::SetScale(1);
    }

    rb::World& W() { return engine->GetWorld(); }
    rb::Prefs& P() { return rb::Prefs::Current(); }
    int Coins() { return P().GetInt("Coins"); }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->LoadScene(scene));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->StepFrame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    void Play() {
        while (!engine->Playback().Idle()) Frames(1);
    }
    // Press and release over an object, as a finger would.
    void Tap(const std::string& path) {
        rb::GameObject* o = W().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        auto point = rb::ScriptRunner::ScreenPointOf(*o);
        ASSERT_TRUE(point) << path;
        engine->Playback().Tap(*point);
        Play();
    }
    // Taps the shown, interactable button bound to `op` (with `arg`).
    void Press(const std::string& op, std::optional<std::string> arg = std::nullopt) {
        rb::UiButton* b = rb::UiButton::FindBound(W(), op, arg);
        ASSERT_NE(b, nullptr) << op;
        Tap(b->Owner().Path());
    }
    void Key(rb::Key key) {
        engine->Playback().KeyPress(key);
        Play();
    }
    bool Active(const std::string& path) {
        rb::GameObject* o = W().FindByPath(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        rb::GameObject* o = W().FindByPath(path);
        auto* t = o ? o->GetComponent<rb::UiText>() : nullptr;
        return t ? t->text : "<none>";
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : rb::Audio::History()) n += r.clip == clip;
        return n;
    }

    std::unique_ptr<rb::Engine> engine;

private:
    std::string assets_;
    std::string build_;
};

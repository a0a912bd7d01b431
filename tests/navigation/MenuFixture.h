#pragma once
// A headless engine on tests/navigation/data: the shipped main menu and
// loading scene with a gameplay scene of five empty levels, played through
// the engine as in a real run (scene files, scripted hands, fixed frames).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/AnalyticsBootstrap.h"
#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "navigation/Loading.h"
#include "navigation/_1MainMenu.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/InputPlayback.h"
#include "platform/Prefs.h"
#include "platform/ScriptRunner.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "platform/World.h"

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gm = GameManager::Instance();
        gm.Tapped = gm.ForUI = gm.OntouchFalse = gm.LevelSelcted = gm.IsCheckforRun = false;
        gm.LevelSelectionwww = gm.VAlue = -1;
        _1MainMenu::GAinitialized = false;
        _1MainMenu::StorePackageLoc.clear();
        AnalyticsBootstrap::gameLaunched = false;
        Loading::SceneToLoad = 0;
        rb::EngineConfig config;
        config.headless = true;
        config.assetsDir = std::string(RB_TEST_DATA) + "/navigation/data";
        config.network = false;
        engine = std::make_unique<rb::Engine>(config);
        engine->AddRegistration(RegisterGameComponents);
        ASSERT_TRUE(engine->Start());
    }
    void TearDown() override {
        engine.reset();
        rb::Device::Reset();
        rb::Time::SetScale(1);
    }

    rb::World& W() { return engine->GetWorld(); }
    rb::Prefs& P() { return rb::Prefs::Get(); }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->LoadScene(scene));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->StepFrame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Press and release over an object, as a finger would.
    void Tap(const std::string& path) {
        rb::GameObject* o = W().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        auto point = rb::ScriptRunner::ScreenPointOf(*o);
        ASSERT_TRUE(point) << path;
        engine->Playback().Tap(*point);
        while (!engine->Playback().Idle()) Frames(1);
    }
    // Taps the shown, interactable button bound to `op` (with `arg`).
    void Press(const std::string& op, std::optional<std::string> arg = std::nullopt) {
        rb::UiButton* b = rb::UiButton::FindBound(W(), op, arg);
        ASSERT_NE(b, nullptr) << op;
        Tap(b->Owner().Path());
    }
    void BackKey() {
        engine->Playback().KeyPress(rb::Key::Escape);
        while (!engine->Playback().Idle()) Frames(1);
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
    _1MainMenu* Menu() { return W().FindObjectOfType<_1MainMenu>(true); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : rb::Audio::History()) n += r.clip == clip;
        return n;
    }

    std::unique_ptr<rb::Engine> engine;
};

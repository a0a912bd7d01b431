#pragma once
// A headless engine on tests/ads/data with the real local ad SDK: a menu
// with the ad objects (scene 0) and a gameplay scene with the power-ups and
// the multiplier pointer (scene 1). Every SDK callback goes through its
// worker thread and the main-thread queue as in a real run; the SDK's output
// lines are kept for the tests to count.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "ads/RewardedAdManager.h"
#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "navigation/_1MainMenu.h"
#include "platform/AdSdk.h"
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

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gm = GameManager::Instance();
        gm.Tapped = gm.ForUI = gm.OntouchFalse = gm.LevelSelcted = gm.IsCheckforRun = false;
        gm.LevelSelectionwww = gm.VAlue = -1;
        GameplayHandler::skip = false;
        _1MainMenu::GAinitialized = true;  // no analytics start-up in these tests
        rb::Audio::ClearHistory();
        rb::EngineConfig config;
        config.headless = true;
        config.assetsDir = std::string(RB_TEST_DATA) + "/ads/data";
        config.network = false;
        engine = std::make_unique<rb::Engine>(config);
        engine->AddRegistration(RegisterGameComponents);
        ASSERT_TRUE(engine->Start());
        lines.clear();
        listener = rb::AdSdk::AddListener([this](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
        P().SetInt("First_Time_Reward", 1);  // the menu's first-run grant would set the balance
    }
    void TearDown() override {
        rb::AdSdk::RemoveListener(listener);
        engine.reset();
        AdController::Clock = nullptr;
        rb::Device::Reset();
        rb::Time::SetScale(1);
    }

    rb::World& W() { return engine->GetWorld(); }
    rb::Prefs& P() { return rb::Prefs::Get(); }
    // Ad settings for what follows ("fill.rewarded", "0").
    void Ads(const std::string& key, const std::string& value) {
        rb::AdSettings s = rb::AdSdk::Settings();
        std::string error;
        ASSERT_TRUE(s.Set(key, value, error)) << error;
        rb::AdSdk::Configure(s);
    }
    // Builds a scene; its components start with the next frame.
    void Open(const std::string& scene) { ASSERT_TRUE(engine->LoadScene(scene)); }
    // The menu, with the ads initialised and the first ads loaded.
    void StartMenu() {
        Open("0");
        Seconds(0.5);
        ASSERT_NE(Ads(), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->StepFrame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    void Tap(const std::string& path) {
        rb::GameObject* o = W().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        auto point = rb::ScriptRunner::ScreenPointOf(*o);
        ASSERT_TRUE(point) << path;
        engine->Playback().Tap(*point);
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
    int Coins() { return P().GetInt("Coins"); }
    AdController* Ads() { return AdController::Instance.Get(); }
    // SDK output lines of an event ("loaded", "shown", "load-failed", ...) for a format.
    int Count(const std::string& event, const std::string& format) const {
        int n = 0;
        for (const auto& l : lines) n += l.value("event", "") == event && l.value("format", "") == format;
        return n;
    }

    std::unique_ptr<rb::Engine> engine;
    std::vector<nlohmann::json> lines;
    int listener = 0;
};

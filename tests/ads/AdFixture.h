#pragma once
// The game headless on tests/ads/data with the real local ad SDK: a menu
// with the ad objects (scene 0) and a gameplay scene with the power-ups and
// the multiplier pointer (scene 1). Every SDK callback goes through its
// worker thread and the main-thread queue as in a real run; the SDK's output
// lines are kept for the tests to count.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "ads/RewardedAdManager.h"
#include "core/GameplayHandler.h"
#include "navigation/_1MainMenu.h"
#include "platform/ads/AdSdk.h"
#include "support/GameHarness.h"

class AdFixture : public GameHarness {
protected:
    AdFixture() : GameHarness("ads/data") {}

    void ResetClassState() override {
        GameHarness::ResetClassState();
        _1MainMenu::GAinitialized = true;  // no analytics start-up in these tests
    }
    void SetUp() override {
        GameHarness::SetUp();
        if (HasFatalFailure()) return;
        lines.clear();
        listener = rb::AdSdk::AddListener([this](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
        P().SetInt("First_Time_Reward", 1);  // the menu's first-run grant would set the balance
    }
    void TearDown() override {
        rb::AdSdk::RemoveListener(listener);
        GameHarness::TearDown();
        AdController::Clock = nullptr;
    }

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
    AdController* Ads() { return AdController::Instance.Get(); }
    // SDK output lines of an event ("loaded", "shown", "load-failed", ...) for a format.
    int Count(const std::string& event, const std::string& format) const {
        int n = 0;
        for (const auto& l : lines) n += l.value("event", "") == event && l.value("format", "") == format;
        return n;
    }

    std::vector<nlohmann::json> lines;
    int listener = 0;
};

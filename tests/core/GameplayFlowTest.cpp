// The gameplay flow on a small gameplay scene of ten test levels, each with a
// right and a wrong answer object (tests/core/data). Everything goes through
// the engine as in a real run: scene files, the scripted hands, fixed frames.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/audio/Audio.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/input/InputPlayback.h"
#include "platform/run/Engine.h"
#include "platform/run/ScriptRunner.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiButton.h"

namespace {

// The answer objects of the test levels report to the flow when released.
class FlowTestAnswer : public rb::Component {
    RB_COMPONENT(FlowTestAnswer)
public:
    // The default is the right answer; a test level's wrong object has to set the registered field
    // to false.
    bool right = true;
    void OnPointerUp() override {
        // While a blocker is up a release is dropped here, so a tap during the celebration never
        // reaches the handler.
        if (GameManager::Instance().Tapped) return;
        if (auto* g = GameplayHandler::instance.Get()) right ? g->CallingRightSelection() : g->CallingWrongSelection();
    }
};

// Comparable as a whole, so that a test can check the exact sequence of services and names in one
// expectation.
struct Event {
    std::string service, name;
    bool operator==(const Event&) const = default;
};

class GameplayFlowTest : public GameHarness {
protected:
    GameplayFlowTest() : GameHarness("core/data") {}
    void Register(rb::ComponentRegistry& reg) override {
        reg.Register<FlowTestAnswer>().Field("right", &FlowTestAnswer::right);
    }
    // Listening starts before any test loads a scene, because a level reports its launch during
    // the load.
    void SetUp() override {
        GameHarness::SetUp();
        listener = rb::Analytics::AddListener([this](std::string_view s, std::string_view e) {
            events.push_back({std::string(s), std::string(e)});
        });
        logSink = rb::Log::AddSink([this](rb::LogLevel, std::string_view m, std::string_view text) {
            logs.push_back(std::string(m) + ": " + std::string(text));
        });
    }
    // Both callbacks hold this fixture, so they are removed before the base class tears the engine
    // down and nothing can write to the vectors afterwards.
    void TearDown() override {
        rb::Analytics::RemoveListener(listener);
        rb::Log::RemoveSink(logSink);
        GameHarness::TearDown();
    }

    std::string LevelText() { return Text("Canvas/HUD/LevelBox/LevelText"); }
    // The index counts from 0 while object names, the top bar and event names count from 1. It
    // needs a loaded gameplay scene, as the handler is used unchecked.
    int Current() { return GameplayHandler::instance->CurrentLevel(); }
    bool Logged(const std::string& text) {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Plays the shown level to its level-complete panel.
    void Solve() {
        // Index 4, for example, taps "Levels/Level05/Right". The panel opens within 2.0 s and the
        // blocker drops within 0.25 s after that, so 2.3 s leaves the level ready for Next.
        Tap("Levels/Level" + Two(Current() + 1) + "/Right");
        Seconds(2.3);
    }
    // Pads to match the object names: 9 gives "09" and 10 gives "10".
    static std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    // One thrown event adds two entries, one for each service, so counts in the tests are twice
    // the number of launches or completions.
    std::vector<Event> events;
    std::vector<std::string> logs;
    int listener = 0, logSink = 0;
};

} // namespace

TEST_F(GameplayFlowTest, FreshInstallPlaysLevelOneWrongThenRightThenMovesOn) {
    Load("1");
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(LevelText(), "01");
    EXPECT_TRUE(Active("Levels/Level01"));
    EXPECT_FALSE(Active("Levels/Level02"));
    EXPECT_TRUE(Active("Canvas/Riddles/Riddle01"));
    EXPECT_FALSE(Active("Canvas/Riddles/Riddle02"));

    Tap("Levels/Level01/Wrong");
    EXPECT_TRUE(Active("Canvas/WrongSelection"));
    Seconds(2.1);
    EXPECT_FALSE(Active("Canvas/WrongSelection"));

    Tap("Levels/Level01/Right");
    EXPECT_TRUE(GameManager::Instance().Tapped);  // the blocker is up during the celebration
    EXPECT_TRUE(Active("Canvas/Claps"));
    EXPECT_TRUE(rb::Audio::WasPlayed("success"));
    Seconds(2.3);
    EXPECT_FALSE(GameManager::Instance().Tapped);
    EXPECT_TRUE(Active("Canvas/LevelComplete"));
    EXPECT_FALSE(Active("Canvas/Claps"));
    std::vector<Event> expected{{"events", "LevelLaunched1"}, {"design", "LevelLaunched1"},
                                {"events", "LevelCompleted1"}, {"design", "LevelCompleted1"}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Logged("LevelCompleted1"));  // the error-level line of every event

    Press("GameplayHandler.NextLevel");
    Frames(2);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(LevelText(), "02");
    // Keys count from 0, so finishing level 1 stores "Levelsss1", which unlocks level 2.
    EXPECT_EQ(P().GetInt("Levelsss1"), 1);
    EXPECT_EQ(P().GetInt("LevelLock"), 1);
    EXPECT_EQ(events.back(), (Event{"design", "LevelLaunched2"}));
}

TEST_F(GameplayFlowTest, CurrentLevelIsHighestUnlockedAndGapsDoNotStopTheScan) {
    // Indexes 2 to 4 are missing, yet the level at index 5 must open: the search goes on past a
    // gap and takes the highest unlocked one.
    for (int n : {0, 1, 5}) P().SetInt("Levelsss" + std::to_string(n), 1);
    P().SetInt("Levelsss7", 2);  // not 1: locked
    Load("1");
    EXPECT_EQ(Current(), 5);
    EXPECT_EQ(LevelText(), "06");
    EXPECT_EQ(events.front().name, "LevelLaunched6");
}

// The top bar shows two digits at least, never a leading zero past level 9.
TEST_F(GameplayFlowTest, TheTopBarShowsTheLevelNumberInTwoDigitsAtLeast) {
    for (auto [index, shown] : {std::pair{0, "01"}, std::pair{8, "09"}, std::pair{9, "10"}}) {
        SCOPED_TRACE(shown);
        // Unlocks from earlier rounds stay in the store. The rounds go upward, so the newest index
        // is the highest and is the one opened.
        P().SetInt("Levelsss" + std::to_string(index), 1);
        Load("1");
        EXPECT_EQ(LevelText(), shown);
    }
}

TEST_F(GameplayFlowTest, OutOfRangeStartIsClampedToARealLevel) {
    // With this flag set the picked index decides the level instead of the stored unlocks. Index
    // 40 is past the ten levels and becomes 9, the last one.
    GameManager::Instance().LevelSelcted = true;
    GameManager::Instance().LevelSelectionwww = 40;  // an edited store or a stale pick
    Load("1");
    EXPECT_EQ(Current(), 9);
    EXPECT_TRUE(Active("Levels/Level10"));
}

TEST_F(GameplayFlowTest, RealTimeWaitsRunUnderTimeScaleZero) {
    Load("1");
    Tap("Levels/Level01/Right");
    // The scale drops to zero after the tap, so the celebration is already running and has to
    // finish on real time alone.
    rb::Time::SetScale(0);
    Seconds(2.0);
    EXPECT_TRUE(Active("Canvas/LevelComplete"));
    EXPECT_TRUE(GameManager::Instance().Tapped);  // 0.2 s more before the blocker drops
    Seconds(0.25);
    EXPECT_FALSE(GameManager::Instance().Tapped);
    EXPECT_EQ(events.back().name, "LevelCompleted1");
}

TEST_F(GameplayFlowTest, RightSelectionTakesEffectOncePerLevel) {
    Load("1");
    Tap("Levels/Level01/Right");
    // Called directly, because a second tap would be stopped by the answer object's own check of
    // Tapped and would not test the handler.
    GameplayHandler::instance->CallingRightSelection();  // a second report
    Seconds(2.5);
    int completed = 0;
    for (auto& e : events) completed += e.name == "LevelCompleted1";
    EXPECT_EQ(completed, 2);  // one per service
}

TEST_F(GameplayFlowTest, InterstitialGateFollowsLevelLockNetworkAndSkip) {
    struct Case {
        int highest;       // highest unlocked index, played
        bool network;
        bool skip;
        bool adSequence;   // the loading overlays and the interstitial request
    };
    // The first two cases mark the threshold: with network and no skip, Next from index 2 goes
    // straight on, and from index 3 it shows the ad. The next two show that a missing network or
    // the skip flag each suppresses it.
    for (const Case& c : {Case{2, true, false, false}, Case{3, true, false, true}, Case{3, false, false, false},
                          Case{3, true, true, false}, Case{6, true, false, true}}) {
        SCOPED_TRACE("highest " + std::to_string(c.highest) + " network " + std::to_string(c.network) + " skip " +
                     std::to_string(c.skip));
        // Unlocks and log lines of the previous case would otherwise choose the wrong level or
        // pass for this case's ad request.
        P().DeleteAll();
        logs.clear();
        for (int n = 0; n <= c.highest; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
        rb::Device::SetNetworkOverride(c.network);
        Load("1");
        Solve();
        // The flag is static and outlives the scene, so it is set just before the press; the last
        // check of the round proves that Next used it up.
        GameplayHandler::skip = c.skip;
        int loads = W().SceneLoadCount();
        Press("GameplayHandler.NextLevel");
        EXPECT_EQ(P().GetInt("LevelLock"), c.highest + 1);
        if (c.adSequence) {
            EXPECT_TRUE(Active("Canvas/LoadingAD"));
            // The next scene has to wait for the ad sequence; the load counted further down comes
            // only after it.
            EXPECT_EQ(W().SceneLoadCount(), loads);
            Seconds(3.1);
            EXPECT_TRUE(Logged("[interstitial] requested"));
        } else {
            Frames(1);
            EXPECT_FALSE(Logged("[interstitial] requested"));
        }
        EXPECT_EQ(W().SceneLoadCount(), loads + 1);
        EXPECT_EQ(Current(), c.highest + 1);
        EXPECT_FALSE(GameplayHandler::skip);
    }
}

TEST_F(GameplayFlowTest, NextLevelRunsOncePerScene) {
    Load("1");
    Solve();
    // Both calls come before a frame passes, so the same handler gets them. Were the second one
    // acted on, index 2 would be unlocked too.
    GameplayHandler::instance->NextLevel();
    GameplayHandler::instance->NextLevel();  // a double tap must not unlock two levels
    Frames(1);
    EXPECT_EQ(P().GetInt("Levelsss1"), 1);
    EXPECT_EQ(P().GetInt("Levelsss2"), 0);
}

TEST_F(GameplayFlowTest, PickedLevelReplayUnlocksOnlyAtTheFrontier) {
    auto& gm = GameManager::Instance();
    // The frontier is index 7. Replaying index 4 moves on to 5 without a new unlock, and the pick
    // stays in force, or the reload would open 7.
    for (int n = 0; n <= 7; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    gm.LevelSelcted = true;
    gm.LevelSelectionwww = 4;
    Load("1");
    EXPECT_EQ(Current(), 4);
    Solve();
    Press("GameplayHandler.NextLevel");
    Seconds(3.2);  // LevelLock 7: the interstitial path when the network is on; it is off here
    EXPECT_EQ(P().GetInt("LevelLock"), 7);
    EXPECT_EQ(P().GetInt("Levelsss8"), 0);
    EXPECT_EQ(Current(), 5);
    EXPECT_TRUE(gm.LevelSelcted);

    // Now the pick is the frontier itself: Next unlocks index 8 and clears the pick, so the stored
    // progress chooses the level again.
    gm.LevelSelectionwww = 7;
    Load("1");
    Solve();
    Press("GameplayHandler.NextLevel");
    Frames(2);
    EXPECT_EQ(P().GetInt("Levelsss8"), 1);
    EXPECT_FALSE(gm.LevelSelcted);
    EXPECT_EQ(Current(), 8);
}

TEST_F(GameplayFlowTest, AFullScreenOverlayOrTheHintPanelCoversTheLevel) {
    // Covering is switched by a plain flag, so the same registered overlay can be checked in both
    // states.
    struct Screen : rb::ScreenOverlay {
        bool covers = false;
        void Draw(rb::DrawContext&, glm::ivec2) override {}
        bool CoversScreen() override { return covers; }
    } screen;
    Load("1");
    EXPECT_FALSE(GameplayHandler::LevelCovered());
    rb::ScreenOverlay::Add(&screen);
    EXPECT_FALSE(GameplayHandler::LevelCovered());  // a banner-sized overlay covers nothing
    screen.covers = true;
    EXPECT_TRUE(GameplayHandler::LevelCovered());
    // The overlay lives on this test's stack and must be unregistered before the test ends.
    // Removing it here also shows that the hint panel covers the level by itself.
    rb::ScreenOverlay::Remove(&screen);
    EXPECT_FALSE(GameplayHandler::LevelCovered());
    if (rb::GameObject* hint = GameplayHandler::instance->HintPanel.Get()) {
        hint->SetActive(true);
        EXPECT_TRUE(GameplayHandler::LevelCovered());
    }
}

TEST_F(GameplayFlowTest, RetryReloadsTheSameLevelAndLogsItsLaunchAgain) {
    P().SetInt("Levelsss0", 1);
    Load("1");
    Press("GameplayHandler.Retry");
    Seconds(0.2);
    EXPECT_EQ(Current(), 0);
    int launches = 0;
    for (auto& e : events) launches += e.name == "LevelLaunched1";
    // Two launches, the load and the retry, each reported to two services.
    EXPECT_EQ(launches, 4);
}

TEST_F(GameplayFlowTest, CompletingTheLastLevelReloadsTheGameplaySceneOnTheLastLevel) {
    for (int n = 0; n <= 9; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    Load("1");
    EXPECT_EQ(Current(), 9);
    Solve();
    Press("GameplayHandler.NextLevel");
    Seconds(3.5);  // through the interstitial, when one is due
    // Index 10 is stored although the scene has only ten levels, so the reload has to clamp it
    // back to index 9.
    EXPECT_EQ(P().GetInt("Levelsss10"), 1);  // the stored progress is as before
    EXPECT_EQ(P().GetInt("LP"), 0);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
    EXPECT_EQ(Current(), 9);
    EXPECT_FALSE(GameplayHandler::instance->LevelSolved());  // a fresh scene
}

TEST_F(GameplayFlowTest, HomeAndBackGoThroughTheLoadingScene) {
    Load("1");
    Press("GameplayHandler.HomeBtn");
    Frames(2);
    EXPECT_EQ(W().ActiveSceneName(), "Loading");
    EXPECT_EQ(P().GetInt("LP"), 0);
    // The loading scene stays up for about five seconds before the menu opens, so a shorter wait
    // would still find "Loading".
    Seconds(5.1);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
}

// The back key in a level goes Home as the Home button does: its click, the
// loading scene, the menu. A second press on the way does not go twice.
TEST_F(GameplayFlowTest, TheBackKeyGoesHomeAsTheHomeButton) {
    Load("1");
    const int loads = W().SceneLoadCount();
    Key(rb::Key::Escape);
    Key(rb::Key::Escape);
    Frames(2);
    EXPECT_TRUE(rb::Audio::WasPlayed("click"));
    EXPECT_EQ(W().ActiveSceneName(), "Loading");
    // Exactly one load for two presses: the second press must not start the trip again.
    EXPECT_EQ(W().SceneLoadCount(), loads + 1);
    EXPECT_EQ(P().GetInt("LP"), 0);
    Seconds(5.1);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
}

TEST_F(GameplayFlowTest, MusicObjectSurvivesSceneLoadsWithoutRestarting) {
    Load("0");
    Load("1");
    Load("1");
    int bgSounds = 0;
    // A copy made by a later load would show up as a second root of the same name.
    for (rb::GameObject* root : W().Roots()) bgSounds += root->Name() == "BgSound";
    EXPECT_EQ(bgSounds, 1);
    int musicStarts = 0;
    // One start over three loads means that the music played on instead of being started anew with
    // each scene.
    for (auto& r : rb::Audio::History()) musicStarts += r.clip == "music";
    EXPECT_EQ(musicStarts, 1);
}

TEST_F(GameplayFlowTest, TestingCheckLeavesEveryLevelHidden) {
    rb::GameObject* o = W().CreateObject("Flow");
    auto* g = o->AddComponent<GameplayHandler>();
    // Set after the component is added but before the first frame, which is early enough to hold
    // back the level launch and its events.
    g->TestingCheck = true;
    Frames(2);
    EXPECT_TRUE(events.empty());
    // The handler still registers itself as the instance; the flag holds back only the level
    // start.
    EXPECT_EQ(GameplayHandler::instance.Get(), g);
}

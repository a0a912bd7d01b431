// The splash menu of the stages build: the splash once per process, the grid
// enabled by "LevelLock", the exit popup, the 3-second loading overlay.
#include "navigation/AsyncOperationProgressExample.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/render/Canvas.h"
#include "core/ButtonSoundsClick.h"
#include "core/GameplayHandler.h"
#include "navigation/LevelGrid.h"
#include "navigation/StagesFixture.h"
#include "platform/services/LaterFiles.h"

namespace {

class SplashMenuTest : public StagesFixture {};

TEST_F(SplashMenuTest, SplashOncePerProcessInRealTime) {
    Load("0");
    EXPECT_TRUE(Active("Canvas/Splash"));
    rb::Time::SetScale(0);  // real time: a paused game still ends it
    Seconds(2.9);
    EXPECT_TRUE(Active("Canvas/Splash"));
    Seconds(0.2);
    EXPECT_FALSE(Active("Canvas/Splash"));
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    rb::Time::SetScale(1);

    Load("0");  // back to the menu in the same process
    EXPECT_FALSE(Active("Canvas/Splash"));
    EXPECT_TRUE(Active("Canvas/MainMenu"));
}

TEST_F(SplashMenuTest, FreshInstallGetsTwentyFiveCoinsOnce) {
    Load("0");
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "25");
    EXPECT_EQ(P().GetInt("First_Time_Reward"), 1);  // the default build's menu grants no more
    P().SetInt("Coins", 7);
    Load("0");
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "7");
}

// "LevelLock" is the highest unlocked level's index in both builds: the grid
// opens up to it, never past its own buttons, and writes nothing back.
TEST_F(SplashMenuTest, GridLocksFollowLevelLock) {
    struct Case {
        int stored, enabled;
    };
    const int buttons = int(LevelGrid::StageScenes().size());
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{30, 31}, Case{45, 46}, Case{61, 62}, Case{500, buttons}}) {
        SCOPED_TRACE("LevelLock " + std::to_string(c.stored));
        P().SetInt("LevelLock", c.stored);
        Load("0");
        EXPECT_EQ(P().GetInt("LevelLock"), c.stored);
        for (int n = 1; n <= buttons; ++n) {
            rb::GameObject* entry = W().FindByPath(Entry(n));
            ASSERT_NE(entry, nullptr) << n;
            const bool open = n <= c.enabled;
            EXPECT_EQ(entry->GetComponent<rb::UiButton>()->interactable, open) << n;
            EXPECT_EQ(entry->Child(0)->ActiveSelf(), !open) << n;
        }
    }
}

// A level the default build unlocked out of order ("Levelsss") is open too.
TEST_F(SplashMenuTest, GridOpensEveryUnlockedLevel) {
    P().SetInt("LevelLock", 2);
    P().SetInt("Levelsss40", 1);
    Load("0");
    EXPECT_TRUE(W().FindByPath(Entry(41))->GetComponent<rb::UiButton>()->interactable);
    EXPECT_FALSE(W().FindByPath(Entry(40))->GetComponent<rb::UiButton>()->interactable);
}

// A store the default build has played keeps its coins and progress here,
// and its progress plays on: the stages build grants only on a new store.
TEST_F(SplashMenuTest, AStoreFromTheDefaultBuildKeepsItsCoinsAndLevels) {
    P().SetInt("First_Time_Reward", 1);
    P().SetInt("Coins", 300);
    P().SetInt("LevelLock", 45);
    for (int n = 0; n <= 45; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    Load("0");
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "300");
    EXPECT_EQ(P().GetInt("LevelLock"), 45);
    EXPECT_TRUE(W().FindByPath(Entry(46))->GetComponent<rb::UiButton>()->interactable);
    EXPECT_FALSE(W().FindByPath(Entry(47))->GetComponent<rb::UiButton>()->interactable);
}

// Opening a level and leaving it by its Levels button unlocks nothing; its
// win unlocks the next level for both builds, whichever button follows.
TEST_F(SplashMenuTest, OnlyAWinUnlocks) {
    Load("0");
    ASSERT_EQ(P().GetInt("LevelLock"), 0);
    for (int round = 0; round < 2; ++round) {
        Load("1");
        Frames(2);
        Press("ButtonSoundsClick.Levelselection");
        Frames(2);
        EXPECT_EQ(P().GetInt("LevelLock"), 0) << round;
        EXPECT_NE(P().GetInt("Levelsss1"), 1) << round;
    }
    Load("1");
    Frames(2);
    ASSERT_NE(GameplayHandler::instance.Get(), nullptr);
    GameplayHandler::instance->CallingRightSelection();
    EXPECT_EQ(P().GetInt("LevelLock"), 1);
    EXPECT_EQ(P().GetInt("Levelsss1"), 1);
    Seconds(3);
    Press("ButtonSoundsClick.Levelselection");
    Frames(2);
    EXPECT_EQ(P().GetInt("LevelLock"), 1);
}

TEST_F(SplashMenuTest, GridHasOneButtonPerLevelLabelledByItsPlace) {
    Load("0");
    Seconds(3.1);
    Press("AsyncOperationProgressExample.PlayFun");  // the buttons start when their panel opens
    Frames(1);
    EXPECT_EQ(Text(Entry(4) + "/Label"), "Lv. 4");
    EXPECT_EQ(Text(Entry(12) + "/Label"), "Lv. 12");
    EXPECT_EQ(W().FindByPath(kGrid)->Children().size(), LevelGrid::StageScenes().size());
}

TEST_F(SplashMenuTest, LevelButtonShowsTheLoadingOverlayForThreeSeconds) {
    P().SetInt("LevelLock", 3);
    Load("0");
    Seconds(3.1);
    Press("AsyncOperationProgressExample.PlayFun");
    Seconds(2.1);  // the grid scrolls to its end and back
    Press("LevelButton.LoadLevel", "3");
    EXPECT_TRUE(Active("Canvas/Loading"));
    EXPECT_EQ(P().GetInt("Stage"), 3);
    Press("LevelButton.LoadLevel", "2");  // a second tap while loading starts nothing
    Seconds(2.9);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
    Seconds(0.2);
    EXPECT_EQ(W().ActiveSceneIndex(), 3);
    EXPECT_EQ(P().GetInt("Stage"), 3);
}

TEST_F(SplashMenuTest, LevelButtonWaitsBehindTheOverlayForFilesOnTheirWay) {
    struct Arrive {
        ~Arrive() { rb::LaterFiles::Arrived(); }
    } arrive;
    P().SetInt("LevelLock", 3);
    Load("0");
    Seconds(3.1);
    Press("AsyncOperationProgressExample.PlayFun");
    Seconds(2.1);
    rb::LaterFiles::Expect();
    Press("LevelButton.LoadLevel", "3");
    Seconds(6);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
    EXPECT_TRUE(Active("Canvas/Loading"));
    rb::LaterFiles::Arrived();
    Frames(2);
    EXPECT_EQ(W().ActiveSceneIndex(), 3);
}

TEST_F(SplashMenuTest, BackKeyOpensTheExitPopupAndNoClosesIt) {
    Load("0");
    Seconds(3.1);
    Key(rb::Key::Escape);
    EXPECT_TRUE(Active("Canvas/ExitPopup"));
    Tap("Canvas/ExitPopup/Card/NoButton");
    EXPECT_FALSE(Active("Canvas/ExitPopup"));
    Tap("Canvas/MainMenu/ExitButton");
    EXPECT_TRUE(Active("Canvas/ExitPopup"));
    Tap("Canvas/ExitPopup/Card/YesButton");
    EXPECT_TRUE(rb::Device::QuitRequested());
}

TEST_F(SplashMenuTest, ComingBackForTheLevelSelectionOpensIt) {
    AsyncOperationProgressExample::isAppOpenShowed = true;  // back from a level: the splash was shown
    ButtonSoundsClick::LevelTrue = true;
    Load("0");
    EXPECT_FALSE(Active("Canvas/Splash"));
    EXPECT_TRUE(Active("Canvas/LevelSelection"));
    EXPECT_FALSE(ButtonSoundsClick::LevelTrue);
}

// The shipped stages build with its splash grid keeping entries for the rows
// on the screen only (its LevelGrid's KeepAllUpTo lowered to 8 levels).
class ShownRowsSplashTest : public GameHarness {
protected:
    static constexpr const char* kGrid = "Canvas/LevelSelection/Card/Viewport/Content";
    ShownRowsSplashTest() : GameHarness(MakeAssets(), "stages") {}
    ~ShownRowsSplashTest() override { std::filesystem::remove_all(Dir()); }

    static std::filesystem::path Dir() {
        return std::filesystem::temp_directory_path() / ("rb-shown-rows-" + std::to_string(::getpid()));
    }
    static std::string MakeAssets() {
        namespace fs = std::filesystem;
        const fs::path dir = Dir(), shipped = fs::canonical(fs::path(RB_SOURCE_DIR) / "assets");
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
            if (entry.path().filename() != "SplashMenu.json")
                fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
        std::ifstream in(shipped / "scenes/SplashMenu.json");
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
        int lowered = 0;
        std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& objects) {
            for (auto& o : objects) {
                if (o.contains("components"))
                    for (auto& c : o["components"])
                        if (c.value("type", "") == "LevelGrid") c["KeepAllUpTo"] = 8, ++lowered;
                if (o.contains("children")) walk(o["children"]);
            }
        };
        walk(scene["objects"]);
        EXPECT_EQ(lowered, 1);
        std::ofstream(dir / "scenes/SplashMenu.json") << scene.dump();
        return dir.string();
    }
    std::string Entry(int n) { return std::string(kGrid) + "/Level" + (n < 10 ? "0" : "") + std::to_string(n); }
};

TEST_F(ShownRowsSplashTest, EntriesFollowTheScrollWithTheirLevelsNumbersLocksAndTaps) {
    P().SetInt("LevelLock", 40);  // levels 1 .. 41 open
    P().SetInt("Level", 41);      // the current level's marker
    Load("0");
    Seconds(3.1);
    Press("AsyncOperationProgressExample.PlayFun");
    Seconds(2.2);  // the grid scrolls to its end and back
    const std::vector<int> stages = LevelGrid::StageScenes();
    ASSERT_GT(stages.size(), 50u);
    rb::GameObject* content = W().FindByPath(kGrid);
    ASSERT_NE(content, nullptr);
    const size_t made = content->ChildCount();
    EXPECT_LT(made, stages.size());
    EXPECT_EQ(Text(Entry(1) + "/Label"), "Lv. 1");
    EXPECT_EQ(W().FindByPath(Entry(int(stages.size()))), nullptr);

    rb::GameObject* viewport = content->Parent();
    auto shown = [&](int n) {
        rb::GameObject* e = W().FindByPath(Entry(n));
        if (!e || !e->ActiveInHierarchy()) return false;
        const rb::ScreenRect r = rb::Canvas::ScreenRectOf(*e), v = rb::Canvas::ScreenRectOf(*viewport);
        return r.y >= v.y && r.y + r.h <= v.y + v.h;
    };
    const rb::ScreenRect view = rb::Canvas::ScreenRectOf(*viewport);
    int drags = 0;
    for (; drags < 100 && !(shown(41) && shown(42)); ++drags) {
        const glm::vec2 c = view.Center();
        engine->Playback().Drag({c.x, c.y - view.h * 0.1f}, {c.x, c.y + view.h * 0.1f}, 0.2);
        Play();
        Seconds(0.5);
        EXPECT_LE(content->ChildCount(), made + 4);
    }
    ASSERT_TRUE(shown(41) && shown(42)) << drags << " drags";
    EXPECT_EQ(Text(Entry(41) + "/Label"), "Lv. 41");
    EXPECT_EQ(Text(Entry(42) + "/Label"), "Lv. 42");
    rb::GameObject* open = W().FindByPath(Entry(41));
    rb::GameObject* closed = W().FindByPath(Entry(42));
    EXPECT_TRUE(open->GetComponent<rb::UiButton>()->interactable);
    EXPECT_FALSE(open->Child(0)->ActiveSelf());
    EXPECT_TRUE(W().FindByPath(Entry(41) + "/Current")->ActiveSelf());
    EXPECT_FALSE(closed->GetComponent<rb::UiButton>()->interactable);
    EXPECT_TRUE(closed->Child(0)->ActiveSelf());
    EXPECT_FALSE(W().FindByPath(Entry(42) + "/Current")->ActiveSelf());
    EXPECT_EQ(rb::UiButton::FindBound(W(), "LevelButton.LoadLevel", std::to_string(stages[0])), nullptr);  // scrolled away

    Tap(Entry(41));
    EXPECT_EQ(P().GetInt("Stage"), stages[40]);
    Seconds(3.1);
    EXPECT_EQ(W().ActiveSceneIndex(), stages[40]);
}

} // namespace


// The screens of a stage scene: which one is shown after each operation, the
// hint screen on top, the win and lose sequences in game time.
#include "core/GameplayHandler.h"
#include "core/UIManager.h"
#include "navigation/LevelGrid.h"
#include "navigation/StagesFixture.h"
#include "platform/scene/Log.h"

namespace {

// Runs on the real scene of the first level and drives its UIManager directly or through taps and
// keys. The checks compare whole strings from Shown(), so a screen that wrongly stays open fails a
// test just as a missing one does.
class UIManagerTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        Load("1");  // the first level's scene opens at its start screen
        ui = UIManager::Instance();
        // A fatal failure here makes the framework skip the test body, so the tests can use ui
        // without a null check.
        ASSERT_NE(ui, nullptr);
    }
    // The screens shown, in a fixed order: start, game, win, lose, hint, quit, label.
    std::string Shown() {
        // Names are joined by single spaces in the order of the list below, whatever order the
        // screens were opened in. Expected strings must keep that order: a hint over the game
        // reads "InGame HintScreen LevelLabel".
        std::string out;
        for (const char* path : {"StartScreen", "InGame", "WinScreen", "LoseScreen", "HintScreen", "QuitScreen", "LevelLabel"})
            if (Active(std::string("Canvas/") + path)) out += std::string(out.empty() ? "" : " ") + path;
        return out;
    }
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, ScreensAfterEachOperation) {
    struct Step {
        const char* op;
        const char* shown;
    };
    // The rows are one continuous session, each starting from the screens the row before left
    // open. That is why "start" appears twice in a row: the first returns to the start screen, the
    // second, given while it already shows, raises the quit screen. Inserting or moving a row
    // changes what the later ones should expect.
    const Step steps[] = {
        {"", "StartScreen LevelLabel"},
        {"game", "InGame LevelLabel"},
        {"hint", "InGame HintScreen LevelLabel"},
        {"game", "InGame LevelLabel"},
        {"hint", "InGame HintScreen LevelLabel"},
        {"start", "StartScreen LevelLabel"},
        {"start", "StartScreen QuitScreen LevelLabel"},
        {"no", "StartScreen LevelLabel"},
        {"game", "InGame LevelLabel"},
        {"win", "WinScreen"},
        {"hint", "WinScreen HintScreen"},
        {"lose", "LoseScreen"},
        {"start", "StartScreen LevelLabel"},
    };
    for (const Step& s : steps) {
        const std::string op = s.op;
        if (op == "game") ui->ShowInGameScreen();
        if (op == "hint") ui->ShowHintScreen();
        if (op == "start") ui->ShowStartScreenPanel();
        if (op == "no") ui->HideQuitScreen();
        // The win and lose operations are routines, so they have to be handed to StartRoutine to
        // run over the following frames.
        if (op == "win") ui->StartRoutine(ui->ShowGameWinScreenPanel());
        if (op == "lose") ui->StartRoutine(ui->ShowGameOverScreenPanel());
        // Long enough for the win delay, which the next test places between 1.9 and 2.1 seconds.
        // The same wait after the other operations shows that their result is stable.
        Seconds(2.1);
        EXPECT_EQ(Shown(), s.shown) << "after " << (op.empty() ? "the start" : op);
    }
}

TEST_F(UIManagerTest, WinWaitsInGameTime) {
    ui->ShowInGameScreen();
    // With the time scale at 0 the routine is started but its wait makes no progress, so five
    // seconds later the game screen is still there.
    rb::Time::SetScale(0);
    ui->StartRoutine(ui->ShowGameWinScreenPanel());
    Seconds(5);
    EXPECT_EQ(Shown(), "InGame LevelLabel");
    rb::Time::SetScale(1);
    // The count starts from zero once time runs again: nothing at 1.9 seconds, the win screen by
    // 1.9 + 0.2 = 2.1.
    Seconds(1.9);
    EXPECT_EQ(Shown(), "InGame LevelLabel");
    Seconds(0.2);
    EXPECT_EQ(Shown(), "WinScreen");
}

TEST_F(UIManagerTest, LoseSequenceShowsTheLoseScreenAfterASecondAndLogsTheStage) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. The message arrives as a view and is copied into a string to be kept.
    const int sink = rb::Log::AddSink([&errors](rb::LogLevel level, std::string_view, std::string_view message) {
        if (level == rb::LogLevel::Error) errors.emplace_back(message);
    });
    // The stored stage differs from the loaded scene "1", so the 7 in the expected log message can
    // only come from this setting.
    P().SetInt("Stage", 7);
    ui->ShowInGameScreen();
    Frames(1);
    Tap("Canvas/InGame/PauseButton");
    Tap("Canvas/StartScreen/Card/PlayButton");
    EXPECT_EQ(Shown(), "InGame LevelLabel");
    Key(rb::Key::Escape);  // the back key: the start screen, then the quit screen
    Key(rb::Key::Escape);
    EXPECT_EQ(Shown(), "StartScreen QuitScreen LevelLabel");
    Tap("Canvas/QuitScreen/Card/GiveUpButton");
    // Giving up closes the quit screen at once but leaves the start screen up; the lose screen
    // comes between 0.9 and 1.1 seconds after the tap.
    Seconds(0.9);
    EXPECT_EQ(Shown(), "StartScreen LevelLabel");
    Seconds(0.2);
    EXPECT_EQ(Shown(), "LoseScreen");
    rb::Log::RemoveSink(sink);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "LevelNum7Failed"), errors.end());
}

TEST_F(UIManagerTest, TheLevelIsSolvedIntoTheWinScreenAndNextOpensTheNextScene) {
    Tap("Canvas/StartScreen/Card/PlayButton");
    Tap("Levels/Level01/Penguin");
    Seconds(2.3);
    EXPECT_EQ(Shown(), "WinScreen");
    Tap("Canvas/WinScreen/Card/NextButton");
    Frames(2);
    EXPECT_EQ(W().ActiveSceneIndex(), 2);
    EXPECT_EQ(P().GetInt("LevelLock"), 1);  // the index of the level the win unlocked
    EXPECT_EQ(P().GetInt("Levelsss1"), 1);
}

// The back key during the win's celebration never turns the win into a
// failure: no quit screen over it, no lose screen, no "Failed" log, and a
// Give up that was somehow pressed does nothing to a won level.
TEST_F(UIManagerTest, TheBackKeyNeverFailsAWonLevel) {
    std::vector<std::string> errors;
    const int sink = rb::Log::AddSink([&errors](rb::LogLevel level, std::string_view, std::string_view message) {
        if (level == rb::LogLevel::Error) errors.emplace_back(message);
    });
    Tap("Canvas/StartScreen/Card/PlayButton");
    Tap("Levels/Level01/Penguin");
    Seconds(0.5);
    Key(rb::Key::Escape);
    Key(rb::Key::Escape);
    EXPECT_FALSE(Active("Canvas/QuitScreen"));
    ui->GiveUp();
    Seconds(2);
    EXPECT_EQ(Shown(), "WinScreen");
    Key(rb::Key::Escape);
    Seconds(1.2);
    EXPECT_EQ(Shown(), "WinScreen");
    rb::Log::RemoveSink(sink);
    for (const std::string& e : errors) EXPECT_EQ(e.find("Failed"), std::string::npos) << e;
}

} // namespace

namespace {

class StageFlowTest : public StagesFixture {};

// The start screen and the win screen cover the level: a tap there never
// reaches it.
TEST_F(StageFlowTest, PressesOnTheScreensNeverReachTheLevel) {
    Load("1");
    Tap("Levels/Level01/Penguin");  // under the start screen
    // Longer than the win delay, so a win wrongly started by the covered tap would have shown by
    // now.
    Seconds(3);
    EXPECT_FALSE(Active("Canvas/WinScreen"));
    EXPECT_FALSE(GameplayHandler::instance->LevelSolved());
    Tap("Canvas/StartScreen/Card/PlayButton");
    Tap("Levels/Level01/Penguin");
    Seconds(2.3);
    EXPECT_TRUE(Active("Canvas/WinScreen"));
    EXPECT_NE(Text("Canvas/WinScreen/Card/Done"), "");
    EXPECT_NE(Text("Canvas/InGame/Riddle"), "");
    Tap("Levels/Level01/Perch/Eagle");  // under the win screen: no wrong mark after the win
    EXPECT_FALSE(Active("Canvas/WrongSelection"));
}

TEST_F(StageFlowTest, AfterTheLastLevelNextOpensTheGrid) {
    // Scene names count from 1, so the number of stage scenes is also the name of the last one and
    // the suffix of its saved key.
    const int last = int(LevelGrid::StageScenes().size());
    Load(std::to_string(last));
    GameplayHandler::instance->NextLevel();
    Frames(2);
    // Index 0 is the grid scene; there is no stage after the last to open.
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
    EXPECT_EQ(P().GetInt("Levelsss" + std::to_string(last)), 1);
    EXPECT_TRUE(Active("Canvas/LevelSelection"));
}

} // namespace

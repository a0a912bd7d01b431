// The level-selection panel of the shipped menu, over a gameplay scene of
// five levels: the grid it makes, what the "Levelsss" keys unlock, picking a
// level and going on to play it.
#include "navigation/MenuFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/GameplayHandler.h"
#include "navigation/LevelGrid.h"
#include "navigation/LevelLocking.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneLoader.h"

namespace {

class LevelLockingTest : public MenuFixture {
protected:
    // Opens the menu with the panel shown, as the way back from a level does.
    LevelLocking& Open(const std::set<int>& unlocked) {
        for (int j : unlocked) P().SetInt("Levelsss" + std::to_string(j), 1);
        P().SetInt("LP", 1);
        Load("0");
        Frames(1);  // the panel's first frame
        auto* locking = W().FindObjectOfType<LevelLocking>();
        EXPECT_NE(locking, nullptr);
        return *locking;
    }
    static std::string Sprite(const LevelLocking& l, int i) { return l.EntryImage(i)->sprite.id; }
};

struct GridCase {
    std::set<int> unlocked;     // "Levelsss" keys set before the menu opens (0 is always set by it)
    std::set<int> interactable;
    int highlighted;
};

TEST_F(LevelLockingTest, TheGridHasOneEntryPerGameplayLevel) {
    EXPECT_EQ(LevelGrid::GameplayLevelCount(), 5);
    LevelLocking& l = Open({});
    ASSERT_EQ(l.Levels.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.Levels[size_t(i)]->Name(), "Level0" + std::to_string(i + 1));
        EXPECT_EQ(l.Levels[size_t(i)]->GetComponentInChildren<rb::UiText>()->text, std::to_string(i + 1));
    }
    EXPECT_FALSE(Active("Canvas/LevelSelection/Card/Viewport/Content/EntryTemplate"));
}

// The grid counts the levels from the level index without reading the
// gameplay scene; without a sound index it counts them in the scene. The
// asset check holds the index to the scene.
TEST_F(LevelLockingTest, TheLevelIndexCountsTheLevelsWithoutTheSceneAndTheCheckKeepsItRight) {
    struct Case {
        const char* index;  // config/levels.json, or null for none
        int count;
        bool sceneRead;
        const char* logged;  // part of the one error line, or ""
        const char* check;   // part of the asset check's error, or ""
    };
    const Case cases[] = {
        {R"({"scene": "scenes/Gameplay.json", "levels": 5})", 5, false, "", ""},
        {nullptr, 5, true, "", ""},
        {R"({"scene": "scenes/Gameplay.json", "levels": 4})", 4, false, "", "says 4 levels; scenes/Gameplay.json has 5"},
        {R"({"scene": "scenes/Other.json", "levels": 9})", 5, true, "counts the levels of scenes/Other.json",
         "not the gameplay scene"},
        {R"({"scene": "scenes/Gameplay.json", "levels": "5"})", 5, true, "expected {", "expected {"},
        {R"({"scene": "scenes/Gameplay.json", "levels": -1})", 5, true, "expected {", "expected {"},
        {"{not json", 5, true, "[config/levels.json]", "[config/levels.json]"},
    };
    namespace fs = std::filesystem;
    const fs::path data = fs::path(RB_TEST_DATA) / "navigation/data/scenes";
    for (const Case& c : cases) {
        const fs::path dir = fs::temp_directory_path() / ("rb-level-index-" + std::to_string(&c - cases));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "config");
        fs::copy_file(data / "Gameplay.json", dir / "scenes/Gameplay.json");
        std::ofstream(dir / "scenes/Menu.json") << R"({"name": "Menu", "objects": []})";
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["scenes/Menu.json", "scenes/Gameplay.json"]})";
        if (c.index) std::ofstream(dir / "config/levels.json") << c.index;
        std::vector<std::string> logs;
        const int sink = rb::Log::AddSink([&](rb::LogLevel level, std::string_view module, std::string_view message) {
            if (level == rb::LogLevel::Error) logs.push_back(std::string(module) + ": " + std::string(message));
        });
        {
            rb::World world;
            rb::SceneLoader loader(dir.string());
            ASSERT_TRUE(loader.Install(world));
            EXPECT_EQ(LevelGrid::GameplayLevelCount(), c.count) << c.index;
            EXPECT_EQ(loader.Cache().Contains("scenes/Gameplay.json"), c.sceneRead) << c.index;
        }
        rb::Log::RemoveSink(sink);
        if (*c.logged) {
            ASSERT_EQ(logs.size(), 1u) << c.index;
            EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
        } else {
            EXPECT_TRUE(logs.empty()) << c.index << ": " << (logs.empty() ? "" : logs[0]);
        }
        const std::string check = LevelGrid::CheckLevelIndex(dir.string());
        if (*c.check) EXPECT_NE(check.find(c.check), std::string::npos) << check;
        else EXPECT_EQ(check, "") << c.index;
        fs::remove_all(dir);
    }
}

TEST_F(LevelLockingTest, TheLevelsButtonShowsTheEntriesInRows) {
    Load("0");
    Seconds(3.1);
    Press("ObjectSwitch.Show");
    Frames(1);
    auto* l = W().FindObjectOfType<LevelLocking>();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Levels.size(), 5u);
    auto rectOf = [&](int i) { return rb::Canvas::ScreenRectOf(*l->Levels[size_t(i)]); };
    EXPECT_FLOAT_EQ(rectOf(1).y, rectOf(0).y);  // four to a row, left to right
    EXPECT_GT(rectOf(1).x, rectOf(0).x + rectOf(0).w);
    EXPECT_LT(rectOf(4).y + rectOf(4).h, rectOf(0).y);  // the fifth starts the next row
    EXPECT_FLOAT_EQ(rectOf(4).x, rectOf(0).x);
    // An entry's parts sit on it (the lock mark at its top right corner).
    rb::ScreenRect lock = rb::Canvas::ScreenRectOf(*l->EntryLock(4)), entry = rectOf(4);
    EXPECT_NEAR(lock.Center().x, entry.x + entry.w - 12, 1);
    EXPECT_NEAR(lock.Center().y, entry.y + entry.h - 12, 1);
}

TEST_F(LevelLockingTest, UnlockedKeysDecideTheGrid) {
    const GridCase cases[] = {
        {{}, {0}, 0},
        {{1, 3}, {0, 1, 3}, 3},
        {{1, 2, 3, 4}, {0, 1, 2, 3, 4}, 4},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE("highlighted " + std::to_string(c.highlighted));
        P().DeleteAll();
        LevelLocking& l = Open(c.unlocked);
        EXPECT_EQ(l.largestvalue, c.highlighted);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            bool open = c.interactable.count(i) > 0;
            EXPECT_EQ(l.EntryButton(i)->IsInteractable(), open);
            EXPECT_EQ(l.EntryLock(i)->ActiveSelf(), !open);
            if (i == c.highlighted) {
                EXPECT_EQ(Sprite(l, i), l.PrivImag.id);
            } else if (open) {
                EXPECT_EQ(Sprite(l, i), l.Blackimag.id);
            }
        }
    }
}

TEST_F(LevelLockingTest, PickingMovesTheHighlightAndShowsContinue) {
    LevelLocking& l = Open({1, 3});
    Seconds(3.1);  // the splash of every menu start (the grid scrolls meanwhile)
    EXPECT_FALSE(Active("Canvas/LevelSelection/Card/ContinueButton"));
    Press("LevelLocking.LevelSelection", "1");
    EXPECT_EQ(Sprite(l, 3), l.Blackimag.id);
    EXPECT_EQ(Sprite(l, 1), l.PrivImag.id);
    EXPECT_EQ(Sprite(l, 2), l.Blackimag.id);  // a locked entry too
    EXPECT_TRUE(Active("Canvas/LevelSelection/Card/ContinueButton"));
    EXPECT_EQ(GameManager::Instance().LevelSelectionwww, 1);
    EXPECT_TRUE(GameManager::Instance().LevelSelcted);

    // A locked entry cannot be picked: its button takes no tap.
    EXPECT_EQ(rb::UiButton::FindBound(W(), "LevelLocking.LevelSelection", std::string("2")), nullptr);
    Tap("Canvas/LevelSelection/Card/Viewport/Content/Level03/Button");
    EXPECT_EQ(GameManager::Instance().LevelSelectionwww, 1);

    // Continue: 1 s, then the loading scene, then the picked level.
    Press("LevelLocking.ContineBtn");
    Seconds(0.9);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
    Seconds(0.2);
    EXPECT_EQ(W().ActiveSceneName(), "Loading");
    Seconds(5.1);
    ASSERT_EQ(W().ActiveSceneIndex(), 1);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), 1);
}

// A menu over a gameplay scene of 620 empty levels (made here, with its level
// index), the rest the shipped menu.
class LongGridTest : public GameHarness {
protected:
    static constexpr int kLevels = 620;
    static constexpr const char* kGrid = "Canvas/LevelSelection/Card/Viewport/Content";
    LongGridTest() : GameHarness(MakeAssets()) {}
    ~LongGridTest() override { std::filesystem::remove_all(Dir()); }

    static std::filesystem::path Dir() {
        return std::filesystem::temp_directory_path() / ("rb-long-grid-" + std::to_string(::getpid()));
    }
    static std::string MakeAssets() {
        namespace fs = std::filesystem;
        const fs::path dir = Dir(), data = fs::path(RB_TEST_DATA) / "navigation/data",
                       shipped = fs::path(RB_TEST_DATA) / "../assets";
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "config");
        fs::create_directory_symlink(fs::canonical(shipped / "i18n"), dir / "i18n");
        fs::create_directory_symlink(fs::canonical(shipped / "prefabs"), dir / "prefabs");
        fs::copy_file(data / "config/links.json", dir / "config/links.json");
        fs::create_symlink(fs::canonical(shipped / "scenes/MainMenu.json"), dir / "scenes/MainMenu.json");
        fs::create_symlink(fs::canonical(shipped / "scenes/Loading.json"), dir / "scenes/Loading.json");
        fs::copy_file(data / "scenes/build.json", dir / "scenes/build.json");
        std::string levels, refs;
        for (int i = 1; i <= kLevels; ++i) {
            const std::string name = "Level" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            levels += std::string(i > 1 ? ", " : "") + R"({"name": ")" + name + R"(", "active": false})";
            refs += std::string(i > 1 ? ", " : "") + "\"@Levels/" + name + "\"";
        }
        std::ofstream(dir / "scenes/Gameplay.json")
            << R"({"name": "Gameplay", "objects": [)"
            << R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 6.4}]},)"
            << R"({"name": "Levels", "children": [)" << levels << "]},"
            << R"({"name": "GameplayHandler", "components": [{"type": "GameplayHandler", "Levels": [)" << refs << "]}]}]}";
        std::ofstream(dir / "config/levels.json")
            << R"({"scene": "scenes/Gameplay.json", "levels": )" << kLevels << "}";
        return dir.string();
    }
    static std::string Entry(int n) { return std::string(kGrid) + "/Level" + (n < 10 ? "0" : "") + std::to_string(n); }
};

// The grid makes entries for the rows on the screen only; scrolling by finger
// brings the last level's entry, locked as its level is, and it opens that level.
TEST_F(LongGridTest, OpensWithFewEntriesAndScrollsToTheLastLevel) {
    P().SetInt("Levelsss619", 1);  // opened out of order
    P().SetInt("LP", 1);
    Load("0");
    Frames(1);
    auto* locking = W().FindObjectOfType<LevelLocking>();
    auto* grid = W().FindObjectOfType<LevelGrid>();
    ASSERT_TRUE(locking && grid);
    ASSERT_EQ(locking->Levels.size(), size_t(kLevels));
    rb::GameObject* content = W().FindByPath(kGrid);
    ASSERT_NE(content, nullptr);
    const size_t made = content->ChildCount();
    EXPECT_LT(made, 60u);
    EXPECT_EQ(int(made), grid->EntriesMade() + 1);  // and the template
    EXPECT_EQ(W().FindByPath(Entry(kLevels)), nullptr);
    Seconds(3.1);  // the splash of every menu start (the grid scrolls to its end and back meanwhile)
    EXPECT_LT(content->ChildCount(), made + 8);

    rb::GameObject* viewport = content->Parent();
    auto shown = [&](int n) {
        rb::GameObject* e = W().FindByPath(Entry(n));
        if (!e || !e->ActiveInHierarchy()) return false;
        const rb::ScreenRect r = rb::Canvas::ScreenRectOf(*e), v = rb::Canvas::ScreenRectOf(*viewport);
        return r.x >= v.x && r.y >= v.y && r.x + r.w <= v.x + v.w && r.y + r.h <= v.y + v.h;
    };
    EXPECT_TRUE(shown(1));  // back at the top
    EXPECT_EQ(Text(Entry(1) + "/Button/Label"), "1");
    const rb::ScreenRect view = rb::Canvas::ScreenRectOf(*viewport);
    int drags = 0;
    for (; drags < 400 && !shown(kLevels); ++drags) {
        const glm::vec2 c = view.Center();
        engine->Playback().Drag({c.x, c.y - view.h * 0.3f}, {c.x, c.y + view.h * 0.3f}, 0.2);
        Play();
        Seconds(0.5);  // the fling settles
        EXPECT_LT(content->ChildCount(), made + 8) << "after " << drags << " drags";
    }
    ASSERT_TRUE(shown(kLevels)) << drags << " drags";
    EXPECT_GT(drags, 10);
    EXPECT_EQ(Text(Entry(kLevels) + "/Button/Label"), std::to_string(kLevels));
    // The entries on the screen show their levels' locks.
    int checked = 0;
    for (int i = 0; i < kLevels; ++i) {
        if (!locking->Levels[size_t(i)]) continue;
        ++checked;
        EXPECT_EQ(locking->Levels[size_t(i)]->Name(), "Level" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
        EXPECT_EQ(locking->EntryButton(i)->IsInteractable(), i == 619) << i;
        EXPECT_EQ(locking->EntryLock(i)->ActiveSelf(), i != 619) << i;
    }
    EXPECT_GT(checked, 8);
    EXPECT_EQ(rb::UiButton::FindBound(W(), "LevelLocking.LevelSelection", std::string("0")), nullptr);  // far away now

    Tap(Entry(kLevels) + "/Button");
    EXPECT_EQ(GameManager::Instance().LevelSelectionwww, kLevels - 1);
    EXPECT_EQ(locking->EntryImage(kLevels - 1)->sprite.id, locking->PrivImag.id);
    Press("LevelLocking.ContineBtn");
    Seconds(1.1);
    EXPECT_EQ(W().ActiveSceneName(), "Loading");
    Seconds(5.1);
    ASSERT_EQ(W().ActiveSceneIndex(), 1);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), kLevels - 1);
}

} // namespace

// The shipped gameplay scene after its last level: Next reloads the last
// level as always, under the end card that says every level is done and
// leads back to the level selection.
#include <string>

#include "core/GameplayHandler.h"
#include "support/GameHarness.h"

namespace {

class LastLevelTest : public GameHarness {
protected:
    LastLevelTest() : GameHarness("../assets") {}

    // Every level unlocked: the scene opens on the last one.
    void OpenTheLastLevel() {
        for (int n = 0; n < 62; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
        Load("1");
        ASSERT_NE(GameplayHandler::instance.Get(), nullptr);
        ASSERT_EQ(GameplayHandler::instance->CurrentLevel(), 61);
    }
    void Next() {
        GameplayHandler::instance->NextLevel();
        Seconds(3.5);  // through the interstitial, when one is due
    }
};

} // namespace

TEST_F(LastLevelTest, NextAfterTheLastLevelShowsTheEndCardOverTheReloadedLevel) {
    OpenTheLastLevel();
    EXPECT_FALSE(Active("Canvas/EndCard"));
    const int loads = W().SceneLoadCount();
    Next();
    EXPECT_GT(W().SceneLoadCount(), loads);  // reloaded
    ASSERT_NE(GameplayHandler::instance.Get(), nullptr);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), 61);
    EXPECT_TRUE(Active("Canvas/EndCard"));
    EXPECT_EQ(Text("Canvas/EndCard/Card/Title"), "🏆 All levels done!");
    EXPECT_TRUE(GameplayHandler::LevelCovered());

    // OK leaves the player on the last level; a retry does not show it again.
    Tap("Canvas/EndCard/Card/CloseButton");
    EXPECT_FALSE(Active("Canvas/EndCard"));
    Load("1");
    EXPECT_FALSE(Active("Canvas/EndCard"));
}

TEST_F(LastLevelTest, TheEndCardLeadsToTheLevelSelection) {
    OpenTheLastLevel();
    Next();
    ASSERT_TRUE(Active("Canvas/EndCard"));
    Tap("Canvas/EndCard/Card/LevelsButton");
    Frames(2);
    EXPECT_EQ(P().GetInt("LP"), 1);
    EXPECT_EQ(W().ActiveSceneName(), "Loading");
}

TEST_F(LastLevelTest, NextOnAnotherLevelShowsNoEndCard) {
    for (int n = 0; n < 61; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    Load("1");
    ASSERT_EQ(GameplayHandler::instance->CurrentLevel(), 60);
    Next();
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), 61);
    EXPECT_FALSE(Active("Canvas/EndCard"));
}

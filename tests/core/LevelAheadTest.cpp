// The loading screen in front of the gameplay scene has the sprites of the
// level that scene will start on made while its bar fills, so that the
// level's first frame only makes its objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameHarness.h"
#include "core/GameplayHandler.h"
#include "core/Loading.h"
#include "core/PrefKeys.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"

namespace {

class LevelAheadTest : public GameHarness {
protected:
    LevelAheadTest() : GameHarness(std::string(RB_SOURCE_DIR) + "/assets") {}
    void Configure(rb::EngineConfig& config) override { config.drawFrames = true; }
};

} // namespace

TEST_F(LevelAheadTest, TheLoadingScreenMakesTheSpritesOfTheLevelItLeadsTo) {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    ASSERT_NE(loader, nullptr);
    loader->CompileAhead("1");
    // However long the worker takes (a loaded machine): its compile is what
    // the loading screen below finds ready.
    std::shared_ptr<const rb::SceneTemplate> scene = loader->Compiled("1");
    ASSERT_TRUE(scene);
    const std::vector<int> levels = scene->Children(scene->Find("Levels"));
    ASSERT_GT(levels.size(), 5u);
    // The first level after the first that shows sprites the scene's shown
    // part does not: the furthest unlocked.
    const std::vector<std::string> shown = scene->Sprites();
    auto own = [&](const std::vector<std::string>& sprites) {
        return std::any_of(sprites.begin(), sprites.end(),
                           [&](const std::string& id) { return std::find(shown.begin(), shown.end(), id) == shown.end(); });
    };
    int level = 1;
    while (level < int(levels.size()) && !own(scene->Sprites(levels[size_t(level)]))) ++level;
    ASSERT_LT(level, int(levels.size()));
    for (int n = 0; n <= level; ++n) P().SetInt(keys::Levelsss(n), 1);
    const std::vector<std::string> sprites = GameplayHandler::SpritesOfLevelToShow(*scene);
    EXPECT_EQ(sprites, scene->Sprites(levels[size_t(level)]));

    rb::Renderer* renderer = W().FindSystem<rb::Renderer>();
    ASSERT_NE(renderer, nullptr);
    Loading::SceneToLoad = 1;
    Load("Loading");
    Seconds(4.5);
    ASSERT_EQ(W().ActiveSceneName(), "Loading");
    for (const std::string& id : sprites) EXPECT_TRUE(renderer->Sprites().HasSprite(id)) << id;

    // The scene starts on that level, and its list of levels is in the order
    // of the children held back under "Levels".
    Seconds(1);
    ASSERT_EQ(W().ActiveSceneIndex(), 1);
    GameplayHandler* handler = GameplayHandler::instance.Get();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->CurrentLevel(), level);
    ASSERT_EQ(handler->Levels.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(handler->Levels[i]->Name(), scene->Nodes()[size_t(levels[i])].name) << i;
}

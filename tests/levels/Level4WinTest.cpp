// Level 4 in the shipped gameplay scene: the win shows what the player did,
// the four bulbs lit where they hang over the panel.
#include <string>

#include "core/GameplayHandler.h"
#include "support/GameHarness.h"

namespace {

class Level4WinTest : public GameHarness {
protected:
    Level4WinTest() : GameHarness("../assets") {}
};

} // namespace

TEST_F(Level4WinTest, TheWinKeepsEveryBulbLitInItsPlace) {
    for (int n = 0; n <= 3; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    Load("1");
    ASSERT_EQ(GameplayHandler::instance->CurrentLevel(), 3);
    const std::string ui = "Levels/Level04/UI/";
    Seconds(0.3);
    engine->Playback().Pinch({360, 1000}, 100, 700, 1.0);
    Play();
    Seconds(0.3);
    for (int n = 1; n <= 4; ++n) Tap(ui + "Switches/Switch" + std::to_string(n));
    // Through the gathering time and the celebration, up to the card.
    for (double t : {0.2, 1.0, 1.5}) {
        Seconds(t == 0.2 ? 0.2 : 0.5);
        SCOPED_TRACE("after " + std::to_string(t) + " s");
        EXPECT_TRUE(GameplayHandler::instance->LevelSolved());
        for (int n = 1; n <= 4; ++n) {
            const std::string bulb = ui + "Bulb" + std::to_string(n);
            SCOPED_TRACE(bulb);
            rb::GameObject* socket = W().FindByPath(bulb);
            rb::GameObject* lit = W().FindByPath(bulb + "/Lit");
            ASSERT_TRUE(socket && lit);
            EXPECT_TRUE(lit->ActiveInHierarchy());
            EXPECT_LT(glm::length(glm::vec2(lit->Position() - socket->Position())), 1.0f);
        }
    }
}

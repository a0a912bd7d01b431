// The general clicker through the scripted hands: press feedback from every
// clicker, right and wrong hits, the tap block, the delayed report of the
// spin-and-grow winner and the per-level options.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/ClickerWorld.h"
#include "levels/Level1Handler.h"
#include "levels/LevelObjectClicker.h"

namespace {

class LevelObjectClickerTest : public ::testing::Test {
protected:
    ClickerWorld w;
    Level1Handler* handler = nullptr;
    std::vector<LevelObjectClicker*> clickers;

    // Three objects in a row at x = -2, 0, 2; index 0 (the right one) at x = -2.
    void Build(void (*setup)(LevelObjectClicker&, int index) = nullptr) {
        auto* level = w.world.CreateObject("Level");
        handler = level->AddComponent<Level1Handler>();
        for (int i = 0; i < 3; ++i) {
            auto* o = w.Piece("Object" + std::to_string(i), {-2.0f + 2.0f * float(i), 0}, 1, level);
            auto* c = o->AddComponent<LevelObjectClicker>();
            c->CurrentIbject = i;
            c->StartingScale = 1.2f;
            c->EndingScale = 1;
            if (setup) setup(*c, i);
            handler->SelectionObjs.push_back(o);
            clickers.push_back(c);
        }
        w.Frames(1);
    }
    rb::GameObject* Object(int i) { return handler->SelectionObjs[size_t(i)].Get(); }
};

TEST_F(LevelObjectClickerTest, PressOutsideGivesEveryClickersFeedbackAndReportsNothing) {
    Build();
    w.Tap({0, 4});
    EXPECT_EQ(ClickerWorld::Plays("t_down"), 3);  // one per active clicker
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 0);
    EXPECT_EQ(w.clickParticle->Owner().Position(), glm::vec3(0, 4, 0));
    EXPECT_TRUE(w.clickParticle->IsPlaying());
    EXPECT_FALSE(w.Solved());
    EXPECT_FALSE(w.WrongShown());
}

TEST_F(LevelObjectClickerTest, WrongHitPulsesMovesTheCrossAndReportsWrong) {
    Build();
    w.Tap({2.2f, 0.3f});
    EXPECT_EQ(ClickerWorld::ClipsBesidesPress(), (std::vector<std::string>{"t_select", "t_wrong"}));
    EXPECT_TRUE(w.WrongShown());
    EXPECT_FALSE(w.Solved());
    EXPECT_NEAR(w.cross->Position().x, 2.2f, 1e-4);
    EXPECT_NEAR(w.cross->Position().y, 0.3f, 1e-4);
    EXPECT_GT(Object(2)->LocalScale().x, 1.0f);  // pulse on its way up
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(Object(2)->LocalScale().x, 1.0f);
    w.Seconds(2);
    EXPECT_FALSE(w.WrongShown());  // the level goes on
}

TEST_F(LevelObjectClickerTest, RightHitShowsTheTickAtTheTapAndEndsAllInput) {
    Build();
    w.Tap({-1.8f, -0.2f});
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_NEAR(w.tick->Position().x, -1.8f, 1e-4);
    EXPECT_NEAR(w.tick->Position().y, -0.2f, 1e-4);
    EXPECT_EQ(ClickerWorld::Plays("t_right"), 1);
    // Every box collider is off and the blocker is up: nothing reacts any more.
    rb::Audio::ClearHistory();
    w.Tap({2, 0});
    EXPECT_EQ(ClickerWorld::Plays("t_down"), 0);
    EXPECT_FALSE(w.WrongShown());
}

TEST_F(LevelObjectClickerTest, TapBlockSilencesEverything) {
    Build();
    GameManager::Instance().Tapped = true;
    w.Tap({-2, 0});
    EXPECT_TRUE(rb::Audio::History().empty());
    EXPECT_FALSE(w.clickParticle->IsPlaying());
    EXPECT_FALSE(w.Solved());
}

TEST_F(LevelObjectClickerTest, SpinAndGrowReportsTwoSecondsLaterOnceAndKeepsSpinning) {
    Build([](LevelObjectClicker& c, int) { c.PlayerScaleUp = true; });
    w.Tap({-2, 0});
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_FALSE(w.Solved());
    EXPECT_EQ(ClickerWorld::Plays("t_right"), 0);
    w.Seconds(1);
    w.Tap({-2, 0});  // a second tap during the wait starts no second spin or report
    w.Seconds(1);
    EXPECT_TRUE(w.Solved());
    EXPECT_EQ(ClickerWorld::Plays("t_right"), 1);
    EXPECT_NEAR(Object(0)->LocalScale().x, 1.5f, 1e-3);
    // One endless turn of 360 degrees per 5 s, still going long after the report.
    w.Seconds(10);
    const auto angle = [&] { return Object(0)->LocalEulerAngles().z; };
    const float before = angle();
    w.Seconds(1);
    EXPECT_NEAR(std::fmod(angle() - before + 720.0f, 360.0f), 72.0f, 1.0f);
    EXPECT_EQ(ClickerWorld::Plays("t_right"), 1);
}

TEST_F(LevelObjectClickerTest, DemandLevelCheckSkipsTheGrow) {
    Build([](LevelObjectClicker& c, int) {
        c.PlayerScaleUp = true;
        c.DemandLevelCheck = true;
    });
    w.Tap({-2, 0});
    w.Seconds(2.1);
    EXPECT_TRUE(w.Solved());
    EXPECT_FLOAT_EQ(Object(0)->LocalScale().x, 1.0f);
}

TEST_F(LevelObjectClickerTest, Level1BoolMovesTheTwoExtras) {
    Build([](LevelObjectClicker& c, int index) { c.Level1Bool = index == 0; });
    auto* a = w.Piece("ExtraA", {0, 3});
    auto* b = w.Piece("ExtraB", {0, -3});
    handler->Extra = {a, b};
    w.Tap({-2, 0});
    EXPECT_TRUE(w.Solved());
    w.Seconds(1.5);
    EXPECT_NEAR(a->LocalScale().x, 0.2208648f, 1e-5);
    EXPECT_NEAR(a->LocalPosition().x, 4.28f, 1e-4);
    EXPECT_NEAR(a->LocalPosition().y, -0.5f, 1e-4);
    EXPECT_NEAR(b->LocalPosition().x, 3.63f, 1e-4);
    EXPECT_NEAR(b->LocalPosition().y, 0.56f, 1e-4);
    EXPECT_NEAR(b->LocalScale().x, 0.7128196f, 1e-5);
}

TEST_F(LevelObjectClickerTest, SpriteChangeSwapsShrinksAndMovesTheWinner) {
    // As in the level: the winner rests at the swap's scale, so the pulse
    // (whose second half ends last) lands there too.
    Build([](LevelObjectClicker& c, int index) {
        c.CheckForSpriteChange = index == 0;
        c.StartingScale = 0.25f;
        c.EndingScale = 0.2225825f;
    });
    Object(0)->SetLocalScale(glm::vec3(0.2225825f));
    Object(0)->GetComponent<rb::BoxCollider2D>()->SetSize({4, 4});
    w.Tap({-2, 0});
    EXPECT_TRUE(w.Solved());
    w.Seconds(0.5);
    EXPECT_EQ(ClickerWorld::Renderer(Object(0))->sprite, rb::Sprite("emoji:🍌"));
    EXPECT_NEAR(Object(0)->LocalScale().x, 0.2225825f, 1e-5);
    EXPECT_NEAR(Object(0)->LocalPosition().x, 1.3f, 1e-4);
    EXPECT_NEAR(Object(0)->LocalPosition().y, 1.63f, 1e-4);
    EXPECT_EQ(ClickerWorld::Renderer(Object(1))->sprite, rb::Sprite("shape:rect"));
}

TEST_F(LevelObjectClickerTest, TvLevelSaddensTheBoyOnAnyHitAndTheSparkShowsOnAnyPress) {
    auto* boy = w.Piece("Boy", {0, 4});
    static rb::SpriteRenderer* boyRenderer;
    boyRenderer = ClickerWorld::Renderer(boy);
    Build([](LevelObjectClicker& c, int index) {
        c.TVLevel = true;
        c.Boy = boyRenderer;
        c.BoySadImag = rb::Sprite("emoji:😢");
        c.DemandLevelCheck11 = index == 0;
    });
    auto* spark = w.world.CreateObject("Spark", Object(0));
    spark->SetActive(false);
    GameManager::Instance().Tapped = true;
    w.Tap({0, -4});  // blocked and missed: the spark still shows
    EXPECT_TRUE(spark->ActiveSelf());
    GameManager::Instance().Tapped = false;
    w.Tap({2, 0});   // a wrong hit also saddens the boy
    EXPECT_EQ(boyRenderer->sprite, rb::Sprite("emoji:😢"));
    EXPECT_TRUE(w.WrongShown());
}

} // namespace

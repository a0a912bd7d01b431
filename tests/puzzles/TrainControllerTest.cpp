// The approaching train against the signal lever of its level, played
// through the scripted hands: the danger with and without the press, the
// fail that fires once, and the edges of the growth.
#include <gtest/gtest.h>

#include "levels/ClickerWorld.h"
#include "levels/ObjectClickerLevel37.h"
#include "puzzles/TrainController.h"

namespace {

class TrainTest : public ::testing::Test {
protected:
    ClickerWorld w;
    TrainController* train = nullptr;

    // The train (start scale 0.3) and, at the origin, the lever that stops it,
    // in the scene of build index 1.
    void Build(float startScale = 0.3f) {
        w.world.SetActiveScene(1, "Gameplay");
        auto* o = w.world.CreateObject("Train");
        o->SetPosition({0, 3, 0});
        o->SetLocalScale(glm::vec3(startScale));
        train = o->AddComponent<TrainController>();
        auto* lever = w.Piece("Lever", {0, -3});
        auto* clicker = lever->AddComponent<ObjectClickerLevel37>();
        clicker->Bar = w.Piece("Beam", {2, 4});
        clicker->Bar1 = w.Piece("Beam1", {2, 4.5f});
        clicker->Bar2 = w.Piece("Beam2", {2, 5});
        clicker->ISitLeveltrain = true;
        w.Frames(1);
    }
    float Scale() const { return train->Owner().LocalScale().x; }
};

TEST_F(TrainTest, WithoutThePressTheTrainFailsOnceAndReloadsOnce) {
    Build();
    EXPECT_EQ(GameManager::Instance().VAlue, 0);
    w.Seconds(5.4);
    EXPECT_FALSE(w.WrongShown());
    EXPECT_LT(Scale(), 0.6f);
    w.Seconds(0.4);  // the threshold falls at about 5.6 s
    EXPECT_GT(Scale(), 0.6f);
    EXPECT_TRUE(w.WrongShown());
    EXPECT_TRUE(w.sceneLoads.empty());
    w.Seconds(1.1);
    EXPECT_EQ(w.sceneLoads, std::vector<std::string>{"1"});
    w.Seconds(3);  // no report or reload per frame past the threshold
    EXPECT_EQ(w.sceneLoads.size(), 1u);
    EXPECT_FALSE(w.WrongShown());
}

TEST_F(TrainTest, PressOnTheLeverInTimeStopsTheDanger) {
    Build();
    w.Tap({1.5f, 1});  // a stray tap is not the player's action
    EXPECT_EQ(GameManager::Instance().VAlue, 0);
    w.Seconds(4);
    w.Tap({0, -3});
    EXPECT_EQ(GameManager::Instance().VAlue, 99);
    w.Seconds(20);
    EXPECT_GT(Scale(), 0.85f);  // grows on, without consequence
    EXPECT_FALSE(w.WrongShown());
    EXPECT_TRUE(w.sceneLoads.empty());
    EXPECT_TRUE(w.Solved());  // the beams faded out
}

struct GrowthCase {
    const char* name;
    float startScale;
    float growthSpeed;
    bool ischeck;
    bool fails;        // in the first frame
    float scaleAfter;  // x after the first frame
};

TEST(TrainEdgesTest, FirstFrame) {
    const float step = 0.1f / 60;
    const GrowthCase cases[] = {
        {"scene scale above the threshold fails at once", 0.7f, 0.1f, false, true, 0.7f + 0.3f * step},
        {"the same with the fail test off", 0.7f, 0.1f, true, false, 0.7f + 0.3f * step},
        {"just below the threshold", 0.6f, 0.0f, false, false, 0.6f},
        {"speed x frame at 1 reaches the target", 0.3f, 60.0f, true, false, 1.0f},
        {"speed x frame above 1 is clamped to the target", 0.3f, 600.0f, true, false, 1.0f},
    };
    for (const auto& c : cases) {
        ClickerWorld w;
        auto* o = w.world.CreateObject("Train");
        o->SetLocalScale(glm::vec3(c.startScale));
        auto* t = o->AddComponent<TrainController>();
        t->growthSpeed = c.growthSpeed;
        t->Ischeck = c.ischeck;
        w.Frames(1);
        EXPECT_EQ(w.WrongShown(), c.fails) << c.name;
        EXPECT_NEAR(o->LocalScale().x, c.scaleAfter, 1e-5) << c.name;
        EXPECT_EQ(GameManager::Instance().VAlue, 0) << c.name;
    }
}

TEST(TrainEdgesTest, LargeStepLandsExactlyOnTheTarget) {
    ClickerWorld w;
    auto* o = w.world.CreateObject("Train");
    o->SetLocalScale({0.3f, 0.2f, 0.5f});
    auto* t = o->AddComponent<TrainController>();
    t->growthSpeed = 600;
    t->Ischeck = true;
    w.Frames(1);
    EXPECT_EQ(o->LocalScale(), glm::vec3(1));
}

} // namespace

// The clicker variants, each along its own path: the egg's two taps, the
// chain in and out of order, the fading bars, the face, the water tap and
// buckets, the background swap and the press-only members.
#include <gtest/gtest.h>

#include "drag/Level11Handler.h"
#include "levels/ClickerWorld.h"
#include "levels/Leve8Manager.h"
#include "levels/Level1Handler.h"
#include "levels/Level4Clicker.h"
#include "levels/Level8Click.h"
#include "levels/LevelObjectClicker1.h"
#include "levels/LevelObjectClicker2.h"
#include "levels/NExtOnClicker.h"
#include "levels/ObjectClickerLevel37.h"
#include "levels/OnClick.h"
#include "levels/OnMouseDownCheck.h"

namespace {

// --- the egg -------------------------------------------------------------------

class EggTest : public ::testing::Test {
protected:
    ClickerWorld w;
    rb::GameObject* warm = nullptr;  // index 0
    rb::GameObject* cold = nullptr;  // index 1
    void SetUp() override {
        auto* handler = w.world.CreateObject("Level")->AddComponent<Level1Handler>();
        warm = w.Piece("Warm", {-1.5f, 0});
        cold = w.Piece("Cold", {1.5f, 0});
        ClickerWorld::Renderer(warm)->sprite = rb::Sprite("emoji:🥚");
        int index = 0;
        // The order matters: each egg's CurrentIbject has to equal its position in SelectionObjs,
        // so both are set in the same pass.
        for (auto* egg : {warm, cold}) {
            auto* c = egg->AddComponent<LevelObjectClicker1>();
            c->CurrentIbject = index++;
            c->StartingScale = 1.1f;
            handler->SelectionObjs.push_back(egg);
        }
        w.Frames(1);
    }
};

TEST_F(EggTest, FirstKnockCracksSecondHatchesAndReports) {
    w.Tap({-1.5f, 0});
    EXPECT_EQ(ClickerWorld::Renderer(warm)->sprite, rb::Sprite("emoji:🥚"));  // Level6Egs[0]
    EXPECT_EQ(warm->GetComponent<LevelObjectClicker1>()->ISCountForEg, 0);
    EXPECT_FALSE(w.Solved());
    EXPECT_FALSE(w.tick->ActiveSelf());
    w.Seconds(0.5);
    // Tapped 0.1 to the right of the egg's centre. The tick expected at x = -1.4 therefore shows
    // that it follows the finger and not the egg.
    w.Tap({-1.4f, 0.2f});
    EXPECT_EQ(ClickerWorld::Renderer(warm)->sprite, rb::Sprite("emoji:🐣"));
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_NEAR(w.tick->Position().x, -1.4f, 1e-4);
    // The full list in order: one select sound per knock, then the win sound and the hatching
    // sound.
    EXPECT_EQ(ClickerWorld::ClipsBesidesPress(),
              (std::vector<std::string>{"t_select", "t_select", "t_right", "t_egg"}));
    EXPECT_EQ(warm->GetComponent<LevelObjectClicker1>()->ISCountForEg, 0);
}

TEST_F(EggTest, ColdEggIsWrongEveryTimeWithoutMovingTheCross) {
    // Kept for an exact comparison, because this clicker reports wrong without sending the cross
    // to the tap, unlike the food clicker further down.
    const glm::vec3 crossAt = w.cross->Position();
    for (int i = 0; i < 2; ++i) {
        w.Tap({1.5f, 0});
        w.Seconds(0.3);
    }
    EXPECT_EQ(ClickerWorld::Plays("t_wrong"), 2);
    EXPECT_TRUE(w.WrongShown());
    EXPECT_FALSE(w.Solved());
    EXPECT_EQ(w.cross->Position(), crossAt);
    // Still the picture the egg was built with: a wrong tap neither cracks nor hatches it.
    EXPECT_EQ(ClickerWorld::Renderer(cold)->sprite, rb::Sprite("shape:rect"));
}

// --- the chain -------------------------------------------------------------------

class ChainTest : public ::testing::Test {
protected:
    ClickerWorld w;
    std::vector<NExtOnClicker*> links;  // tapped in this order; at x = -2.4, -0.8, 0.8, 2.4
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            auto* o = w.Piece("Link" + std::to_string(i), {-2.4f + 1.6f * float(i), 0});
            // Starts inactive, so an active burst is evidence of a correct tap. The tests reach it
            // as Child(0).
            w.world.CreateObject("Burst", o)->SetActive(false);
            auto* link = o->AddComponent<NExtOnClicker>();
            link->isitBaloon = true;
            // The scale that a tapped link has shrunk to once its animation is over.
            link->MidelValue = 0.5f;
            links.push_back(link);
        }
        // Needs a second pass, because each link points forward to a collider that did not exist
        // yet during the first. For i = 3, min(4, 3) gives 3, so the last link points at itself.
        for (int i = 0; i < 4; ++i) links[size_t(i)]->NextOn = links[size_t(std::min(i + 1, 3))]->Owner().GetComponent<rb::BoxCollider2D>();
        // The turn starts at the first link. From there each correct tap passes it on.
        links[0]->IsRight = true;
        links[3]->Islast = true;
        w.Frames(1);
    }
    // Repeats the spacing used in SetUp; the two have to be changed together.
    glm::vec2 At(int i) const { return {-2.4f + 1.6f * float(i), 0}; }
    std::vector<bool> Rights() const {
        std::vector<bool> out;
        for (auto* l : links) out.push_back(l->IsRight);
        return out;
    }
};

TEST_F(ChainTest, InOrderPopsEachAndTheLastWins) {
    for (int i = 0; i < 4; ++i) {
        // Also checked just before the last tap, so three correct links are not yet a win.
        EXPECT_FALSE(w.Solved()) << i;
        w.Tap(At(i));
        EXPECT_TRUE(links[size_t(i)]->Owner().Child(0)->ActiveSelf()) << i;
        w.Seconds(0.7);
        EXPECT_NEAR(links[size_t(i)]->Owner().LocalScale().x, 0.5f, 1e-4) << i;
    }
    EXPECT_TRUE(w.Solved());
    EXPECT_FALSE(w.WrongShown());
    EXPECT_EQ(ClickerWorld::Plays("t_balloon"), 4);
    EXPECT_TRUE(w.balloonParticle->IsPlaying());
    // The last link passes the turn to itself and must still end up false. That works only if its
    // own flag is cleared after the next one is set; the opposite order would leave it true.
    EXPECT_EQ(Rights(), (std::vector<bool>{false, false, false, false}));  // the last points at itself
}

TEST_F(ChainTest, OutOfOrderOrTwiceIsWrongAndChangesNothing) {
    // The turn is with link 0, so link 2 must be refused. The turn must neither move nor get lost.
    w.Tap(At(2));
    EXPECT_TRUE(w.WrongShown());
    EXPECT_EQ(ClickerWorld::Plays("t_down"), 1);
    EXPECT_EQ(Rights(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(links[2]->Owner().Child(0)->ActiveSelf());
    w.Tap(At(0));
    // Long enough for the first wrong mark to disappear, so that the one checked after the next
    // tap is a new one.
    w.Seconds(2.5);
    EXPECT_FALSE(w.WrongShown());
    w.Tap(At(0));  // tapped already: no longer the right one (still hittable mid-shrink)
    EXPECT_TRUE(w.WrongShown());
    EXPECT_EQ(Rights(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(w.Solved());
}

TEST_F(ChainTest, ReactsThroughTheTapBlock) {
    GameManager::Instance().Tapped = true;
    w.Tap(At(0));
    EXPECT_EQ(Rights(), (std::vector<bool>{false, true, false, false}));
}

// --- the fading bars ----------------------------------------------------------

class BarsTest : public ::testing::Test {
protected:
    ClickerWorld w;
    ObjectClickerLevel37* clicker = nullptr;
    rb::GameObject* bars[3] = {};
    rb::GameObject* green = nullptr;
    rb::GameObject* red = nullptr;
    // The two flags pick the behaviour under test: train swaps Obj1 for Obj2 and tints the middle
    // bar, cloudy recolours the clicked object.
    void Build(bool train, bool cloudy) {
        for (int i = 0; i < 3; ++i) bars[i] = w.Piece("Bar" + std::to_string(i), {-2.0f + 2.0f * float(i), 4});
        // Given a colour of its own, so its later equality with bar 0 has to come from the
        // clicker.
        ClickerWorld::Renderer(bars[1])->color = {0, 0, 1, 1};
        green = w.world.CreateObject("Green");
        red = w.world.CreateObject("Red");
        red->SetActive(false);
        auto* o = w.Piece("Lever", {0, 0});
        // Dark grey, so the change to CloudColor can be seen.
        ClickerWorld::Renderer(o)->color = {0.3f, 0.3f, 0.3f, 1};
        clicker = o->AddComponent<ObjectClickerLevel37>();
        clicker->StartingScale = 1.2f;
        clicker->Bar = bars[0];
        clicker->Bar1 = bars[1];
        clicker->Bar2 = bars[2];
        clicker->ISitLeveltrain = train;
        clicker->Obj1 = green;
        clicker->Obj2 = red;
        clicker->ISItCloudy = cloudy;
        clicker->CloudColor = {1, 1, 1, 1};
        w.Frames(1);
    }
    float Alpha(int i) const { return ClickerWorld::Renderer(bars[i])->color.a; }
};

TEST_F(BarsTest, FadeTogetherAndReportOnceAboutFiveSecondsAfterTheFirstTap) {
    Build(true, false);
    // The value sits in a singleton and may hold something from before, so it is cleared to make
    // the later 99 meaningful.
    GameManager::Instance().VAlue = 0;
    w.Tap({0, 3});  // a miss is not the player's action
    EXPECT_EQ(GameManager::Instance().VAlue, 0);
    EXPECT_FALSE(clicker->isLoading);
    w.Tap({0, 0});
    EXPECT_EQ(GameManager::Instance().VAlue, 99);
    EXPECT_TRUE(clicker->isLoading);
    EXPECT_FALSE(green->ActiveSelf());
    EXPECT_TRUE(red->ActiveSelf());
    w.Seconds(2);
    w.Tap({0, 0});  // restarts nothing
    // The bars lose 0.2 alpha per second. After 2 s and about three frames of tapping that is 1 -
    // 0.2 * 2.05 = 0.59. The tolerance of 0.01 amounts to 0.05 s, so a fade restarted or doubled
    // by the second tap would fall outside it.
    EXPECT_NEAR(Alpha(0), 1 - 0.2f * (2 + 3.0f / 60), 0.01f);
    EXPECT_EQ(ClickerWorld::Renderer(bars[1])->color, ClickerWorld::Renderer(bars[0])->color);  // follows Bar
    EXPECT_EQ(Alpha(2), Alpha(0));
    // Brings the fade to about 4.85 s, where roughly 0.03 alpha is left and nothing may be
    // reported. The next 0.3 s crosses the five-second mark.
    w.Seconds(2.8);
    EXPECT_FALSE(w.Solved());
    EXPECT_FALSE(w.tick->ActiveSelf());
    w.Seconds(0.3);
    EXPECT_TRUE(w.Solved());  // alpha reaches exactly zero: that counts
    EXPECT_TRUE(clicker->IsComplete);
    EXPECT_TRUE(w.tick->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Alpha(i), 0.0f);
}

TEST_F(BarsTest, CloudTurnsWhiteAndReenablingClearsTheTapBlock) {
    Build(false, true);
    GameManager::Instance().Tapped = true;
    // Switching the object off and on is what clears the block. Without it the tap below would
    // start with Tapped still set.
    clicker->Owner().SetActive(false);
    clicker->Owner().SetActive(true);
    EXPECT_FALSE(GameManager::Instance().Tapped);
    w.Tap({0, 0});
    EXPECT_EQ(ClickerWorld::Renderer(&clicker->Owner())->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ClickerWorld::Renderer(bars[1])->color.b, 1.0f);  // not tinted without the train
    // The swap of the two objects belongs to the train flag, which is off here.
    EXPECT_TRUE(green->ActiveSelf());
}

// --- the face -------------------------------------------------------------------

class FaceTest : public ::testing::Test {
protected:
    ClickerWorld w;
    rb::GameObject* face = nullptr;
    void SetUp() override {
        face = w.Piece("Face", {0, 3});
        ClickerWorld::Renderer(face)->sprite = rb::Sprite("emoji:😐");
        for (int i = 0; i < 2; ++i) {
            auto* c = w.Piece("Food" + std::to_string(i), {-1.5f + 3.0f * float(i), 0})->AddComponent<Level4Clicker>();
            // Food 0, on the left, is the right answer and food 1, on the right, the wrong one.
            // Both change the same face.
            c->Identity = i;
            c->Playyer = face;
            c->Happy = rb::Sprite("emoji:😄");
            c->Sad = rb::Sprite("emoji:😢");
            c->NormalCondition = rb::Sprite("emoji:😐");
        }
        w.Frames(1);
    }
    rb::Sprite Face() const { return ClickerWorld::Renderer(face)->sprite; }
};

TEST_F(FaceTest, WrongFoodSaddensForOneSecondAndReportsWrong) {
    // Tapped 0.2 left of the food's centre, so the cross expected at x = 1.3 marks the finger and
    // not the food.
    w.Tap({1.3f, 0.1f});
    EXPECT_EQ(Face(), rb::Sprite("emoji:😢"));
    EXPECT_TRUE(w.WrongShown());
    EXPECT_TRUE(w.cross->ActiveSelf());
    EXPECT_NEAR(w.cross->Position().x, 1.3f, 1e-4);
    EXPECT_EQ(ClickerWorld::ClipsBesidesPress(), std::vector<std::string>{"t_wrong"});
    EXPECT_EQ(ClickerWorld::Plays("t_down"), 0);  // no press feedback
    // Just past the one second for which the sad face lasts.
    w.Seconds(1.1);
    EXPECT_EQ(Face(), rb::Sprite("emoji:😐"));
    EXPECT_FALSE(w.Solved());
}

TEST_F(FaceTest, RightFoodSmilesAndWinsEvenThroughTheTapBlock) {
    GameManager::Instance().Tapped = true;
    w.Tap({-1.5f, 0});
    EXPECT_EQ(Face(), rb::Sprite("emoji:😄"));
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_TRUE(ClickerWorld::ClipsBesidesPress().empty());  // a right hit plays nothing of its own
}

TEST_F(FaceTest, AWinWithinTheSadSecondKeepsTheSmileAndLaterTapsChangeNothing) {
    w.Tap({1.3f, 0.1f});
    w.Seconds(0.3);
    w.Tap({-1.5f, 0});
    EXPECT_TRUE(w.Solved());
    // The sad face was due to turn neutral one second after the first tap. This wait ends about
    // 1.5 s after it, so a reset that was still pending would have wiped out the smile.
    w.Seconds(1.2);
    EXPECT_EQ(Face(), rb::Sprite("emoji:😄"));
    // Lets the wrong mark of the first tap go away, so that its absence at the end speaks for the
    // last tap alone.
    w.Seconds(2);
    w.Tap({1.3f, 0.1f});
    EXPECT_EQ(Face(), rb::Sprite("emoji:😄"));
    EXPECT_FALSE(w.WrongShown());
}

// Two foods drawn over each other: the tap reaches the one the player sees on
// top (the dispatch's topmost object), never the one under it as well.
TEST(OverlapTest, TheFoodDrawnOnTopTakesTheTap) {
    struct Case {
        const char* name;
        int onTop;  // Identity of the food drawn over the other (0 is right)
        bool solved;
    };
    for (const Case& c : {Case{"wrong food over the right one", 1, false}, Case{"right food over the wrong one", 0, true}}) {
        SCOPED_TRACE(c.name);
        // A new world per case, because a solved level or a mark still showing would spoil the
        // next one.
        ClickerWorld w;
        rb::GameObject* face = w.Piece("Face", {0, 3});
        ClickerWorld::Renderer(face)->sprite = rb::Sprite("emoji:😐");
        std::vector<rb::GameObject*> foods;
        for (int i = 0; i < 2; ++i) {
            // The centres are 0.4 apart, at -1.5 and -1.1, so the tap at -1.3 is 0.2 from each and
            // only the drawing order can decide.
            rb::GameObject* food = w.Piece("Food" + std::to_string(i), {-1.5f + 0.4f * float(i), 0});
            auto* clicker = food->AddComponent<Level4Clicker>();
            clicker->Identity = i;
            clicker->Playyer = face;
            clicker->Happy = rb::Sprite("emoji:😄");
            clicker->Sad = rb::Sprite("emoji:😢");
            clicker->NormalCondition = rb::Sprite("emoji:😐");
            // Set per case, so creation order and Identity stay the same and a fixed preference
            // for either food would fail one of the two cases.
            ClickerWorld::Renderer(food)->sortingOrder = i == c.onTop ? 5 : 1;
            foods.push_back(food);
        }
        w.Frames(1);
        w.Tap({-1.3f, 0});  // inside both boxes
        EXPECT_EQ(w.Solved(), c.solved);
        // Both marks are checked in opposite senses, so a tap that reached both foods would fail
        // in either case.
        EXPECT_EQ(w.WrongShown(), !c.solved);
        EXPECT_EQ(w.tick->ActiveSelf(), c.solved);
        EXPECT_EQ(w.cross->ActiveSelf(), !c.solved);
        EXPECT_EQ(ClickerWorld::Renderer(face)->sprite, rb::Sprite(c.solved ? "emoji:😄" : "emoji:😢"));
    }
}

// --- the water tap and buckets -------------------------------------------------

class WaterTest : public ::testing::Test {
protected:
    ClickerWorld w;
    Leve8Manager* manager = nullptr;
    Level8Click* tap = nullptr;
    rb::GameObject* spilling = nullptr;
    rb::GameObject* flow = nullptr;
    void SetUp() override {
        // Set before the components exist. The frame at the end of SetUp must clear it, which the
        // first test confirms.
        Level8Click::bucketPlaced = true;  // left over from an earlier attempt
        auto* root = w.world.CreateObject("Level8");
        manager = root->AddComponent<Leve8Manager>();
        spilling = w.Piece("WrongBucket", {1.5f, -2});
        flow = w.world.CreateObject("WaterFlow");
        flow->SetActive(false);
        manager->wrongbukit = spilling;
        manager->WaterFlow = flow;
        auto* jet = w.world.CreateObject("Jet")->AddComponent<rb::ParticleSystem>();
        jet->playOnAwake = false;
        // A looping jet does not run out by itself, so when it is found silent later, something
        // has stopped it.
        jet->loop = true;
        jet->Stop(true);
        manager->WaterPartical = jet;
        tap = w.Piece("Tap", {0, 2})->AddComponent<Level8Click>();
        // Tells the tap from the buckets, which use the same component with this flag left alone.
        tap->levelManipulator = true;
        tap->levelManipulatorNumber = 5;
        auto* bucket = w.Piece("Bucket", {-1.5f, -2})->AddComponent<Level8Click>();
        bucket->StartingScale = 1.2f;
        w.Frames(1);
    }
    bool Jet() const { return manager->WaterPartical->IsPlaying(); }
};

TEST_F(WaterTest, LevelStartForgetsAnOldBucketAndTheTapAloneSpills) {
    EXPECT_FALSE(Level8Click::bucketPlaced);
    w.Tap({0, 2});
    EXPECT_TRUE(w.WrongShown());
    EXPECT_TRUE(Jet());
    EXPECT_FALSE(Level8Click::bucketPlaced);
    // The spill is followed in steps: by 0.2 s the flow has replaced the bucket, by 1.2 s they
    // have changed back, and by 2.2 s the jet is off too.
    w.Seconds(0.2);
    EXPECT_FALSE(spilling->ActiveSelf());
    EXPECT_TRUE(flow->ActiveSelf());
    w.Seconds(1);
    EXPECT_TRUE(spilling->ActiveSelf());
    EXPECT_FALSE(flow->ActiveSelf());
    w.Seconds(1);
    EXPECT_FALSE(Jet());
    EXPECT_FALSE(w.Solved());
}

TEST_F(WaterTest, PlacedBucketWinsTwoSecondsLaterAndTheTapIsSpent) {
    // Has to be set here and not earlier, since the first frame in SetUp resets it. It stands in
    // for the water slot's catch.
    Level8Click::bucketPlaced = true;
    w.Tap({0, 2});
    // Used up by the tap at once, although the win itself comes two seconds later. With the
    // collider off as well, a second tap cannot start another pour.
    EXPECT_FALSE(Level8Click::bucketPlaced);
    EXPECT_TRUE(Jet());
    EXPECT_EQ(ClickerWorld::Plays("t_water"), 1);
    EXPECT_FALSE(tap->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
    // The checks at 1.9 s and 2.1 s enclose the two-second delay.
    w.Seconds(1.9);
    EXPECT_FALSE(w.Solved());
    w.Seconds(0.2);
    EXPECT_TRUE(w.Solved());
    EXPECT_FALSE(Jet());
    EXPECT_FALSE(w.WrongShown());
}

TEST_F(WaterTest, OrdinaryBucketPulsesTheSpillingOneThenReportsWrong) {
    w.Tap({-1.5f, -2});
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 1);
    EXPECT_FALSE(w.WrongShown());
    EXPECT_GT(spilling->LocalScale().x, 1.0f);
    // By now the pulse is over and the scale is exactly 1 again. The wrong report follows the
    // pulse, which is why it was absent right after the tap.
    w.Seconds(0.25);
    EXPECT_EQ(ClickerWorld::Plays("t_wrong"), 1);
    EXPECT_TRUE(w.WrongShown());
    EXPECT_FLOAT_EQ(spilling->LocalScale().x, 1.0f);
    w.Seconds(0.2);
    EXPECT_TRUE(flow->ActiveSelf());
}

// The block comes first here: not even the click particle plays, unlike the chain and the food
// clickers, which react in spite of it.
TEST_F(WaterTest, TapBlockStopsEvenTheParticle) {
    GameManager::Instance().Tapped = true;
    w.Tap({0, 2});
    EXPECT_FALSE(w.clickParticle->IsPlaying());
    EXPECT_FALSE(w.WrongShown());
}

// --- the background swap ------------------------------------------------------

TEST(BackgroundSwapTest, CloudBringsRainFadesAndWinsOnceASecondLater) {
    ClickerWorld w;
    auto* picture = w.world.CreateObject("Level44")->AddComponent<Level11Handler>();
    auto* sky = w.Piece("Sky", {0, 4});
    auto* tree = w.Piece("Tree", {0, -3});
    picture->Bg = sky;
    picture->TreeBg = tree;
    // The order matters: the first picture goes to the sky and the second to the tree.
    picture->Sprites = {rb::Sprite("emoji:🌧"), rb::Sprite("emoji:🌳")};
    auto* cloud = w.Piece("Cloud", {1, 1});
    cloud->AddComponent<LevelObjectClicker2>()->Specificly = true;
    w.Frames(1);
    w.Tap({-2, -1});  // a miss: only the press
    EXPECT_EQ(ClickerWorld::Renderer(sky)->sprite, rb::Sprite("shape:rect"));
    w.Tap({1, 1});
    EXPECT_EQ(ClickerWorld::Renderer(sky)->sprite, rb::Sprite("emoji:🌧"));
    EXPECT_EQ(ClickerWorld::Renderer(tree)->sprite, rb::Sprite("emoji:🌳"));
    // The cloud is made invisible through its colour, so the object is still there and the second
    // tap below is aimed at the same place.
    EXPECT_EQ(ClickerWorld::Renderer(cloud)->color, glm::vec4(0));
    w.Seconds(0.5);
    w.Tap({1, 1});  // during the wait: no second report on its way
    // Still one select sound after two taps, so the second was ignored and did not queue another
    // win.
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 1);
    EXPECT_FALSE(w.Solved());
    w.Seconds(0.6);
    EXPECT_TRUE(w.Solved());
}

// --- press-only members ---------------------------------------------------------

TEST(PressOnlyTest, MouseDownCheckGrowsThenSlidesAndDecoyDoesNothing) {
    ClickerWorld w;
    auto* giraffe = w.Piece("Giraffe", {-1.5f, 0});
    giraffe->AddComponent<OnMouseDownCheck>();
    w.Piece("Decoy", {1.5f, 0})->AddComponent<OnClick>();
    w.Frames(1);
    // Set before both taps, so the giraffe's movement shows that this member does not look at the
    // block.
    GameManager::Instance().Tapped = true;  // not honoured
    w.Tap({1.5f, 0});
    w.Tap({-1.5f, 0});
    // Just after the growth ends. The z scale of 0 shows that the target is a flat one, with
    // nothing given for depth.
    w.Seconds(1.05);
    EXPECT_NEAR(giraffe->LocalScale().x, 1.2f, 1e-4);
    EXPECT_EQ(giraffe->LocalScale().z, 0.0f);
    // The slide starts once the growth is done and takes about another second, so it is complete
    // roughly 2.1 s after the tap.
    w.Seconds(1.05);
    EXPECT_NEAR(giraffe->LocalPosition().x, 39.0f, 1e-3);
    EXPECT_NEAR(giraffe->LocalPosition().y, 264.0f, 1e-3);
    EXPECT_FALSE(w.Solved());
    EXPECT_FALSE(w.WrongShown());
    // Neither member makes a sound, not even the usual press feedback.
    EXPECT_TRUE(rb::Audio::History().empty());
}

} // namespace

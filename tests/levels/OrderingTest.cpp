// The candles, the size order and the ball sort, each as a table of moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "levels/Level12.h"
#include "levels/Level20.h"
#include "levels/Level20_Object.h"
#include "levels/Level20_Pin.h"
#include "levels/Level27.h"
#include "levels/PuzzleWorld.h"
#include "platform/scene/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiButton.h"

namespace {

// --- Level12: the candles ------------------------------------------------------------

struct Candles : PuzzleWorld {
    Level12* level = nullptr;
    Candles() {
        level = world.CreateObject("Level12")->AddComponent<Level12>();
        const char* names[] = {"Red1", "Red2", "Blue"};
        for (int k = 0; k < 3; ++k) {
            // The candles stand 200 apart around the middle of the canvas, at -200, 0 and 200.
            // These three places are what the shuffle deals out again.
            auto* candle = Element(names[k], {-200.0f + 200 * k, 0});
            auto* flame = world.CreateObject("Flame", candle);
            // Flames start unlit, so the first press of a candle's toggle lights it and the next
            // puts it out.
            flame->SetActive(false);
            level->objectsToShuffle.emplace_back(candle);
            (k == 0 ? level->red1 : k == 1 ? level->red2 : level->blue) = flame;
        }
        level->wrong = Hidden("Wrong");
        level->right = Hidden("Right");
        level->Answerpanel = Hidden("Answerpanel");
        Frames(1);
    }
};

// The check looks at which flames are lit in the end, not at the presses. "rsbb" is right because
// the second b puts blue out again, while "rrs" is wrong because red1 was lit and then put out.
TEST(CandlesTest, OnlyBothRedFlamesWithoutTheBlueOneAreRight) {
    // 'r' red1, 's' red2, 'b' blue: the toggles pressed before the check.
    const std::pair<const char*, bool> cases[] = {
        {"rs", true}, {"sr", true}, {"rsb", false}, {"r", false}, {"s", false},
        {"", false},  {"rsbb", true}, {"rrs", false}, {"b", false},
    };
    for (auto [moves, right] : cases) {
        // A fresh world for each row, since a check changes the marks, the sounds and the solved
        // state that the next row tests.
        Candles w;
        for (const char* m = moves; *m; ++m)
            *m == 'r' ? w.level->Candleonoff() : *m == 's' ? w.level->Candleonoff1() : w.level->Candleonoff2();
        w.level->CheckAns();
        EXPECT_EQ(w.gameplay->LevelSolved(), right) << moves;
        EXPECT_EQ(w.level->right->ActiveSelf(), right) << moves;
        EXPECT_EQ(w.level->wrong->ActiveSelf(), !right) << moves;
        EXPECT_EQ(w.Plays(w.sound->OnFail), right ? 0 : 1) << moves;
    }
}

// Red1 and blue are lit, which is a wrong answer. The reset comes after a second: at 0.9 the mark
// and flames are still up, at 1.1 they are gone.
TEST(CandlesTest, AWrongCheckPutsEveryFlameOutASecondLaterAndThenAPressLightsAgain) {
    Candles w;
    w.level->Candleonoff();
    w.level->Candleonoff2();
    w.level->CheckAns();
    w.Seconds(0.9);
    EXPECT_TRUE(w.level->wrong->ActiveSelf());
    EXPECT_TRUE(w.level->red1->ActiveSelf());
    w.Seconds(0.2);
    EXPECT_FALSE(w.level->wrong->ActiveSelf());
    EXPECT_FALSE(w.level->red1->ActiveSelf());
    EXPECT_FALSE(w.level->blue->ActiveSelf());
    // Shows that the reset cleared the toggle's state along with the flame. Had only the flame
    // been hidden, this press would count as switching off.
    w.level->Candleonoff();
    EXPECT_TRUE(w.level->red1->ActiveSelf()) << "the first press after the reset lights it";
    // The candles stand on their three places, in some order.
    std::set<float> xs;
    // World positions are the canvas offsets plus 360, so -200, 0 and 200 read as 160, 360 and
    // 560. A set ignores the order the shuffle chose, yet still fails if two candles share a
    // place.
    for (auto& c : w.level->objectsToShuffle) xs.insert(c->Position().x);
    EXPECT_EQ(xs, (std::set<float>{160, 360, 560}));
}

TEST(CandlesTest, EveryOrderOfThreeCanComeOutOfTheShuffleTheStartingOneIncluded) {
    Candles w;
    // A fixed seed makes the 200 draws the same on each run.
    rb::Random::Seed(12);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> p = w.level->GenerateRandomIndices(3);
        std::vector<int> sorted = p;
        std::sort(sorted.begin(), sorted.end());
        // Sorting must give 0, 1, 2, so a repeated or missing index is caught at the first bad
        // draw. Three items have 3 * 2 * 1 = 6 orders, the number expected below.
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// --- Level20: size order --------------------------------------------------------------

struct Dolls : PuzzleWorld {
    Level20* level = nullptr;
    rb::GameObject* box = nullptr;
    std::vector<Level20_Object*> dolls;
    // Largest first, the same order in which the dolls enter sizeWiseFrmBtoS. The level's index
    // counts along that list, so doll k is the next one due when index is k.
    static constexpr float kTargets[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};

    Dolls() {
        level = world.CreateObject("Level20")->AddComponent<Level20>();
        level->Answer_Btn_1 = Hidden("Wrong");
        level->Answer_Btn_2 = Hidden("Right");
        box = Piece("Box", {0, -4}, 2);
        for (int k = 0; k < 6; ++k) {
            auto* o = Piece("Doll" + std::to_string(k + 1), {-3.0f + 1.2f * k, 3}, kTargets[k]);
            // Kinematic bodies do not fall, so a doll stays where a test puts it until Deliver
            // moves it.
            o->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
            auto* doll = o->AddComponent<Level20_Object>();
            doll->TargetScale = kTargets[k];
            auto* pin = o->AddComponent<Level20_Pin>();
            pin->player = level;
            pin->otherUIObject = box;
            dolls.push_back(doll);
            level->sizeWiseFrmBtoS.emplace_back(doll);
        }
        Frames(1);
    }
    // Moves a doll onto the box (its collider begins touching it).
    void Deliver(int k) {
        // The doll is set straight onto the box at (0, -4), and the frame after it lets the
        // contact be noticed. Without that frame a delivery would have no effect yet when the
        // checks run.
        dolls[size_t(k)]->Owner().SetPosition({0, -4, 0});
        Frames(1);
    }
};

TEST(SizeOrderTest, DeliveriesTableOfMoves) {
    struct Case {
        const char* name;
        std::vector<int> order;  // dolls delivered, at their sizes unless bumped
        int bumped;              // a doll 0.1 off its size (-1: none)
        int index;               // delivered in order afterwards
        bool wrong, fail, won;
    };
    // A wrong delivery leaves index where it was: in the last row dolls 0 and 1 bring it to 2, and
    // doll 3 is refused there. The fail sound belongs to a doll out of turn; the right doll at the
    // wrong size shows the wrong mark without it.
    const Case cases[] = {
        {"biggest first", {0}, -1, 1, false, false, false},
        {"all six in order", {0, 1, 2, 3, 4, 5}, -1, 6, false, false, true},
        {"the second one first", {1}, -1, 0, true, true, false},
        {"the right one at the wrong size", {0}, 0, 0, true, false, false},
        {"two in order, then one skipped", {0, 1, 3}, -1, 2, true, true, false},
    };
    for (const auto& c : cases) {
        Dolls w;
        if (c.bumped >= 0) {
            rb::GameObject& off = w.dolls[size_t(c.bumped)]->Owner();
            // Doll 0, for example, goes from its target of 1.0 down to 0.9, so it comes in turn
            // but does not fit.
            off.SetLocalScale(off.LocalScale() - glm::vec3(0.1f));
        }
        for (int k : c.order) w.Deliver(k);
        EXPECT_EQ(w.level->index, c.index) << c.name;
        EXPECT_EQ(w.level->Answer_Btn_1->ActiveSelf(), c.wrong) << c.name;
        EXPECT_EQ(w.Plays(w.sound->OnFail), c.fail ? 1 : 0) << c.name;
        EXPECT_EQ(w.gameplay->LevelSolved(), c.won) << c.name;
        // Looks at the last doll delivered: an accepted one is switched off, a refused one stays
        // visible.
        EXPECT_EQ(w.dolls[size_t(c.order.back())]->Owner().ActiveSelf(), c.wrong) << c.name << ": packed dolls go";
        // The restart follows about a second after the mark, so the recorded scene loads are only
        // counted after this wait.
        w.Seconds(1.1);
        EXPECT_EQ(w.sceneLoads.size(), c.wrong ? 1u : 0u) << c.name << ": a wrong delivery restarts the level";
    }
}

// From 0.8 the presses give 0.7, 0.6 and then 0.6 again, as the target is reached. From 0.4, below
// the target, the same press steps upwards to 0.5.
TEST(SizeOrderTest, APressStepsTheSizeByATenthTowardsTheTargetAndNotPastIt) {
    Dolls w;
    Level20_Object* doll = w.dolls[4];  // target 0.6
    doll->Owner().SetLocalScale(glm::vec3(0.8f));
    const float expected[] = {0.7f, 0.6f, 0.6f};
    for (float scale : expected) {
        w.level->ButtonPressed(doll);
        EXPECT_NEAR(doll->Owner().LocalScale().x, scale, 1e-5) << scale;
    }
    EXPECT_EQ(w.Plays(w.sound->DownPress), 3);
    // No time passes between the presses, so the spins of the first two are both still counted.
    // The third press makes its sound but starts none.
    EXPECT_EQ(rb::Tweens::Count(), 2) << "no spin for the press at the size";
    doll->Owner().SetLocalScale(glm::vec3(0.4f));
    w.level->ButtonPressed(doll);
    EXPECT_NEAR(doll->Owner().LocalScale().x, 0.5f, 1e-5);
    EXPECT_FALSE(w.level->isPressed);
}

// --- Level27: ball sort ---------------------------------------------------------------

struct Tubes : PuzzleWorld {
    Level27* level = nullptr;
    std::vector<rb::GameObject*> tubes;
    static glm::vec4 Colour(char c) {
        return c == 'R' ? glm::vec4(1, 0, 0, 1) : c == 'G' ? glm::vec4(0, 1, 0, 1) : glm::vec4(0, 0, 1, 1);
    }
    // Each string is one tube from bottom to top, so its last letter is the ball on top, the one
    // that can be taken. An empty string builds an empty tube.
    explicit Tubes(const std::vector<std::string>& start) {
        level = world.CreateObject("Level27")->AddComponent<Level27>();
        auto* row = world.CreateObject("Row", canvas);
        auto& r = row->AddRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        for (size_t t = 0; t < start.size(); ++t) {
            auto* tube = Element("Tube" + std::to_string(t + 1), {-280.0f + 140 * float(t), -560}, {120, 500}, row);
            // The pivot is at the bottom edge, so heights inside the tube are measured upwards
            // from its floor.
            tube->Rect()->pivot = {0.5f, 0};
            tube->AddComponent<rb::UiButton>();
            for (size_t k = 0; k < start[t].size(); ++k) {
                // Ball k rests at 120 + 100k above the floor: "RG" puts red at 120 and green at
                // 220. Children are added in the same order, which Contents relies on.
                auto* ball = Element("Ball", {0, 120 + 100.0f * float(k)}, {90, 90}, tube);
                ball->Rect()->anchorMin = ball->Rect()->anchorMax = {0.5f, 0};
                ball->GetComponent<rb::UiImage>()->color = Colour(start[t][k]);
            }
            tubes.push_back(tube);
            level->allTubes.emplace_back(tube);
        }
        Frames(1);
    }
    std::string Contents(size_t t) const {
        std::string s;
        for (auto* ball : tubes[t]->Children()) {
            glm::vec4 c = ball->GetComponent<rb::UiImage>()->color;
            // Exact comparison works because Colour writes plain ones and zeros. Red is tested
            // first, then green, and the rest counts as blue.
            s += c.r == 1 ? 'R' : c.g == 1 ? 'G' : 'B';
        }
        return s;
    }
    // A move is two presses: the first lifts the top ball, the second drops it. The waits let each
    // animation finish, because a press during the rise is ignored.
    void Move(size_t from, size_t to) {
        level->ButtonPressed(tubes[from]);
        Seconds(1);
        level->ButtonPressed(tubes[to]);
        Seconds(1.5);
    }
};

TEST(BallSortTest, MovesTableOfMoves) {
    struct Case {
        const char* name;
        std::vector<std::string> start;
        std::vector<std::pair<size_t, size_t>> moves;
        std::vector<std::string> end;
        bool won;
    };
    // A tube of four still takes a fifth ball, and any colour may lie on another. Winning needs
    // four of one colour in each tube that isn't empty: "RRRR" and "GGGG" beside an empty tube
    // win, while "RRR" beside two full tubes does not.
    const Case cases[] = {
        {"a ball onto another tube", {"RG", "G", ""}, {{0, 1}}, {"R", "GG", ""}, false},
        {"back where it came from", {"RG", "", ""}, {{0, 0}}, {"RG", "", ""}, false},
        {"a tube of four takes a fifth", {"RRRR", "G", ""}, {{1, 0}}, {"RRRRG", "", ""}, false},
        {"the last move sorts", {"RRR", "GGGGR", ""}, {{1, 0}}, {"RRRR", "GGGG", ""}, true},
        {"four of one colour in every full tube", {"RRRG", "GGG", "BBBB"}, {{0, 1}}, {"RRR", "GGGG", "BBBB"}, false},
    };
    for (const auto& c : cases) {
        Tubes w(c.start);
        for (auto [from, to] : c.moves) w.Move(from, to);
        for (size_t t = 0; t < c.end.size(); ++t) EXPECT_EQ(w.Contents(t), c.end[t]) << c.name << " tube " << t;
        EXPECT_EQ(w.gameplay->LevelSolved(), c.won) << c.name;
        // Holds for putting a ball back too: after the second press no ball may be left in the
        // hand.
        EXPECT_FALSE(w.level->isBallSelected) << c.name;
    }
}

TEST(BallSortTest, EmptyTubesRisingBallsAndFullTubesRefuseAndButtonsWaitForTheMove) {
    Tubes w({"RG", "GGGGR", ""});
    w.level->ButtonPressed(w.tubes[2]);
    EXPECT_FALSE(w.level->isPressing) << "an empty tube gives nothing";
    w.level->ButtonPressed(w.tubes[0]);
    EXPECT_TRUE(w.level->isPressing);
    // Tube 1 would refuse this ball anyway, so the checks below show just that the press did not
    // disturb the rise: the ball still ends up selected.
    w.level->ButtonPressed(w.tubes[1]);  // ignored while it rises
    w.Seconds(1);
    EXPECT_TRUE(w.level->isBallSelected);
    // A lifted ball is no longer among the tube's children, so only the red one is read.
    EXPECT_EQ(w.Contents(0), "R");
    // Five balls are the limit. The refusal keeps the ball in the hand, and it can then go to the
    // empty tube.
    w.level->ButtonPressed(w.tubes[1]);  // five already: refused
    EXPECT_TRUE(w.level->isBallSelected);
    EXPECT_EQ(w.tubes[1]->ChildCount(), 5u);
    w.level->ButtonPressed(w.tubes[2]);
    w.Frames(2);
    // During the flight the buttons of all the tubes are off, the uninvolved ones included, and
    // they come back once the ball has landed.
    for (auto* tube : w.tubes) EXPECT_FALSE(tube->GetComponent<rb::UiButton>()->interactable);
    w.Seconds(1.5);
    for (auto* tube : w.tubes) EXPECT_TRUE(tube->GetComponent<rb::UiButton>()->interactable);
    EXPECT_EQ(w.Contents(2), "G");
    // The ball lands in the lowest place, the same 120 that the builder gives ball 0, and centred
    // in the tube.
    EXPECT_NEAR(w.tubes[2]->Child(0)->Rect()->anchoredPosition.y, 120, 0.01f);
    EXPECT_NEAR(w.tubes[2]->Child(0)->Rect()->anchoredPosition.x, 0, 0.01f);
}

} // namespace

// The shake detector's threshold and interval, and the apple-cut counter's
// answers.
#include <string>

#include <gtest/gtest.h>

#include "levels/AppleCutCountHandler.h"
#include "levels/ShakeDetector.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/UiButton.h"
#include "platform/render/UiText.h"
#include "support/LevelWorld.h"

namespace {

// A level with the shake detector and the stone it reveals. Hold() feeds the acceleration, Run()
// plays frames and counts the shakes from the detector's own timer.
class ShakeWorld : public LevelWorld {
public:
    ShakeDetector* detector = nullptr;
    rb::GameObject* stone = nullptr;
    int detections = 0;

    ShakeWorld() {
        stone = Piece("Stone", {0, 0});
        // The stone starts hidden with its collider off, so the tests can see that a shake
        // switches on both.
        stone->SetActive(false);
        stone->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
        detector = world.CreateObject("Level")->AddComponent<ShakeDetector>();
        detector->Obj = stone;
        detector->Stone = stone->GetComponent<rb::BoxCollider2D>();
        Frames(1);
    }
    // One call is enough: the reading stays until another is fed, which is how a single Hold()
    // leads to two detections in 1.2 s.
    static void Hold(glm::vec3 g) {
        rb::InputEvent e = rb::InputEvent::Of(rb::InputEvent::Type::Acceleration);
        e.acceleration = g;
        rb::Input::Feed(e);
    }
    // Frames, counting the shakes detected in them.
    void Run(double seconds) {
        // The half rounds to the nearest frame, so a product just under a whole number loses none:
        // 0.45 s is 27 frames and 0.75 s is 45.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
            float before = detector->timeSinceLastShake;
            Frames(1);
            // The timer grows from frame to frame and falls back only when a shake is detected, so
            // a smaller value than before the frame counts as one.
            detections += detector->timeSinceLastShake < before;
        }
    }
};

struct ShakeCase {
    glm::vec3 g;
    int detections;  // over 1.2 s of holding it from the start
};

// GoogleTest finds this by the argument's type and uses it to name the case in its messages.
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << "(" << c.g.x << ", " << c.g.y << ", " << c.g.z << ")"; }

class ShakeThreshold : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeThreshold, AtOrAboveTwoGAShakeAtMostEveryHalfSecondNoneBefore) {
    ShakeWorld w;
    // The threshold is kept squared, 2 * 2 = 4, to compare with the squared length: 1.99 gives
    // 3.96 and is too weak, (1.5, 0, 1.5) gives 4.5 and counts.
    EXPECT_FLOAT_EQ(w.detector->sqrShakeDetectionThreshold, 4);
    ShakeWorld::Hold(GetParam().g);
    w.Run(0.45);
    EXPECT_EQ(w.detections, 0);  // never in the first half second
    w.Run(0.75);
    EXPECT_EQ(w.detections, GetParam().detections);
    EXPECT_EQ(w.stone->ActiveSelf(), GetParam().detections > 0);
    EXPECT_EQ(w.stone->GetComponent<rb::BoxCollider2D>()->Enabled(), GetParam().detections > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShakeThreshold,
                         ::testing::Values(ShakeCase{{0, 0, -1}, 0},        // lying still
                                           ShakeCase{{1.99f, 0, 0}, 0},     // just under
                                           ShakeCase{{2, 0, 0}, 2},         // at it: 0.5 s and 1.0 s
                                           ShakeCase{{1.5f, 0, 1.5f}, 2},   // 2.12 g off the axes
                                           ShakeCase{{-3, 0, 0}, 2}));

TEST(Shake, TheDesktopShakeCountsOnceAndOnlyAfterTheFirstHalfSecond) {
    ShakeWorld w;
    rb::Input::Shake();  // at the start: too early
    w.Run(0.3);
    EXPECT_EQ(w.detections, 0);
    // Ends 0.8 s after the start, when a shake may count again; the early one was not saved up, as
    // the total below is 1.
    w.Run(0.5);
    rb::Input::Shake();
    w.Run(0.5);
    EXPECT_EQ(w.detections, 1);
    EXPECT_TRUE(w.stone->ActiveSelf());
}

// The counter with its text and three buttons, all set before the first frame; the right count is
// 3.
class CutWorld : public LevelWorld {
public:
    AppleCutCountHandler* cut = nullptr;
    CutWorld() {
        cut = world.CreateObject("Level")->AddComponent<AppleCutCountHandler>();
        cut->counterText = world.CreateObject("Counter")->AddComponent<rb::UiText>();
        cut->plusButton = world.CreateObject("Plus")->AddComponent<rb::UiButton>();
        cut->minusButton = world.CreateObject("Minus")->AddComponent<rb::UiButton>();
        cut->TickButton = world.CreateObject("Tick")->AddComponent<rb::UiButton>();
        cut->counterValue2 = 3;
        Frames(1);
    }
};

struct CutCase {
    const char* presses;  // '+', '-'
    const char* shown;
    bool right;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << '"' << c.presses << '"'; }

class AppleCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(AppleCut, TheTickJudgesTheCountAndTheCountStays) {
    CutWorld w;
    // The first frame has already written the starting count.
    EXPECT_EQ(w.cut->counterText->text, "0");
    for (const char* p = GetParam().presses; *p; ++p) (*p == '+' ? w.cut->plusButton : w.cut->minusButton)->Click();
    EXPECT_EQ(w.cut->counterText->text, GetParam().shown);
    // Taken just before the tick, so only the routines that the tick starts are counted: two for a
    // right answer, one for a wrong one.
    size_t before = w.world.Routines().Count();
    w.cut->TickButton->Click();
    w.Frames(1);
    EXPECT_EQ(w.gameplay->LevelSolved(), GetParam().right);
    EXPECT_EQ(w.wrongMark->ActiveSelf(), !GetParam().right);
    EXPECT_EQ(w.tick->ActiveSelf(), GetParam().right);  // the tick flashes for 1 s
    EXPECT_EQ(w.world.Routines().Count() - before, GetParam().right ? 2u : 1u);
    EXPECT_EQ(w.cut->counterText->text, GetParam().shown);
    // Outlasts the one-second flash; after a wrong answer the tick was never shown and must still
    // be hidden.
    w.Seconds(1.1);
    EXPECT_FALSE(w.tick->ActiveSelf());
}

// The count stops at 0, so "--+++" goes 0, 0, 1, 2, 3 and is right. Only the last value is judged:
// "++++-" passes through 4 and still wins. Going up, it doesn't stop at the answer.
INSTANTIATE_TEST_SUITE_P(Table, AppleCut,
                         ::testing::Values(CutCase{"+++", "3", true}, CutCase{"", "0", false},
                                           CutCase{"--", "0", false}, CutCase{"--+++", "3", true},
                                           CutCase{"++++-", "3", true}, CutCase{"++", "2", false},
                                           CutCase{"++++++++", "8", false}));

} // namespace

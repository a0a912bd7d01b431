// The answer-button levels, each along its own path: the marker timer and the
// restart after a wrong answer, the count of presses, the runaway button, the
// swap, the laundry count, the two-step answer, the bucket, the giraffe's
// face, the egg and the hedgehog. The operations are the ones the level's
// buttons are bound to; the shipped levels' replays play them through taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "levels/ClickerWorld.h"
#include "levels/Level17.h"
#include "levels/Level2.h"
#include "levels/Level21.h"
#include "levels/Level23.h"
#include "levels/Level24.h"
#include "levels/Level26.h"
#include "levels/Level28.h"
#include "levels/Level29.h"
#include "levels/Level30.h"
#include "levels/Level6.h"
#include "levels/Level8.h"
#include "platform/motion/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"

namespace {

// The clicker world with the answer levels' sounds named apart, and a level
// object holding a member with its two hidden markers.
class AnswerWorld : public ClickerWorld {
public:
    rb::GameObject* level = nullptr;
    rb::GameObject* wrong = nullptr;  // Answer_Btn_1
    rb::GameObject* right = nullptr;  // Answer_Btn_2

    // Gives the sounds names that the tests can count. The two click fields share "t_select", so a
    // count of that name covers both. The markers start hidden, so a visible one is always the
    // effect of an answer.
    AnswerWorld() {
        sound->SelectionClick = "t_select";
        sound->OnFail = "t_wrong";
        sound->buttonClick = "t_select";
        sound->LetsPlay = "t_right";
        level = world.CreateObject("Level");
        wrong = Hidden("Wrong", level);
        right = Hidden("Right", level);
    }

    // `T` must have both marker fields. The markers are wired before the caller runs a frame, so
    // the component's first update already finds them.
    template <class T>
    T* Add() {
        auto* c = level->AddComponent<T>();
        c->Answer_Btn_1 = wrong;
        c->Answer_Btn_2 = right;
        return c;
    }
    rb::GameObject* Hidden(const std::string& name, rb::GameObject* parent) {
        auto* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // Counts every scene load recorded in this world, so a level that restarts twice gives 2 and
    // not just "restarted".
    int Reloads() const { return int(sceneLoads.size()); }
};

// --- the marker timer and the restart --------------------------------------------

struct WrongCase {
    const char* name;
    std::function<std::function<void()>(AnswerWorld&)> make;  // adds the member, returns its wrong answer
    // Levels with false here only hide the marker when its second is over, and the player can go
    // on.
    bool restarts;
    const char* clip;  // the wrong answer's sound ("" none)
};

// The test library picks this up by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class WrongAnswer : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongAnswer, ShowsTheMarkerForOneSecondThenGoesOnOrRestarts) {
    const WrongCase& c = GetParam();
    AnswerWorld w;
    // The member is added before the first frame and the answer is given after it, so the
    // component has started by the time it is called.
    auto answer = c.make(w);
    w.Frames(1);
    answer();
    EXPECT_TRUE(w.wrong->ActiveSelf());
    EXPECT_EQ(ClickerWorld::Plays("t_wrong"), std::string(c.clip).empty() ? 0 : 1);
    // The checks sit on both sides of one second: the marker is still up at 0.9 s and gone at 1.1
    // s, and any restart must fall in that gap too.
    w.Seconds(0.9);
    EXPECT_TRUE(w.wrong->ActiveSelf());
    EXPECT_EQ(w.Reloads(), 0);
    w.Seconds(0.2);
    EXPECT_FALSE(w.wrong->ActiveSelf());
    EXPECT_EQ(w.Reloads(), c.restarts ? 1 : 0);
    // Two further seconds would expose a timer that keeps running and loads the scene again.
    w.Seconds(2);
    EXPECT_EQ(w.Reloads(), c.restarts ? 1 : 0) << "one restart per wrong answer";
    EXPECT_FALSE(w.Solved());
}

// The lambdas keep a pointer to the component inside the world passed in, so an answer may be
// called only while that world lives. Some values are wrong only in context: 0 for `Level8` is
// wrong because no bucket has been placed, and false for `Level26` is the red button.
const WrongCase kWrongCases[] = {
    {"Level2", [](AnswerWorld& w) { auto* c = w.Add<Level2>(); return std::function<void()>([c] { c->ButtonPressed(1); }); }, false, "t_wrong"},
    {"Level6", [](AnswerWorld& w) { auto* c = w.Add<Level6>(); return std::function<void()>([c] { c->ButtonPressed(2); }); }, false, "t_wrong"},
    {"Level8", [](AnswerWorld& w) { auto* c = w.Add<Level8>(); return std::function<void()>([c] { c->ButtonPressed(0); }); }, false, "t_wrong"},
    {"Level23", [](AnswerWorld& w) { auto* c = w.Add<Level23>(); return std::function<void()>([c] { c->False(); }); }, true, ""},
    {"Level24", [](AnswerWorld& w) { auto* c = w.Add<Level24>(); return std::function<void()>([c] { c->False(); }); }, true, "t_wrong"},
    {"Level26", [](AnswerWorld& w) { auto* c = w.Add<Level26>(); return std::function<void()>([c] { c->ButtonPressed(false); }); }, true, "t_wrong"},
    {"Level28", [](AnswerWorld& w) { auto* c = w.Add<Level28>(); return std::function<void()>([c] { c->False(); }); }, true, ""},
    {"Level30", [](AnswerWorld& w) { auto* c = w.Add<Level30>(); return std::function<void()>([c] { c->False(); }); }, true, "t_wrong"},
    // Win before the preparatory step is the same wrong answer.
    {"Level30WinFirst", [](AnswerWorld& w) { auto* c = w.Add<Level30>(); return std::function<void()>([c] { c->Win(); }); }, true, "t_wrong"},
};

INSTANTIATE_TEST_SUITE_P(Members, WrongAnswer, ::testing::ValuesIn(kWrongCases),
                         [](const ::testing::TestParamInfo<WrongCase>& entry) { return std::string(entry.param.name); });

// The wrong answer comes first and the win half a second later, inside the one-second marker time.
// The win must cancel the pending restart, otherwise the level would reload after being solved.
// The three-second wait is long enough for a restart that was not cancelled to show.
TEST(AnswerButtons, RightAnswerBeforeTheRestartKeepsTheWinAndTheMarker) {
    AnswerWorld w;
    auto* c = w.Add<Level24>();
    w.Frames(1);
    c->False();
    w.Seconds(0.5);
    c->Win();
    w.Seconds(3);
    EXPECT_EQ(w.Reloads(), 0);
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.right->ActiveSelf()) << "the right marker shown at the win stays";
    EXPECT_FALSE(w.wrong->ActiveSelf());
    c->False();
    EXPECT_FALSE(w.wrong->ActiveSelf()) << "nothing is wrong after the win";
}

// --- counts ------------------------------------------------------------------------

TEST(AnswerButtons, Level17WinsOnTheFifthPressAndReportsTwoSecondsLater) {
    AnswerWorld w;
    auto* c = w.Add<Level17>();
    auto* rock = w.world.CreateObject("Rock", w.level);
    auto* dino = w.Hidden("Dino", w.level);
    auto* spot = w.world.CreateObject("Spot", w.level);
    spot->SetPosition({-2, 1, 0});
    c->parts = {rock};
    c->dino = dino;
    c->dinohogRefPos = spot;
    w.Frames(1);
    // Time passes between the presses, so the count must survive from frame to frame. Printing the
    // press number tells which of the four failed.
    for (int press = 1; press <= 4; ++press) {
        c->ButtonPressed();
        w.Seconds(0.3);
        EXPECT_FALSE(w.right->ActiveSelf()) << press;
        EXPECT_TRUE(rock->ActiveSelf()) << press;
    }
    // The fifth press changes the picture at once: the rock goes and the dino and the marker
    // appear. The win itself is reported only later.
    c->ButtonPressed();
    EXPECT_TRUE(c->isWin);
    EXPECT_TRUE(w.right->ActiveSelf());
    EXPECT_FALSE(rock->ActiveSelf());
    EXPECT_TRUE(dino->ActiveSelf());
    // Brackets the two-second delay: nothing at 1.9 s, solved at 2.1 s. By then the dino has also
    // reached the spot and grown to 1.5.
    w.Seconds(1.9);
    EXPECT_FALSE(w.Solved());
    w.Seconds(0.2);
    EXPECT_TRUE(w.Solved());
    EXPECT_NEAR(dino->Position().x, -2, 1e-3);
    EXPECT_NEAR(dino->LocalScale().x, 1.5f, 1e-3);
    c->ButtonPressed();
    EXPECT_EQ(c->val, 5) << "presses after the win are not counted";
    // Six presses were made and all six sounded, though the count stopped at 5. The sound
    // therefore does not depend on the press being counted.
    EXPECT_EQ(ClickerWorld::Plays("t_down"), 6);
}

TEST(AnswerButtons, Level28ShowsTheMachineButtonAtTheNinthItemAndItsPressWins) {
    AnswerWorld w;
    auto* c = w.Add<Level28>();
    auto* button = w.Hidden("Start", w.level);
    auto* closed = w.Hidden("Closed", w.level);
    auto* shirt = w.world.CreateObject("Shirt", w.level);
    c->Button = button;
    c->MachineClosed = closed;
    c->allThings = {shirt};
    w.Frames(1);
    // All eight calls fall in the same frame, so items are counted per call and not per frame. The
    // ninth, after the check, is the one that reveals the button.
    for (int item = 1; item <= 8; ++item) c->Win();
    EXPECT_FALSE(button->ActiveSelf());
    c->Win();
    EXPECT_TRUE(button->ActiveSelf());
    // Collecting all nine items is not yet a win. Only the press on the machine button solves the
    // level and swaps the clothes for the closed machine.
    EXPECT_FALSE(w.Solved());
    c->ClickWasing();
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(closed->ActiveSelf());
    EXPECT_FALSE(shirt->ActiveSelf());
    EXPECT_TRUE(w.right->ActiveSelf());
    c->Win();
    // The tenth call comes after the win and must leave the index at 9.
    EXPECT_EQ(c->index, 9);
}

// --- the swap ----------------------------------------------------------------------

struct SwapCase {
    const char* presses;  // G green, R red
    bool wins;
    bool wrong;
    // Swaps expected by the end, not presses: the winning sixth green press does not swap, so
    // "GGGGGG" and "GGGGGGG" both give 5.
    int swaps;
};

class Level26Presses : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Level26Presses, GreenSwapsFiveTimesAndWinsOnTheSixth) {
    const SwapCase& s = GetParam();
    AnswerWorld w;
    auto* c = w.Add<Level26>();
    auto* green = w.world.CreateObject("Green", w.level);
    auto* red = w.world.CreateObject("Red", w.level);
    green->SetPosition({-1.6f, -3, 0});
    red->SetPosition({1.6f, -3, 0});
    c->button1 = green;
    c->button2 = red;
    w.Frames(1);
    // The presses follow each other with no frame between them. Each swap must therefore take full
    // effect at once, or the next one would start from places that are only half exchanged.
    for (const char* p = s.presses; *p; ++p) c->ButtonPressed(*p == 'G');
    w.Frames(1);
    EXPECT_EQ(c->a, s.swaps);
    EXPECT_EQ(c->isWin, s.wins);
    EXPECT_EQ(w.Solved(), s.wins);
    // One frame is far less than the marker's second, so a marker raised by a red press is still
    // visible here.
    EXPECT_EQ(w.wrong->ActiveSelf(), s.wrong);
    // Each swap trades the two places exactly.
    const float greenX = s.swaps % 2 ? 1.6f : -1.6f;
    // An odd number of swaps leaves green on the right and an even number brings it back: 1 or 5
    // swaps give 1.6, while 2 give -1.6. The red button must hold the mirrored place.
    EXPECT_NEAR(green->Position().x, greenX, 1e-4);
    EXPECT_NEAR(red->Position().x, -greenX, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Level26Presses,
                         ::testing::Values(SwapCase{"G", false, false, 1}, SwapCase{"GGGGG", false, false, 5},
                                           SwapCase{"GGGGGG", true, false, 5}, SwapCase{"GGGGGGG", true, false, 5},
                                           SwapCase{"GGR", false, true, 2}, SwapCase{"R", false, true, 0}));

// --- the two-step answer -------------------------------------------------------------

TEST(AnswerButtons, Level30WinsOnlyAfterItsPreparatoryStep) {
    AnswerWorld w;
    auto* c = w.Add<Level30>();
    w.Frames(1);
    // This step has to come before `Win`. The same `Win` without it is the "Level30WinFirst" case
    // above, which counts as a wrong answer and restarts.
    c->AdanaceIndex();
    c->Win();
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.right->ActiveSelf());
    // The two calls together make a single click, so only one of them plays it.
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 1);
    // Goes well past the one-second restart time to show that the right order leaves no restart
    // pending.
    w.Seconds(2);
    EXPECT_EQ(w.Reloads(), 0);
}

// --- the bucket -------------------------------------------------------------------

struct BucketCase {
    const char* name;
    // Whether `BucketPlaced` is called before the answer. It matters only for the value 0, which
    // wins with the bucket placed and tears it otherwise.
    bool placed;
    int val;
    bool wins;
    bool torn;  // the torn bucket shows
};

void PrintTo(const BucketCase& c, std::ostream* os) { *os << c.name; }

class Level8Answers : public ::testing::TestWithParam<BucketCase> {};

// Covers three kinds of answer: a win, a wrong answer that tears the bucket, and a value the level
// ignores. For the value 3 all the flags stay false, so neither the marker nor the torn bucket may
// appear.
TEST_P(Level8Answers, FiveAlwaysZeroOnlyWithTheBucketPlaced) {
    const BucketCase& b = GetParam();
    AnswerWorld w;
    auto* c = w.Add<Level8>();
    auto* bucket = w.world.CreateObject("Bucket", w.level);
    auto* torn = w.Hidden("Torn", w.level);
    auto* waterObject = w.world.CreateObject("Water", w.level);
    auto* water = waterObject->AddComponent<rb::UiImage>();
    // The fill starts empty, so a full bucket at the end can only come from the winning answer.
    water->fillAmount = 0;
    auto* animator = waterObject->AddComponent<rb::Animator>();
    c->smallBucket = bucket;
    c->smallBucketTorn = torn;
    c->bucketWater = water;
    c->_animator = animator;
    w.Frames(1);
    if (b.placed) c->BucketPlaced();
    c->ButtonPressed(b.val);
    // The whole bucket and the torn one replace each other, so exactly one of them is visible, and
    // the wrong marker goes with the torn one.
    EXPECT_EQ(torn->ActiveSelf(), b.torn);
    EXPECT_EQ(bucket->ActiveSelf(), !b.torn);
    EXPECT_EQ(w.wrong->ActiveSelf(), b.torn);
    // The animation flag is set at once on a winning answer, about a second before the win is
    // reported.
    EXPECT_EQ(animator->GetBool("water"), b.wins);
    // Brackets a one-second timer: unsolved at 0.95 s, settled at 1.05 s. The same wait covers
    // both the report of a win and the return of the whole bucket after a wrong answer.
    w.Seconds(0.95);
    EXPECT_FALSE(w.Solved());
    w.Seconds(0.1);
    EXPECT_EQ(w.Solved(), b.wins);
    EXPECT_FALSE(torn->ActiveSelf()) << "the timer puts the bucket back";
    EXPECT_TRUE(bucket->ActiveSelf());
    // The water goes on rising after the win is reported, so the fill is checked only about 2.55 s
    // after the answer.
    w.Seconds(1.5);
    EXPECT_NEAR(water->fillAmount, b.wins ? 1.0f : 0.0f, 1e-3);
    EXPECT_EQ(w.Reloads(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, Level8Answers,
                         ::testing::Values(BucketCase{"Freeze", false, 5, true, false},
                                           BucketCase{"CarryUnplaced", false, 0, false, true},
                                           BucketCase{"CarryPlaced", true, 0, true, false},
                                           BucketCase{"OtherValue", false, 3, false, false}),
                         [](const ::testing::TestParamInfo<BucketCase>& entry) { return std::string(entry.param.name); });

// --- the giraffe ---------------------------------------------------------------------

TEST(AnswerButtons, Level29FrownsAtWrongAnswersUntilTheRightOne) {
    AnswerWorld w;
    // Added directly and not through `Add`, so the two marker objects are not wired here. Feedback
    // is read from the face and from the controller's own mark.
    auto* c = w.level->AddComponent<Level29>();
    auto* face = w.world.CreateObject("Face", w.level)->AddComponent<rb::UiImage>();
    face->sprite = rb::Sprite("emoji:🤔");
    c->giraffe = face;
    c->giraffeHappy = rb::Sprite("emoji:😋");
    c->giraafeSad = rb::Sprite("emoji:😢");
    w.Frames(1);
    c->False();
    EXPECT_EQ(face->sprite, rb::Sprite("emoji:😢"));
    EXPECT_TRUE(w.WrongShown()) << "the controller's wrong mark";
    // Three seconds is well past the one-second marker time of the other levels, so a timer that
    // restored the face would be noticed.
    w.Seconds(3);
    EXPECT_EQ(face->sprite, rb::Sprite("emoji:😢")) << "she stays sad";
    EXPECT_FALSE(w.Solved());
    c->Win();
    EXPECT_EQ(face->sprite, rb::Sprite("emoji:😋"));
    EXPECT_TRUE(w.Solved());
    c->False();
    // After the win a wrong answer no longer changes the face, though it still plays its click.
    // The three clicks are the wrong answer, the win and this last press.
    EXPECT_EQ(face->sprite, rb::Sprite("emoji:😋"));
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 3) << "every press clicks, after the win too";
    EXPECT_EQ(w.Reloads(), 0);
}

// --- the egg and the hedgehog ----------------------------------------------------------

TEST(AnswerButtons, Level6SwapsThePicturesHalfASecondInAndReportsAfterOneAndAHalf) {
    AnswerWorld w;
    auto* c = w.Add<Level6>();
    auto* egg = w.world.CreateObject("Egg", w.level);
    auto* shadow = w.world.CreateObject("Shadow", w.level);
    auto* laughing = w.Hidden("Laughing", w.level);
    // One object fills both fields, so hiding it through either of them hides the egg.
    c->egg = c->simple_1 = egg;
    c->simple_2 = shadow;
    c->simple_3 = laughing;
    w.Frames(1);
    // 100 is the right answer here, as it is for `Level2` below. The win is fixed at once in
    // `isWin`, while the marker and the report wait for the timers.
    c->ButtonPressed(100);
    EXPECT_TRUE(c->isWin);
    EXPECT_FALSE(w.right->ActiveSelf());
    // The checks fall at 0.45, 0.55 and 1.55 s after the press. The first two bracket the change
    // of pictures at half a second, and the last lies just past the report at one and a half.
    w.Seconds(0.45);
    EXPECT_TRUE(egg->ActiveSelf());
    w.Seconds(0.1);
    EXPECT_FALSE(egg->ActiveSelf());
    EXPECT_FALSE(shadow->ActiveSelf());
    EXPECT_TRUE(laughing->ActiveSelf());
    EXPECT_FALSE(w.Solved());
    w.Seconds(1);
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.right->ActiveSelf());
    // This answer is normally wrong. After the win it must show no marker and play no sound, as
    // the zero count of "t_wrong" confirms.
    c->ButtonPressed(1);
    EXPECT_FALSE(w.wrong->ActiveSelf());
    EXPECT_EQ(ClickerWorld::Plays("t_right"), 1);
    EXPECT_EQ(ClickerWorld::Plays("t_wrong"), 0);
}

struct HedgehogCase {
    // Selects between two endings of the same component, and the rotation below depends on it: 0
    // degrees without it and 180 with it.
    bool level25;
    float rotation;  // z, degrees, at the end
};

class Level2Win : public ::testing::TestWithParam<HedgehogCase> {};

TEST_P(Level2Win, ReportsAtOnceAndTakesTheHedgehogToItsPlace) {
    AnswerWorld w;
    auto* c = w.Add<Level2>();
    auto* hog = w.world.CreateObject("Hedgehog", w.level);
    auto* target = w.world.CreateObject("Target", w.level);
    auto* storm = w.Hidden("Storm", w.level);
    auto* sign = w.world.CreateObject("Sign", w.level);
    target->SetPosition({2, -1, 0});
    c->hedgeohog = hog;
    c->hedgeohogRefPos = target;
    c->thunderStorm = storm;
    c->otherObjects = {sign};
    c->level25 = GetParam().level25;
    w.Frames(1);
    c->ButtonPressed(100);
    EXPECT_TRUE(w.Solved());
    EXPECT_TRUE(w.right->ActiveSelf());
    // The two variants differ at once. Without `level25` the storm appears and the sign stays;
    // with it the storm stays hidden and the sign goes. Both objects therefore share the same
    // expected value.
    EXPECT_EQ(storm->ActiveSelf(), !c->level25);
    EXPECT_EQ(sign->ActiveSelf(), !c->level25);
    // The win was reported before any time passed, so this wait is only for the movement, the
    // growth to 2 and the turn to finish.
    w.Seconds(2.2);
    EXPECT_NEAR(hog->Position().x, 2, 1e-3);
    EXPECT_NEAR(hog->Position().y, -1, 1e-3);
    EXPECT_NEAR(hog->LocalScale().x, 2, 1e-3);
    // Half a turn may be read as 180 or -180 degrees, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(hog->LocalEulerAngles().z), GetParam().rotation, 1e-2);
    c->ButtonPressed(1);
    EXPECT_FALSE(w.wrong->ActiveSelf()) << "answers after the win do nothing";
}

INSTANTIATE_TEST_SUITE_P(Variants, Level2Win, ::testing::Values(HedgehogCase{false, 0}, HedgehogCase{true, 180}));

TEST(AnswerButtons, Level23StopsTheCatOnTheRightAnswer) {
    AnswerWorld w;
    auto* c = w.Add<Level23>();
    auto* cat = w.world.CreateObject("Cat", w.level);
    auto* animator = cat->AddComponent<rb::Animator>();
    c->Cat = cat;
    w.Frames(1);
    c->Win();
    // The cat is stopped by disabling its animator, which happens within the call itself, as no
    // frame runs in between.
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(w.Solved());
    c->Win();
    EXPECT_EQ(ClickerWorld::Plays("t_select"), 2) << "the click plays after the win too";
}

// --- the runaway button --------------------------------------------------------------

struct RunawayCase {
    const char* name;
    glm::vec2 field;  // the parent's size, canvas units
    // The limit follows from the 220 x 120 button. In "PlayArea" it is (700 - 220) / 2 = 240 and
    // (940 - 120) / 2 = 410. In "Roomy" the field would allow 390 and 640, so the range of the
    // jump itself sets the limit at 250 and 500.
    glm::vec2 reach;  // the largest |anchored position| allowed
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

class Level21Runaway : public ::testing::TestWithParam<RunawayCase> {};

TEST_P(Level21Runaway, JumpsOnEveryPressStaysInsideAndNeverReports) {
    const RunawayCase& r = GetParam();
    AnswerWorld w;
    auto* c = w.Add<Level21>();
    auto* canvasObject = w.world.CreateObject("UI", w.level);
    // Anchors at opposite corners with no extra size stretch the canvas over its whole parent. The
    // field inside has a fixed size, so the limits do not depend on the canvas.
    canvasObject->AddRect();
    canvasObject->Rect()->anchorMin = {0, 0};
    canvasObject->Rect()->anchorMax = {1, 1};
    canvasObject->Rect()->sizeDelta = {0, 0};
    canvasObject->AddComponent<rb::Canvas>();
    auto* field = w.world.CreateObject("Field", canvasObject);
    field->AddRect().sizeDelta = r.field;
    auto* button = w.world.CreateObject("RunawayWin", field);
    button->AddRect().sizeDelta = {220, 120};
    w.Frames(1);
    glm::vec2 seen(0);
    glm::vec2 last = button->Rect()->anchoredPosition;
    int moved = 0;
    for (int press = 0; press < 300; ++press) {
        // The button is named by its path below the level object, so the names given above must
        // match this string. The last press of the test passes the object itself instead.
        c->ButtonPressed(std::string("UI/Field/RunawayWin"));
        const glm::vec2 at = button->Rect()->anchoredPosition;
        // A fatal check, so the loop ends at the first jump outside the field and prints the press
        // number instead of repeating the failure up to 300 times.
        ASSERT_LE(std::abs(at.x), r.reach.x + 1e-3) << press;
        ASSERT_LE(std::abs(at.y), r.reach.y + 1e-3) << press;
        // Keeps the largest distance reached on each axis separately. The two maxima may come from
        // different jumps.
        seen = glm::max(seen, glm::abs(at));
        // The comparison adds 1 when the button has moved and 0 when it has not.
        moved += at != last;
        last = at;
        w.Frames(1);
    }
    // One press out of 300 may leave the button where it was, which allows for a jump that happens
    // to land on the same spot.
    EXPECT_GE(moved, 299);
    // Staying inside alone would also pass for tiny jumps, so the furthest ones must come within a
    // tenth of the limit. For "Roomy" that means more than 225 sideways and 450 up or down.
    EXPECT_GT(seen.x, r.reach.x * 0.9f) << "the jumps use the room they have";
    EXPECT_GT(seen.y, r.reach.y * 0.9f);
    EXPECT_FALSE(w.Solved());
    EXPECT_FALSE(w.right->ActiveSelf());
    // The level is won only through this separate call. None of the 300 presses solved it or
    // showed the marker.
    c->Win();
    EXPECT_TRUE(w.Solved());
    const glm::vec2 won = button->Rect()->anchoredPosition;
    c->ButtonPressed(button);
    EXPECT_EQ(button->Rect()->anchoredPosition, won) << "it stops after the win";
}

INSTANTIATE_TEST_SUITE_P(Fields, Level21Runaway,
                         ::testing::Values(
                             // Room to spare: the jumps cover the full range.
                             RunawayCase{"Roomy", {1000, 1400}, {250, 500}},
                             // The play area below the question: pulled in so the button stays whole.
                             RunawayCase{"PlayArea", {700, 940}, {240, 410}}),
                         [](const ::testing::TestParamInfo<RunawayCase>& entry) { return std::string(entry.param.name); });

} // namespace

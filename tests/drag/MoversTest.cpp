// The traveller, the sideways swipe, the object swapper and the UI drag.
#include <gtest/gtest.h>

#include "DragWorld.h"
#include "drag/DragAndSwap.h"
#include "drag/DragLevel9WithRayCast.h"
#include "drag/MoveObject.h"
#include "drag/ObjectSwapper.h"
#include "drag/UIDrag.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/run/Headless.h"
#include "platform/scene/Log.h"
#include "platform/ui/UiEvents.h"

namespace {

// --- MoveObject: the level-9 train ------------------------------------------------

class TravellerTest : public ::testing::Test {
protected:
    DragWorld w;
    // Both pointers belong to objects created in `w`. They are plain handles for the tests and are
    // valid only while the world is.
    MoveObject* train = nullptr;
    DragLevel9WithRayCast* plank = nullptr;

    void SetUp() override {
        // The end and the train sit at different depths, 5 and 2, while x differs by 6 and y not
        // at all. The six-second trip therefore counts only the flat distance, and the tests can
        // check what happens to z on the way.
        auto* end = w.world.CreateObject("End");
        end->SetPosition({3, 0, 5});
        auto* engine = w.world.CreateObject("Train");
        engine->SetPosition({-3, 0, 2});
        train = engine->AddComponent<MoveObject>();
        train->endTransform = end;
        train->speed = 1;  // 6 s to the end
        // The plank's target name "Gap" matches both the name and the tag given to this piece, and
        // the drags in the tests let go exactly on its position.
        w.Piece("Gap", {0, -3}, "Gap");
        plank = w.Draggable<DragLevel9WithRayCast>("Plank", {-2, -5}, "Gap");
    }
};

TEST_F(TravellerTest, WithThePlankInPlaceItWinsOnArrival) {
    GameManager::Instance().IsCheckforRun = true;  // left over from an earlier visit
    // This frame has to come before the drag. It clears the flag, so the value seen after the drag
    // can only come from the plank.
    w.Frames(1);
    EXPECT_FALSE(GameManager::Instance().IsCheckforRun) << "the run starts unarmed";
    w.Drag({-2, -5}, {0, -3});
    EXPECT_TRUE(GameManager::Instance().IsCheckforRun);
    w.Seconds(3);
    glm::vec3 p = train->Owner().Position();
    // At one unit per second the train has covered 3.3 units. Three come from the wait above and
    // about 0.3 from the first frame and the drag, and the tolerance of 0.05 absorbs a few frames
    // of difference.
    EXPECT_NEAR(p.x, -3 + 3.3f, 0.05f);  // one unit per second
    // The train started at z 2 with an end at z 5, so a depth of 0 shows that neither is kept
    // during the run.
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    // This brings the total to about 6.4 s, just past the 6 s the trip needs. The check before it,
    // at about 3.3 s, shows that placing the plank does not win by itself.
    w.Seconds(3.1);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_FALSE(train->movingToEnd);
    EXPECT_NEAR(train->Owner().Position().x, 3, 0.01f);
}

TEST_F(TravellerTest, WithoutThePlankItReportsWrongOnceAndALatePlankChangesNothing) {
    w.Frames(1);
    // The wait runs just past the six-second arrival with the flag still clear, so the outcome is
    // decided before the plank is touched.
    w.Seconds(6.2);
    EXPECT_FALSE(train->movingToEnd);
    EXPECT_TRUE(w.wrongMark->ActiveSelf());
    w.Drag({-2, -5}, {0, -3});
    EXPECT_TRUE(GameManager::Instance().IsCheckforRun);
    // The count is taken after the late drag, so anything the drag itself reports is left out. The
    // comparison below then fails only if the arrival is reported again.
    size_t before = w.Reports();
    w.Seconds(3);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    EXPECT_LE(w.Reports(), before);
}

TEST(MoveObjectAlone, WithoutAnEndPointItLogsEveryFrameAndStaysPut) {
    DragWorld w;
    auto* o = w.world.CreateObject("Lost");
    o->SetPosition({1, 1, 1});
    o->AddComponent<MoveObject>();
    rb::Headless::Options options;
    // The stream is handed over by address, so it must outlive the stretch between Open and Close.
    std::ostringstream out;
    options.out = &out;
    rb::Headless::Open(options);
    w.Frames(3);
    rb::Headless::Close();
    // Every frame's line is printed (the run keeps each distinct line once).
    int lines = 0;
    const std::string printed = out.str();
    // Each search starts one character past the previous hit, so every occurrence is counted once
    // and the loop ends at `npos`. Three frames must give three hits.
    for (size_t at = printed.find("end point is not assigned"); at != std::string::npos;
         at = printed.find("end point is not assigned", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(o->Position(), glm::vec3(1, 1, 1));
}

// --- DragAndSwap: the curtain --------------------------------------------------------

class SwipeTest : public ::testing::Test {
protected:
    DragWorld w;
    DragAndSwap* curtain = nullptr;

    void SetUp() override {
        // The swipe cases depend on where this piece lies: a press at x 0.5 must land on it and a
        // press at x 1.5 must miss it.
        auto* o = w.Piece("Curtain", {0, 0}, "Untagged", 2);
        curtain = o->AddComponent<DragAndSwap>();
        w.Frames(1);
    }
};

// `from` and `to` are world positions of the press and the release. `right` and `wrong` are the
// expected verdicts, and both false means the swipe decides nothing and the curtain stays usable.
struct SwipeCase {
    const char* name;
    glm::vec2 from, to;
    bool right, wrong;
};

class SwipeCases : public SwipeTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, Decides) {
    const SwipeCase& c = GetParam();
    // Only the sideways distance counts, and one unit is enough. From -0.5 to 0.5 is exactly 1 and
    // wins, while {0, 0} to {0.9, 0.5} is about 1.03 long but only 0.9 sideways, so it decides
    // nothing.
    w.Drag(c.from, c.to);
    EXPECT_EQ(w.gameplay->LevelSolved(), c.right);
    EXPECT_EQ(w.wrongMark->ActiveSelf(), c.wrong);
    // The collider goes off only with a right swipe. After a wrong or short one it must stay on,
    // or the curtain could not be grabbed again.
    EXPECT_EQ(curtain->Owner().GetComponent<rb::BoxCollider2D>()->Enabled(), !c.right);
    EXPECT_FALSE(curtain->hasDragged);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeCases,
    ::testing::Values(SwipeCase{"ExactlyTheThresholdRight", {-0.5f, 0}, {0.5f, 0}, true, false},
                      SwipeCase{"FarLeft", {0.5f, 0.3f}, {-1.5f, 0.3f}, false, true},
                      SwipeCase{"TooShort", {0, 0}, {0.9f, 0.5f}, false, false},
                      SwipeCase{"PressOutside", {1.5f, 0}, {3.5f, 0}, false, false}),
    [](const ::testing::TestParamInfo<SwipeCase>& param) { return std::string(param.param.name); });

TEST_F(SwipeTest, ItMovesOnlySidewaysAndAShortSwipeCanBeRepeated) {
    w.hands.Press(DragWorld::Screen({0, 0}));
    w.hands.MoveTo(DragWorld::Screen({0.6f, 0.8f}), 0.2);
    // The finger is still down at this point, so the position read next is the one held during the
    // drag and not a result of letting go.
    w.Play();
    glm::vec3 p = curtain->Owner().Position();
    EXPECT_NEAR(p.x, 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 0);
    w.hands.Release();
    w.Play();
    EXPECT_FALSE(w.gameplay->LevelSolved());
    // The second swipe is measured from its own press: 1.7 - 0.6 = 1.1, which passes the one-unit
    // threshold without help from the first.
    w.Drag({0.6f, 0}, {1.7f, 0});
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

// --- ObjectSwapper -----------------------------------------------------------------

TEST(ObjectSwapperTest, TheRightArrowStepsThroughTheObjectsAndWraps) {
    DragWorld w;
    auto* swapper = w.world.CreateObject("Swapper")->AddComponent<ObjectSwapper>();
    std::vector<rb::GameObject*> shows;
    for (const char* name : {"A", "B", "C"}) {
        auto* o = w.world.CreateObject(name);
        // `shows` is empty only on the first pass, so A starts active and B and C start hidden,
        // matching an index of 0.
        o->SetActive(shows.empty());
        shows.push_back(o);
        swapper->objects.push_back(o);
    }
    // Gives one digit per object in list order, so "010" means that B alone is shown. A step that
    // left two objects on, or none, would fail the comparison too.
    auto active = [&] {
        std::string s;
        for (auto* o : shows) s += o->ActiveSelf() ? "1" : "0";
        return s;
    };
    // Three presses from A give B, C and then A again. The third step is the wrap, which is why
    // the index ends at 0.
    for (const char* expected : {"010", "001", "100"}) {
        w.hands.KeyPress(rb::Key::RightArrow);
        w.Play();
        EXPECT_EQ(active(), expected);
    }
    EXPECT_EQ(swapper->currentIndex, 0);
}

// --- UIDrag ----------------------------------------------------------------------------

class UiDragTest : public ::testing::Test {
protected:
    DragWorld w;
    rb::GameObject* canvas = nullptr;
    rb::GameObject* card = nullptr;
    rb::GameObject* zone = nullptr;
    UIDrag* drag = nullptr;

    void SetUp() override {
        canvas = w.world.CreateObject("Canvas");
        canvas->AddRect();
        canvas->AddComponent<rb::Canvas>();
        // Creation order sets the sibling order: Box 0, Elephant 1, Other 2. The card needs a
        // sibling after it, otherwise moving to the front would not change its index.
        zone = Element("Box", {200, 300});
        zone->SetTag("DropZone");
        card = Element("Elephant", {-200, -300});
        Element("Other", {0, 0});
        drag = card->AddComponent<UIDrag>();
        w.Frames(1);
    }
    // A 100 x 100 image at the screen centre + `at` (the canvas scale is 1).
    rb::GameObject* Element(const std::string& name, glm::vec2 at) {
        auto* o = w.world.CreateObject(name, canvas);
        o->AddRect().anchoredPosition = at;
        o->AddComponent<rb::UiImage>();
        return o;
    }
    glm::vec2 Anchored() const { return card->Rect()->anchoredPosition; }
};

TEST_F(UiDragTest, OverADropZoneItDisappearsBeforeTheFingerLifts) {
    EXPECT_EQ(drag->originalPosition, glm::vec2(-200, -300));
    // Screen positions are the anchored ones plus the centre (360, 640). The card at (-200, -300)
    // is pressed at (160, 340), and the zone at (200, 300) is reached at (560, 940).
    w.hands.Press({160, 340});
    w.hands.MoveTo({560, 940}, 0.3);
    w.Play();
    // The finger has not been released yet, so being over the zone is enough. The same check after
    // the release shows that letting go does not bring the card back.
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(card->SiblingIndex(), 2);  // drawn above its siblings while dragged
    w.hands.Release();
    w.Play();
    EXPECT_FALSE(card->ActiveSelf());
}

TEST_F(UiDragTest, LetGoOverNothingItSlidesBackInHalfASecondAndTheFirstFrameDoesNotMoveIt) {
    w.hands.Press({160, 340});
    // The finger ends 100 units above the centre line (740 - 640), away from the zone, so the
    // release finds nothing to drop on.
    w.hands.MoveTo({160, 740}, 0.2);
    w.Play();
    glm::vec2 held = Anchored();
    EXPECT_GT(held.y, 0);  // it followed the finger up
    w.hands.Release();
    w.Play();
    // The frame that handles the release only starts the slide. Movement is expected from the next
    // frame on, which the check after it confirms.
    EXPECT_NEAR(glm::distance(Anchored(), held), 0, 1e-3);
    w.Frames(1);
    EXPECT_GT(glm::distance(Anchored(), held), 1.0f);
    w.Seconds(0.5);
    // Exact equality is intended: the slide must finish on the stored position itself, not merely
    // near it.
    EXPECT_EQ(Anchored(), glm::vec2(-200, -300));
    EXPECT_TRUE(card->ActiveSelf());
}

} // namespace

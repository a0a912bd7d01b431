// The press / drag / release core, in depth, on its fullest member
// (DragwithRayCastLevel10 counted by Level10Handler).
#include <algorithm>

#include <gtest/gtest.h>

#include "DragWorld.h"
#include "drag/DragwithRayCastLevel10.h"
#include "drag/Level10Handler.h"

namespace {

// Each test gets a new world with one handler that keeps the score. The handler's Counter starts
// at -1 and goes up by one for a right drop, so 0 means exactly one success and -1 means none.
class DragCoreTest : public ::testing::Test {
protected:
    DragWorld w;
    Level10Handler* handler = nullptr;

    void SetUp() override {
        auto* level = w.world.CreateObject("Level");
        handler = level->AddComponent<Level10Handler>();
        // A single right drop brings the counter to 0, well below 5, so the finish sequence stays
        // out of the way.
        handler->LevelEndValue = 5;  // no finish in these tests
        handler->TaskCompletePartical = w.dropEffect;
    }
    // The scale rests at rest and swells to peak when the egg is picked up.
    DragwithRayCastLevel10* Egg(glm::vec2 at, float rest = 1, float peak = 1.2f) {
        auto* egg = w.Draggable<DragwithRayCastLevel10>("Egg", at, "Nest", rest, peak);
        w.Frames(1);  // handler and egg start
        return egg;
    }
    rb::GameObject* Nest(glm::vec2 at) {
        auto* nest = w.Piece("Nest", at, "Nest");
        // A press looks for matching targets in this list, so a nest has to be registered before
        // the egg is picked up.
        handler->AllObj.push_back(nest);
        return nest;
    }
    static glm::vec3 Pos(const DragCore* d) { return d->Owner().Position(); }
    static float Scale(const DragCore* d) { return d->Owner().LocalScale().x; }
    static std::string Layer(const DragCore* d) { return d->Owner().GetComponent<rb::SpriteRenderer>()->sortingLayer; }
};

TEST_F(DragCoreTest, PressPicksUpWithSoundLayerAndAScalePulseThatEndsAtRest) {
    auto* egg = Egg({0, 0}, 1, 1.5f);
    // The press is off centre on purpose. The offset is the object's place minus the pointer's,
    // here (0,0) - (0.25,-0.25) = (-0.25, 0.25); a press at the centre would give zero and prove
    // nothing.
    w.hands.Press(DragWorld::Screen({0.25f, -0.25f}));
    w.Frames(1);

    EXPECT_TRUE(egg->isDragging);
    EXPECT_TRUE(DragWorld::Played(SoundManager::instance->DownPress));
    EXPECT_EQ(Layer(egg), "Drag");
    EXPECT_NEAR(glm::distance(egg->initialPosition, glm::vec3(0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(egg->offset, glm::vec3(-0.25f, 0.25f, 0)), 0, 1e-3);

    float peak = 0;
    // The peak lasts a moment, so the scale is sampled after each frame and the largest value
    // kept, while the last sample shows where the pulse ends.
    for (int i = 0; i < 20; ++i) {
        w.Frames(1);
        peak = std::max(peak, Scale(egg));
    }
    EXPECT_NEAR(peak, 1.5f, 1e-3);         // up over 0.1 s ...
    EXPECT_NEAR(Scale(egg), 1.0f, 1e-3);   // ... and back to StaringScale
}

TEST_F(DragCoreTest, DragFollowsThePointerWithTheGrabPointKeptAndTheDepthUnchanged) {
    auto* egg = Egg({0, 0});
    // The depth is changed after the start, so the drag has to keep the current value and not
    // reset it to 0.
    egg->Owner().SetPosition({0, 0, 0.5f});
    w.hands.Press(DragWorld::Screen({0.3f, 0.2f}));
    // Grabbed at (0.3, 0.2), the egg keeps that distance to the pointer: (1.3, 2.2) - (0.3, 0.2) =
    // (1, 2). There is no release, so it is still held at the end.
    w.hands.MoveTo(DragWorld::Screen({1.3f, 2.2f}), 0.2);
    w.Play();
    glm::vec3 p = Pos(egg);
    EXPECT_NEAR(p.x, 1.0f, 1e-3);
    EXPECT_NEAR(p.y, 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(p.z, 0.5f);
    EXPECT_TRUE(egg->isDragging);
}

TEST_F(DragCoreTest, ReleaseOverNothingRestoresTheLayerReportsWrongAndSlidesBack) {
    auto* egg = Egg({0, 0});
    w.Drag({0, 0}, {2, 2});
    EXPECT_FALSE(egg->isDragging);
    EXPECT_EQ(Layer(egg), "Default");
    EXPECT_TRUE(w.wrongMark->ActiveSelf());
    // The drop point is about 2.8 from the start, so a length above 1 shows that the egg glides
    // home and does not jump; 0.6 seconds later it is back.
    EXPECT_GT(glm::length(Pos(egg)), 1.0f);  // the slide has only begun
    w.Seconds(0.6);
    EXPECT_NEAR(glm::length(Pos(egg)), 0, 1e-3);
    EXPECT_EQ(handler->Counter, -1);
}

TEST_F(DragCoreTest, AShortTapIsAFullDrop) {
    // Over nothing: a wrong drop.
    auto* egg = Egg({0, 0});
    w.Tap({0, 0});
    EXPECT_TRUE(w.wrongMark->ActiveSelf());
    EXPECT_FALSE(egg->ischeck);

    // Over a matching target under the object's start place: a right drop.
    w.Seconds(2.5);
    // The mark of the first tap has to be gone, or its absence after the second tap could not be
    // checked. The assertion stops the test if it is still up.
    ASSERT_FALSE(w.wrongMark->ActiveSelf());
    auto* nest = Nest({0, -3});
    auto* egg2 = w.Draggable<DragwithRayCastLevel10>("Egg2", {0, -3}, "Nest");
    w.Frames(1);
    // The point is 0.3 from the centre, inside the egg's half width of 0.5. The egg was created
    // after the nest at the same place, so it receives the press.
    w.Tap({0.3f, -3});  // topmost at the press: the later object, the egg
    EXPECT_TRUE(egg2->ischeck);
    EXPECT_EQ(handler->Counter, 0);
    EXPECT_FALSE(w.wrongMark->ActiveSelf());
    // A right drop exchanges the pictures: the nest becomes fully visible and the egg transparent.
    // Both boxes go off, so neither can be used again.
    EXPECT_EQ(nest->GetComponent<rb::SpriteRenderer>()->color, glm::vec4(1));
    EXPECT_EQ(egg2->Owner().GetComponent<rb::SpriteRenderer>()->color, glm::vec4(0));
    EXPECT_FALSE(egg2->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
    EXPECT_FALSE(nest->GetComponent<rb::BoxCollider2D>()->Enabled());
}

TEST_F(DragCoreTest, APressEnablesTheMatchingTargetsOnly) {
    auto* nest = Nest({2, 2});
    // The tag begins with "Nest" but is not equal to it, so a comparison by prefix would wrongly
    // enable this target too.
    auto* other = w.Piece("OtherNest", {-2, 2}, "NestOther");
    handler->AllObj.push_back(other);
    // Both targets start disabled, so whichever is enabled afterwards was enabled by the press.
    nest->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
    other->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
    auto* egg = Egg({0, 0});
    w.Drag({0, 0}, {2, 2});
    EXPECT_TRUE(egg->ischeck);  // the nest could take the egg once it was picked up
    EXPECT_FALSE(other->GetComponent<rb::BoxCollider2D>()->Enabled());
}

TEST_F(DragCoreTest, TwoOverlappingMatchingTargetsCountOneRightDrop) {
    Nest({2, 0});
    Nest({2.2f, 0});
    Egg({0, 0});
    // Dropped at 2.1, the egg overlaps both nests, which span 1.5 to 2.5 and 1.7 to 2.7. Counting
    // both would leave the counter at 1.
    w.Drag({0, 0}, {2.1f, 0});
    EXPECT_EQ(handler->Counter, 0);  // from -1, one right drop: the first target decides
}

TEST_F(DragCoreTest, APulseStillRunningAtReleaseTestsWithTheScaleOfThatMoment) {
    Nest({1.2f, 0});  // its left edge at 0.7: out of reach of the rest box (half 0.5)
    auto* egg = Egg({0, 0}, 1, 2);
    w.hands.Press(DragWorld::Screen({0, 0}));
    // At scale 2 the egg's half width is 1.0 and reaches past the nest's edge at 0.7; a scale
    // above 1.4 is enough for that.
    w.Frames(4);      // the pulse is near its peak of 2
    w.hands.Release();
    w.Play();
    EXPECT_TRUE(egg->ischeck);
    EXPECT_EQ(handler->Counter, 0);

    // The same tap after the pulse has settled misses.
    auto* late = w.Draggable<DragwithRayCastLevel10>("Late", {0, -3}, "Nest", 1, 2);
    Nest({1.2f, -3});
    w.Frames(1);
    w.hands.Press(DragWorld::Screen({0, -3}));
    // Thirty frames are more than the pulse needs, so the egg is back to a half width of 0.5 and
    // stops 0.2 short of the nest.
    w.Frames(30);
    w.hands.Release();
    w.Play();
    EXPECT_FALSE(late->ischeck);
    EXPECT_EQ(handler->Counter, 0);
}

TEST_F(DragCoreTest, WhileTappedIsSetPressDragAndReleaseDoNothingAndReleaseLeavesIsDraggingSet) {
    auto* egg = Egg({0, 0});
    GameManager::Instance().Tapped = true;
    size_t before = w.Reports();
    w.Drag({0, 0}, {2, 2});
    EXPECT_FALSE(egg->isDragging);
    EXPECT_FALSE(DragWorld::Played(SoundManager::instance->DownPress));
    EXPECT_NEAR(glm::length(Pos(egg)), 0, 1e-4);
    EXPECT_EQ(w.Reports(), before);

    // Picked up, then blocked: the drag stops following and the release is refused.
    GameManager::Instance().Tapped = false;
    w.hands.Press(DragWorld::Screen({0, 0}));
    w.hands.MoveTo(DragWorld::Screen({1, 0}), 0.1);
    w.Play();
    // The place reached before the block is the reference: later moves must not change it, and no
    // slide home may start.
    glm::vec3 held = Pos(egg);
    GameManager::Instance().Tapped = true;
    w.hands.MoveTo(DragWorld::Screen({2, 2}), 0.1);
    w.hands.Release();
    w.Play();
    // Long enough for a full slide back, so an egg still at the held place shows that the release
    // was not handled. For the same reason isDragging stays true.
    w.Seconds(0.6);
    EXPECT_TRUE(egg->isDragging);
    EXPECT_NEAR(glm::distance(Pos(egg), held), 0, 1e-4);
    EXPECT_FALSE(w.wrongMark->ActiveSelf());
}

TEST_F(DragCoreTest, TheLastRightDropPlaysTheFinishAndWins2Point5SecondsLater) {
    // The counter goes from -1 to 0 with the first right drop and so meets this end value at once.
    handler->LevelEndValue = 0;  // one right drop
    auto* dinoParent = w.world.CreateObject("Nests");
    auto* dino = w.world.CreateObject("AnimatDino", dinoParent);
    dino->SetActive(false);
    auto* pile = w.world.CreateObject("SimpleDino");
    handler->AnimatDino = dino;
    handler->SimpleDino = pile;
    Nest({2, 0});
    Egg({0, 0});
    w.Drag({0, 0}, {2, 0});
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_TRUE(dino->ActiveSelf());
    EXPECT_FALSE(pile->ActiveSelf());
    // By 1.1 seconds the move and the growth are done, but the win is still pending. A further 1.5
    // seconds makes 2.6, just past the delay of 2.5.
    w.Seconds(1.1);
    EXPECT_NEAR(glm::distance(dino->LocalPosition(), glm::vec3(-0.9f, -1.68f, 0)), 0, 1e-3);
    EXPECT_NEAR(dino->LocalScale().x, 1.354764f, 1e-4);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.Seconds(1.5);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

} // namespace

// Where the members of the drag core differ: input gate, press sound and
// sorting layers, what a drop on nothing, on a stranger and on the right
// target does, and whether the object comes back.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "DragWorld.h"
#include "core/GameManager.h"
#include "drag/DRagForLevel32.h"
#include "drag/DRagForLevel34.h"
#include "drag/DragForNewLevel.h"
#include "drag/DragForWrongObj.h"
#include "drag/DragLevel9WithRayCast.h"
#include "drag/DragObjectWithCollision.h"
#include "drag/DragwithRayCastLevel10.h"
#include "drag/DragwithRayCastLevel11.h"
#include "drag/DragwithRayCastLevel12.h"
#include "drag/Level10Handler.h"
#include "drag/Level11Handler.h"
#include "drag/Level37Hnadler.h"
#include "drag/Level38.h"
#include "drag/Level5Handler.h"
#include "drag/PuppyLevelHandler.h"
#include "platform/motion/Animator.h"

namespace {

// The four points lie at least 3.6 units apart (kStart to any other is the root of 4 + 9), while
// Near accepts 0.001. A position can therefore match only one of them, and a check against kStart
// cannot pass by accident for an object left at kEmpty or kStranger.
constexpr glm::vec2 kStart{0, 0};
constexpr glm::vec2 kEmpty{2, 3};      // nothing there
constexpr glm::vec2 kStranger{-2, 3};  // a collider with another tag
// The parameterised tests put nothing here. Only the right-drop tests build a piece at this point.
constexpr glm::vec2 kTarget{2, -3};    // a collider with the tag "Goal"

struct MemberCase {
    const char* name;
    // Runs before the world's first frame, so it can still add a handler and set fields that the
    // member reads when it starts.
    std::function<DragCore*(DragWorld&)> make;  // the member at kStart, aiming at "Goal"
    bool gated;          // ignores input while Tapped; DownPress and sorting layers too
    bool backFromEmpty;  // slides back after a drop on nothing
    // Counted as growth of DragWorld::Reports() straight after the drop. Any value above 0 also
    // means that the wrong mark must be showing.
    int wrongOnEmpty;    // wrong reports of a drop on nothing
    // Counts reports of any kind, not just wrong ones: the 1 of DragObjectWithCollision is a
    // cheer, the 2 of DragForWrongObj are complaints.
    int reportsOnStranger;
    bool backFromStranger;
};

// Names the object after the member's own type name and passes "Goal" as its ObjIdentity. Rest
// scale 1 and peak 1.2 come from the defaults of Draggable.
template <class T>
T* Make(DragWorld& w) {
    return w.Draggable<T>(std::string(T::kTypeName), kStart, "Goal");
}

// One row per behaviour rather than per class: DragwithRayCastLevel10 has two rows because
// isitlevel11 turns off its wrong reports and its way back. A new member needs only a row here to
// run through all three parameterised tests. The flags are the expected results, so a changed rule
// in a member has to be changed here too.
std::vector<MemberCase> Cases() {
    return {
        {"DragwithRayCastLevel10", [](DragWorld& w) {
             // A goal of 9 is far more than the single drop of a test can count, so no row ends
             // its level by the way.
             w.world.CreateObject("Handler")->AddComponent<Level10Handler>()->LevelEndValue = 9;
             return Make<DragwithRayCastLevel10>(w);
         }, true, true, 1, 1, true},
        {"DragwithRayCastLevel10_isitlevel11", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level10Handler>();
             auto* d = Make<DragwithRayCastLevel10>(w);
             d->isitlevel11 = true;
             return d;
         }, true, false, 0, 0, false},
        {"DragwithRayCastLevel11", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level38>()->levelComplete = 9;
             return Make<DragwithRayCastLevel11>(w);
         }, true, true, 1, 2, true},
        {"DragwithRayCastLevel12", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<PuppyLevelHandler>()->levelComplete = 9;
             return Make<DragwithRayCastLevel12>(w);
         }, true, true, 1, 1, true},
        {"DRagForLevel32", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level38>()->levelComplete = 9;
             return Make<DRagForLevel32>(w);
         }, true, false, 0, 0, false},
        {"DRagForLevel34", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level37Hnadler>()->levelComplete = 9;
             return Make<DRagForLevel34>(w);
         }, true, true, 0, 0, true},
        {"DragLevel9WithRayCast", [](DragWorld& w) { return Make<DragLevel9WithRayCast>(w); },
         false, false, 0, 0, true},
        {"DragObjectWithCollision", [](DragWorld& w) {
             auto* d = Make<DragObjectWithCollision>(w);
             auto* h = w.world.CreateObject("Handler")->AddComponent<Level5Handler>();
             // The handler works through this list and marks its current piece, so the dragged
             // object has to be in it before the first frame.
             h->Object = {&d->Owner()};
             return d;
         }, false, true, 0, 1, true},  // any collider is taken: a sub-task cheer
        {"DragForWrongObj", [](DragWorld& w) { return Make<DragForWrongObj>(w); },
         true, true, 1, 2, true},
        {"DragForNewLevel", [](DragWorld& w) { return Make<DragForNewLevel>(w); },
         false, false, 0, 0, false},
    };
}

class DragMembersTest : public ::testing::TestWithParam<MemberCase> {
protected:
    // The world is built anew for each test and each row. The drag pointer below only borrows from
    // it and must not be used once the world is gone.
    std::unique_ptr<DragWorld> w = std::make_unique<DragWorld>();
    DragCore* drag = nullptr;

    // The stranger is placed for every row, even where a test never goes near it. The single frame
    // at the end lets all components start before the first press arrives.
    void SetUp() override {
        w->Piece("Stranger", kStranger, "Other");
        drag = GetParam().make(*w);
        w->Frames(1);
    }
    glm::vec3 Pos() const { return drag->Owner().Position(); }
    // Drops z before comparing, so a change of depth during a drag does not matter here.
    static bool Near(glm::vec3 a, glm::vec2 b) { return glm::distance(glm::vec2(a), b) < 1e-3f; }
};

// Runs in two halves: a whole drag with Tapped set, then a bare press with it cleared. Comparing
// with c.gated checks both directions, so an ungated member has to move in the first half and must
// stay silent and on its layer in the second.
TEST_P(DragMembersTest, GateSoundAndSortingLayer) {
    const MemberCase& c = GetParam();
    GameManager::Instance().Tapped = true;
    w->Drag(kStart, kEmpty);
    // Has to be read straight after the drag. DragObjectWithCollision is ungated but slides home
    // after a miss, and once it had arrived it would look like a gated member that stayed put.
    EXPECT_EQ(Near(Pos(), kStart), c.gated) << "a gated member stays put while Tapped";
    // False for both kinds: a gated member refused the press, and an ungated one does not use this
    // sound.
    EXPECT_EQ(DragWorld::Played(SoundManager::instance->DownPress), false);

    GameManager::Instance().Tapped = false;
    // Gives a slide home from the first half time to finish, so that it cannot pull the object
    // away from the position set next.
    w->Seconds(1.2);
    // Members that stay where they are dropped are still at kEmpty, and the next press aims at
    // kStart.
    drag->Owner().SetPosition({kStart.x, kStart.y, 0});
    w->hands.Press(DragWorld::Screen(kStart));
    // One frame is enough to deliver the press. The finger stays down, because the "Drag" layer is
    // only there to be seen while the object is held.
    w->Frames(1);
    EXPECT_EQ(DragWorld::Played(SoundManager::instance->DownPress), c.gated);
    auto* renderer = drag->Owner().GetComponent<rb::SpriteRenderer>();
    EXPECT_EQ(renderer->sortingLayer, c.gated ? "Drag" : "Default");
    w->hands.Release();
    w->Play();
    EXPECT_EQ(renderer->sortingLayer, "Default");
}

TEST_P(DragMembersTest, ADropOutOfReachComesBack) {
    // Let go at the screen's edge (mostly off it): whatever the member does
    // with the drop, the object ends where a finger can press it again.
    w->hands.Press(DragWorld::Screen(kStart));
    // This is a raw screen position, not a world point passed through DragWorld::Screen as in the
    // other drags.
    w->hands.MoveTo({2, 640}, 0.3);
    w->Play();
    // Checks the premise while the finger is still down. Without it the test could pass for an
    // object that had never left the reachable area.
    EXPECT_FALSE(drag->InReach());
    w->hands.Release();
    w->Play();
    w->Seconds(2.5);
    EXPECT_TRUE(drag->InReach());
    // Holds for every row, also for those with backFromEmpty false: DRagForLevel32 stays at kEmpty
    // after an ordinary miss, yet has to return from here.
    EXPECT_TRUE(Near(Pos(), kStart));
}

TEST_P(DragMembersTest, DropOnNothing) {
    const MemberCase& c = GetParam();
    // Reports() counts sequences that are running at the moment, so the tests compare with a value
    // taken just before the drop and read the new one before letting more time pass.
    size_t before = w->Reports();
    w->Drag(kStart, kEmpty);
    EXPECT_EQ(int(w->Reports() - before), c.wrongOnEmpty);
    EXPECT_EQ(w->wrongMark->ActiveSelf(), c.wrongOnEmpty > 0);
    w->Seconds(1.2);
    // The object is grabbed at its centre, so one that stays ends exactly on the drop point and
    // the narrow tolerance of Near holds.
    EXPECT_TRUE(Near(Pos(), c.backFromEmpty ? kStart : kEmpty));
}

TEST_P(DragMembersTest, DropOnAStranger) {
    const MemberCase& c = GetParam();
    size_t before = w->Reports();
    w->Drag(kStart, kStranger);
    EXPECT_EQ(int(w->Reports() - before), c.reportsOnStranger);
    w->Seconds(1.2);
    // Coming back from a stranger is a rule of its own: DragLevel9WithRayCast stays after a drop
    // on nothing but returns from a stranger.
    EXPECT_TRUE(Near(Pos(), c.backFromStranger ? kStart : kStranger));
}

// The row's name becomes the suffix of the test name. GoogleTest demands unique suffixes of
// letters, digits and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Members, DragMembersTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MemberCase>& param) { return std::string(param.param.name); });

// --- right drops, member by member -----------------------------------------------

class RightDropTest : public ::testing::Test {
protected:
    DragWorld w;
    rb::GameObject* target = nullptr;

    // The target exists before a test creates its member, so it is already there when the member
    // starts.
    void SetUp() override { target = w.Piece("Target", kTarget, "Goal"); }
    static rb::SpriteRenderer* R(rb::GameObject* o) { return o->GetComponent<rb::SpriteRenderer>(); }
    static bool BoxOn(rb::GameObject* o) { return o->GetComponent<rb::BoxCollider2D>()->Enabled(); }
    template <class T>
    T* Member() {
        // Creates the member and runs one frame, which starts it. Handlers have to exist before
        // this call, and a test that must set fields before the start uses Make directly and runs
        // the frame itself.
        auto* d = Make<T>(w);
        w.Frames(1);
        return d;
    }
};

// The drop point overlaps two colliders, so a member that handled each hit separately would count
// twice or report a wrong drop beside the right one. Each case runs in its own DragWorld, and the
// fixture's w stays idle.
TEST_F(RightDropTest, ADropOverTwoTargetsCountsOnceAndTheRightOneDecides) {
    // Let go halfway between the target and a neighbour just right of it.
    struct Case {
        const char* name;
        const char* neighbourTag;  // a second right target, or a stranger
        std::function<DragCore*(DragWorld&)> make;
        std::function<int(DragWorld&)> count;  // the handler's counter afterwards
        int expected;
        bool staysOnTarget;  // (the others hide the object and send it home)
    };
    // Counter reads 0 after the first right drop, as the DragwithRayCastLevel11 test also expects.
    // The 0 in the rows below therefore stands for one counted drop.
    auto level38 = [](DragWorld& w) { return w.world.FindObjectOfType<Level38>()->Counter; };
    const std::vector<Case> cases = {
        {"shirt between two pegs", "Goal", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level38>()->levelComplete = 9;
             return Make<DRagForLevel32>(w);
         }, level38, 0, true},
        {"picture between two hooks", "Goal", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level37Hnadler>()->levelComplete = 9;
             // This member adds two per drop, so 2 means one counted hook; counting both hooks
             // would give 4.
             return Make<DRagForLevel34>(w);
         }, [](DragWorld& w) { return w.world.FindObjectOfType<Level37Hnadler>()->Counter; }, 2, false},
        {"fruit between its basket and another", "Other", [](DragWorld& w) {
             w.world.CreateObject("Handler")->AddComponent<Level38>()->levelComplete = 9;
             return Make<DragwithRayCastLevel11>(w);
         }, level38, 0, false},
        {"plank between the gap and a stone", "Other", [](DragWorld& w) { return Make<DragLevel9WithRayCast>(w); },
         [](DragWorld&) { return int(GameManager::Instance().IsCheckforRun); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragWorld world;
        // The flag lives in a singleton that outlasts the worlds. Cleared here, a 1 in the plank's
        // row can only come from its own drop.
        GameManager::Instance().IsCheckforRun = false;
        world.Piece("Target", kTarget, "Goal");
        world.Piece("Neighbour", kTarget + glm::vec2(1, 0), c.neighbourTag);
        DragCore* drag = c.make(world);
        world.Frames(1);
        // The target is at x = 2 and the neighbour at x = 3, so letting go at x = 2.5 is equally
        // far from both and distance cannot favour the right one.
        world.Drag(kStart, kTarget + glm::vec2(0.5f, 0));
        world.Seconds(1.5);
        EXPECT_EQ(c.count(world), c.expected);
        // Also checked for the rows with a stranger under the drop: the right target silences the
        // wrong report.
        EXPECT_FALSE(world.wrongMark->ActiveSelf());
        const glm::vec2 at(drag->Owner().Position());
        if (c.staysOnTarget) {
            // The shirt stays at its drop point, 0.5 from the target, and the plank slides onto
            // it, so 0.6 admits both. An object that had gone to the neighbour would be 1 away and
            // fail.
            EXPECT_TRUE(glm::distance(at, kTarget) < 0.6f) << "left at " << at.x << ", " << at.y;
        }
    }
    GameManager::Instance().IsCheckforRun = false;
}

TEST_F(RightDropTest, DragwithRayCastLevel11SnapsHidesTicksCountsAndWinsOnTheLast) {
    auto* counter = w.world.CreateObject("Handler")->AddComponent<Level38>();
    // The first right drop brings Counter to 0, so a goal of 0 makes this single fruit the last
    // one.
    counter->levelComplete = 0;
    auto* fruit = Member<DragwithRayCastLevel11>();
    size_t before = w.Reports();
    w.Drag(kStart, kTarget + glm::vec2(0.2f, 0.1f));
    EXPECT_EQ(counter->Counter, 0);
    EXPECT_TRUE(fruit->ischeck);
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_TRUE(w.gameplay->LevelSolved());
    // The fruit is hidden by a fully transparent colour, while the target is shown in full in its
    // place.
    EXPECT_EQ(R(&fruit->Owner())->color, glm::vec4(0));
    EXPECT_EQ(R(target)->color, glm::vec4(1));
    // Both colliders go off, so the fruit cannot be pressed again and the target cannot take a
    // second one.
    EXPECT_FALSE(BoxOn(&fruit->Owner()));
    EXPECT_FALSE(BoxOn(target));
    EXPECT_FALSE(w.wrongMark->ActiveSelf());
    EXPECT_EQ(w.Reports() - before, 2u);  // the tick and the win
}

TEST_F(RightDropTest, DragwithRayCastLevel12StartsThePuppyOnTheLastTile) {
    auto* handlerObject = w.world.CreateObject("Handler");
    auto* handler = handlerObject->AddComponent<PuppyLevelHandler>();
    auto* puppy = w.world.CreateObject("Puppy")->AddComponent<rb::Animator>();
    handler->Puppy = puppy;
    // The first tile brings TileCounter to 0 and the second to 1, so this goal is met by the
    // second tile and not before.
    handler->levelComplete = 1;
    w.Frames(1);  // the handler registers before the tiles start
    auto* first = Member<DragwithRayCastLevel12>();
    EXPECT_FALSE(puppy->Enabled());  // the tiles stop the puppy on their start
    w.Drag(kStart, kTarget);
    EXPECT_TRUE(first->ischeck);
    EXPECT_EQ(handler->TileCounter, 0);
    EXPECT_FALSE(puppy->Enabled());
    EXPECT_FALSE(w.gameplay->LevelSolved());

    auto* second = w.Piece("Target2", {-2, -3}, "Goal");
    // Starts two units above the first tile's starting point, clear of both targets, so the press
    // at (0, 2) reaches this tile.
    auto* tile = w.Draggable<DragwithRayCastLevel12>("Tile2", {0, 2}, "Goal");
    w.Frames(1);
    w.Drag({0, 2}, {-2, -3});
    EXPECT_TRUE(tile->ischeck);
    EXPECT_TRUE(puppy->Enabled());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_EQ(R(second)->color, glm::vec4(1));
}

TEST_F(RightDropTest, DRagForLevel32StaysWhereItWasLetGoKeepsItsLookAndCanBeDraggedAgainAfterAMiss) {
    auto* counter = w.world.CreateObject("Handler")->AddComponent<Level38>();
    // One placed shirt brings Counter to 0, one short of the goal, which is why the level is still
    // unsolved at the end.
    counter->levelComplete = 1;
    auto* shirt = Member<DRagForLevel32>();
    w.Drag(kStart, kEmpty);           // a miss: it stays
    // The second drag starts at kEmpty because the miss left the shirt there. It lets go 0.3 right
    // of the peg, so a snap to the centre would show up as x = 2 instead of 2.3.
    w.Drag(kEmpty, kTarget + glm::vec2(0.3f, 0));  // dragged again, onto the peg
    w.Seconds(0.5);
    EXPECT_TRUE(shirt->ischeck);
    EXPECT_EQ(counter->Counter, 0);
    EXPECT_NEAR(shirt->Owner().Position().x, kTarget.x + 0.3f, 1e-3);
    EXPECT_EQ(R(&shirt->Owner())->color, glm::vec4(1));
    EXPECT_NEAR(shirt->Owner().LocalScale().x, 1, 1e-3);
    EXPECT_FALSE(BoxOn(&shirt->Owner()));
    EXPECT_TRUE(BoxOn(target));  // the peg can take another shirt
    EXPECT_FALSE(w.tick->ActiveSelf());  // placed, never shown by this member
    EXPECT_NEAR(w.tick->Position().x, kTarget.x + 0.3f, 1e-3);
    EXPECT_FALSE(w.gameplay->LevelSolved());
}

TEST_F(RightDropTest, DRagForLevel34LeavesItsPictureOnTheHook) {
    w.world.CreateObject("Handler")->AddComponent<Level37Hnadler>()->levelComplete = 9;
    auto* frame = w.world.CreateObject("Frame", target)->AddComponent<rb::SpriteRenderer>();
    // Nearly invisible to begin with, so the full white checked at the end must have been set by
    // the drop.
    frame->color = glm::vec4(0, 0, 0, 0.1f);
    auto* picture = Member<DRagForLevel34>();
    // Set after the member has started, so the frame can only show this sprite if it is read at
    // the drop.
    R(&picture->Owner())->sprite = rb::Sprite("emoji:🌅");
    w.Drag(kStart, kTarget);
    w.Seconds(0.6);
    EXPECT_NEAR(picture->Owner().LocalScale().x, 0, 1e-3);  // the dragged one is gone ...
    EXPECT_EQ(frame->sprite, rb::Sprite("emoji:🌅"));      // ... and hangs on the hook
    EXPECT_EQ(frame->color, glm::vec4(1));
}

TEST_F(RightDropTest, DRagForLevel34CountsTwoPerDropSoAnOddGoalNeverCompletes) {
    auto* room = w.world.CreateObject("Room");
    auto* bg = room->AddComponent<rb::SpriteRenderer>();
    auto* handler = w.world.CreateObject("Handler")->AddComponent<Level37Hnadler>();
    handler->Bg = bg;
    handler->HappyBg = rb::Sprite("emoji:🌞");
    // The counter goes 2, 4, 6 and completion needs an exact match, so 3 is stepped over.
    handler->levelComplete = 3;
    auto* picture = Member<DRagForLevel34>();
    w.Drag(kStart, kTarget);
    EXPECT_TRUE(picture->ischeck);
    EXPECT_EQ(handler->Counter, 2);
    w.Seconds(0.6);
    EXPECT_NEAR(picture->Owner().LocalScale().x, 0, 1e-3);  // shrunk away while it slid back
    EXPECT_NEAR(glm::distance(glm::vec2(picture->Owner().Position()), kStart), 0, 1e-3);

    // Adds one more hook and picture, lets them start, and makes the drag. Names and places must
    // differ from call to call, or a press could meet an earlier piece.
    auto hang = [&](const std::string& name, glm::vec2 from, glm::vec2 hook) {
        w.Piece(name + "Hook", hook, "Goal");
        w.Draggable<DRagForLevel34>(name, from, "Goal");
        w.Frames(1);
        w.Drag(from, hook);
    };
    hang("Second", {0, 2}, {-2, -3});
    EXPECT_EQ(handler->Counter, 4);  // past 3: never equal
    EXPECT_FALSE(w.gameplay->LevelSolved());

    // An even goal within reach: the third picture takes the counter from 4 to exactly 6, which
    // changes the background and solves the level.
    handler->levelComplete = 6;
    hang("Third", {0, 4}, {-2, -5});
    EXPECT_EQ(handler->Counter, 6);
    EXPECT_EQ(bg->sprite, handler->HappyBg);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

TEST_F(RightDropTest, DragLevel9WithRayCastSlidesIntoTheGapAndArmsTheRun) {
    auto* plank = Member<DragLevel9WithRayCast>();
    auto* shadow = w.world.CreateObject("Shadow");
    auto* shadowRenderer = shadow->AddComponent<rb::SpriteRenderer>();
    // Switched off first, so that finding it enabled after the press shows the plank's doing.
    shadowRenderer->SetEnabled(false);
    plank->Ref = shadow;
    w.hands.Press(DragWorld::Screen(kStart));
    w.Frames(1);
    EXPECT_TRUE(shadowRenderer->Enabled());
    w.hands.MoveTo(DragWorld::Screen(kTarget + glm::vec2(0.3f, 0.2f)), 0.2);
    w.hands.Release();
    // The move and the release are only queued so far and run in Play(), so this value is still
    // from before the drop.
    size_t before = w.Reports();
    w.Play();
    EXPECT_FALSE(shadowRenderer->Enabled());
    EXPECT_TRUE(GameManager::Instance().IsCheckforRun);
    EXPECT_EQ(w.Reports() - before, 1u);  // the sub-task cheer
    EXPECT_FALSE(BoxOn(&plank->Owner()));
    w.Seconds(0.3);
    EXPECT_NEAR(glm::distance(glm::vec2(plank->Owner().Position()), kTarget), 0, 1e-3);
    EXPECT_FALSE(w.gameplay->LevelSolved());  // the traveller decides
}

TEST_F(RightDropTest, DragObjectWithCollisionWinsOnTheEighthAndIgnoresOtherPieces) {
    auto* handler = w.world.CreateObject("Handler")->AddComponent<Level5Handler>();
    std::vector<DragObjectWithCollision*> leaves;
    for (int i = 0; i < 8; ++i) {
        // Eight leaves in a row from x = -3 to x = 2.95. The identity is left empty because the
        // handler writes it, giving "Player" to the leaf whose turn it is.
        auto* leaf = w.Draggable<DragObjectWithCollision>("Leaf" + std::to_string(i), {-3.0f + 0.85f * i, 2}, "");
        // The order in this list is the order of feeding, so it has to match the order in which
        // the loop below drags the leaves.
        handler->Object.push_back(&leaf->Owner());
        leaves.push_back(leaf);
    }
    w.Frames(1);
    EXPECT_EQ(leaves[0]->ObjIdentity, "Player");  // the handler marks the current piece
    EXPECT_EQ(leaves[1]->ObjIdentity, "");

    // A leaf dropped on another leaf is not fed.
    w.Drag({-3, 2}, {-3 + 0.85f, 2.3f});
    w.Seconds(1.1);
    // The index has not moved and the collider is on again, so the same leaf is still the current
    // one and can be dragged once more.
    EXPECT_EQ(handler->CurrentObject, 0);
    EXPECT_TRUE(BoxOn(&leaves[0]->Owner()));

    glm::vec3 grownFrom = target->LocalScale();
    for (int i = 0; i < 8; ++i) {
        w.Drag({-3.0f + 0.85f * i, 2}, kTarget);
        w.Seconds(0.2);
        // The last leaf has no successor: leaves[8] would be out of range, and the handler's index
        // stays at 7.
        if (i < 7) {
            EXPECT_EQ(handler->CurrentObject, i + 1);
            EXPECT_EQ(leaves[size_t(i + 1)]->ObjIdentity, "Player");
            EXPECT_FALSE(w.gameplay->LevelSolved());
        }
    }
    EXPECT_EQ(handler->CurrentObject, 7);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    // Each leaf adds 0.02 to the width and 0.04 to the height, so eight add 0.16 and 0.32.
    EXPECT_NEAR(target->LocalScale().x, grownFrom.x + 8 * 0.02f, 1e-3);
    EXPECT_NEAR(target->LocalScale().y, grownFrom.y + 8 * 0.04f, 1e-3);
}

TEST_F(RightDropTest, DragwithRayCastLevel10ForTheOwlWinsAtOnceAndResetsThePicture) {
    w.world.CreateObject("Handler")->AddComponent<Level10Handler>();
    auto* pictureObject = w.world.CreateObject("Picture");
    auto* picture = pictureObject->AddComponent<Level11Handler>();
    auto* sky = w.world.CreateObject("Sky");
    auto* skyRenderer = sky->AddComponent<rb::SpriteRenderer>();
    auto* owl1 = w.world.CreateObject("Owl1");
    auto* owl2 = w.world.CreateObject("Owl2");
    // The owls start the opposite way round from what the reset leaves, so the swap is visible.
    owl2->SetActive(false);
    picture->Bg = sky;
    picture->Owlo1 = owl1;
    picture->Owlo2 = owl2;
    picture->Sprites = {rb::Sprite("emoji:🌌")};
    w.Piece("Stranger", kStranger, "Other");
    // Uses Make rather than Member, because isitlevel11 has to be set before the first frame.
    auto* moon = Make<DragwithRayCastLevel10>(w);
    moon->isitlevel11 = true;
    w.Frames(1);

    w.Drag(kStart, kStranger);  // a wrong overlap resets the picture and nothing else
    EXPECT_EQ(skyRenderer->sprite, picture->Sprites[0]);
    EXPECT_FALSE(owl1->ActiveSelf());
    EXPECT_TRUE(owl2->ActiveSelf());
    EXPECT_FALSE(w.wrongMark->ActiveSelf());

    // With isitlevel11 the moon stays where it was dropped, so the next drag picks it up over the
    // stranger.
    w.Drag(kStranger, kTarget);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    // Unlike the fruit, tile, shirt and picture above, the moon wins without setting its ischeck
    // flag.
    EXPECT_FALSE(moon->ischeck);
    w.Seconds(0.5);
    EXPECT_NEAR(glm::distance(glm::vec2(moon->Owner().Position()), kTarget), 0, 1e-3);
}

TEST_F(RightDropTest, DragForWrongObjOverItsOwnTagStillReportsOnceAndOverTwoStrangersThree) {
    auto* ball = Member<DragForWrongObj>();
    size_t before = w.Reports();
    w.Drag(kStart, kTarget);
    EXPECT_EQ(w.Reports() - before, 1u);
    // Lets the ball get home and the first report run out before a new baseline is taken.
    w.Seconds(2.5);
    w.Piece("S1", {2, 3}, "Other");
    w.Piece("S2", {2.3f, 3}, "Other");
    before = w.Reports();
    w.Drag(kStart, {2.15f, 3});
    // One report for the drop and one for each stranger beneath it: 1 over its own tag, 2 over one
    // stranger, 3 over these two.
    EXPECT_EQ(w.Reports() - before, 3u);
    w.Seconds(0.3);
    EXPECT_NEAR(glm::length(glm::vec2(ball->Owner().Position())), 0, 1e-3);
}

TEST_F(RightDropTest, DragForNewLevelSnapsSwapsTheSpriteWinsAfterTheFirstHalfOfItsPulseThenIgnoresThePointer) {
    auto* cup = w.world.CreateObject("Cup")->AddComponent<rb::SpriteRenderer>();
    auto* dim = w.world.CreateObject("Dim");
    dim->SetActive(false);
    auto* piece = Make<DragForNewLevel>(w);
    piece->unMalt = rb::Sprite("emoji:🍵");
    piece->CurrentObj = cup;
    piece->Dim = dim;
    piece->isIssue = true;
    w.Frames(1);
    w.Drag(kStart, kTarget + glm::vec2(0.3f, 0.3f));
    EXPECT_TRUE(piece->ischeckforNew);
    // The drop is accepted at once but the win waits for the pulse to reach its peak, so it shows
    // only after the 0.12 seconds below.
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.Seconds(0.12);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(dim->ActiveSelf());
    EXPECT_EQ(cup->sprite, piece->unMalt);
    EXPECT_NEAR(glm::distance(glm::vec2(piece->Owner().Position()), kTarget), 0, 1e-3);
    w.Seconds(0.3);
    EXPECT_NEAR(piece->Owner().LocalScale().x, piece->StaringScale, 1e-3);

    // The one-shot is spent (its collider too, by the win): nothing moves it any more.
    piece->Owner().GetComponent<rb::BoxCollider2D>()->SetEnabled(true);
    // The piece has snapped to the target, so that is where the press must land to prove that it
    // is ignored.
    w.Drag(kTarget, kEmpty);
    EXPECT_FALSE(piece->isDragging);
    EXPECT_NEAR(glm::distance(glm::vec2(piece->Owner().Position()), kTarget), 0, 1e-3);
}

} // namespace

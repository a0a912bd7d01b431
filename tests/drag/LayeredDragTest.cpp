// The layered drags against the detectors that catch them, through real
// pointer input and the physics' trigger contacts frame by frame: enter,
// stay, exit, two detectors, a drop on none and the lock after a catch; then
// where the five members differ.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DragWorld.h"
#include "drag/BalloonDrag.h"
#include "levels/CollitionDetect.h"
#include "drag/CollitionDetect1.h"
#include "drag/CollitionDetect2.h"
#include "drag/Drag.h"
#include "drag/Drag1.h"
#include "drag/Drag2.h"
#include "drag/DragForLevel33.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

class LayeredWorld : public DragWorld {
public:
    // A layered draggable with the set-up that makes contacts: box collider
    // and a kinematic body.
    template <class T>
    T* Mover(const std::string& name, glm::vec2 at, const std::string& tag) {
        // A known starting layer lets the tests see the lift to DragLayer and the return from it.
        auto* o = Piece(name, at, tag);
        o->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
        o->GetComponent<rb::SpriteRenderer>()->sortingLayer = "UILayer";
        // A child with its own renderer, needed by ChildLayer to check that a drag moves the whole
        // object between layers and not just its root.
        world.CreateObject(name + "Shadow", o)->AddComponent<rb::SpriteRenderer>();
        // Added last, so the body, the renderer and the child are in place by the time the drag
        // component exists.
        return o->AddComponent<T>();
    }
    rb::GameObject* Trigger(const std::string& name, glm::vec2 at) {
        auto* o = Piece(name, at, "Detector");
        o->GetComponent<rb::BoxCollider2D>()->SetTrigger(true);
        return o;
    }
    static std::string Layer(const rb::GameObject& o) { return o.GetComponent<rb::SpriteRenderer>()->sortingLayer; }
    // Needs an object with at least one child, which Mover provides and Trigger does not.
    static std::string ChildLayer(const rb::GameObject& o) { return Layer(*o.Children().front()); }
    static glm::vec2 At(const rb::GameObject& o) { return glm::vec2(o.Position()); }
};

// Two hives with the same detector stand three units apart, so a test can move between them and
// tell their contacts apart by report count or by Counter.
class TriggerBookkeeping : public ::testing::Test {
protected:
    LayeredWorld w;
    rb::GameObject* hiveA = nullptr;
    rb::GameObject* hiveB = nullptr;

    void SetUp() override {
        hiveA = w.Trigger("HiveA", {2, 0});
        hiveB = w.Trigger("HiveB", {2, 3});
        for (auto* hive : {hiveA, hiveB}) {
            auto* catcher = hive->AddComponent<CollitionDetect2>();
            // Each hive is its own destination, so a caught object should end at the hive's centre
            // and can be compared with the hive's position.
            catcher->Position1 = hive;
        }
    }
    // Counts running sequences of whatever kind, so it means something only as a difference from
    // an earlier reading. A sequence that ends in between lowers it.
    size_t WrongNow() { return w.Reports(); }
};

TEST_F(TriggerBookkeeping, EnterReportsOnceWhileHeldInsideAndAgainOnlyAfterLeaving) {
    auto* fly = w.Mover<Drag>("Fly", {-2, 0}, "Fly");
    w.Frames(1);
    size_t before = WrongNow();

    w.hands.Press(LayeredWorld::Screen({-2, 0}));
    // The finger stays down until the end of the test, so the contacts below come from one
    // continuous drag.
    w.hands.MoveTo(LayeredWorld::Screen({2, 0}), 0.3);  // into hive A
    w.Play();
    EXPECT_EQ(WrongNow() - before, 1u);                   // enter
    w.Frames(30);                                          // stay: held inside, still
    EXPECT_EQ(WrongNow() - before, 1u);

    // The whole path has to fit within the life of the first report: the later checks for 2 and 3
    // expect the earlier sequences to be still running. Longer waits here would break the count.
    w.hands.MoveTo(LayeredWorld::Screen({0, 0}), 0.2);    // exit
    w.Play();
    w.hands.MoveTo(LayeredWorld::Screen({2, 0}), 0.2);    // and back in
    w.Play();
    EXPECT_EQ(WrongNow() - before, 2u);

    w.hands.MoveTo(LayeredWorld::Screen({2, 3}), 0.3);    // on to hive B
    w.hands.Release();
    w.Play();
    EXPECT_EQ(WrongNow() - before, 3u);                   // one per detector
    EXPECT_FALSE(fly->off);                               // nothing locks a stranger
}

TEST_F(TriggerBookkeeping, ADropOnNoneGlidesHomeWithItsColliderOffAndNoReport) {
    auto* fly = w.Mover<Drag>("Fly", {-2, 0}, "Fly");
    w.Frames(1);
    size_t before = WrongNow();
    w.hands.Press(LayeredWorld::Screen({-2, 0}));
    // Well below both hives, so the release happens with no detector under the object.
    w.hands.MoveTo(LayeredWorld::Screen({-2, -4}), 0.3);
    // Six frames in, the 0.3 s move is still going on and the object is held, which is when the
    // drag layer can be observed.
    w.Frames(6);
    EXPECT_EQ(LayeredWorld::Layer(fly->Owner()), "DragLayer");
    EXPECT_EQ(LayeredWorld::ChildLayer(fly->Owner()), "DragLayer");
    w.hands.Release();
    w.Play();

    EXPECT_EQ(WrongNow(), before);
    EXPECT_EQ(LayeredWorld::Layer(fly->Owner()), "UILayer");
    EXPECT_EQ(LayeredWorld::ChildLayer(fly->Owner()), "UILayer");
    // The collider stays off for the length of the glide. This is what keeps the object from being
    // grabbed or caught on its way.
    EXPECT_FALSE(fly->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());  // gliding
    w.Seconds(0.5);
    // Halfway between the drop at y = -4 and home at y = 0. With the collider off, the tap must
    // not start a drag.
    w.Tap({-2, -2});  // where it is on the way: cannot be grabbed
    EXPECT_FALSE(fly->isDragging);
    // Brings the time since the release past one second, after which the glide has ended and the
    // collider must be on again.
    w.Seconds(0.6);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(fly->Owner()), glm::vec2(-2, 0)), 0, 1e-3);
    EXPECT_TRUE(fly->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
}

TEST_F(TriggerBookkeeping, ACaughtBalloonIsLockedStopsFollowingAndItsReleaseDoesNothing) {
    auto* bee = w.Mover<BalloonDrag>("Bee", {-2, 0}, "Box");
    w.Frames(1);
    w.hands.Press(LayeredWorld::Screen({-2, 0}));
    w.hands.MoveTo(LayeredWorld::Screen({2, 0}), 0.3);
    w.Play();
    // Checked while the finger is still down: the lock comes from the contact, not from the
    // release.
    EXPECT_TRUE(bee->IsCheck);
    EXPECT_FALSE(bee->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
    EXPECT_EQ(hiveA->GetComponent<CollitionDetect2>()->Counter, 1);

    w.hands.MoveTo(LayeredWorld::Screen({-3, -3}), 0.3);  // the finger goes on
    w.hands.Release();
    w.Play();
    // Time for the hive's own move to bring the bee to its centre. Had the finger or the glide
    // home still had a hold on it, it would end elsewhere.
    w.Seconds(1.2);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(bee->Owner()), LayeredWorld::At(*hiveA)), 0, 1e-3);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.tick->ActiveSelf());

    w.Drag(LayeredWorld::At(*hiveA), {-3, 3});  // locked for good
    EXPECT_NEAR(glm::distance(LayeredWorld::At(bee->Owner()), LayeredWorld::At(*hiveA)), 0, 1e-3);
    EXPECT_EQ(hiveB->GetComponent<CollitionDetect2>()->Counter, 0);
}

// An ordinary glide home switches the collider on again at the end. Here the slot switched it off
// during the drag, and the homecoming must not undo that, or the bucket could be taken twice.
TEST_F(TriggerBookkeeping, ABucketTakenByTheWaterSlotGlidesHomeAndCannotBePickedUpAgain) {
    auto* slot = w.Trigger("Slot", {2, -3});
    slot->AddComponent<CollitionDetect>();
    auto* bucket = w.Mover<Drag1>("Bucket", {-2, -3}, "Water");
    w.Frames(1);
    w.Drag({-2, -3}, {2, -3}, 0.3);
    EXPECT_FALSE(bucket->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
    w.Seconds(1.2);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(bucket->Owner()), glm::vec2(-2, -3)), 0, 1e-3);
    EXPECT_FALSE(bucket->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
    w.Drag({-2, -3}, {0, 0}, 0.3);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(bucket->Owner()), glm::vec2(-2, -3)), 0, 1e-3);
}

// --- the members ---

struct MemberCase {
    const char* name;
    std::function<LayeredDrag*(LayeredWorld&)> make;  // at (0, 0)
    // The gates differ: Drag and BalloonDrag have a flag of their own, Drag1 and Drag2 obey the
    // global Tapped, and DragForLevel33 is closed by clearing a flag instead of setting one.
    std::function<void(LayeredDrag&)> gate;           // closes its gate
    bool comesBack;                                   // a release sends it home
    // Drag1 and BalloonDrag settle at their own kRest; the other rows expect 1.
    float restScale;                                  // scale after a release
};

std::vector<MemberCase> Members() {
    return {
        {"Drag", [](LayeredWorld& w) { return w.Mover<Drag>("M", {0, 0}, "A"); },
         [](LayeredDrag& d) { static_cast<Drag&>(d).off = true; }, true, 1},
        {"Drag_isBackFalse", [](LayeredWorld& w) {
             auto* d = w.Mover<Drag>("M", {0, 0}, "A");
             // Makes the release leave the object where it was dropped, hence comesBack is false
             // in this row.
             d->isBackFalse = true;
             return d;
         }, [](LayeredDrag& d) { static_cast<Drag&>(d).off = true; }, false, 1},
        {"Drag1", [](LayeredWorld& w) { return w.Mover<Drag1>("M", {0, 0}, "A"); },
         [](LayeredDrag&) { GameManager::Instance().Tapped = true; }, true, Drag1::kRest},
        {"Drag2", [](LayeredWorld& w) { return w.Mover<Drag2>("M", {0, 0}, "A"); },
         [](LayeredDrag&) { GameManager::Instance().Tapped = true; }, true, 1},
        {"BalloonDrag", [](LayeredWorld& w) { return w.Mover<BalloonDrag>("M", {0, 0}, "A"); },
         [](LayeredDrag& d) { static_cast<BalloonDrag&>(d).IsCheck = true; }, true, BalloonDrag::kRest},
        {"DragForLevel33", [](LayeredWorld& w) {
             auto* d = w.Mover<DragForLevel33>("M", {0, 0}, "A");
             // This flag opens the member's gate, so it must be set for the drag to work at all.
             d->ischeckfortap = true;
             return d;
         }, [](LayeredDrag& d) { static_cast<DragForLevel33&>(d).ischeckfortap = false; }, true, 1},
        {"DragForLevel33_ischeckforback", [](LayeredWorld& w) {
             auto* d = w.Mover<DragForLevel33>("M", {0, 0}, "A");
             // The second flag is the one that cancels the return. The first is still needed to
             // allow the drag.
             d->ischeckfortap = d->ischeckforback = true;
             return d;
         }, [](LayeredDrag& d) { static_cast<DragForLevel33&>(d).ischeckfortap = false; }, false, 1},
    };
}

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class LayeredMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(LayeredMember, FollowsAtDepthZeroAndComesBackOrStaysByItsRule) {
    LayeredWorld w;
    LayeredDrag* d = GetParam().make(w);
    // Starts at depth 2 so that the depth 0 expected while it is held is a real change. The
    // comparison after the release looks at x and y only.
    d->Owner().SetPosition({0, 0, 2});
    int downs = 0, moves = 0, ups = 0;
    d->ActionDownEvent = [&] { ++downs; };
    d->ActionMoveEvent = [&] { ++moves; };
    d->ActionUpEvent = [&] { ++ups; };
    w.Frames(1);
    // Grabbed 0.2 off centre in both directions. The finger ends at (2.2, -1.8), so the object
    // must be at (2, -2); an object that jumped to the finger would be 0.2 out on each axis.
    w.hands.Press(LayeredWorld::Screen({0.2f, 0.2f}));
    w.hands.MoveTo(LayeredWorld::Screen({2.2f, -1.8f}), 0.3);
    w.Play();
    glm::vec3 held = d->Owner().Position();
    EXPECT_NEAR(glm::distance(held, glm::vec3(2, -2, 0)), 0, 1e-4);  // grab point kept, depth 0
    w.hands.Release();
    w.Play();
    EXPECT_EQ(downs, 1);
    // A loose bound on purpose, because the number of moves depends on how many frames the 0.3 s
    // drag spans.
    EXPECT_GT(moves, 5);
    EXPECT_EQ(ups, 1);
    w.Seconds(1.2);
    glm::vec2 expected = GetParam().comesBack ? glm::vec2(0, 0) : glm::vec2(2, -2);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(d->Owner()), expected), 0, 1e-3);
    EXPECT_NEAR(d->Owner().LocalScale().x, GetParam().restScale, 1e-4);
    // Holds for the members that stay as well: whichever way a release ends, the object can be
    // picked up again.
    EXPECT_TRUE(d->Owner().GetComponent<rb::BoxCollider2D>()->Enabled());
}

TEST_P(LayeredMember, AGatedPressDragAndReleaseDoNothingAtAll) {
    LayeredWorld w;
    LayeredDrag* d = GetParam().make(w);
    w.Frames(1);
    // Closed after the first frame, so nothing a component does when it starts can open it again.
    GetParam().gate(*d);
    int events = 0;
    // One lambda is copied into all three events, and the copies share the counter by reference,
    // so any event at all makes it non-zero.
    d->ActionDownEvent = d->ActionMoveEvent = d->ActionUpEvent = [&] { ++events; };
    w.Drag({0, 0}, {2, 2}, 0.3);
    w.Seconds(1.2);
    EXPECT_EQ(events, 0);
    EXPECT_NEAR(glm::distance(LayeredWorld::At(d->Owner()), glm::vec2(0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(d->pos, glm::vec3(0)), 0, 1e-5);
    // Still the starting layer, so the press did not even lift the object.
    EXPECT_EQ(LayeredWorld::Layer(d->Owner()), "UILayer");
}

INSTANTIATE_TEST_SUITE_P(Members, LayeredMember, ::testing::ValuesIn(Members()),
                         [](const ::testing::TestParamInfo<MemberCase>& c) { return std::string(c.param.name); });

TEST(LayeredDragExtras, Level33RockLetGoBelowTheLineBringsOutItsObject) {
    struct Row {
        float releaseY;
        bool final;
        bool brought;
    };
    // The rows place the line between 0 and 0.49: a release at 0 brings the object out, one at
    // 0.49 does not. The last row repeats the low release with FinalBloneBool off, which must
    // prevent it.
    for (Row row : {Row{0.0f, true, true}, Row{0.49f, true, false}, Row{1.5f, true, false}, Row{0.0f, false, false}}) {
        LayeredWorld w;
        auto* key = w.Piece("Key", {3, 3}, "Key", 0.05f);
        // The key starts tiny and with its collider off, so an enabled collider afterwards is
        // proof that the rock brought it out.
        key->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
        auto* rock = w.Mover<DragForLevel33>("Rock", {0, 2}, "Rock");
        rock->ischeckfortap = rock->ischeckforback = true;
        rock->FinalBloneBool = row.final;
        rock->obja = key;
        w.Frames(1);
        // The rock is grabbed at its centre, so the finger's final y is also the rock's.
        w.Drag({0, 2}, {0, row.releaseY}, 0.3);
        w.Seconds(0.6);
        SCOPED_TRACE(row.releaseY);
        EXPECT_EQ(key->GetComponent<rb::BoxCollider2D>()->Enabled(), row.brought);
        glm::vec3 at = row.brought ? DragForLevel33::kRevealAt : glm::vec3(3, 3, 0);
        EXPECT_NEAR(glm::distance(key->Position(), at), 0, 1e-3);
        EXPECT_NEAR(key->LocalScale().x, row.brought ? DragForLevel33::kRevealScale : 0.05f, 1e-4);
    }
}

TEST(LayeredDragExtras, BalloonPulsesInEveryDragFrameAndSettlesAtItsRest) {
    LayeredWorld w;
    auto* balloon = w.Mover<BalloonDrag>("Balloon", {0, 0}, "Box");
    w.Frames(1);
    w.hands.Press(LayeredWorld::Screen({0, 0}));
    w.hands.MoveTo(LayeredWorld::Screen({1, 1}), 0.5);
    // Sixteen frames fall inside the 0.5 s move, so the scale is read while drag frames are still
    // starting pulses.
    w.Frames(16);
    EXPECT_GT(balloon->Owner().LocalScale().x, BalloonDrag::kRest + 0.02f);  // pulses overlap
    EXPECT_TRUE(DragWorld::Played(SoundManager::instance->buttonClick));
    w.hands.Release();
    w.Play();
    w.Seconds(1.2);
    // The overlapping pulses must leave no remainder behind: after the release the scale is back
    // at kRest and not at some value reached midway.
    EXPECT_NEAR(balloon->Owner().LocalScale().x, BalloonDrag::kRest, 1e-4);
}

TEST(LayeredDragExtras, PinWinsOnceOnItsFirstContactWithAnObjectTagged1) {
    LayeredWorld w;
    auto* balloon = w.Trigger("Balloon", {2, 0});
    // Replaces the "Detector" tag given by Trigger. The cloud keeps that tag and so counts as a
    // stranger.
    balloon->SetTag("1");
    auto* stranger = w.Trigger("Cloud", {-2, 0});
    auto* pin = w.Mover<Drag2>("Pin", {0, -3}, "1");
    w.Frames(1);
    w.hands.Press(LayeredWorld::Screen({0, -3}));
    w.hands.MoveTo(LayeredWorld::Screen({-2, 0}), 0.3);  // a stranger: nothing
    w.Play();
    // Longer than the 0.2 s that the real win is given below, so a win wrongly set off by the
    // stranger would have shown by now.
    w.Seconds(0.3);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.hands.MoveTo(LayeredWorld::Screen({2, 0}), 0.3);
    w.Play();
    w.Seconds(0.2);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_NEAR(glm::distance(glm::vec2(w.tick->Position()), glm::vec2(2, 0)), 0, 0.6f);  // where the finger was
    // Taken after the first pop as a baseline, since a second contact with the same balloon must
    // not add another.
    int pops = LayeredWorld::Plays(SoundManager::instance->Baloon);
    w.hands.MoveTo(LayeredWorld::Screen({0, 0}), 0.2);  // out and in again
    w.hands.MoveTo(LayeredWorld::Screen({2, 0}), 0.2);
    w.Play();
    w.Seconds(0.8);
    EXPECT_EQ(LayeredWorld::Plays(SoundManager::instance->Baloon), pops);
    EXPECT_NEAR(balloon->LocalScale().x, 0, 1e-4);
    (void)pin;
    (void)stranger;
}

} // namespace

// Each collision detector's own rule: which tag it reacts to and what it does
// to the object that enters it and to the level. Objects are moved into the
// detector's trigger directly (the drags are covered elsewhere); the contact
// comes from the physics at the end of that frame.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DragWorld.h"
#include "drag/BalloonDrag.h"
#include "levels/CollitionDetect.h"
#include "drag/CollitionDetect1.h"
#include "drag/CollitionDetect2.h"
#include "drag/CollitionDetectWth.h"
#include "drag/CollitionDetectionHandler.h"
#include "drag/CollitionDetections.h"
#include "drag/Drag.h"
#include "drag/Level37Hnadler.h"
#include "drag/collitiondetectionnew.h"
#include "levels/Leve8Manager.h"
#include "levels/Level8Click.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"

namespace {

// The two spots are four units apart on one row, so a mover that starts at kAway is clear of the
// slot until Enter brings it in.
constexpr glm::vec2 kSlot{2, 0};
constexpr glm::vec2 kAway{-2, 0};

class DetectorWorld : public DragWorld {
public:
    // Built on the base class's world, which exists before this member is initialised. The mirror
    // test is the one that puts 3D colliders in it.
    rb::Physics3D physics3d{world};
    rb::GameObject* slot = nullptr;

    DetectorWorld() {
        slot = Piece("Slot", kSlot, "Detector");
        // The slot must be a trigger for the detectors to be told of an entry. It carries no
        // detector yet: each test adds the one it needs before the first frame.
        slot->GetComponent<rb::BoxCollider2D>()->SetTrigger(true);
    }
    // A mover with a kinematic body, away from the slot.
    rb::GameObject* Mover(const std::string& name, const std::string& tag, glm::vec2 at = kAway) {
        // The body lets the physics pair the mover with the slot's trigger, and being kinematic it
        // stays where SetPosition puts it instead of falling.
        auto* o = Piece(name, at, tag);
        o->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
        return o;
    }
    // One frame is enough, because the contact is delivered at the end of the frame in which the
    // object was moved. To enter twice, an object has to be taken out of the slot in between.
    void Enter(rb::GameObject* o) {
        o->SetPosition({kSlot.x, kSlot.y, 0});
        Frames(1);
    }
    static glm::vec2 At(const rb::GameObject* o) { return glm::vec2(o->Position()); }
};

// --- the tag each detector reacts to ---

struct TagCase {
    // Becomes part of the generated test name, so it must be unique and use letters, digits and
    // underscores alone.
    const char* name;
    std::function<void(DetectorWorld&)> add;             // the detector on w.slot
    const char* tag;
    // Reads the sign that the detector reacted. The sign differs by detector: the mover's box
    // switched off, another object's circle switched on, or the global Tapped flag set.
    std::function<bool(DetectorWorld&, rb::GameObject&)> reacted;
    bool reacts;
};

// The lambdas capture nothing and get the world as an argument, so the rows stay valid after this
// function returns and one table can serve a fresh DetectorWorld per test.
std::vector<TagCase> TagCases() {
    auto boxOff = [](DetectorWorld&, rb::GameObject& o) { return !o.GetComponent<rb::BoxCollider2D>()->Enabled(); };
    auto circleOn = [](DetectorWorld& w, rb::GameObject&) {
        return w.slot->GetComponent<CollitionDetections>()->Obj->Enabled();
    };
    auto addCircleSwitch = [](DetectorWorld& w) {
        auto* balloon = w.world.CreateObject("Balloon");
        auto* circle = balloon->AddComponent<rb::CircleCollider2D>();
        // Has to start disabled, or circleOn would report a reaction before anything touched the
        // slot.
        circle->SetEnabled(false);
        w.slot->AddComponent<CollitionDetections>()->Obj = circle;
    };
    auto addStoneJar = [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetectionHandler>(); };
    // Tapped lives in a singleton, so the Water row for the stone jar holds only if the flag is
    // false when the test begins.
    auto tapped = [](DetectorWorld&, rb::GameObject&) { return GameManager::Instance().Tapped; };
    return {
        {"CollitionDetect_Water", [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetect>(); }, "Water", boxOff, true},
        {"CollitionDetect_Box", [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetect>(); }, "Box", boxOff, false},
        {"CollitionDetect1_Box", [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetect1>(); }, "Box", boxOff, true},
        {"CollitionDetect1_Water", [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetect1>(); }, "Water", boxOff, false},
        {"CollitionDetect2_Box", [](DetectorWorld& w) { w.slot->AddComponent<CollitionDetect2>(); }, "Box", boxOff, true},
        {"collitiondetectionnew_Water", [](DetectorWorld& w) { w.slot->AddComponent<collitiondetectionnew>(); },
         "Water", boxOff, true},
        {"collitiondetectionnew_Stone", [](DetectorWorld& w) { w.slot->AddComponent<collitiondetectionnew>(); },
         "Stone", boxOff, false},
        {"CollitionDetections_1", addCircleSwitch, "1", circleOn, true},
        {"CollitionDetections_Water", addCircleSwitch, "Water", circleOn, false},
        {"CollitionDetectionHandler_Stone", addStoneJar, "Stone", tapped, true},
        {"CollitionDetectionHandler_Water", addStoneJar, "Water", tapped, false},
    };
}

// GoogleTest finds this by argument lookup and prints the row's name on a failure. Without it the
// struct would be shown as raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class DetectorTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(DetectorTag, ReactsOnlyToItsOwnTag) {
    DetectorWorld w;
    GetParam().add(w);
    auto* mover = w.Mover("Mover", GetParam().tag);
    // This frame is run with the mover still outside, so that the following one sees it arrive
    // rather than finding it there from the start.
    w.Frames(1);
    w.Enter(mover);
    EXPECT_EQ(GetParam().reacted(w, *mover), GetParam().reacts);
}

INSTANTIATE_TEST_SUITE_P(Detectors, DetectorTag, ::testing::ValuesIn(TagCases()),
                         [](const ::testing::TestParamInfo<TagCase>& c) { return std::string(c.param.name); });

// --- what each one does ---

TEST(Detectors, WaterSlotTakesTheBucketsPlaceAndLetsTheTapPour) {
    DetectorWorld w;
    auto* manager = w.world.CreateObject("Level")->AddComponent<Leve8Manager>();
    auto* torn = w.Piece("TornBucket", kSlot, "Untagged");
    // Stands on the slot's own spot and is handed to the manager, not to the detector, which gets
    // no reference to it here.
    manager->wrongbukit = torn;
    w.world.CreateObject("Tap")->AddComponent<Level8Click>()->levelManipulator = true;
    w.slot->AddComponent<CollitionDetect>();
    // Starts fully transparent, so the opaque white expected below can only come from the catch.
    w.slot->GetComponent<rb::SpriteRenderer>()->color = {0, 0, 0, 0};
    auto* bucket = w.Mover("Bucket", "Water");
    w.Frames(1);
    // bucketPlaced is static and can survive from an earlier test. This checks that the level's
    // first frame has left it false, so the later true is the detector's work.
    EXPECT_FALSE(Level8Click::bucketPlaced);
    w.Enter(bucket);
    // The exchange is done with colours: the bucket turns transparent and the slot opaque, which
    // looks as if the bucket now stood in the slot.
    EXPECT_EQ(bucket->GetComponent<rb::SpriteRenderer>()->color, glm::vec4(0, 0, 0, 0));
    EXPECT_EQ(w.slot->GetComponent<rb::SpriteRenderer>()->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(torn->ActiveSelf());
    EXPECT_TRUE(Level8Click::bucketPlaced);
    EXPECT_TRUE(DragWorld::Played(SoundManager::instance->DownPress));
    EXPECT_FALSE(w.gameplay->LevelSolved());  // the tap decides
}

TEST(Detectors, TwoPlaceCatcherSendsTheFirstToPosition1AndWinsOnTheSecondOnly) {
    DetectorWorld w;
    auto* catcher = w.slot->AddComponent<CollitionDetect1>();
    catcher->Position1 = w.Piece("Knot1", {1, 2}, "Untagged");
    catcher->Position2 = w.Piece("Knot2", {3, 2}, "Untagged");
    // The knots are mere destinations. With their boxes off, a balloon flying to them cannot make
    // further contacts there.
    catcher->Position1->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
    catcher->Position2->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
    std::vector<rb::GameObject*> balloons;
    for (int i = 0; i < 3; ++i) {
        // The balloons start at y = -3, -1 and 1, so they are two units apart and none begins in
        // the slot.
        balloons.push_back(w.Mover("Balloon" + std::to_string(i), "Box", {-2.f, -3.f + 2 * float(i)}));
        balloons.back()->AddComponent<BalloonDrag>();
    }
    w.Frames(1);

    w.Enter(balloons[0]);
    // The flight to a knot takes longer than 0.5 s and is over by 1.1 s, as the two waits after
    // the second balloon show.
    w.Seconds(1.1);
    EXPECT_NEAR(glm::distance(DetectorWorld::At(balloons[0]), glm::vec2(1, 2)), 0, 1e-3);
    EXPECT_EQ(balloons[0]->GetComponent<rb::SpriteRenderer>()->sortingOrder, 3);
    EXPECT_FALSE(w.gameplay->LevelSolved());

    w.Enter(balloons[1]);
    w.Seconds(0.5);
    EXPECT_FALSE(w.gameplay->LevelSolved());  // on its way
    // Sent in while the second balloon is still flying, so the catcher has to ignore it without
    // disturbing the win that is already under way.
    w.Enter(balloons[2]);                     // a third is only locked
    w.Seconds(0.6);
    EXPECT_NEAR(glm::distance(DetectorWorld::At(balloons[1]), glm::vec2(3, 2)), 0, 1e-3);
    EXPECT_EQ(balloons[1]->GetComponent<rb::SpriteRenderer>()->sortingOrder, 2);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    // The tick appears at the catcher, not at the knot where the second balloon ended.
    EXPECT_NEAR(glm::distance(DetectorWorld::At(w.tick), kSlot), 0, 1e-4);

    EXPECT_TRUE(balloons[2]->GetComponent<BalloonDrag>()->IsCheck);
    // With no third place to go to, the balloon stays where Enter put it, yet the counter still
    // rises to 3.
    EXPECT_NEAR(glm::distance(DetectorWorld::At(balloons[2]), kSlot), 0, 1e-4);
    EXPECT_EQ(catcher->Counter, 3);
}

TEST(Detectors, OnePlaceCatcherIsWrongForStrangersUntilTheWin) {
    DetectorWorld w;
    auto* catcher = w.slot->AddComponent<CollitionDetect2>();
    catcher->Position1 = w.world.CreateObject("Entrance");
    catcher->Position1->SetPosition({2, 1, 0});
    auto* fly = w.Mover("Fly", "Fly", {-2, -3});
    auto* bee = w.Mover("Bee", "Box", {-2, 3});
    bee->AddComponent<BalloonDrag>();
    w.Frames(1);

    // Reports counts the sequences running now, not a running total, so the baseline is taken
    // directly before the entry it is compared with.
    size_t before = w.Reports();
    w.Enter(fly);
    EXPECT_EQ(w.Reports() - before, 1u);
    EXPECT_TRUE(w.wrongMark->ActiveSelf());
    // Takes the fly out so that its later Enter is a new entry. The wait then lets the wrong
    // report run down before the bee is tried.
    fly->SetPosition({-2, -3, 0});
    w.Seconds(2.1);

    w.Enter(bee);
    EXPECT_TRUE(bee->GetComponent<BalloonDrag>()->IsCheck);
    w.Seconds(1.1);
    EXPECT_NEAR(glm::distance(DetectorWorld::At(bee), glm::vec2(2, 1)), 0, 1e-3);
    EXPECT_TRUE(w.gameplay->LevelSolved());

    // Read again because the win has started sequences of its own since the first baseline.
    before = w.Reports();
    w.Enter(fly);  // after the win nothing is wrong any more
    EXPECT_EQ(w.Reports(), before);
}

TEST(Detectors, OneShotSlotLocksItsDragAndSnapsItOn) {
    DetectorWorld w;
    w.slot->AddComponent<collitiondetectionnew>();
    auto* drop = w.Mover("Drop", "Water");
    auto* drag = drop->AddComponent<Drag>();
    w.Frames(1);
    w.Enter(drop);
    // The lock has two halves, the drag's own off flag and the disabled collider, and taking the
    // drop does not by itself solve the level.
    EXPECT_TRUE(drag->off);
    EXPECT_FALSE(drop->GetComponent<rb::BoxCollider2D>()->Enabled());
    EXPECT_NEAR(glm::distance(DetectorWorld::At(drop), kSlot), 0, 1e-5);
    EXPECT_FALSE(w.gameplay->LevelSolved());
}

// The steps are checked at 0.5 s (stone at kMouth, first particle on), 1.0 s (at kInside), 1.5 s
// (stone gone, second particle on, picture swapped) and 3.6 s (solved). A change to one duration
// in the handler shifts the checks after it.
TEST(Detectors, StoneJarBobsTheStoneSwapsThePictureAndWinsTwoSecondsLater) {
    DetectorWorld w;
    auto* jar = w.slot->AddComponent<CollitionDetectionHandler>();
    auto* level = w.world.CreateObject("Level")->AddComponent<Level37Hnadler>();
    level->HappyBg = rb::Sprite("emoji:🌊");
    jar->Bg = w.slot->GetComponent<rb::SpriteRenderer>();
    jar->partical1 = w.world.CreateObject("Splash");
    jar->partical2 = w.world.CreateObject("Sparkle");
    jar->partical1->SetActive(false);
    jar->partical2->SetActive(false);
    auto* holder = w.world.CreateObject("Holder");
    auto* stone = w.Mover("Stone", "Stone");
    // The stone's path is compared in local coordinates, so it is given a parent as the frame of
    // reference.
    stone->SetParent(holder);
    w.Frames(1);
    w.Enter(stone);
    EXPECT_TRUE(GameManager::Instance().Tapped);
    w.Seconds(0.5);
    EXPECT_NEAR(glm::distance(stone->LocalPosition(), CollitionDetectionHandler::kMouth), 0, 1e-3);
    EXPECT_TRUE(jar->partical1->ActiveSelf());
    w.Seconds(0.5);
    EXPECT_NEAR(glm::distance(stone->LocalPosition(), CollitionDetectionHandler::kInside), 0, 1e-3);
    w.Seconds(0.5);
    EXPECT_FALSE(stone->ActiveSelf());
    EXPECT_FALSE(jar->partical1->ActiveSelf());
    EXPECT_TRUE(jar->partical2->ActiveSelf());
    EXPECT_EQ(jar->Bg->sprite, level->HappyBg);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.Seconds(2.1);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

TEST(Detectors, MirrorSlotSnapsOneMirrorFreezesThemAllAndWinsAtMostOnce) {
    for (bool wins : {true, false}) {
        DetectorWorld w;
        auto* goal = w.world.CreateObject("Goal");
        goal->SetPosition({2, 2, 0});
        goal->AddComponent<rb::BoxCollider3D>()->isTrigger = true;
        auto* slot = goal->AddComponent<CollitionDetectWth>();
        slot->IcheckForCompleteGame = wins;
        auto* mirror = w.world.CreateObject("Mirror");
        mirror->SetTag("Reflector");
        mirror->SetPosition({-2, 2, 0});
        mirror->AddComponent<rb::BoxCollider3D>();
        mirror->AddComponent<rb::Rigidbody3D>();
        w.Frames(1);
        // Lands 0.4 and 0.3 off the goal, a distance of 0.5, so the snap to exactly (2, 2, 0) can
        // be told from simply staying put.
        mirror->SetPosition({2.4f, 2.3f, 0});
        w.Frames(1);
        SCOPED_TRACE(wins);
        EXPECT_NEAR(glm::distance(mirror->Position(), glm::vec3(2, 2, 0)), 0, 1e-5);
        EXPECT_FALSE(goal->GetComponent<rb::BoxCollider3D>()->Enabled());
        EXPECT_TRUE(GameManager::Instance().OntouchFalse);
        EXPECT_EQ(w.gameplay->LevelSolved(), wins);
        // False in both passes. In the winning pass the flag began as true, so the slot has spent
        // it and cannot win again.
        EXPECT_FALSE(slot->IcheckForCompleteGame);
    }
}

} // namespace

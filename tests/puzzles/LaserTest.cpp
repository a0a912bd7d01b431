// The laser: where the beam goes for a mirror at each angle, the chain of
// mirrors lighting and going dark, the target, and dragging a mirror.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Physics3D.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/LaserReflector.h"
#include "puzzles/LaserSource.h"
#include "puzzles/LaserTarget.h"
#include "support/LevelWorld.h"

namespace {

// A level with a second, 3D physics world beside the 2D one. Walls have only 3D boxes and still
// stop the beams, so beams are tested against the 3D world.
class LaserWorld : public LevelWorld {
public:
    // Members are initialised after the base class, so `world` already exists when it is passed
    // in.
    rb::Physics3D physics3d{world};
    LaserSource* source = nullptr;

    // The emitter's beam starts at `from` and points along +x.
    explicit LaserWorld(glm::vec2 from = {0, 0}) {
        auto* emitter = world.CreateObject("Emitter");
        emitter->AddComponent<rb::LineRenderer>();
        auto* start = world.CreateObject("Start", emitter);
        start->SetPosition({from.x, from.y, 0});
        // A quarter turn about y carries the local +z axis onto world +x, the way the beam leaves.
        start->SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
        source = emitter->AddComponent<LaserSource>();
        source->laserStartPoint = start;
    }
    LaserReflector* Mirror(const std::string& name, glm::vec2 at, float degrees) {
        auto* m = world.CreateObject(name);
        m->SetTag("Reflector");
        m->SetPosition({at.x, at.y, 0});
        m->SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, degrees))));
        m->AddComponent<rb::BoxCollider3D>()->size = {0.2f, 2, 1};
        // Wider than the 0.2 thick 3D box, to give the finger something to grab: the drag test
        // presses 0.3 from the centre of a tilted mirror, outside the thin box but inside this
        // one.
        m->AddComponent<rb::BoxCollider2D>()->SetSize({1, 2});
        m->AddComponent<rb::LineRenderer>();
        return m->AddComponent<LaserReflector>();
    }
    rb::GameObject* Wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto* o = world.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<rb::BoxCollider3D>()->size = {size.x, size.y, 1};
        return o;
    }
    static glm::vec2 End(const rb::Component& c) {
        auto* line = c.Owner().GetComponent<rb::LineRenderer>();
        // A dark line has no points. NAN then makes every distance check fail, where a default of
        // zero could pass by accident.
        return line->PositionCount() == 2 ? glm::vec2(line->GetPosition(1)) : glm::vec2(NAN, NAN);
    }
    static int Points(const rb::Component& c) { return c.Owner().GetComponent<rb::LineRenderer>()->PositionCount(); }
};

struct AngleCase {
    float degrees;           // the mirror at (3, 0), turned about z
    glm::vec2 sourceEnd;     // where the emitter's beam stops
    glm::vec2 mirrorEnd;     // where the mirror's own beam stops
};

// Lets a failing case be printed by its angle instead of as raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class LaserAngle : public ::testing::TestWithParam<AngleCase> {};

// A beam along +x leaves a mirror turned by d at 180 + 2d degrees: -45 gives 90, straight up, and
// -60 gives 60. Mirror beams that hit nothing are 100 long, so at 60 degrees the end lies 50
// across and 86.6 up.
TEST_P(LaserAngle, TheBeamReflectsOffTheMirrorAndEndsWhereTheTableSays) {
    LaserWorld w;
    auto* mirror = w.Mirror("Mirror", {3, 0}, GetParam().degrees);
    // Its underside is at 5 - 0.5 = 4.5 and it spans x 1 to 5. The 60 and 120 degree beams cross
    // that height near x 5.4 and 0.3, so they miss it.
    w.Wall("Ceiling", {3, 5}, {4, 1});  // 45 degrees up ends here
    w.Frames(3);
    EXPECT_TRUE(mirror->isOpen);
    EXPECT_EQ(w.source->tempReflector.Get(), &mirror->Owner());
    EXPECT_NEAR(glm::distance(LaserWorld::End(*w.source), GetParam().sourceEnd), 0, 1e-3);
    // Looser than the check above, because a tiny error in direction grows over 100 units.
    EXPECT_NEAR(glm::distance(LaserWorld::End(*mirror), GetParam().mirrorEnd), 0, 1e-2);
}

// The mirror is 0.2 thick: the beam meets its face 0.1 / cos(angle) early.
INSTANTIATE_TEST_SUITE_P(Angles, LaserAngle,
                         ::testing::Values(AngleCase{0, {2.9f, 0}, {2.9f - 100, 0}},             // straight back
                                           AngleCase{-45, {2.85858f, 0}, {2.85858f, 4.5f}},     // up, onto the ceiling
                                           AngleCase{45, {2.85858f, 0}, {2.85858f, -100}},      // down, nothing there
                                           AngleCase{-60, {2.8f, 0}, {2.8f + 50, 86.6025f}},    // 60 degrees up
                                           AngleCase{-30, {3 - 0.1f / 0.866025f, 0},            // 120 degrees
                                                     {3 - 0.1f / 0.866025f - 50, 86.6025f}}));

TEST(Laser, WithNothingInLineTheBeamRuns200OnFromItsOwnStart) {
    LaserWorld w({-1, 0.5f});
    w.Frames(2);
    // The length counts from the start point, not from the origin: -1 + 200 = 199.
    EXPECT_NEAR(glm::distance(LaserWorld::End(*w.source), glm::vec2(199, 0.5f)), 0, 1e-3);
    EXPECT_NEAR(glm::distance(glm::vec2(w.source->lr->GetPosition(0)), glm::vec2(-1, 0.5f)), 0, 1e-5);
}

TEST(Laser, BeamsChainThroughTheMirrorsInOrderAndGoDarkWhenTheFirstIsMoved) {
    LaserWorld w;
    auto* a = w.Mirror("A", {3, 0}, -45);       // right -> up
    auto* b = w.Mirror("B", {3, 4}, -45);       // up -> right
    // The near face is at 8 - 0.5 = 7.5, and the height covers y 3 to 5, so the lowered beam at
    // about 3.72 still hits.
    auto* target = w.Wall("Diamond", {8, 4}, {1, 2})->AddComponent<LaserTarget>();
    target->Glow = w.world.CreateObject("Glow");
    target->Glow->SetActive(false);
    // It reaches only up to y 2, below the beam from B, and waits behind A for the emitter's beam.
    w.Wall("Back", {10, 0}, {1, 4});
    w.Frames(4);
    EXPECT_TRUE(a->isOpen && b->isOpen);
    EXPECT_EQ(a->tempReflector.Get(), &b->Owner());
    // Both faces lie 0.1 off the mirrors' centres, so the beam runs 0.2 * sqrt(2) low.
    EXPECT_NEAR(glm::distance(LaserWorld::End(*b), glm::vec2(7.5f, 4 - 0.28284f)), 0, 1e-3);
    EXPECT_TRUE(target->Lit());
    EXPECT_TRUE(target->Glow->ActiveSelf());

    a->Owner().SetPosition({-5, -5, 0});  // out of the beam: the emitter now meets the back wall
    w.Frames(1);
    EXPECT_FALSE(a->isOpen);
    EXPECT_EQ(LaserWorld::Points(*a), 0);
    EXPECT_NEAR(glm::distance(LaserWorld::End(*w.source), glm::vec2(9.5f, 0)), 0, 1e-3);
    // Darkness is allowed to travel down the chain: A is checked after one frame, B and the target
    // after a second.
    w.Frames(1);
    EXPECT_FALSE(b->isOpen);
    EXPECT_EQ(LaserWorld::Points(*b), 0);
    EXPECT_FALSE(target->Lit());
    EXPECT_FALSE(target->Glow->ActiveSelf());

    a->Owner().SetPosition({3, 0, 0});  // back in: the chain lights again
    w.Frames(3);
    EXPECT_TRUE(a->isOpen && b->isOpen && target->Lit());
}

TEST(Laser, TheBeamLeavingOneMirrorForAnotherDarkensTheFirst) {
    LaserWorld w;
    auto* near = w.Mirror("Near", {3, 0}, -45);
    // It stands in the same line as the near mirror, which blocks the beam until it is moved.
    auto* far = w.Mirror("Far", {6, 0}, 45);
    w.Frames(2);
    EXPECT_TRUE(near->isOpen);
    EXPECT_FALSE(far->isOpen);
    near->Owner().SetPosition({3, 3, 0});
    // Both changes must show in this one frame: the old mirror goes dark as the new one lights.
    w.Frames(1);
    EXPECT_FALSE(near->isOpen);
    EXPECT_TRUE(far->isOpen);
}

TEST(Laser, MirrorsFollowTheFingerUntilASlotHasCaughtOne) {
    LaserWorld w;
    auto* mirror = w.Mirror("Mirror", {0, 3}, -45);
    w.Frames(1);
    EXPECT_FALSE(GameManager::Instance().OntouchFalse);
    w.hands.Drag(LaserWorld::Screen({0.3f, 3}), LaserWorld::Screen({2.3f, 1}), 0.3);
    w.Play();
    // The grab offset is kept: pressed 0.3 right of the centre and let go at x 2.3, the mirror
    // rests at x 2.
    EXPECT_NEAR(glm::distance(mirror->Owner().Position(), glm::vec3(2, 1, 0)), 0, 1e-3);

    // With the flag set the same kind of drag, now from the mirror's exact centre, must leave it
    // where it is.
    GameManager::Instance().OntouchFalse = true;
    w.hands.Drag(LaserWorld::Screen({2, 1}), LaserWorld::Screen({-2, -2}), 0.3);
    w.Play();
    EXPECT_NEAR(glm::distance(mirror->Owner().Position(), glm::vec3(2, 1, 0)), 0, 1e-3);
}

} // namespace

// The two line drawers played through the engine: the station path that grows
// at every trigger contact, and the freehand trail of the first finger.
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzles/CurvedLineDrawer.h"
#include "puzzles/DynamicLineDrawer.h"
#include "support/LevelWorld.h"

namespace {

struct DrawerWorld : LevelWorld {
    DrawerWorld() { Frames(1); }
};

TEST(LineDrawersTest, TheStationPathGrowsAtEveryContactRepeatsIncluded) {
    DrawerWorld w;
    for (float x : {1.f, 2.f, 3.f}) w.Piece("Station" + std::to_string(int(x)), {x, 0}, 0.4f);
    auto* bee = w.world.CreateObject("Bee");
    bee->SetPosition({-2, 2, 0});
    auto* line = bee->AddComponent<rb::LineRenderer>();
    line->positions = {{9, 9, 0}, {8, 8, 0}};  // whatever the scene saved is cleared on start
    bee->AddComponent<rb::CircleCollider2D>()->SetTrigger(true);
    bee->GetComponent<rb::CircleCollider2D>()->SetRadius(0.1f);
    bee->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
    auto* drawer = bee->AddComponent<DynamicLineDrawer>();
    drawer->lineRenderer = line;
    w.Frames(1);
    EXPECT_EQ(line->PositionCount(), 0);

    // Over stations 1, 2, 3, then back to 1.
    for (glm::vec2 at : {glm::vec2(1, 0), {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 2}, {1, 0}}) {
        bee->SetPosition({at, 0});
        w.Frames(1);
    }
    const std::vector<glm::vec3> expected = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(drawer->linePoints, expected);
    EXPECT_EQ(line->positions, expected);
}

struct TrailWorld : LevelWorld {
    rb::LineRenderer* line = nullptr;
    CurvedLineDrawer* drawer = nullptr;
    TrailWorld() {
        auto* o = world.CreateObject("Trail");
        line = o->AddComponent<rb::LineRenderer>();
        drawer = o->AddComponent<CurvedLineDrawer>();
        Frames(1);
    }
};

TEST(LineDrawersTest, TheTrailTakesAPointForEveryMoveOfTheFirstFinger) {
    TrailWorld w;
    w.hands.Press(LevelWorld::Screen({-2, 0}));
    w.hands.MoveTo(LevelWorld::Screen({2, 0}), 0.25);  // 15 frames of movement
    w.hands.Release();
    w.Play();
    EXPECT_FALSE(w.drawer->isDrawing);
    ASSERT_EQ(w.line->PositionCount(), 16);
    EXPECT_EQ(w.drawer->currentPositionIndex, 15);
    EXPECT_NEAR(w.line->GetPosition(0).x, -2, 1e-3);
    EXPECT_NEAR(w.line->GetPosition(15).x, 2, 1e-3);
    // At 60 fps the points stay close together: no gap wider than a step.
    for (int i = 1; i < 16; ++i)
        EXPECT_LT(glm::distance(w.line->GetPosition(i), w.line->GetPosition(i - 1)), 0.3f) << i;

    // A new stroke replaces the old line.
    w.hands.Drag(LevelWorld::Screen({0, 1}), LevelWorld::Screen({0, 2}), 0.05);
    w.Play();
    EXPECT_EQ(w.line->PositionCount(), 4);
    EXPECT_NEAR(w.line->GetPosition(0).y, 1, 1e-3);
}

TEST(LineDrawersTest, ASecondFingerDrawsNothing) {
    TrailWorld w;
    w.hands.Pinch(LevelWorld::Screen({0, 0}), 100, 300, 0.1);
    w.Play();
    // Only the first finger drew: all its points lie left of the centre.
    ASSERT_GT(w.line->PositionCount(), 1);
    for (const glm::vec3& p : w.line->positions) EXPECT_LT(p.x, 0);
}

TEST(LineDrawersTest, WithoutTouchesTheMouseStandsInForTheFinger) {
    TrailWorld w;
    auto mouse = [&](rb::InputEvent e) {
        rb::Input::Feed(e);
        w.Frames(1);
    };
    mouse(rb::InputEvent::Pointer(rb::InputEvent::Type::PointerDown, LevelWorld::Screen({0, 0})));
    mouse(rb::InputEvent::Pointer(rb::InputEvent::Type::PointerMove, LevelWorld::Screen({1, 0})));
    mouse(rb::InputEvent::Pointer(rb::InputEvent::Type::PointerMove, LevelWorld::Screen({1, 0})));  // no movement, no point
    mouse(rb::InputEvent::Pointer(rb::InputEvent::Type::PointerMove, LevelWorld::Screen({2, 0})));
    mouse(rb::InputEvent::Pointer(rb::InputEvent::Type::PointerUp, LevelWorld::Screen({2, 0})));
    EXPECT_EQ(w.line->PositionCount(), 3);
    EXPECT_FALSE(w.drawer->isDrawing);
}

} // namespace

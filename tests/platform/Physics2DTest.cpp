/*
 * Checks 2D overlap queries, raycasts, trigger contacts and solid contacts against small scenes
 * whose geometry can be worked out by hand. The fixtures build objects in a World with a Physics2D
 * attached, and the static query functions answer for whichever world is current. Queries see
 * changes at once and need no step, while enters come out of World::Step, so the contact tests
 * change something, run a frame and compare the text lines their listener components wrote. Most
 * lists are compared in order, which makes the creation order of objects part of the expected
 * result. Trigger lines go to a global log that is cleared before each frame, collision lines to a
 * log owned by the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collisions2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {

constexpr double kStep = 1.0 / 60.0;

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the membership.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (Collider2D* c : hits) out.push_back(c->Owner().Name());
    return out;
}

// The collider is dereferenced unchecked, so this takes lists of real hits, not the empty result a
// missed single Raycast gives.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->Owner().Name());
    return out;
}

// Compares each axis on its own with a tolerance of 1e-4, because rotated and scaled shapes do not
// land on exact floats. The text names the table row in a failure message.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class Physics2DTest : public ::testing::Test {
protected:
    // The position is local: under a parent it is moved, turned and scaled by that parent. The
    // component is returned rather than the object, so callers reach the object through Owner().
    template <class T>
    T* Make(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(position);
        return o->AddComponent<T>();
    }

    // Must stay declared before physics: members are built in order and destroyed in reverse, so
    // the world exists when Physics2D is constructed on it and outlives it.
    World world;
    Physics2D physics{world};
};

// One scene for every query kind: shapes with offsets, rotation, scale,
// parents, layers, and colliders that must never be hit.
class Physics2DQueryTest : public Physics2DTest {
protected:
    // The shapes stand far apart, so a query near one cannot pick up another by accident.
    // Colliders share a place only where the test is about which of them is left out.
    void SetUp() override {
        // A: local rect x 0..2, y -0.5..0.5 (offset), scaled (1, 2), turned 90°:
        // world x 9..11, y 0..2.
        auto* a = Make<BoxCollider2D>("A", {10, 0, 0});
        a->SetSize({2, 1});
        a->SetOffset({1, 0});
        // Scale applies before rotation. The offset rect, x 0..2 and y -0.5..0.5, becomes x 0..2
        // and y -1..1; a quarter turn maps (x, y) to (-y, x), giving x -1..1 and y 0..2, and the
        // position adds 10 to x.
        a->Owner().SetLocalEulerAngles({0, 0, 90});
        a->Owner().SetLocalScale({1, 2, 1});
        // B: circle of radius 0.5 at (0, 1), scaled (3, 1): radius 1.5 around (0, 11).
        auto* b = Make<CircleCollider2D>("B", {0, 10, 0});
        b->SetOffset({0, 1});
        // Uneven on purpose: the shape stays a circle and takes the larger factor, 0.5 * 3 = 1.5.
        // The offset of 1 along y is scaled by 1, so the centre is at 10 + 1 = 11.
        b->Owner().SetLocalScale({3, 1, 1});
        // C: a concave L, given clockwise, at (20, 0); the notch is x 21..22, y 1..2.
        auto* c = Make<PolygonCollider2D>("C", {20, 0, 0});
        c->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
        // D: a horizontal edge from (29, 0) to (31, 0).
        Make<EdgeCollider2D>("D", {30, 0, 0})->SetPoints({{-1, 0}, {1, 0}});
        // E: a child box of a scaled parent: world centre (42, -10), size 2.
        GameObject* parent = world.CreateObject("Parent");
        parent->SetLocalPosition({40, -10, 0});
        parent->SetLocalScale({2, 2, 1});
        // The parent's scale acts on both place and size: the centre is 40 + 1 * 2 = 42 and the
        // unit box doubles, covering x 41..43 and y -11..-9.
        Make<BoxCollider2D>("E", {1, 0, 0}, parent);
        // Never hit: disabled, inactive, child of an inactive parent.
        Make<BoxCollider2D>("Disabled", {50, 0, 0})->SetEnabled(false);
        // Shares its place with the disabled box and the hidden child, so one point query at (50,
        // 0) covers the three ways of being switched off.
        Make<BoxCollider2D>("Inactive", {50, 0, 0})->Owner().SetActive(false);
        GameObject* hidden = world.CreateObject("Hidden");
        Make<BoxCollider2D>("HiddenChild", {50, 0, 0}, hidden);
        // Done after the child got its collider, so the child has to drop out through its parent's
        // state; its own active flag is never touched.
        hidden->SetActive(false);
        // Layers: 8 and "Ignore Raycast" (2), both at (60, 0).
        Make<BoxCollider2D>("Layer8", {60, 0, 0})->Owner().SetLayer(8);
        // Created after Layer8 at the same z, which fixes the order when a mask lets both through.
        Make<BoxCollider2D>("Layer2", {60, 0, 0})->Owner().SetLayer(2);
    }
};

TEST_F(Physics2DQueryTest, OverlapQueriesOverEveryShape) {
    using Q = std::function<std::vector<Collider2D*>()>;
    // A row holds its query as a callable, so point, box and circle queries with different
    // arguments fit one table and run in one loop.
    struct Case {
        const char* what;
        Q query;
        std::vector<std::string> expected;
    };
    // Some rows sit close to a limit. The 4 x 0.2 box at (11.5, 3) spans y 2.9..3.1 and clears A's
    // top at 2; at 45 degrees its lower end comes to about (10.09, 1.59), inside A. From (12, 3)
    // to A's corner (11, 2) is about 1.414, between the radii 1.40 and 1.42. The box at (2, 11)
    // starts at x 1.5, just where the circle ends, so touching counts as overlap.
    const std::vector<Case> cases = {
        {"point in the turned, scaled, offset box", [] { return Physics2D::OverlapPointAll({10, 1.9f}); }, {"A"}},
        {"point where the box would be unturned", [] { return Physics2D::OverlapPointAll({11.5f, 0.5f}); }, {}},
        {"point below the box", [] { return Physics2D::OverlapPointAll({10, -0.1f}); }, {}},
        {"point in the circle, larger scale taken", [] { return Physics2D::OverlapPointAll({1.4f, 11}); }, {"B"}},
        {"point beyond the circle", [] { return Physics2D::OverlapPointAll({0, 12.6f}); }, {}},
        {"point in the L's foot", [] { return Physics2D::OverlapPointAll({21.5f, 0.5f}); }, {"C"}},
        {"point in the L's stem", [] { return Physics2D::OverlapPointAll({20.5f, 1.5f}); }, {"C"}},
        {"point in the L's notch", [] { return Physics2D::OverlapPointAll({21.5f, 1.5f}); }, {}},
        {"point on an edge: edges have no inside", [] { return Physics2D::OverlapPointAll({30, 0}); }, {}},
        {"point in a child of a scaled parent", [] { return Physics2D::OverlapPointAll({42.9f, -10.9f}); }, {"E"}},
        {"point on a box outline counts", [] { return Physics2D::OverlapPointAll({43, -10}); }, {"E"}},
        {"disabled and inactive colliders", [] { return Physics2D::OverlapPointAll({50, 0}); }, {}},
        {"default mask leaves out Ignore Raycast", [] { return Physics2D::OverlapPointAll({60, 0}); }, {"Layer8"}},
        {"all layers", [] { return Physics2D::OverlapPointAll({60, 0}, Physics2D::kAllLayers); },
         {"Layer8", "Layer2"}},
        {"mask of layer 8", [] { return Physics2D::OverlapPointAll({60, 0}, 1 << 8); }, {"Layer8"}},
        {"mask of layer 0", [] { return Physics2D::OverlapPointAll({60, 0}, 1 << 0); }, {}},
        {"box across the edge", [] { return Physics2D::OverlapBoxAll({30, 0.2f}, {1, 1}, 0); }, {"D"}},
        {"box above the edge", [] { return Physics2D::OverlapBoxAll({30, 0.6f}, {1, 1}, 0); }, {}},
        {"flat box beside the turned box", [] { return Physics2D::OverlapBoxAll({11.5f, 3}, {4, 0.2f}, 0); }, {}},
        {"same box at 45 degrees reaches it", [] { return Physics2D::OverlapBoxAll({11.5f, 3}, {4, 0.2f}, 45); },
         {"A"}},
        {"box touching the circle's edge", [] { return Physics2D::OverlapBoxAll({2, 11}, {1, 1}, 0); }, {"B"}},
        {"box in the L's notch only", [] { return Physics2D::OverlapBoxAll({21.5f, 1.5f}, {0.8f, 0.8f}, 0); }, {}},
        {"box over the L and the notch", [] { return Physics2D::OverlapBoxAll({21.5f, 1.2f}, {0.8f, 0.8f}, 0); },
         {"C"}},
        {"circle reaching the box corner", [] { return Physics2D::OverlapCircleAll({12, 3}, 1.42f); }, {"A"}},
        {"circle short of the box corner", [] { return Physics2D::OverlapCircleAll({12, 3}, 1.40f); }, {}},
        {"circle over the edge", [] { return Physics2D::OverlapCircleAll({31.5f, 0.3f}, 0.6f); }, {"D"}},
    };
    // An empty expected list is a real check too: the query must find nothing.
    for (const Case& c : cases) EXPECT_EQ(Names(c.query()), c.expected) << c.what;
    // The lookup by the base type Collider2D finds A's box, so the same pointer must come back
    // from both sides.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), world.Find("A")->GetComponent<Collider2D>());
    // Nothing covers the origin in this scene, as B's circle starts at y 9.5; the single query
    // then gives null.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DQueryTest, RaycastsReportPointNormalDistanceAndFraction) {
    struct Case {
        const char* what;
        glm::vec2 origin, direction;
        // A limit in world units, not in multiples of the direction: with direction (7, 0) and
        // limit 8 the box 4 units away is still hit at distance 4.
        float distance;
        const char* collider;  // null: no hit
        glm::vec2 point, normal;
        // The fraction is the hit distance over the limit, so 4 of 8 gives 0.5. An unlimited ray
        // gives 0, as any finite distance over infinity does.
        float hitDistance, fraction;
    };
    const float inf = Physics2D::kInfinity;
    // Distances follow from the scene: A's left side is at x 9, so a ray from x 5 travels 4 and a
    // limit of 3.9 falls short. The circle's top is at 11 + 1.5 = 12.5, which is 7.5 below y 20. A
    // ray starting inside a shape reports its own origin and a normal against its direction; with
    // zero direction there is nothing to oppose, so the normal is zero as well.
    const std::vector<Case> cases = {
        {"unlimited ray into the box", {5, 1}, {1, 0}, inf, "A", {9, 1}, {-1, 0}, 4, 0},
        {"direction need not be unit", {5, 1}, {7, 0}, 8, "A", {9, 1}, {-1, 0}, 4, 0.5f},
        {"too short", {5, 1}, {1, 0}, 3.9f, nullptr, {}, {}, 0, 0},
        {"down onto the top", {10.5f, 50}, {0, -1}, inf, "A", {10.5f, 2}, {0, 1}, 48, 0},
        {"starts inside: distance 0, normal back", {10, 1}, {1, 0}, inf, "A", {10, 1}, {-1, 0}, 0, 0},
        {"into the circle", {0, 20}, {0, -1}, inf, "B", {0, 12.5f}, {0, 1}, 7.5f, 0},
        {"into the L's notch side", {23, 1.5f}, {-1, 0}, inf, "C", {21, 1.5f}, {1, 0}, 2, 0},
        {"onto the edge from below", {30.5f, -4}, {0, 1}, inf, "D", {30.5f, 0}, {0, -1}, 4, 0},
        {"zero direction: what lies under the point", {10, 1}, {0, 0}, inf, "A", {10, 1}, {0, 0}, 0, 0},
        {"zero direction over nothing", {5, 1}, {0, 0}, inf, nullptr, {}, {}, 0, 0},
        {"layer 2 is not in the default mask", {60, -5}, {0, 1}, inf, "Layer8", {60, -0.5f}, {0, -1}, 4.5f, 0},
        {"past everything", {0, -100}, {-1, 0}, inf, nullptr, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        // For a row without a collider the hit must convert to false. The remaining columns are
        // only fillers there, so the loop moves on.
        if (!c.collider) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        // ASSERT rather than EXPECT, because the next line dereferences the collider and a miss
        // has to end the test first.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.collider->Owner().Name(), c.collider) << c.what;
        ExpectNear(hit.point, c.point, c.what);
        ExpectNear(hit.normal, c.normal, c.what);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f) << c.what;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f) << c.what;
    }
    // Every collider along a long ray, nearest first; the mask still applies.
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0.25f}, {1, 0})), (std::vector<std::string>{"A", "C", "Layer8"}));
    // A and C are still in the ray's way, but the mask takes them out. Layer8 begins at x 59.5,
    // which is 64.5 from the start and so within the limit of 100.
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, 100, 1 << 8)), (std::vector<std::string>{"Layer8"}));
    // From x -5 a limit of 60 ends at x 55, before Layer8 begins at 59.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, 60)), (std::vector<std::string>{"A", "C"}));
}

TEST_F(Physics2DTest, ResultsSortByZThenCreationAndFollowChangesAtOnce) {
    // Created first but with the largest z, so it must come last; creation order alone would put
    // it at the front. First and Second share z 0 and are told apart by creation.
    auto* far = Make<BoxCollider2D>("Far", {0, 0, 5});
    auto* first = Make<BoxCollider2D>("First", {0, 0, 0});
    auto* second = Make<CircleCollider2D>("Second", {0, 0, 0});
    auto* nearest = Make<BoxCollider2D>("Nearest", {0, 0, -1});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Nearest", "First", "Second", "Far"}));
    // The single query returns the head of the sorted list.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nearest);
    // A ray with zero direction is a point test and picks its winner by the same order.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}).collider, nearest);

    // Moves, field edits, disabling and layer changes show in the next query, same frame.
    nearest->Owner().SetPosition({5, 0, -1});
    // With the offset below, this box covers x 2.95..3.05 while its object stays at the origin, so
    // the two edits must act together for the later queries.
    far->SetSize({0.1f, 0.1f});
    far->SetOffset({3, 0});
    second->SetEnabled(false);
    first->Owner().SetLayer(2);
    // Empty for four separate reasons: Nearest moved away, Far shrank and shifted, Second is
    // disabled and First is on the layer the default mask leaves out. No step runs in between.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({5, 0})), (std::vector<std::string>{"Nearest"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({3, 0})), (std::vector<std::string>{"Far"}));
    second->SetEnabled(true);
    // The circle's radius of 0.5 reaches x 0.4. First covers that point too, but stays masked out.
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), second);

    // Bounds follow the current transform without any query.
    far->Owner().SetPosition({10, 0, 0});
    // The object at x 10 plus the offset of 3, give or take half of 0.1, gives 12.95..13.05.
    Bounds2D b = far->Bounds();
    ExpectNear(b.min, {12.95f, -0.05f}, "bounds min");
    ExpectNear(b.max, {13.05f, 0.05f}, "bounds max");

    // A shape scaled to nothing is no shape; restoring it brings it back.
    second->Owner().SetLocalScale({0, 0, 0});
    // First is still at the origin but masked out, so the result depends on the circle alone.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    second->Owner().SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
}

// Shapes are placed again only when they changed; every way a place can
// change still shows in the next query.
TEST_F(Physics2DTest, ParentsReparentingAndRemovalShowWithoutAFullResync) {
    GameObject* top = world.CreateObject("Top");
    GameObject* mid = world.CreateObject("Mid", top);
    auto* leaf = Make<BoxCollider2D>("Leaf", {1, 0, 0}, mid);
    GameObject* elsewhere = world.CreateObject("Elsewhere");
    elsewhere->SetLocalPosition({20, 0, 0});
    // This query also places the shapes once, so the moves that follow must make an already placed
    // shape be placed again.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), leaf);

    top->SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), leaf) << "a grandparent moved";
    // Leaf now lies at 10 + 1 * 4 = 14 and is 4 wide, covering x 12..16. The point 15.5 is inside
    // only if the scale acts on both the offset from the parent and the size.
    mid->SetLocalScale({4, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({15.5f, 0}), leaf) << "a parent scaled";
    // The false keeps the local position, so leaf lands at 20 + 1 = 21 instead of staying where it
    // was in the world.
    leaf->Owner().SetParent(elsewhere, false);
    EXPECT_EQ(Physics2D::OverlapPoint({21, 0}), leaf) << "a new parent";
    top->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({21, 0}), leaf) << "the old parents no longer carry it";

    // A collider changed and then removed before any query leaves nothing behind.
    auto* brief = Make<CircleCollider2D>("Brief", {40, 0, 0}, elsewhere);
    brief->SetRadius(2);
    // Carries both children along: leaf goes to 31 and Brief to 70, the two places queried below.
    elsewhere->SetLocalPosition({30, 0, 0});
    world.Destroy(&brief->Owner());
    // Destroy takes effect during the step, so the count is read only after it.
    world.Step(kStep);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({31, 0}), leaf);
    EXPECT_EQ(Physics2D::OverlapPoint({70, 0}), nullptr);
}

TEST_F(Physics2DTest, ColliderOfAnotherWorldOrWithoutSystemIsNotListed) {
    {
        World other;  // current while it lives; no Physics2D of its own
        other.CreateObject("Loose")->AddComponent<BoxCollider2D>();
        // The queries go to the current world, which has no system to list its collider, and they
        // must not fall back to the fixture's.
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    }
    Make<BoxCollider2D>("Mine", {0, 0, 0});
    // Loose must not have been counted by the fixture's system; only Mine is.
    EXPECT_EQ(physics.ColliderCount(), 1u);
    // With the inner world gone, the fixture's world is current again and answers.
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    // A system made after its colliders takes them over.
    World late;
    late.CreateObject("Early")->AddComponent<CircleCollider2D>();
    Physics2D latePhysics(late);
    EXPECT_EQ(latePhysics.ColliderCount(), 1u);
    // Mine covers the origin too, but belongs to a world that is no longer current.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Early"}));
}

// --- trigger contacts ------------------------------------------------------------------

std::vector<std::string> g_events;

// Writes down what its object hears, as receiver, event, other object. A test that needs to act
// during an enter sets onEnter.
struct Listener : Component {
    RB_COMPONENT(Listener)
    std::function<void(Listener&, Collider2D&)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        g_events.push_back(Owner().Name() + " enter " + other.Owner().Name());
        // Runs after the line is logged, so the enter is on record even when the callback disables
        // or destroys the other object.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        g_events.push_back(Owner().Name() + " exit " + other.Owner().Name());
    }
};

class Trigger2DTest : public Physics2DTest {
protected:
    void SetUp() override {
        // The log is global and outlives the fixture, so lines left by an earlier test have to go.
        g_events.clear();
        zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
        zone->SetTrigger(true);
        zone->Owner().AddComponent<Listener>();
        // Starts at x 5 with radius 0.5, well clear of the zone's edge at 0.5, so no contact
        // exists until a test moves it.
        mover = Make<CircleCollider2D>("Mover", {5, 0, 0});
        mover->Owner().AddComponent<Rigidbody2D>();
        mover->Owner().AddComponent<Listener>();
    }
    // Returns a copy of what one step raised. Events raised between two calls are dropped by the
    // clear, so a test that wants those reads g_events directly.
    std::vector<std::string> Frame() {
        g_events.clear();
        world.Step(kStep);
        return g_events;
    }
    using Events = std::vector<std::string>;
    BoxCollider2D* zone = nullptr;
    CircleCollider2D* mover = nullptr;
};

TEST_F(Trigger2DTest, EnterOnceThenExitOnMovingAwayAndEnterAgain) {
    EXPECT_EQ(Frame(), Events{});
    // The circle now reaches left to 0.3, past the zone's edge at 0.5.
    mover->Owner().SetPosition({0.8f, 0, 0});
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Events{});
    // The nearest point of the zone is (0.5, 0.3), which is 0.4 away and within the radius of 0.5.
    mover->Owner().SetPosition({0.9f, 0.3f, 0});  // still inside: nothing new
    EXPECT_EQ(Frame(), Events{});
    mover->Owner().SetPosition({3, 0, 0});
    EXPECT_EQ(Frame(), (Events{"Zone exit Mover", "Mover exit Zone"}));
    EXPECT_EQ(Frame(), Events{});
    mover->Owner().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));
    // A contact is one pair, although both sides hear about it.
    EXPECT_EQ(physics.ContactCount(), 1u);
}

TEST_F(Trigger2DTest, ContactNeedsATriggerAndAMovingBody) {
    struct Case {
        const char* what;
        bool zoneTrigger, moverTrigger;
        bool moverBody;
        // Read only when moverBody is set; rows without a mover body carry a filler.
        BodyType2D moverType;
        bool zoneBody;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"trigger and dynamic body", true, false, true, BodyType2D::Dynamic, false, true},
        {"trigger and kinematic body", true, false, true, BodyType2D::Kinematic, false, true},
        {"the body on the trigger side", true, false, false, BodyType2D::Dynamic, true, true},
        {"two triggers, one body", true, true, true, BodyType2D::Dynamic, false, true},
        {"static body only", true, false, true, BodyType2D::Static, false, false},
        {"no body at all", true, false, false, BodyType2D::Dynamic, false, false},
        {"no trigger", false, false, true, BodyType2D::Dynamic, false, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so no contact carries over. The fixture's own zone and mover
        // are not stepped and add nothing to the log.
        World w;
        Physics2D p(w);
        GameObject* zoneObject = w.CreateObject("Zone");
        zoneObject->AddComponent<BoxCollider2D>()->SetTrigger(c.zoneTrigger);
        zoneObject->AddComponent<Listener>();
        if (c.zoneBody) zoneObject->AddComponent<Rigidbody2D>();
        GameObject* moverObject = w.CreateObject("Mover");
        moverObject->AddComponent<EdgeCollider2D>()->SetTrigger(c.moverTrigger);  // a line across the zone
        if (c.moverBody) moverObject->AddComponent<Rigidbody2D>()->bodyType = c.moverType;
        g_events.clear();
        w.Step(kStep);
        // The second step would show an enter that is wrongly repeated. Only the zone has a
        // listener, so a contact gives exactly one line.
        w.Step(kStep);
        EXPECT_EQ(g_events, c.expected ? Events{"Zone enter Mover"} : Events{}) << c.what;
    }
}

TEST_F(Trigger2DTest, TriggerFlagAndBodiesChangedInPlayCountFromTheNextStep) {
    zone->SetTrigger(false);
    mover->Owner().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Events{});
    zone->SetTrigger(true);
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));
    zone->SetTrigger(false);
    // Clearing the flag ends a running contact with exits on the next step, although nothing
    // moved.
    EXPECT_EQ(Frame(), (Events{"Zone exit Mover", "Mover exit Zone"}));
    zone->SetTrigger(true);
    // Only brings the contact back for the next part; its events are not checked.
    Frame();
    // The body leaves and comes back.
    auto* body = mover->Owner().GetComponent<Rigidbody2D>();
    // The colliders still overlap and the zone is still a trigger, but no enabled body is left on
    // either side.
    body->SetEnabled(false);
    EXPECT_EQ(Frame(), (Events{"Zone exit Mover", "Mover exit Zone"}));
    body->SetEnabled(true);
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));
}

TEST_F(Trigger2DTest, CollidersOfOneBodyNeverTouch) {
    // A child trigger under the mover's body overlaps the mover's own collider.
    GameObject* child = world.CreateObject("Child", &mover->Owner());
    // The child has no body of its own and so belongs to the mover's body. Being a trigger it
    // could otherwise form a contact, which makes the empty frame below a real check.
    child->AddComponent<BoxCollider2D>()->SetTrigger(true);
    child->AddComponent<Listener>();
    EXPECT_EQ(Frame(), Events{});
    // Both meet the zone; the child's contact also reaches its body's object.
    mover->Owner().SetPosition({0.8f, 0, 0});
    Events events = Frame();
    // Counted rather than compared as a list, so the order of the two contacts within the frame is
    // left open.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone enter Child"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone enter Mover"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Child enter Zone"), 1);
    // Once for its own collider and once for the child's contact, which is passed on to the object
    // holding the body.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Mover enter Zone"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Child enter Mover"), 0);
    // The counts above add up to 1 + 1 + 1 + 2 = 5, so this rules out any other event.
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(Trigger2DTest, ContactsEndOnDisableDeactivateAndDestroy) {
    mover->Owner().SetPosition({0, 0, 0});
    Frame();

    // Disabling the collider ends the contact at once, for both sides.
    g_events.clear();
    mover->SetEnabled(false);
    // Read without a step in between: the exits come from the SetEnabled call itself. Both
    // listeners are still active, so both sides hear it.
    EXPECT_EQ(g_events, (Events{"Zone exit Mover", "Mover exit Zone"}));
    // The exits already given must not come again with the next step.
    EXPECT_EQ(Frame(), Events{});
    mover->SetEnabled(true);
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));

    // Deactivating the object: only the side still active hears it.
    g_events.clear();
    mover->Owner().SetActive(false);
    EXPECT_EQ(g_events, (Events{"Zone exit Mover"}));
    mover->Owner().SetActive(true);
    EXPECT_EQ(Frame(), (Events{"Zone enter Mover", "Mover enter Zone"}));

    // Destroying it: the exit comes with the end of the frame; the zone never
    // hears of it again (ASan checks nothing freed is touched).
    world.Destroy(&mover->Owner());
    // The destroyed object does not hear its own exit. From here on the mover pointer must not be
    // used.
    EXPECT_EQ(Frame(), (Events{"Zone exit Mover"}));
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(physics.ContactCount(), 0u);

    // Destroying the zone while a second mover is inside.
    GameObject* again = world.CreateObject("Again");
    again->AddComponent<BoxCollider2D>();
    again->AddComponent<Rigidbody2D>();
    again->AddComponent<Listener>();
    EXPECT_EQ(Frame(), (Events{"Zone enter Again", "Again enter Zone"}));
    world.Destroy(&zone->Owner());
    // The contact ends as it did for the mover, with the roles swapped: the surviving side hears
    // the exit and the destroyed zone does not.
    EXPECT_EQ(Frame(), (Events{"Again exit Zone"}));
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(Trigger2DTest, HooksMayDisableOrDestroyWhatTheyTouch) {
    // The detector pattern: on enter, switch off the entering collider and
    // destroy the entering object.
    zone->Owner().GetComponent<Listener>()->onEnter = [this](Listener&, Collider2D& other) {
        // Ends the contact at once, so exits are raised from inside an enter hook, while the step
        // is still reporting contacts.
        other.SetEnabled(false);
        // Destruction waits for the end of the frame, so the references handed to the hook stay
        // valid until it returns.
        world.Destroy(&other.Owner());
    };
    auto* second = Make<BoxCollider2D>("Second", {0, 0, 0});
    // Second and Mover overlap each other as well, but neither is a trigger, so only their
    // contacts with the zone count.
    second->Owner().AddComponent<Rigidbody2D>();
    mover->Owner().SetPosition({0, 0, 0});
    Events events = Frame();
    // Each object is caught once; the zone hears every enter and its exit.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone enter Mover"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone enter Second"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone exit Mover"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Zone exit Second"), 1);
    // In the order the other tests expect, Zone is told first; its hook ends the contact before
    // Mover's turn, so an exit here would have no enter before it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Mover exit Zone"), 0);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(world.Find("Mover"), nullptr);
    EXPECT_EQ(physics.ContactCount(), 0u);
}

} // namespace

namespace {
// The counterpart of Listener for solid contacts. The log pointer is used unchecked, so it has to
// be set before the first contact is reported.
struct Bumper : Component {
    RB_COMPONENT(Bumper)
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter2D(Collider2D& other) override { log->push_back(Owner().Name() + " enter " + other.Owner().Name()); }
    void OnCollisionExit2D(Collider2D& other) override { log->push_back(Owner().Name() + " exit " + other.Owner().Name()); }
};
} // namespace

// A still kinematic body is not asked again each frame, yet every change that
// can start or end a contact still shows the next frame: a collider enabled
// under it, its body type written directly, a move, a new body.
TEST_F(Physics2DTest, StillBodiesKeepTheirContactsAndHearEveryChange) {
    // Built on the same world as the fixture's Physics2D and keeps its own contact count, apart
    // from the trigger contacts.
    Collisions2D collisions(world);
    std::vector<std::string> log;
    // Works as Frame does above, on a local log; the lambda returns by value, so the next clear
    // does not empty an earlier result.
    auto frame = [&] {
        log.clear();
        world.Step(kStep);
        return log;
    };
    using Events = std::vector<std::string>;
    auto* body = Make<BoxCollider2D>("Body", {0, 0, 0});
    auto* rb = body->Owner().AddComponent<Rigidbody2D>();
    rb->bodyType = BodyType2D::Kinematic;
    body->Owner().AddComponent<Bumper>()->log = &log;
    auto* wall = Make<BoxCollider2D>("Wall", {0.5f, 0, 0});
    wall->Owner().AddComponent<Bumper>()->log = &log;
    // The wall covers x 0..1 and would overlap the body at once, so it is switched off until the
    // body has been still for a while.
    wall->Owner().SetActive(false);
    EXPECT_EQ(frame(), Events{});
    // A second quiet frame lets the body count as still before the wall appears.
    EXPECT_EQ(frame(), Events{});
    wall->Owner().SetActive(true);  // nothing moved, but a collider came
    EXPECT_EQ(frame(), (Events{"Body enter Wall", "Wall enter Body"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), Events{});
    EXPECT_EQ(collisions.ContactCount(), 1u);
    rb->bodyType = BodyType2D::Static;  // a field written in play: no setter tells
    EXPECT_EQ(frame(), (Events{"Body exit Wall", "Wall exit Body"}));
    rb->bodyType = BodyType2D::Kinematic;
    EXPECT_EQ(frame(), (Events{"Body enter Wall", "Wall enter Body"}));
    // The wall has no body of its own, yet moving it must end the contact that the still body
    // holds.
    wall->Owner().SetPosition({5, 0, 0});
    EXPECT_EQ(frame(), (Events{"Body exit Wall", "Wall exit Body"}));
    wall->Owner().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(frame(), (Events{"Body enter Wall", "Wall enter Body"}));
    body->Owner().SetParent(&wall->Owner());  // a new parent, the same body: the contact stays
    // Empty means neither an exit nor a second enter.
    EXPECT_EQ(frame(), Events{});
    rb->SetEnabled(false);  // no moving body is left on either side
    EXPECT_EQ(frame(), (Events{"Body exit Wall", "Wall exit Body"}));
}

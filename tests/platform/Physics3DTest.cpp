/*
 * Compares 3D box raycasts, box overlap and trigger enters with geometry worked out by hand. Rays
 * are static calls that see the boxes as they stand at that moment, so tests add or alter a box
 * between two casts. The overlap test needs no world, since it fills in OrientedBox3D values
 * directly. Trigger enters appear after world.Step and gather in a shared list, which the test
 * clears between its stages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {

constexpr double kStep = 1.0 / 60.0;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class Physics3DTest : public ::testing::Test {
protected:
    // Adds the collider with its default shape, a unit cube around the object; callers then change
    // its public fields.
    BoxCollider3D* Box(const std::string& name, glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
        GameObject* o = world.CreateObject(name);
        o->SetLocalPosition(position);
        o->SetLocalEulerAngles(euler);
        return o->AddComponent<BoxCollider3D>();
    }
    World world;
    Physics3D physics{world};
};

TEST_F(Physics3DTest, RayOnATurnedBoxGivesFacePointAndNormalForAReflection) {
    // A 2-unit mirror at z = 10 turned 30° about y: the ray along +z meets its
    // -z face, whose normal is (-sin 30°, 0, -cos 30°).
    Box("Mirror", {0, 0, 10}, {0, 30, 0})->size = {2, 2, 2};
    // Sine and cosine of 30 degrees. The face lies 1 from the centre along its normal, so on the z
    // axis it is met 1 / c before the centre: 10 - 1.1547 = 8.8453.
    const float s = 0.5f, c = std::sqrt(3.f) / 2;
    RaycastHit3D hit = Physics3D::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Owner().Name(), "Mirror");
    EXPECT_NEAR(hit.distance, 10 - 1 / c, 1e-4f);
    ExpectNear(hit.point, {0, 0, 10 - 1 / c}, "hit point");
    ExpectNear(hit.normal, {-s, 0, -c}, "normal");

    // The reflected beam leaves the mirror (a ray starting on or in a box
    // does not hit it) and reaches a second mirror placed along it.
    glm::vec3 d{0, 0, 1};
    // Mirrors d about the unit normal. Here dot(d, normal) is -c, so r = d + 2c * normal = (-2cs,
    // 0, 1 - 2c²) = (-0.866, 0, -0.5).
    glm::vec3 r = d - 2 * glm::dot(d, hit.normal) * hit.normal;
    ExpectNear(r, {-c, 0, -s}, "reflection");
    EXPECT_FALSE(Physics3D::Raycast(hit.point, r));
    Box("Second", hit.point + r * 5.f);
    RaycastHit3D next = Physics3D::Raycast(hit.point, r);
    ASSERT_TRUE(next);
    EXPECT_EQ(next.collider->Owner().Name(), "Second");
    // Differs from the 2D raycast, which reports a hit at distance 0 when it starts inside a
    // shape.
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 10}, {0, 1, 0})) << "from inside the mirror";
}

TEST_F(Physics3DTest, RaycastAllSortsByDistanceAndHonoursScaleCentreMaskAndState) {
    BoxCollider3D* tall = Box("Tall", {0, 0, 20});
    tall->Owner().SetLocalScale({1, 1, 4});  // z from 18 to 22
    BoxCollider3D* shifted = Box("Shifted", {0, 5, 5});
    shifted->center = {0, -5, 0};  // sits on the axis at z 4.5..5.5
    Box("Layer9", {0, 0, 30})->Owner().SetLayer(9);
    Box("Off", {0, 0, 40})->SetEnabled(false);
    Box("Hidden", {0, 0, 45})->Owner().SetActive(false);
    // Covers x 2.5..3.5, so the ray along the z axis passes it by.
    Box("Aside", {3, 0, 10});

    // The direction has length 2, yet the distances below are in world units: the nearest face at
    // z 4.5 gives 4.5 and not 2.25.
    std::vector<RaycastHit3D> hits = Physics3D::RaycastAll({0, 0, 0}, {0, 0, 2});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, shifted);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].collider, tall);
    EXPECT_NEAR(hits[1].distance, 18, 1e-4f);
    EXPECT_EQ(hits[2].collider->Owner().Name(), "Layer9");

    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 1 << 9).size(), 1u);
    // Tall's near face is at z 18, so a ray of exactly that length still counts it, and 17.9
    // leaves only Shifted.
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, 1}, 18).size(), 2u) << "max distance reaches the face";
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, 1}, 17.9f).size(), 1u);
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {0, 0, 0})) << "a zero direction hits nothing";
    tall->isTrigger = true;
    // Starting at z 10 puts Shifted behind the ray, which makes Tall the first box ahead.
    EXPECT_EQ(Physics3D::Raycast({0, 0, 10}, {0, 0, 1}).collider, tall) << "rays hit triggers";
}

// Two boxes are apart exactly when their shadows on some axis do not meet. The axes to try are the
// three face normals of each box and the nine cross products of their edges; leaving out the last
// group would report some separate boxes as overlapping.
TEST(OrientedBox3DTest, SeparatingAxesDecideOverlap) {
    auto box = [](glm::vec3 centre, glm::vec3 half, float zDegrees = 0) {
        OrientedBox3D b;
        b.centre = centre;
        float a = glm::radians(zDegrees);
        glm::vec3 x{std::cos(a), std::sin(a), 0}, y{-std::sin(a), std::cos(a), 0};
        // A half axis holds both the direction of a box side and half its length, so the
        // directions must be at right angles to each other for the value to be a box.
        b.halfAxes[0] = x * half.x;
        b.halfAxes[1] = y * half.y;
        b.halfAxes[2] = {0, 0, half.z};
        return b;
    };
    struct Case {
        const char* what;
        OrientedBox3D a, b;
        bool expected;
    };
    const glm::vec3 unit{0.5f, 0.5f, 0.5f};
    // Turned 45° about x and about y: near the first box, only the cross
    // product of two edges separates them.
    OrientedBox3D tilted;
    tilted.centre = {1.02f, 1.19f, 0.25f};
    const float h = std::sqrt(0.5f);
    tilted.halfAxes[0] = glm::vec3(h, 0.5f, -0.5f) * 0.5f;
    tilted.halfAxes[1] = glm::vec3(0, h, h) * 0.5f;
    tilted.halfAxes[2] = glm::vec3(h, -0.5f, 0.5f) * 0.5f;
    OrientedBox3D tiltedCloser = tilted;
    // Along (0.5, 0.707, 0), the cross product of z and the third tilted edge, the boxes together
    // reach 0.604 + 0.604 = 1.207. The first centre lies at 1.35 on that axis, beyond reach; this
    // one lies at 1.04, within it.
    tiltedCloser.centre = {0.8f, 0.9f, 0.25f};
    // The corner case in numbers: on x the turned box starts at 1.1 - 0.707 = 0.393, inside the
    // first box's 0.5, and the same holds on y. Along the diagonal the centres are 1.556 apart,
    // but the boxes reach only 0.707 + 0.5 = 1.207.
    const std::vector<Case> cases = {
        {"apart on x", box({0, 0, 0}, unit), box({1.2f, 0, 0}, unit), false},
        {"overlapping", box({0, 0, 0}, unit), box({0.9f, 0.2f, 0.1f}, unit), true},
        {"touching faces", box({0, 0, 0}, unit), box({1, 0, 0}, unit), true},
        // Their bounding boxes overlap, the turned box's corner stops short.
        {"turned box near a corner", box({0, 0, 0}, unit), box({1.1f, 1.1f, 0}, unit, 45), false},
        {"turned box reaching in", box({0, 0, 0}, unit), box({1.1f, 0, 0}, unit, 45), true},
        {"apart on z only", box({0, 0, 0}, unit), box({0, 0, 1.5f}, unit, 30), false},
        {"apart across crossed edges", box({0, 0, 0}, unit), tilted, false},
        {"crossed edges, closer", box({0, 0, 0}, unit), tiltedCloser, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.expected) << c.what;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.expected) << c.what << " (swapped)";
    }
}

std::vector<std::string> g_enters;

// Listens for enters only, so an exit leaves no trace in the list.
struct Catcher : Component {
    RB_COMPONENT(Catcher)
    void OnTriggerEnter3D(Collider3D& other) override {
        g_enters.push_back(Owner().Name() + " enter " + other.Owner().Name());
    }
};

TEST_F(Physics3DTest, TriggerEnterOncePerContactAndOnlyWithABody) {
    g_enters.clear();
    BoxCollider3D* slot = Box("Slot", {0, 0, 0});
    slot->isTrigger = true;
    slot->Owner().AddComponent<Catcher>();
    BoxCollider3D* mirror = Box("Mirror", {5, 0, 0}, {0, 0, 45});
    mirror->Owner().AddComponent<Catcher>();
    using Events = std::vector<std::string>;

    // No body yet: overlapping makes no contact.
    mirror->Owner().SetPosition({0.5f, 0, 0});
    world.Step(kStep);
    EXPECT_EQ(g_enters, Events{});

    // Nothing moves here: the body alone turns the standing overlap into a contact. Of the two
    // steps, only the first may report it.
    mirror->Owner().AddComponent<Rigidbody3D>();
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(g_enters, (Events{"Slot enter Mirror", "Mirror enter Slot"}));

    // Leaving and coming back is a new contact; disabling ends one too.
    g_enters.clear();
    mirror->Owner().SetPosition({5, 0, 0});
    // This step, taken while the boxes are apart, ends the contact. Without it the two moves would
    // look like one move inside the slot, and no second enter would come.
    world.Step(kStep);
    mirror->Owner().SetPosition({0, 0, 0.9f});
    world.Step(kStep);
    slot->SetEnabled(false);
    world.Step(kStep);
    slot->SetEnabled(true);
    world.Step(kStep);
    EXPECT_EQ(g_enters, (Events{"Slot enter Mirror", "Mirror enter Slot", "Slot enter Mirror", "Mirror enter Slot"}));

    // Destroying the mirror ends the contact without touching freed memory.
    world.Destroy(&mirror->Owner());
    // Destroy waits for the end of a frame, so the counts below need a step first. The slot is the
    // one collider left.
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(physics.ContactCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

} // namespace

/*
 * Compiles a scene from JSON text, builds it in a world and checks that the values reached the
 * physics components. The types are registered first, because the compiler can only resolve
 * component names the registry knows. The built colliders then have to answer a query, and a
 * second text with an unknown enum name has to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"

using namespace rb;

TEST(PhysicsRegistrationTest, SceneFilesSetEveryPhysicsField) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    SceneCache cache(RB_TEST_DATA, registry);
    std::string error;
    auto scene = cache.CompileText("scenes/physics.json", R"({"name": "Physics", "objects": [
        {"name": "Zone", "position": [1, 2], "components": [
            {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true}]},
        {"name": "Body", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "radius": 2, "offset": [0, 1]},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
            {"type": "EdgeCollider2D", "points": [[0, 0], [1, 1], [2, 0]], "enabled": false}]},
        {"name": "Mirror", "components": [
            {"type": "BoxCollider3D", "center": [0, 0, 1], "size": [1, 2, 3], "isTrigger": true},
            {"type": "Rigidbody3D"}]}]})", &error);
    // Fatal, because the scene is dereferenced below; the message from the compiler goes into the
    // failure text.
    ASSERT_TRUE(scene) << error;

    World world;
    // Made before the scene is built, so the colliders join the system as they are created.
    Physics2D physics(world);
    scene->Instantiate(world);
    auto* zone = world.Find("Zone")->GetComponent<BoxCollider2D>();
    // Exact comparison is fine here: 2, 3 and 0.5 have exact float values.
    EXPECT_EQ(zone->Size(), glm::vec2(2, 3));
    EXPECT_EQ(zone->Offset(), glm::vec2(0.5f, 0));
    EXPECT_TRUE(zone->IsTrigger());
    GameObject* body = world.Find("Body");
    EXPECT_EQ(body->GetComponent<Rigidbody2D>()->bodyType, BodyType2D::Kinematic);
    EXPECT_EQ(body->GetComponent<CircleCollider2D>()->Radius(), 2);
    EXPECT_EQ(body->GetComponent<PolygonCollider2D>()->Points().size(), 3u);
    EXPECT_EQ(body->GetComponent<EdgeCollider2D>()->Points()[2], glm::vec2(2, 0));
    auto* mirror = world.Find("Mirror")->GetComponent<BoxCollider3D>();
    EXPECT_EQ(mirror->center, glm::vec3(0, 0, 1));
    EXPECT_EQ(mirror->size, glm::vec3(1, 2, 3));
    EXPECT_TRUE(mirror->isTrigger);
    EXPECT_NE(world.Find("Mirror")->GetComponent<Rigidbody3D>(), nullptr);

    // The loaded colliders answer queries; the disabled edge does not.
    EXPECT_EQ(physics.ColliderCount(), 3u);
    // Near the zone's upper right corner. The centre is (1, 2) plus the offset (0.5, 0), so it
    // covers x 0.5..2.5 and y 0.5..3.5; without the offset it would end at x 2 and miss the point.
    // Body's circle, radius 2 around (0, 1), does not reach that far.
    EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 3.4f}), zone);

    auto bad = cache.CompileText("scenes/bad.json", R"({"objects": [{"components": [
        {"type": "Rigidbody2D", "bodyType": "Floating"}]}]})", &error);
    EXPECT_FALSE(bad);
    // The message has to name the faulty field, so that whoever wrote the scene can find it.
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}

#pragma once
// 3D ray casts and trigger contacts of a world (box colliders).
//
// The engine makes one Physics3D per world (after the world, destroyed before
// it); the static queries work on the system of World::Current(). Colliders
// that are enabled on active objects take part; triggers are hit by rays like
// any other collider. A ray that starts inside a collider does not hit it, so
// a ray cast again from a hit point (a reflection) leaves that surface.
//
// Trigger contacts (AfterLateUpdate): two overlapping colliders make a contact
// when at least one is a trigger and at least one belongs to an enabled
// Rigidbody3D; colliders of the same object or body never touch.
// OnTriggerEnter3D(other) reaches every component of both objects (and of a
// collider's body object when the body sits on a parent) once per contact;
// the contact ends silently when they part, or when either collider
// is disabled, deactivated or destroyed, and may then begin again.
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace rb {

class Collider3D;

struct RaycastHit3D {
    Collider3D* collider = nullptr;
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};  // unit, out of the face hit
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics3D final : public PhysicsSystem<Physics3D, Collider3D> {
public:
    static constexpr const char* kModule = "physics3d";
    static constexpr const char* kName = "Physics3D";
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics3D(World& world);  // adds itself to the world and takes its colliders
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;


    // --- queries on the current world ---
    // The nearest collider along the ray; nothing for a zero direction.
    static RaycastHit3D Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = kInfinity, int mask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first (ties by creation order).
    static std::vector<RaycastHit3D> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance = kInfinity, int mask = kDefaultRaycastLayers);

    // --- engine side ---
    void AfterLateUpdate(World& world) override;  // trigger contacts
    void Register(Collider3D& collider);
    void Unregister(Collider3D& collider);
    void Forget(Collider3D& collider);
    size_t ColliderCount() const;
    size_t ContactCount() const;

private:
    struct State;
    World& world_;
    std::unique_ptr<State> state_;
};

} // namespace rb

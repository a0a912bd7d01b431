#pragma once
// 2D physics queries and trigger contacts of a world.
//
// The engine makes one Physics2D per world (after the world, destroyed before
// it); the static queries work on the system of World::Current(). Colliders
// that are enabled on active objects take part; triggers are hit by queries
// like any other collider. Layer masks are bit masks of object layers
// (1 << layer); the default leaves out layer 2, "Ignore Raycast".
//
// Result order: every query that returns several colliders sorts them by the
// world z of their objects (increasing), then by creation order; the single-
// result queries return the first of that list. Ray hits sort by distance
// first. Points on a shape's outline count as inside; shapes that only touch
// overlap.
//
// Trigger contacts (AfterLateUpdate, after the frame's movement): a pair of
// overlapping colliders makes a contact when at least one is a trigger and at
// least one belongs to a Dynamic or Kinematic Rigidbody2D; colliders of the
// same body never touch. OnTriggerEnter2D(other) reaches every component of
// both objects once per contact (and of a collider's body object when the
// body sits on a parent), OnTriggerExit2D(other) when they part. A
// collider that is disabled, deactivated or destroyed ends its contacts at
// once: the exit reaches each side whose object is still active (so the other
// side, and the own side of a merely disabled collider).
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace rb {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};  // out of the surface hit; -direction when the ray starts inside
    float distance = 0;      // from the origin, in world units
    float fraction = 0;      // distance / the ray's length (0 for an unlimited ray)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final : public PhysicsSystem<Physics2D, Collider2D> {
public:
    static constexpr const char* kModule = "physics2d";
    static constexpr const char* kName = "Physics2D";
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(World& world);  // adds itself to the world and takes its colliders
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The system of a world, or null.

    // --- queries on the current world ---
    static Collider2D* OverlapPoint(glm::vec2 point, int mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, int mask = kDefaultRaycastLayers);
    // A box of `size` centred on `centre`, turned by `angleDegrees` (counter-clockwise).
    static Collider2D* OverlapBox(glm::vec2 centre, glm::vec2 size, float angleDegrees,
                                  int mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 centre, glm::vec2 size, float angleDegrees,
                                                  int mask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(glm::vec2 centre, float radius, int mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 centre, float radius,
                                                     int mask = kDefaultRaycastLayers);
    // The first collider along the ray. A ray that starts inside a collider
    // hits it at distance 0. A zero direction (or a length of 0) asks what
    // lies under `origin`, like OverlapPoint.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                int mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = kInfinity, int mask = kDefaultRaycastLayers);

    // --- engine side ---
    void AfterLateUpdate(World& world) override;  // trigger contacts
    void Register(Collider2D& collider);    // Collider2D::OnEnable
    void Unregister(Collider2D& collider);  // Collider2D::OnDisable: ends its contacts
    void Forget(Collider2D& collider);      // a collider deleted while listed: no calls
    void Reshape(Collider2D& collider);     // its shape or place changed: placed again before use
    void Retrigger(Collider2D& collider);   // its trigger flag changed
    void Register(Rigidbody2D& body);       // Rigidbody2D::OnEnable
    void Unregister(Rigidbody2D& body);     // Rigidbody2D::OnDisable and its destructor
    const std::vector<Rigidbody2D*>& Bodies() const;  // in no particular order
    // The listed colliders (enabled, on active objects), in no particular order.
    template <class F>
    void ForEachCollider(F&& f) const;
    // Counts every change that can make or end a contact: a collider or a
    // body listed or unlisted, a shape placed again, a trigger flag written.
    // Equal counts: nothing that touches can have changed in between.
    uint64_t Revision() const { return revision_; }
    size_t ColliderCount() const;
    size_t ContactCount() const;

private:
    struct State;
    const std::vector<Collider2D*>& ListedColliders() const;
    World& world_;
    std::unique_ptr<State> state_;
    uint64_t revision_ = 0;
};

template <class F>
void Physics2D::ForEachCollider(F&& f) const {
    for (Collider2D* c : ListedColliders()) f(*c);
}

} // namespace rb

#pragma once
// Collision contacts between solid 2D colliders (neither a trigger), beside
// the trigger contacts of Physics2D. A pair touches when its shapes overlap
// and at least one belongs to a Dynamic or Kinematic Rigidbody2D (a dragged
// kinematic body against a static collider included); colliders of the same
// body never touch. After the frame's movement (AfterLateUpdate, after the
// triggers) OnCollisionEnter2D(other) reaches every component of both
// objects (and of a collider's body object when the body sits on a parent)
// once per contact, OnCollisionExit2D(other) when they part or one side is
// disabled, deactivated or destroyed (to the side still active).
//
// Bodies on UI objects are tested where this frame's layout puts them.
// Nothing is simulated: bodies do not push each other.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace rb {

class Rigidbody2D;

class Collisions2D final : public WorldSystem {
public:
    explicit Collisions2D(World& world);  // adds itself to the world
    ~Collisions2D() override;
    Collisions2D(const Collisions2D&) = delete;
    Collisions2D& operator=(const Collisions2D&) = delete;

    void AfterLateUpdate(World& world) override;
    void OnSceneUnloaded(World&) override {
        touching_.clear();
        revision_ = 0;
        bodiesSeen_.clear();
    }
    size_t ContactCount() const { return touching_.size(); }

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;
    };
    World& world_;
    std::map<Key, Pair> touching_;
    // What the last pass saw: the physics revision, the bodies and which made contacts.
    uint64_t revision_ = 0;
    std::vector<Rigidbody2D*> bodiesSeen_;
    std::vector<bool> making_;
};

} // namespace rb

#pragma once
// Base of the 2D colliders (box, circle, polygon, edge).
//
// A collider's shape is given in its object's local space, moved by `offset`,
// and placed in the world by the object's transform as seen in the XY plane
// (position, z rotation, lossy scale). It takes part in queries and trigger
// contacts while it is enabled and its object is active; its object's layer
// decides which layer masks see it. A collider belongs to the Rigidbody2D on
// its own object or the nearest parent that has one.
//
// Enabling a collider only puts it on the physics system's list; its shape
// enters the broadphase at the next query or trigger step. After that a shape
// is placed again only when it changed: its object or a parent moved (the
// collider watches its transform) or one of its fields was set.
//
// Scene fields: offset, isTrigger (and each shape's own).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace rb {

class ComponentRegistry;
class Physics2D;
class Rigidbody2D;

// Axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Extents() const { return (max - min) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// An object's transform seen in the XY plane: world = linear * local + translation.
struct Affine2D {
    glm::mat2 linear{1};
    glm::vec2 translation{0, 0};

    glm::vec2 Apply(glm::vec2 p) const { return linear * p + translation; }
    // The XY part of a 3D local-to-world matrix.
    static Affine2D FromMatrix(const glm::mat4& m);
};

// A collider's geometry in world space.
struct WorldShape2D {
    enum class Kind { Polygon, Circle, Polyline };
    Kind kind = Kind::Polygon;
    std::vector<glm::vec2> points;  // polygon outline (either winding, may be concave) or polyline
    glm::vec2 centre{0, 0};         // circle
    float radius = 0;               // circle

    bool operator==(const WorldShape2D&) const = default;
    Bounds2D Bounds() const;
};

class Collider2D : public Component, private TransformWatcher {
public:
    ~Collider2D() override;

    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    int Layer() const;
    // World-space bounding box of the shape, from the current transform.
    Bounds2D Bounds() const;
    // The shape in world space, from the current transform.
    WorldShape2D WorldShape() const;
    virtual void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const = 0;
    // The body this collider belongs to (own object or nearest parent), or
    // null. Kept until a body is made, destroyed, enabled or disabled, or the
    // collider's object or a parent moves or changes parent.
    Rigidbody2D* AttachedRigidbody() const;
    // Creation order; ties in query results are broken by it.
    uint64_t CreationOrder() const { return order_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    // A shape field changed: the shape is placed again before the next query.
    void Reshaped();

private:
    friend class Physics2D;
    friend void RegisterPhysicsComponents(ComponentRegistry&);
    template <class, class>
    friend class PhysicsSystem;
    void TransformChanged() override {
        bodyGeneration_ = 0;
        Reshaped();
    }

    glm::vec2 offset_{0, 0};
    bool isTrigger_ = false;
    Physics2D* system_ = nullptr;  // the system this collider is registered with
    int slot_ = -1;                // its entry there
    uint64_t order_ = 0;
    mutable Ref<Rigidbody2D> body_;          // AttachedRigidbody, as found at
    mutable uint64_t bodyGeneration_ = 0;    // this Rigidbody2D::Generation (0: not yet)
};

} // namespace rb

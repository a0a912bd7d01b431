#pragma once
// Base of the 3D colliders. Their shapes follow the object's full 3D
// transform. A collider takes part in ray casts and trigger contacts while it
// is enabled and its object is active; it belongs to the Rigidbody3D on its
// object or the nearest parent that has one.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace rb {

class Physics3D;
class Rigidbody3D;

// A box under rotation and scale (a parallelepiped): centre ± the half axes.
struct OrientedBox3D {
    glm::vec3 centre{0, 0, 0};
    glm::vec3 halfAxes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};

    // The entry point of a ray (unit direction) within maxDistance. A ray that
    // starts inside the box does not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;
    // Separating-axis test; boxes that only touch overlap.
    bool Overlaps(const OrientedBox3D& other) const;
};

class Collider3D : public Component {
public:
    bool isTrigger = false;

    ~Collider3D() override;

    int Layer() const;
    // The shape in world space, from the current transform.
    virtual OrientedBox3D WorldBox() const = 0;
    Rigidbody3D* AttachedRigidbody() const;
    uint64_t CreationOrder() const { return order_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider3D();

private:
    friend class Physics3D;
    template <class, class>
    friend class PhysicsSystem;
    Physics3D* system_ = nullptr;
    int slot_ = -1;
    uint64_t order_ = 0;
};

} // namespace rb

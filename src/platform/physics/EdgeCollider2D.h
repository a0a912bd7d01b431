#pragma once
// An open polyline through `points` (local space, moved by `offset`). It has
// no inside: point queries never hit it; boxes, circles, rays and triggers
// that cross one of its segments do. Fewer than two points make no shape.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace rb {

class EdgeCollider2D final : public Collider2D {
    RB_COMPONENT(EdgeCollider2D)
public:
    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry&);
    std::vector<glm::vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace rb

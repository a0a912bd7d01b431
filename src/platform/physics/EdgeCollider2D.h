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
    std::vector<glm::vec2> points{{-0.5f, 0}, {0.5f, 0}};

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;
};

} // namespace rb

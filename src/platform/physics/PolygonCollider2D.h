#pragma once
// A closed outline through `points` (local space, moved by `offset`); either
// winding, convex or not. Fewer than three points make no shape.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace rb {

class PolygonCollider2D final : public Collider2D {
    RB_COMPONENT(PolygonCollider2D)
public:
    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry&);
    std::vector<glm::vec2> points_{};
};

} // namespace rb

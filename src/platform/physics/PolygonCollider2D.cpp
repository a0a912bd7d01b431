/*
 * Holds a polygon's local outline and writes it out as a world-space shape.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <utility>

namespace rb {

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    // Equal points return early, so Reshaped() is not called without a change.
    if (points == points_) return;
    points_ = std::move(points);
    Reshaped();
}

void PolygonCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.kind = WorldShape2D::Kind::Polygon;
    out.points.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) out.points[i] = toWorld.Apply(Offset() + points_[i]);
    out.centre = {0, 0};
    out.radius = 0;
}

} // namespace rb

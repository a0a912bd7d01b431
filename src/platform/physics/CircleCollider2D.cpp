/*
 * Places a disc in the world and reports radius changes through Reshaped.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace rb {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    Reshaped();
}

void CircleCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    // Column lengths are the axis scales: 2 and 3 turn radius 0.5 into 1.5, and radius -0.5 as
    // well.
    float scale = std::max(glm::length(toWorld.linear[0]), glm::length(toWorld.linear[1]));
    out.kind = WorldShape2D::Kind::Circle;
    out.points.clear();
    out.centre = toWorld.Apply(Offset());
    out.radius = std::abs(radius_) * scale;
}

} // namespace rb

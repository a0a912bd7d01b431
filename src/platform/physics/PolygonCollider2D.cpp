#include "platform/physics/PolygonCollider2D.h"

namespace rb {

void PolygonCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.kind = WorldShape2D::Kind::Polygon;
    out.points.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) out.points[i] = toWorld.Apply(offset + points[i]);
    out.centre = {0, 0};
    out.radius = 0;
}

} // namespace rb

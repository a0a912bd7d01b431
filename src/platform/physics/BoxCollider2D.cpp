#include "platform/physics/BoxCollider2D.h"

namespace rb {

void BoxCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    glm::vec2 h = size * 0.5f;
    out.kind = WorldShape2D::Kind::Polygon;
    out.points.resize(4);
    out.points[0] = toWorld.Apply(offset + glm::vec2(-h.x, -h.y));
    out.points[1] = toWorld.Apply(offset + glm::vec2(h.x, -h.y));
    out.points[2] = toWorld.Apply(offset + glm::vec2(h.x, h.y));
    out.points[3] = toWorld.Apply(offset + glm::vec2(-h.x, h.y));
    out.centre = {0, 0};
    out.radius = 0;
}

} // namespace rb

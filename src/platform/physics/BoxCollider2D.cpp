/*
 * Builds the box as a world-space polygon of four corners and reports size changes through
 * Reshaped, so setting the same size again triggers no new placement.
 */
#include "platform/physics/BoxCollider2D.h"

namespace rb {

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (size == size_) return;
    size_ = size;
    Reshaped();
}

void BoxCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    glm::vec2 h = size_ * 0.5f;
    out.kind = WorldShape2D::Kind::Polygon;
    out.points.resize(4);
    // Corners run round the outline in order; a mirroring scale only reverses the winding.
    out.points[0] = toWorld.Apply(Offset() + glm::vec2(-h.x, -h.y));
    out.points[1] = toWorld.Apply(Offset() + glm::vec2(h.x, -h.y));
    out.points[2] = toWorld.Apply(Offset() + glm::vec2(h.x, h.y));
    out.points[3] = toWorld.Apply(Offset() + glm::vec2(-h.x, h.y));
    out.centre = {0, 0};
    out.radius = 0;
}

} // namespace rb

#pragma once
// The Box2D side of the 2D physics: the world-space shapes of the colliders,
// kept in a b2DynamicTree (fat boxes: a shape that moves a little stays where
// it is in the tree), and the exact tests on them. Polygons are split into
// convex pieces, polylines into segments. Nothing outside this folder sees a
// Box2D type.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ShapeIndex2D.h"

namespace rb::box2d {

using rb::ShapeRayHit;

class ShapeTree2D final : public ShapeIndex2D {
public:
    ShapeTree2D();
    ~ShapeTree2D() override;
    ShapeTree2D(const ShapeTree2D&) = delete;
    ShapeTree2D& operator=(const ShapeTree2D&) = delete;

    // Shape ids are small integers, reused after Destroy.
    int Create(const WorldShape2D& shape) override;
    void Update(int id, const WorldShape2D& shape) override;
    void Destroy(int id) override;
    // Tight box of the shape; false when the shape is empty (degenerate).
    bool BoundsOf(int id, Bounds2D& out) const override;

    // Shapes that contain the point (polylines never do).
    void QueryPoint(glm::vec2 point, std::vector<int>& out) const override;
    // Shapes overlapping a query shape (a polygon or a circle).
    void QueryShape(const WorldShape2D& query, std::vector<int>& out) const override;
    // Other shapes overlapping shape `id`.
    void QueryOverlapping(int id, std::vector<int>& out) const override;
    // Every shape the segment from -> to meets, once each, at its nearest
    // point; a shape containing `from` is met at fraction 0 with the normal
    // pointing back along the segment.
    void Raycast(glm::vec2 from, glm::vec2 to, std::vector<ShapeRayHit>& out) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rb::box2d

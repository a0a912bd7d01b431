#pragma once
// Where the 2D physics keeps the world-space shapes of the colliders and how
// it tests them (Box2D's dynamic tree and exact tests in platform/physics/box2d).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider2D.h"

namespace rb {

struct ShapeRayHit {
    int shape = -1;
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};
    float fraction = 0;  // along the segment; 0 when the segment starts inside
};

class ShapeIndex2D {
public:
    virtual ~ShapeIndex2D() = default;

    // Shape ids are small integers, reused after Destroy.
    virtual int Create(const WorldShape2D& shape) = 0;
    virtual void Update(int id, const WorldShape2D& shape) = 0;
    virtual void Destroy(int id) = 0;
    // Tight box of the shape; false when the shape is empty (degenerate).
    virtual bool BoundsOf(int id, Bounds2D& out) const = 0;

    // Shapes that contain the point (polylines never do).
    virtual void QueryPoint(glm::vec2 point, std::vector<int>& out) const = 0;
    // Shapes overlapping a query shape (a polygon or a circle).
    virtual void QueryShape(const WorldShape2D& query, std::vector<int>& out) const = 0;
    // Other shapes overlapping shape `id`.
    virtual void QueryOverlapping(int id, std::vector<int>& out) const = 0;
    // Every shape the segment from -> to meets, once each, at its nearest
    // point; a shape containing `from` is met at fraction 0 with the normal
    // pointing back along the segment.
    virtual void Raycast(glm::vec2 from, glm::vec2 to, std::vector<ShapeRayHit>& out) const = 0;
};

// The Box2D shape index.
std::unique_ptr<ShapeIndex2D> CreateShapeIndex2D();

} // namespace rb

#pragma once
// A polyline through `positions` (world points, or the object's local points
// when useWorldSpace is off), `startWidth` to `endWidth` wide in world units,
// coloured from startColor to endColor along its length. It always faces the
// camera (3D beams work too). `loop` closes it. `roundCaps` puts a half disc
// on each open end and `roundJoins` a disc on every inner point, so a line
// drawn in short steps (a finger's trail) reads as one smooth stroke; without
// them the ends are cut square and the corners filled with a wedge.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"

namespace rb {

class LineRenderer final : public Component, public WorldDrawable {
    RB_COMPONENT(LineRenderer)
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;
    bool roundCaps = false;
    bool roundJoins = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);  // keeps existing points, new ones at the origin
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(const glm::vec4& start, const glm::vec4& end) { startColor = start, endColor = end; }

    void OnEnable() override;
    void OnDisable() override;
    Component& DrawComponent() override { return *this; }
    int SortingLayerIndex() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(DrawContext& context) override;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace rb

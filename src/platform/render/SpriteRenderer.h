#pragma once
// A sprite in the world: `size` world units (before the object's scale),
// centred on the object, tinted by `color`. Emoji keep their aspect inside
// the box; shapes stretch over it. Sorted by sortingLayer (by name, see
// Renderer::SortingLayers), then sortingOrder, then distance.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Sprite.h"

namespace rb {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 size{0};
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};

class SpriteRenderer final : public Graphic, public WorldDrawable {
    RB_COMPONENT(SpriteRenderer)
public:
    Sprite sprite;
    glm::vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // World-space box around the drawn quad.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    Component& DrawComponent() override { return *this; }
    int SortingLayerIndex() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(DrawContext& context) override;
};

} // namespace rb

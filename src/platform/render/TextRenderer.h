#pragma once
// A text in the world: `fontSize` is the em height in world units (before the
// object's scale); the block is placed around the object's position by
// `alignment` (MiddleCenter: centred on it; UpperLeft: the object is its
// top-left corner). `wrapWidth` (world units, 0 = none) breaks lines.
// Same fonts, shaping and sorting as the other renderers.
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/Fonts.h"
#include "platform/render/Graphic.h"

namespace rb {

class TextRenderer final : public Graphic, public WorldDrawable {
    RB_COMPONENT(TextRenderer)
public:
    std::string text;
    float fontSize = 0.5f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::string font = "DejaVu Sans";
    bool bold = false;
    float lineSpacing = 1;
    float wrapWidth = 0;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    Component& DrawComponent() override { return *this; }
    int SortingLayerIndex() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(DrawContext& context) override;
    bool PrepareWhileHidden() const override { return false; }
};

} // namespace rb

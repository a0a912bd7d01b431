#pragma once
// Scrolling content: dragging inside the viewport, or turning the wheel over
// it, moves the content rect (its anchoredPosition) along the enabled axes,
// clamped so that content larger than the viewport always covers it; content
// smaller than the viewport stays at its top / left edge.
//
// Normalised position per axis: x 0 = the content's left edge at the
// viewport's left, 1 = its right edge at the viewport's right; y 0 = bottom
// at bottom, 1 = top at top (a vertical list starts at y = 1). An axis along
// which the content fits reads 0.
#include <glm/glm.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class UiScroll : public Component, public UiPointerHandler {
    RB_COMPONENT(UiScroll)
public:
    static constexpr float kWheelStep = 60;  // canvas units per wheel notch

    // --- scene fields ---
    Ref<GameObject> content;
    Ref<GameObject> viewport;   // empty: the scroll's own object
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 1;  // wheel steps per notch

    // --- operations ---
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content by `screenDelta` pixels along the enabled axes, clamped.
    void ScrollBy(glm::vec2 screenDelta);

    // --- engine ---
    uint32_t UiEventMask() const override { return ui::kDrag | ui::kScroll; }
    void OnUiBeginDrag(const UiPointerEvent& e) override { ScrollBy(e.delta); }
    void OnUiDrag(const UiPointerEvent& e) override { ScrollBy(e.delta); }
    void OnUiScroll(const UiPointerEvent& e) override;

private:
    bool Rects(ScreenRect& contentRect, ScreenRect& viewRect, float& scale) const;
    void MoveContent(glm::vec2 screenDelta, float scale);
};

} // namespace rb

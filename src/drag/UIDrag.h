#pragma once
// A UI element the player drags across the screen. Over an element tagged
// "DropZone" it disappears at once; let go anywhere else it slides back to
// where it started (ReturnToOriginalPosition, 0.5 s, closing in fast first).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEvents.h"

class UIDrag : public rb::Component, public rb::UiPointerHandler {
    RB_COMPONENT(UIDrag)
public:
    rb::RectTransform* rectTransform = nullptr;  // fetched on start
    glm::vec2 originalPosition{0, 0};            // anchored position on start

    static constexpr float kReturnSeconds = 0.5f;

    void OnStart() override;
    uint32_t UiEventMask() const override { return rb::ui::kDrag; }
    void OnUiBeginDrag(const rb::UiPointerEvent& e) override;
    void OnUiDrag(const rb::UiPointerEvent& e) override;
    void OnUiEndDrag(const rb::UiPointerEvent& e) override;

    void ReturnToOriginalPosition();

private:
    bool OverDropZone(glm::vec2 screen) const;
};

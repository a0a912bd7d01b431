#include "drag/UIDrag.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void UIDrag::OnStart() {
    rectTransform = Owner().Rect();
    if (rectTransform) originalPosition = rectTransform->anchoredPosition;
}

void UIDrag::OnUiBeginDrag(const rb::UiPointerEvent&) { Owner().SetAsLastSibling(); }

bool UIDrag::OverDropZone(glm::vec2 screen) const {
    for (const rb::UiTarget& hit : rb::UiEvents::RaycastAll(rb::World::Current(), screen))
        if (hit.object && hit.object->CompareTag("DropZone")) return true;
    return false;
}

void UIDrag::OnUiDrag(const rb::UiPointerEvent& e) {
    if (rectTransform) rectTransform->anchoredPosition += e.delta;
    if (OverDropZone(e.position)) Owner().SetActive(false);
}

void UIDrag::OnUiEndDrag(const rb::UiPointerEvent& e) {
    if (OverDropZone(e.position))
        Owner().SetActive(false);
    else
        ReturnToOriginalPosition();
}

void UIDrag::ReturnToOriginalPosition() {
    auto elapsed = std::make_shared<float>(0.0f);
    StartRoutine(rb::Routine("ReturnToOriginalPosition")
                     .BreakIf([this, elapsed] {
                         if (*elapsed < kReturnSeconds) return false;
                         if (rectTransform) rectTransform->anchoredPosition = originalPosition;
                         return true;
                     })
                     .Do([this, elapsed] {
                         float t = std::clamp(*elapsed / kReturnSeconds, 0.0f, 1.0f);
                         if (rectTransform)
                             rectTransform->anchoredPosition = glm::mix(rectTransform->anchoredPosition, originalPosition, t);
                         *elapsed += rb::Time::Delta();
                     })
                     .WaitFrame()
                     .Loop());
}

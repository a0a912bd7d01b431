/*
 * Adds drop-zone handling to the base draggable: dragging and releasing both raycast the UI at the
 * pointer, and a hit on a zone deactivates the owner.
 */
#include "drag/UIDrag.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

void UIDrag::OnStart() {
    returnSeconds = kReturnSeconds;
    UiDraggable::OnStart();
    // Copied after the base start, so a startPosition set there is the one kept.
    originalPosition = startPosition;
}

bool UIDrag::OverDropZone(glm::vec2 screen) const {
    for (const rb::UiTarget& hit : rb::UiEvents::RaycastAll(rb::World::Current(), screen))
        if (hit.object && hit.object->CompareTag("DropZone")) return true;
    return false;
}

void UIDrag::OnUiDrag(const rb::UiPointerEvent& e) {
    UiDraggable::OnUiDrag(e);
    if (OverDropZone(e.position)) Owner().SetActive(false);
}

void UIDrag::OnUiEndDrag(const rb::UiPointerEvent& e) {
    const bool zone = OverDropZone(e.position);
    if (zone) Owner().SetActive(false);
    const bool back = returnToStart;
    // Switches the return off for this one base call when released over a zone; the setting is
    // restored afterwards, so later drags still use it.
    returnToStart = back && !zone;
    UiDraggable::OnUiEndDrag(e);
    returnToStart = back;
}

void UIDrag::ReturnToOriginalPosition() {
    startPosition = originalPosition;
    ReturnToStart();
}

void UIDrag::Bind(rb::ComponentTypeBuilder<UIDrag>& type) {
    type.Field("onBeginDrag", &UIDrag::onBeginDrag)
        .Field("onDropped", &UIDrag::onDropped)
        .Field("onEndDrag", &UIDrag::onEndDrag)
        .Method("ReturnToOriginalPosition", &UIDrag::ReturnToOriginalPosition);
}

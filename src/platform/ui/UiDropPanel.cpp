#include "platform/ui/UiDropPanel.h"

#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiDraggable.h"

namespace rb {

bool UiDropPanel::Take(UiDraggable& item) {
    if (!IsActiveAndEnabled() || !item.IsActiveAndEnabled()) return false;
    GameObject& object = item.Owner();
    if (!acceptTag.empty() && !object.CompareTag(acceptTag)) return false;
    if (snap) {
        const RectTransform* mine = Owner().Rect();
        RectTransform* its = object.Rect();
        // Siblings with the same anchors share a layout: the same anchored
        // position puts them at exactly the same place.
        if (mine && its && object.Parent() == Owner().Parent() && mine->anchorMin == its->anchorMin &&
            mine->anchorMax == its->anchorMax && mine->pivot == its->pivot)
            its->anchoredPosition = mine->anchoredPosition;
        else
            object.SetPosition(Owner().Position());
        // Its position is the panel's from now on, not only after the next drawing.
        if (World* w = object.GetWorld()) Canvas::LayoutAll(*w);
    }
    ++drops_;
    last_ = &object;
    UiDraggable::Raise(onDrop, object);
    item.Dropped(*this);
    return true;
}

void UiDropPanel::OnUiDrop(const UiPointerEvent& e) {
    GameObject* dragged = e.dragged.Get();
    if (!dragged) return;
    if (auto* item = dragged->GetComponent<UiDraggable>()) Take(*item);
}

} // namespace rb

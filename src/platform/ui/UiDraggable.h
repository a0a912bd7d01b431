#pragma once
// The drag-and-drop UI kit, its draggable half: a UI object the player drags
// with a finger (the UI drag events of UiEvents.h). It follows the finger in
// canvas units and is drawn above its siblings while held. Let go over a
// UiDropPanel that takes it, it snaps onto the panel (UiDropPanel.h); let go
// anywhere else it slides back to where it started (ReturnToStart), unless
// `returnToStart` is off.
//
// Events (scene-bound operations, like a button's onClick):
//   onBeginDrag   the drag begins
//   onDropped     a panel took it; an operation with a string argument and
//                 none (or "") in the scene receives this object's path
//   onEndDrag     the finger lifts (after onDropped)
//
// RemoveFrom(object) takes the draggable behaviour off an object for good.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class UiDropPanel;

class UiDraggable : public Component, public UiPointerHandler {
    RB_COMPONENT(UiDraggable)
public:
    bool returnToStart = true;
    float returnSeconds = 0.5f;          // the slide back
    std::vector<MethodCall> onBeginDrag;
    std::vector<MethodCall> onDropped;
    std::vector<MethodCall> onEndDrag;

    RectTransform* rectTransform = nullptr;  // fetched on start
    glm::vec2 startPosition{0, 0};           // anchored position on start

    // The panel that took it in the current (or last) drag; null when none.
    UiDropPanel* DroppedOn() const { return droppedOn_.Get(); }
    bool IsDragging() const { return dragging_; }

    // Slides back to startPosition over returnSeconds; the first frame stays.
    void ReturnToStart();
    // Removes every draggable (subclasses too) of the object; how many.
    static int RemoveFrom(GameObject& object);

    void OnStart() override;
    uint32_t UiEventMask() const override { return ui::kDrag; }
    void OnUiBeginDrag(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;
    void OnUiEndDrag(const UiPointerEvent& e) override;

    // Called by the panel that takes it, after the snap.
    void Dropped(UiDropPanel& panel);

    // Runs scene-bound calls; a string operation bound without an argument
    // (or with "") receives the path of `subject`.
    static void Raise(const std::vector<MethodCall>& calls, const GameObject& subject);

private:
    Ref<UiDropPanel> droppedOn_;
    bool dragging_ = false;
};

} // namespace rb

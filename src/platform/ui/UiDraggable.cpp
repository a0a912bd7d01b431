/*
 * Moves a UI object along with the pointer and settles where it ends up. Drag events shift its
 * anchored position; at the end of the drag, droppedOn_ decides whether it stays or slides back
 * through a routine. UiDropPanel::Take sets that field through Dropped, in time because UiEvents
 * sends the drop before the end of the drag. OnStart alone records startPosition here, so a later
 * missed drop returns to that first place, not to the last panel.
 */
#include "platform/ui/UiDraggable.h"

#include <algorithm>
#include <memory>

#include "platform/render/Canvas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/UiDropPanel.h"

namespace rb {

void UiDraggable::Raise(const std::vector<MethodCall>& calls, const GameObject& subject) {
    const std::vector<MethodCall> copy = calls;  // a handler may change the list
    for (const MethodCall& call : copy) {
        if (!call) continue;
        Component* target = call.target.Get();
        const auto* text = std::get_if<std::string>(&call.arg);
        // A non-empty string set in the scene is passed on as it is, through Invoke.
        if (target && call.method->ArgKind() == MethodArgKind::String &&
            (std::holds_alternative<std::monostate>(call.arg) || (text && text->empty())))
            (*call.method)(*target, MethodArg{subject.Path()});
        else
            call.Invoke();
    }
}

int UiDraggable::RemoveFrom(GameObject& object) {
    int n = 0;
    for (UiDraggable* d : object.GetComponents<UiDraggable>()) {
        // Disabled first, since UiDropPanel::Take and the event dispatch both pass over a disabled
        // component.
        d->SetEnabled(false);
        if (World* w = object.GetWorld()) w->Destroy(d);
        ++n;
    }
    return n;
}

void UiDraggable::OnStart() {
    rectTransform = Owner().Rect();
    if (rectTransform) startPosition = rectTransform->anchoredPosition;
}

void UiDraggable::OnUiBeginDrag(const UiPointerEvent&) {
    dragging_ = true;
    droppedOn_.Reset();
    // Ends a slide still under way, which would pull the object back against the finger.
    StopAllRoutines();
    Owner().SetAsLastSibling();
    Raise(onBeginDrag, Owner());
}

void UiDraggable::OnUiDrag(const UiPointerEvent& e) {
    if (!rectTransform) return;
    // The delta is in screen pixels, the position in canvas units: 30 px at scale 1.5 move it by
    // 20.
    const float scale = Canvas::ScaleOf(Owner());
    glm::vec2 move = e.delta / (scale > 0 ? scale : 1.0f);
    // An anchored x counts from the other side where the layout mirrors.
    if (const std::optional<UiNode> node = Canvas::NodeOf(Owner()); node && node->mirrored) move.x = -move.x;
    GameObject::NoteUiChange();  // the rect is kept from the start: the layout hears of each write
    rectTransform->anchoredPosition += move;
}

void UiDraggable::Dropped(UiDropPanel& panel) {
    // Set before the handlers run, so they can read DroppedOn().
    droppedOn_ = &panel;
    Raise(onDropped, Owner());
}

void UiDraggable::OnUiEndDrag(const UiPointerEvent&) {
    dragging_ = false;
    if (!droppedOn_ && returnToStart) ReturnToStart();
    Raise(onEndDrag, Owner());
}

void UiDraggable::ReturnToStart() {
    auto elapsed = std::make_shared<float>(0.0f);
    // Each step mixes from the current position, not from the release point, so the slide starts
    // gently. With 0.5 s and frames of 0.125 s, t is 0, 0.25, 0.5, 0.75 and the distance left 1,
    // 0.75, 0.375, 0.094 of the whole; then BreakIf sets the exact start.
    StartRoutine(Routine("ReturnToStart")
                     .BreakIf([this, elapsed] {
                         if (*elapsed < returnSeconds) return false;
                         GameObject::NoteUiChange();
                         if (rectTransform) rectTransform->anchoredPosition = startPosition;
                         return true;
                     })
                     .Do([this, elapsed] {
                         float t = std::clamp(*elapsed / std::max(returnSeconds, 1e-6f), 0.0f, 1.0f);
                         GameObject::NoteUiChange();
                         if (rectTransform)
                             rectTransform->anchoredPosition = glm::mix(rectTransform->anchoredPosition, startPosition, t);
                         *elapsed += Time::Delta();
                     })
                     .WaitFrame()
                     .Loop());
}

void RegisterUiDragKit(ComponentRegistry& reg) {
    reg.Register<UiDraggable>()
        .Field("returnToStart", &UiDraggable::returnToStart)
        .Field("returnSeconds", &UiDraggable::returnSeconds)
        .Field("onBeginDrag", &UiDraggable::onBeginDrag)
        .Field("onDropped", &UiDraggable::onDropped)
        .Field("onEndDrag", &UiDraggable::onEndDrag)
        .Method("ReturnToStart", &UiDraggable::ReturnToStart);
    reg.Register<UiDropPanel>()
        .Field("snap", &UiDropPanel::snap)
        .Field("acceptTag", &UiDropPanel::acceptTag)
        .Field("onDrop", &UiDropPanel::onDrop);
}

} // namespace rb

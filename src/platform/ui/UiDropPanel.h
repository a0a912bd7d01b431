#pragma once
// The drag-and-drop UI kit, its panel half: a UI object that takes a
// UiDraggable let go over it (the UI drop event of UiEvents.h). A panel that
// takes an object snaps it onto itself (its position becomes the panel's)
// and raises onDrop; the object then raises its own onDropped.
//
// A panel takes only enabled draggables, and with `acceptTag` set only those
// with that tag. onDrop: an operation with a string argument and none (or "")
// in the scene receives the dropped object's path.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class UiDraggable;

class UiDropPanel : public Component, public UiPointerHandler {
    RB_COMPONENT(UiDropPanel)
public:
    bool snap = true;
    std::string acceptTag;           // empty: any draggable
    std::vector<MethodCall> onDrop;

    int Drops() const { return drops_; }
    GameObject* LastDropped() const { return last_.Get(); }

    // Takes the draggable as a drop would; false when the panel refuses it.
    bool Take(UiDraggable& item);

    uint32_t UiEventMask() const override { return ui::kDrop; }
    void OnUiDrop(const UiPointerEvent& e) override;

private:
    int drops_ = 0;
    Ref<GameObject> last_;
};

void RegisterUiDragKit(class ComponentRegistry& registry);

} // namespace rb

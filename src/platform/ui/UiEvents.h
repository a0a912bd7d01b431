#pragma once
// The pointer on the UI: hit testing in draw order and the events UI
// components receive (enter / exit, down / up, click, begin drag / drag /
// end drag, drop, scroll, deselect).
//
// Hit test. Every UI graphic with raycastTarget in the canvases' layout is a
// target, with its screen rect cut by the clip of a masking parent; the
// topmost target under the pointer — the last drawn — is hit. The layout is
// made afresh for the test, so objects shown this frame count already.
//
// Handlers. A component takes part by also deriving from UiPointerHandler and
// naming the events it wants. An event goes to the nearest object, from the
// hit object up through its parents, that has an active and enabled handler
// for it, and to every such handler on that object. So a button inside a
// scroll view takes the click while the scroll view takes the drag.
//
// One press, from the frame the pointer goes down over the UI to the frame it
// comes up (the world's pointer calls get none of it, PointerDispatch):
//   down     OnUiPointerDown to the press handler; the selection moves to the
//            nearest select handler (the old one gets OnUiDeselect; a press
//            on nothing deselects too)
//   moves    once the pointer is kDragThreshold px from where it went down,
//            OnUiBeginDrag to the drag handler, then OnUiDrag in every frame
//            it moves; if the drag handler is not the press handler the press
//            is cancelled (OnUiPointerUp now, no click later)
//   up       OnUiPointerUp to the press handler; OnUiPointerClick when the
//            click handler under the pointer now is the one pressed; after a
//            drag, OnUiDrop to the drop handler under the pointer (the
//            dragged object and its children are looked through), then
//            OnUiEndDrag to the drag handler
// The wheel sends OnUiScroll to the scroll handler under the pointer.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/scene/Object.h"

namespace rb {

class World;
class GameObject;
class Component;
class Graphic;

struct UiPointerEvent {
    glm::vec2 position{0, 0};       // screen pixels
    glm::vec2 delta{0, 0};          // drag: movement since the last drag event
    glm::vec2 pressPosition{0, 0};  // where the pointer went down
    float wheel = 0;                // scroll: notches
    Ref<GameObject> dragged;        // drop: the object being dragged
};

namespace ui {
enum Events : uint32_t {
    kEnterExit = 1u << 0,
    kPress = 1u << 1,    // down and up
    kClick = 1u << 2,
    kDrag = 1u << 3,     // begin drag, drag, end drag
    kDrop = 1u << 4,
    kScroll = 1u << 5,
    kSelect = 1u << 6,   // takes the selection on a press; deselect
};
} // namespace ui

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual uint32_t UiEventMask() const = 0;  // ui::Events this handler wants

    virtual void OnUiPointerEnter(const UiPointerEvent&) {}
    virtual void OnUiPointerExit(const UiPointerEvent&) {}
    virtual void OnUiPointerDown(const UiPointerEvent&) {}
    virtual void OnUiPointerUp(const UiPointerEvent&) {}
    virtual void OnUiPointerClick(const UiPointerEvent&) {}
    virtual void OnUiBeginDrag(const UiPointerEvent&) {}
    virtual void OnUiDrag(const UiPointerEvent&) {}
    virtual void OnUiEndDrag(const UiPointerEvent&) {}
    virtual void OnUiDrop(const UiPointerEvent&) {}
    virtual void OnUiScroll(const UiPointerEvent&) {}
    virtual void OnUiDeselect() {}
};

// One graphic the pointer can hit.
struct UiTarget {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    ScreenRect rect;  // cut by its clip
};

class UiEvents {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    // The targets under a screen point, topmost first.
    static std::vector<UiTarget> RaycastAll(World& world, glm::vec2 screen);
    // The nearest object, from `from` up through its parents, with an active
    // and enabled handler for `event`; null when there is none.
    static GameObject* FindHandler(GameObject* from, ui::Events event);

    // One frame of the pointer (after Input::BeginFrame). True while the UI
    // has the current press: from the frame it went down over a target to
    // the frame it came up.
    bool Process(World& world);
    bool HasPress() const { return hasPress_; }
    // The UI object the current press went down on (the topmost target), or null.
    GameObject* PressedOn() const { return hasPress_ ? pressedOn_.Get() : nullptr; }

    GameObject* Hovered() const { return hovered_.Get(); }
    GameObject* Selected() const { return selected_.Get(); }
    void ClearSelection();
    void Reset();

private:
    Ref<GameObject> hovered_, selected_;
    Ref<GameObject> press_, click_, drag_, pressedOn_;
    bool hasPress_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0, 0};
};

} // namespace rb

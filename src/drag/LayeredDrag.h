#pragma once
// The layered drag family: objects that follow the finger on the sorting
// layer "DragLayer" and leave the verdict to what they touch (the detectors
// catch them by trigger contact). They build on the drag core's pointer point
// and helpers, with press, drag and release steps of their own:
//
//   press    (gate) -> pos, offset -> pause the tweens on the object ->
//            "DragLayer" on every sprite of the object and its children ->
//            OnPicked() -> ActionDownEvent
//   drag     (gate) -> OnDragged() -> follow the pointer (x, y, depth 0) ->
//            ActionMoveEvent
//   release  (gate) -> the member's LetGo() -> ActionUpEvent
//
// ReturnHome() is the usual release: collider off, "UILayer", glide to `pos`
// in 1 s, collider back on when it arrives (so it cannot be grabbed on the
// way) unless it was already off when let go: a catcher or the win took it.
// A gated press, drag or release does nothing at all.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "drag/DragCore.h"

class LayeredDrag : public DragCore {
public:
    using Action = std::function<void()>;

    // --- shared fields, in the family's order ---
    glm::vec3 screenPoint{0, 0, 0};  // never assigned: its z is the pointer's depth
    // offset (own position minus the pointer point at press) is the core's.
    Action ActionDownEvent, ActionMoveEvent, ActionUpEvent;  // nobody subscribes in the game
    glm::vec3 pos{0, 0, 0};  // own position at press: where the release sends it back

    // Binds the shared fields above; every member's Bind starts with it.
    template <class T>
    static void BindLayeredFields(rb::ComponentTypeBuilder<T>& type) {
        type.Field("screenPoint", &T::screenPoint).Field("offset", &T::offset).Field("pos", &T::pos);
    }

    static constexpr float kReturnSeconds = 1;

    void OnPointerDown() final;
    void OnPointerDrag() final;
    void OnPointerUp() final;

    // Every sprite renderer of the object and its children.
    void SetLayers(std::string_view layer);

protected:
    LayeredDrag() : DragCore({}) {}

    bool InputBlocked() const override = 0;  // the member's gate
    virtual void OnDragged() {}
    virtual void LetGo() { ReturnHome(); }
    // The usual release; `glide` false leaves it where it was let go, unless
    // a finger could not reach it there (FingerReach): then it glides back.
    void ReturnHome(bool glide = true);
    // A pulse to `peak` and back to `rest`, 0.1 s each.
    void Pulse(float peak, float rest);

    bool DropTest() override { return false; }  // detectors judge, not the drop

private:
    static void Raise(const Action& event) {
        if (event) event();
    }
};

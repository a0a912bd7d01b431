#pragma once
// Reading a two-finger pinch from the engine's touches (exactly two down).
#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/UiEvents.h"

namespace pinch {

// Fingers and wheel belong to something else: the press went down on UI
// outside the level (a panel or the HUD over it), or the wheel turns over it.
inline bool TakenElsewhere(const rb::Component& level) {
    rb::World* world = level.Owner().GetWorld();
    rb::PointerDispatch* dispatch = world ? rb::PointerDispatch::Of(*world) : nullptr;
    if (!dispatch) return false;
    auto outside = [&](const rb::GameObject* o) {
        return o && o != &level.Owner() && !o->IsChildOf(level.Owner());
    };
    if (outside(dispatch->Ui().PressedOn())) return true;
    if (rb::Input::Wheel() != 0) {
        auto hits = rb::UiEvents::RaycastAll(*world, dispatch->Record().screen);
        if (!hits.empty() && outside(hits.front().object)) return true;
    }
    return false;
}

inline bool TwoTouches() { return rb::Input::TouchCount() == 2; }

// Last frame's distance minus this frame's, in screen pixels: positive when
// the fingers move together. 0 without exactly two touches.
inline float Amount() {
    if (!TwoTouches()) return 0;
    const rb::Touch& t0 = rb::Input::GetTouch(0);
    const rb::Touch& t1 = rb::Input::GetTouch(1);
    const float previous = glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
    const float current = glm::length(t0.position - t1.position);
    return previous - current;
}

// The pinch levels' step: with exactly two touches, the change of their
// distance since `reference` (reset when a touch began this frame). True,
// with `change` set and the reference moved on, once it passes 0.1 px.
inline bool Step(float& reference, float& change) {
    if (!TwoTouches()) return false;
    const rb::Touch& t0 = rb::Input::GetTouch(0);
    const rb::Touch& t1 = rb::Input::GetTouch(1);
    const float distance = glm::distance(t0.position, t1.position);
    if (t0.phase == rb::TouchPhase::Began || t1.phase == rb::TouchPhase::Began) reference = distance;
    change = distance - reference;
    if (glm::abs(change) <= 0.1f) return false;
    reference = distance;
    return true;
}

// The pinch levels want every finger while they are enabled, and the first
// one driving the pointer; the setting before is put back on disable.
class MultiTouchScope {
public:
    void On() {
        if (on_) return;
        was_ = rb::Input::MultiTouchEnabled();
        rb::Input::SetMultiTouchEnabled(true);
        on_ = true;
    }
    void Off() {
        if (!on_) return;
        rb::Input::SetMultiTouchEnabled(was_);
        on_ = false;
    }

private:
    bool on_ = false, was_ = true;
};

} // namespace pinch

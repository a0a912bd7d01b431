/*
 * Polls the shared press record each frame and turns a sideways swipe into a right or wrong
 * selection. HandleDragging keeps the state: a press on the object starts the swipe, a held
 * pointer moves it, a release ends it. OnUpdate then judges the finished swipe by how far the
 * pointer travelled.
 */
#include "drag/DragAndSwap.h"

#include <cmath>

#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"

glm::vec3 DragAndSwap::PointerWorld() const { return rb::PointerDispatch::Press().world; }

void DragAndSwap::OnUpdate() {
    // Must run first: it clears isDragging on the release frame, which the test below needs to see
    // in that same frame.
    HandleDragging();
    const rb::PressRecord& press = rb::PointerDispatch::Press();
    if (!isDragging && hasDragged && press.up && !press.taken) {
        // Measured between pointer points, not sprite positions. With a threshold of 1 and a press
        // at x 2, letting go at 3 wins, at 1 is wrong and at 2.5 does nothing.
        float d = PointerWorld().x - dragStartPosition.x;
        // A swipe of exactly the threshold counts; the screen-to-world
        // conversion must not take that away by a rounding error.
        if (std::fabs(d) >= dragThreshold - kRounding) {
            auto* gh = GameplayHandler::instance.Get();
            if (d > 0) {
                if (auto* box = Owner().GetComponent<rb::BoxCollider2D>()) box->SetEnabled(false);
                if (gh) gh->CallingRightSelection();
            } else if (gh) {
                gh->CallingWrongSelection();
            }
        }
        hasDragged = false;
    }
}

void DragAndSwap::HandleDragging() {
    const rb::PressRecord& press = rb::PointerDispatch::Press();
    // Only a press on the curtain itself, where nothing lies over it, starts a swipe.
    if (press.DownOn(Owner())) {
        dragStartPosition = {press.world.x, press.world.y, Owner().Position().z};
        isDragging = true;
        hasDragged = false;
    }
    if (isDragging && press.held) {
        glm::vec3 own = Owner().Position();
        // No grab offset is kept, so the sprite's x jumps to the pointer on the first held frame.
        Owner().SetPosition({PointerWorld().x, own.y, own.z});
        hasDragged = true;
    }
    if (press.up) isDragging = false;
}

void DragAndSwap::Bind(rb::ComponentTypeBuilder<DragAndSwap>& type) {
    type.Field("dragStartPosition", &DragAndSwap::dragStartPosition)
        .Field("isDragging", &DragAndSwap::isDragging)
        .Field("hasDragged", &DragAndSwap::hasDragged)
        .Field("dragThreshold", &DragAndSwap::dragThreshold);
}

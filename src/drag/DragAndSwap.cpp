#include "drag/DragAndSwap.h"

#include <cmath>

#include "core/GameplayHandler.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

glm::vec3 DragAndSwap::PointerWorld() const {
    glm::vec2 screen = rb::Input::PointerPosition();
    rb::Camera* camera = rb::Camera::Main();
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorld(glm::vec3(screen.x, screen.y, -camera->Owner().Position().z));
}

void DragAndSwap::OnUpdate() {
    HandleDragging();
    if (!isDragging && hasDragged && rb::Input::PointerUp() && !rb::PointerDispatch::CurrentPressTaken()) {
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
    if (rb::Input::PointerDown() && !rb::PointerDispatch::CurrentPressTaken()) {
        glm::vec3 point = PointerWorld();
        auto* box = Owner().GetComponent<rb::BoxCollider2D>();
        if (box && box->Bounds().Contains({point.x, point.y})) {
            dragStartPosition = {point.x, point.y, Owner().Position().z};
            rb::RaycastHit2D hit = rb::Physics2D::Raycast({point.x, point.y}, {0, 0}, 0);
            if (hit && &hit.collider->Owner() == &Owner()) {
                isDragging = true;
                hasDragged = false;
            }
        }
    }
    if (isDragging && rb::Input::PointerHeld()) {
        glm::vec3 own = Owner().Position();
        Owner().SetPosition({PointerWorld().x, own.y, own.z});
        hasDragged = true;
    }
    if (rb::Input::PointerUp()) isDragging = false;
}

void DragAndSwap::Bind(rb::ComponentTypeBuilder<DragAndSwap>& type) {
    type.Field("dragStartPosition", &DragAndSwap::dragStartPosition)
        .Field("isDragging", &DragAndSwap::isDragging)
        .Field("hasDragged", &DragAndSwap::hasDragged)
        .Field("dragThreshold", &DragAndSwap::dragThreshold);
}

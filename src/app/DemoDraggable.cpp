/*
 * Drags an object by the pointer and decides at release whether it stays. OnStart records the home
 * position, OnPointerDown the offset of the grip, OnPointerDrag adds that offset back, and
 * OnPointerUp either finds a tagged target or starts the glide home.
 */
#include "app/DemoDraggable.h"

#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/PointerDispatch.h"

namespace demo {

glm::vec3 DemoDraggable::PointerWorld() const {
    // With no camera the object's own position stands in, so a drag then leaves it where it is.
    if (!rb::Camera::Main()) return Owner().Position();
    return rb::PointerDispatch::Press().world;
}

void DemoDraggable::OnStart() { home_ = Owner().Position(); }

void DemoDraggable::OnPointerDown() {
    // Ends a glide home still running, which would otherwise pull against the drag.
    rb::Tweens::Kill(&Owner());
    grab_ = Owner().Position() - PointerWorld();
    grab_.z = 0;
}

void DemoDraggable::OnPointerDrag() {
    glm::vec3 p = PointerWorld() + grab_;
    Owner().SetPosition({p.x, p.y, Owner().Position().z});
}

void DemoDraggable::OnPointerUp() {
    glm::vec2 at(Owner().Position());
    for (rb::Collider2D* c : rb::Physics2D::OverlapPointAll(at, rb::Physics2D::kAllLayers)) {
        rb::GameObject& target = c->Owner();
        // The object's own collider may lie under the point too.
        if (&target == &Owner() || !target.CompareTag(targetTag)) continue;
        rb::Tweens::PunchScale(&target, glm::vec3(0.2f), 0.4f);
        if (rb::UiText* text = status.Get()) text->SetText(Owner().Name() + " is in the " + target.Name() + "!");
        rb::Log::Debug("demo", "[drop] " + Owner().Name() + " on " + target.Name());
        return;
    }
    rb::Tweens::Move(&Owner(), home_, 0.3f).SetEase(rb::Ease::OutBack);
}

void DemoDraggable::Bind(rb::ComponentTypeBuilder<DemoDraggable>& type) {
    type.Field("targetTag", &DemoDraggable::targetTag)
        .Field("status", &DemoDraggable::status);
}

} // namespace demo

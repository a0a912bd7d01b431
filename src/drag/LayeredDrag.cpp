#include "drag/LayeredDrag.h"

#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/motion/Tween.h"

void LayeredDrag::OnPointerDown() {
    if (InputBlocked()) return;
    glm::vec3 own = Owner().Position();
    pos = own;
    offset = own - GetMouseWorldPosition();
    rb::Tweens::Pause(&Owner());
    SetLayers("DragLayer");
    isDragging = true;
    OnPicked();
    Raise(ActionDownEvent);
}

void LayeredDrag::OnPointerDrag() {
    if (InputBlocked()) return;
    OnDragged();
    glm::vec3 pointer = GetMouseWorldPosition();
    // With the object at (3, 2) and the press at (2, 2), offset is (1, 0); a pointer at (5, 4)
    // then puts the object at (6, 4), so it never jumps to the finger.
    Owner().SetPosition({pointer.x + offset.x, pointer.y + offset.y, 0});
    Raise(ActionMoveEvent);
}

void LayeredDrag::OnPointerUp() {
    if (InputBlocked()) return;
    isDragging = false;
    LetGo();
    Raise(ActionUpEvent);
}

void LayeredDrag::SetLayers(std::string_view layer) {
    std::vector<rb::SpriteRenderer*> renderers;
    Owner().GetComponentsInChildren(renderers);
    for (auto* r : renderers) r->sortingLayer = std::string(layer);
}

void LayeredDrag::ReturnHome(bool glide) {
    // Left where no finger can take it again (past an edge, under the top
    // bar), it goes back to where it was picked up all the same.
    if (!glide && !InReach()) glide = true;
    auto* box = Box();
    // A collider that is already off was taken by a catcher (or by the win):
    // it stays off, so a caught object cannot be picked up again.
    rb::Ref<rb::BoxCollider2D> collider = box && box->Enabled() ? box : nullptr;
    if (box) box->SetEnabled(false);
    SetLayers("UILayer");
    if (!glide) {
        if (auto* c = collider.Get()) c->SetEnabled(true);
        return;
    }
    rb::Tweens::Move(&Owner(), pos, kReturnSeconds).OnComplete([collider] {
        if (auto* c = collider.Get()) c->SetEnabled(true);
    });
}

void LayeredDrag::Pulse(float peak, float rest) {
    // Held as a Ref because the object may be destroyed before the first half ends.
    rb::Ref<rb::GameObject> self = &Owner();
    rb::Tweens::Scale(&Owner(), glm::vec3(peak), kPulseHalf).OnComplete([self, rest] {
        if (auto* o = self.Get()) rb::Tweens::Scale(o, glm::vec3(rest), kPulseHalf);
    });
}

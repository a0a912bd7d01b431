/*
 * Sorts a drop into three outcomes by what lies under the piece, and shows the reference sprite
 * between press and release. A tag match anywhere among the hits decides, even when other
 * colliders were found before it.
 */
#include "drag/DragLevel9WithRayCast.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

void DragLevel9WithRayCast::ShowRef(bool shown) {
    if (auto* ref = Ref.Get())
        if (auto* r = ref->GetComponent<rb::SpriteRenderer>()) r->SetEnabled(shown);
}

void DragLevel9WithRayCast::CheckCollision() {
    const std::vector<rb::Collider2D*> hits = DropOverlaps();
    rb::GameObject* right = FirstRightTarget(hits);
    if (!right) {
        // Some collider was hit but none matched; an empty list skips the slide and leaves the
        // piece where it is.
        if (!hits.empty()) TweenBack(1);
        return;
    }
    {
        rb::GameObject& target = *right;
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingSubTaskComplete();
        DisableBox(Owner());
        rb::Tweens::Move(&Owner(), target.Position(), 0.2f);
        // Set at once, while the 0.2 s slide into place is still running.
        GameManager::Instance().IsCheckforRun = true;
    }
}

void DragLevel9WithRayCast::Bind(rb::ComponentTypeBuilder<DragLevel9WithRayCast>& type) {
    BindDragFields(type);
    type.Field("Ref", &DragLevel9WithRayCast::Ref);
}

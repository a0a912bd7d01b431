/*
 * Runs a drag-to-target piece whose right drops are counted in Level38. CheckCollision judges the
 * drop and sets ischeck on a match, and AfterDrop reads that flag to decide whether the release
 * was wrong.
 */
#include "drag/DragwithRayCastLevel11.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level38.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void DragwithRayCastLevel11::OnStart() { GameManager::Instance().Tapped = false; }

void DragwithRayCastLevel11::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    const std::vector<rb::Collider2D*> hits = DropOverlaps();
    rb::GameObject* right = FirstRightTarget(hits);
    if (!right) {
        // One report however many strangers lie under the drop; a drop on nothing is left to
        // AfterDrop.
        if (!hits.empty() && gh) gh->CallingWrongSelection();
        return;
    }
    SnapOnto(*right);
    // Without a Level38 the drop still snaps and celebrates, but nothing is counted and no win is
    // reported.
    if (auto* counter = Level38::Instance.Get())
        if (Count(counter->Counter, 1, counter->levelComplete) && gh) gh->CallingRightSelection();
    // Must be set on a right drop, or AfterDrop would report it as wrong.
    ischeck = true;
    Celebrate(gh ? gh->TaskCompletePartical.Get() : nullptr);
    PlaceTick(GetMouseWorldPosition());
    if (gh) gh->TickAnswer();
    HideInto(*right, 0.1f);
}

void DragwithRayCastLevel11::AfterDrop() {
    TweenBack(0.5f);
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

void DragwithRayCastLevel11::Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel11>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DragwithRayCastLevel11::ischeck);
}

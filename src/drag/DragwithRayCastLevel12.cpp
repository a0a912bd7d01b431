/*
 * Runs a drag-to-target piece whose right drops are counted in PuppyLevelHandler and whose last
 * drop starts the puppy. OnStart holds the puppy still, CheckCollision fills a target and counts
 * it, and AfterDrop slides the piece back and reports a miss, going by ischeck.
 */
#include "drag/DragwithRayCastLevel12.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/PuppyLevelHandler.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

// Reads PuppyLevelHandler::Instance once, so with none set at this moment the puppy's state is
// left as it was.
void DragwithRayCastLevel12::OnStart() {
    if (auto* handler = PuppyLevelHandler::Instance.Get())
        if (auto* puppy = handler->Puppy.Get()) puppy->SetEnabled(false);
    GameManager::Instance().Tapped = false;
}

void DragwithRayCastLevel12::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    // One drop fills one hole: where it lies over two, the first decides.
    rb::GameObject* target = FirstRightTarget(DropOverlaps());
    // A miss reports nothing here, even over strangers; AfterDrop does it because ischeck is still
    // false.
    if (!target) return;
    SnapOnto(*target);
    if (auto* handler = PuppyLevelHandler::Instance.Get()) {
        if (Count(handler->TileCounter, 1, handler->levelComplete)) {
            if (auto* puppy = handler->Puppy.Get()) puppy->SetEnabled(true);
            // The tick belongs to the finish, so earlier right drops get the effect below without
            // it.
            PlaceTick(GetMouseWorldPosition());
            if (gh) {
                gh->TickAnswer();
                gh->CallingRightSelection();
            }
        }
    }
    // Set outside the handler check, so a right drop counts as right for AfterDrop even with no
    // handler.
    ischeck = true;
    Celebrate(gh ? gh->TaskCompletePartical.Get() : nullptr);
    HideInto(*target, 0.1f);
}

void DragwithRayCastLevel12::AfterDrop() {
    TweenBack(0.5f);
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

void DragwithRayCastLevel12::Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel12>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DragwithRayCastLevel12::ischeck);
}

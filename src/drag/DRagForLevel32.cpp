/*
 * Handles a drop on a right target: the object is locked in, counted towards the level's total and
 * celebrated.
 */
#include "drag/DRagForLevel32.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level38.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

// GameManager's fields outlast a scene, so a flag left set by an earlier level is cleared here.
void DRagForLevel32::OnEnable() { GameManager::Instance().Tapped = false; }

void DRagForLevel32::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    if (!FirstRightTarget(DropOverlaps())) return;
    DisableBox(Owner());
    if (auto* counter = Level38::Instance.Get())
        if (Count(counter->Counter, 1, counter->levelComplete) && gh) gh->CallingRightSelection();
    ischeck = true;
    Celebrate(gh ? gh->TaskCompletePartical.Get() : nullptr);
    PlaceTick(GetMouseWorldPosition());
}

void DRagForLevel32::Bind(rb::ComponentTypeBuilder<DRagForLevel32>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DRagForLevel32::ischeck);
}

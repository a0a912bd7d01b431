#include "drag/DRagForLevel32.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level38.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void DRagForLevel32::OnEnable() { GameManager::Instance().Tapped = false; }

void DRagForLevel32::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    if (FirstRightTarget(DropOverlaps())) {
        DisableBox(Owner());
        if (auto* counter = Level38::Instance.Get()) {
            counter->Counter += 1;
            if (counter->Counter == counter->levelComplete && gh) gh->CallingRightSelection();
        }
        PlayLevelCompleteClip();
        ischeck = true;
        if (gh) PlaceEffect(gh->TaskCompletePartical.Get(), Owner().Position(), true);
        PlaceTick(GetMouseWorldPosition());
    }
}

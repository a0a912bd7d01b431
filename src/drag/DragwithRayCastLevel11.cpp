#include "drag/DragwithRayCastLevel11.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level38.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void DragwithRayCastLevel11::OnStart() { GameManager::Instance().Tapped = false; }

void DragwithRayCastLevel11::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    const std::vector<rb::Collider2D*> hits = DropOverlaps();
    rb::GameObject* right = FirstRightTarget(hits);
    if (!right) {
        if (!hits.empty() && gh) gh->CallingWrongSelection();
        return;
    }
    {
        rb::GameObject& target = *right;
        Owner().SetPosition(target.Position());
        DisableBox(Owner());
        if (auto* counter = Level38::Instance.Get()) {
            counter->Counter += 1;
            if (counter->Counter == counter->levelComplete && gh) gh->CallingRightSelection();
        }
        PlayLevelCompleteClip();
        ischeck = true;
        if (gh) PlaceEffect(gh->TaskCompletePartical.Get(), Owner().Position(), true);
        PlaceTick(GetMouseWorldPosition());
        if (gh) gh->TickAnswer();
        SetTint(target, {1, 1, 1, 1});
        SetTint(Owner(), {0, 0, 0, 0});
        DisableBox(Owner());
        DisableBox(target);
        rb::Tweens::Scale(&Owner(), glm::vec3(0), 0.1f);
    }
}

void DragwithRayCastLevel11::AfterDrop() {
    TweenBack(0.5f);
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

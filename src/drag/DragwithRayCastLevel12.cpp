#include "drag/DragwithRayCastLevel12.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/PuppyLevelHandler.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void DragwithRayCastLevel12::OnStart() {
    if (auto* handler = PuppyLevelHandler::Instance.Get())
        if (auto* puppy = handler->Puppy.Get()) puppy->SetEnabled(false);
    GameManager::Instance().Tapped = false;
}

void DragwithRayCastLevel12::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    for (rb::Collider2D* hit : DropOverlaps()) {
        rb::GameObject& target = hit->Owner();
        if (!target.CompareTag(ObjIdentity)) continue;
        Owner().SetPosition(target.Position());
        DisableBox(Owner());
        if (auto* handler = PuppyLevelHandler::Instance.Get()) {
            handler->TileCounter += 1;
            if (handler->TileCounter == handler->levelComplete) {
                if (auto* puppy = handler->Puppy.Get()) puppy->SetEnabled(true);
                PlaceTick(GetMouseWorldPosition());
                if (gh) {
                    gh->TickAnswer();
                    gh->CallingRightSelection();
                }
            }
        }
        PlayLevelCompleteClip();
        ischeck = true;
        if (gh) PlaceEffect(gh->TaskCompletePartical.Get(), Owner().Position(), true);
        SetTint(target, {1, 1, 1, 1});
        SetTint(Owner(), {0, 0, 0, 0});
        DisableBox(Owner());
        DisableBox(target);
        rb::Tweens::Scale(&Owner(), glm::vec3(0), 0.1f);
    }
}

void DragwithRayCastLevel12::AfterDrop() {
    TweenBack(0.5f);
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

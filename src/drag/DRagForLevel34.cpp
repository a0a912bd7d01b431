/*
 * Runs the drop test that CheckedDrag calls on release, working from the first overlapped object
 * whose tag matches. Showing the picture, snapping, closing the hook and counting happen in one
 * call, without waiting for a tween. A drop without a match returns before anything changes.
 */
#include "drag/DRagForLevel34.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level37Hnadler.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

// Clears the shared gate, since a Tapped left set would make DragCore refuse the press.
void DRagForLevel34::OnEnable() { GameManager::Instance().Tapped = false; }

void DRagForLevel34::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    rb::GameObject* target = FirstRightTarget(DropOverlaps());
    if (!target) return;
    // The hook shows what was hung on it: its first child takes the sprite.
    if (rb::GameObject* hung = target->Child(0)) {
        auto* picture = hung->GetComponent<rb::SpriteRenderer>();
        if (picture && Renderer()) {
            picture->sprite = Renderer()->sprite;
            picture->color = glm::vec4(1);
        }
    }
    SnapOnto(*target);
    // One picture a hook: a hook that holds one takes no other.
    DisableBox(*target);
    if (auto* handler = Level37Hnadler::Instance.Get()) {
        // Count tests for equality, so steps of 2 must land on the goal: from 4, a levelComplete
        // of 6 wins here, while 5 would be stepped over.
        if (Count(handler->Counter, 2, handler->levelComplete)) {
            if (auto* bg = handler->Bg.Get()) bg->sprite = handler->HappyBg;
            if (gh) gh->CallingRightSelection();
        }
    }
    ischeck = true;
    Celebrate(gh ? gh->TaskCompletePartical.Get() : nullptr);
    rb::Tweens::Scale(&Owner(), glm::vec3(0), 0.5f);
}

void DRagForLevel34::Bind(rb::ComponentTypeBuilder<DRagForLevel34>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DRagForLevel34::ischeck);
}

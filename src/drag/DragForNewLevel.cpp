/*
 * Handles the winning drop in two stages. CheckCollision latches the piece and starts the swell at
 * once; the callback at the swell's peak changes the sprite, snaps the piece and reports the win.
 * The latch is what InputBlocked reads.
 */
#include "drag/DragForNewLevel.h"

#include "core/GameplayHandler.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

void DragForNewLevel::CheckCollision() {
    for (rb::Collider2D* hit : DropOverlaps()) {
        if (!hit->Owner().CompareTag(ObjIdentity)) continue;
        // Set before the swell, so a press during those 0.1 s is already refused.
        ischeckforNew = true;
        if (auto* gh = GameplayHandler::instance.Get()) gh->OFF();
        // The callback runs later, so it looks both objects up again. If the target is gone the
        // piece stays put but still wins; if the piece is gone, nothing happens.
        rb::Ref<DragForNewLevel> self = this;
        rb::Ref<rb::GameObject> target = &hit->Owner();
        rb::Tweens::Scale(&Owner(), glm::vec3(EndingScale), kPulseHalf).OnComplete([self, target] {
            auto* me = self.Get();
            if (!me) return;
            if (me->isIssue)
                if (auto* dim = me->Dim.Get()) dim->SetActive(true);
            if (auto* renderer = me->CurrentObj.Get()) renderer->sprite = me->unMalt;
            if (auto* t = target.Get()) me->Owner().SetPosition(t->Position());
            rb::Tweens::Scale(&me->Owner(), glm::vec3(me->StaringScale), kPulseHalf);
            // Reported as the piece starts shrinking back to StaringScale, not when it has
            // finished.
            if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
        });
    }
}

void DragForNewLevel::Bind(rb::ComponentTypeBuilder<DragForNewLevel>& type) {
    BindDragFields(type);
    type.Field("unMalt", &DragForNewLevel::unMalt)
        .Field("CurrentObj", &DragForNewLevel::CurrentObj)
        .Field("ischeckforNew", &DragForNewLevel::ischeckforNew)
        .Field("Dim", &DragForNewLevel::Dim)
        .Field("isIssue", &DragForNewLevel::isIssue);
}

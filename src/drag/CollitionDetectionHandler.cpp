/*
 * Plays the jar's scene as a chain of tweens, each started by the completion of the one before,
 * and then hands over to a routine that ends the level. The three legs take 1.5 seconds and the
 * routine waits 2 more, so the win comes about 3.5 seconds after the contact.
 */
#include "drag/CollitionDetectionHandler.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level37Hnadler.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
} // namespace

void CollitionDetectionHandler::OnTriggerEnter2D(rb::Collider2D& collision) {
    if (!collision.Owner().CompareTag("Stone")) return;
    // Set on contact, before the first leg, so gated drags stop for the whole sequence.
    GameManager::Instance().Tapped = true;
    // The callbacks capture references and check them again at each step, because the jar or the
    // stone may be gone by the time a leg ends.
    rb::Ref<CollitionDetectionHandler> self = this;
    rb::Ref<rb::GameObject> stone = &collision.Owner();
    rb::Tweens::LocalMove(stone.Get(), kMouth, 0.5f).OnComplete([self, stone] {
        auto* me = self.Get();
        if (!me || !stone) return;
        Show(me->partical1, true);
        rb::Tweens::LocalMove(stone.Get(), kInside, 0.5f).OnComplete([self, stone] {
            if (!self || !stone) return;
            rb::Tweens::LocalMove(stone.Get(), kMouth, 0.5f).OnComplete([self, stone] {
                auto* jar = self.Get();
                // Only the jar is required from here on: if the stone vanished during the last
                // leg, the level is still completed.
                if (!jar) return;
                Show(jar->partical1, false);
                Show(jar->partical2, true);
                auto* level = Level37Hnadler::Instance.Get();
                // The picture changes only when both the background and the level's handler exist;
                // otherwise the old one stays.
                if (auto* bg = jar->Bg.Get(); bg && level) bg->sprite = level->HappyBg;
                if (auto* s = stone.Get()) {
                    rb::Tweens::LocalMove(s, kInside, 0.5f);
                    s->SetActive(false);
                }
                jar->DealyForLevelComplete();
            });
        });
    });
}

// Turns things off through the handler at once and reports the win after the wait. Real time keeps
// the wait running at a time scale of 0, and the handler is looked up afresh in each step since it
// may change in between.
void CollitionDetectionHandler::DealyForLevelComplete() {
    StartRoutine(rb::Routine("DealyForLevelComplete")
                     .Do([] {
                         if (auto* gh = GameplayHandler::instance.Get()) gh->OFF();
                     })
                     .WaitRealtime(2)
                     .Do([] {
                         if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
                     }));
}

void CollitionDetectionHandler::Bind(rb::ComponentTypeBuilder<CollitionDetectionHandler>& type) {
    type.Field("partical1", &CollitionDetectionHandler::partical1)
        .Field("partical2", &CollitionDetectionHandler::partical2)
        .Field("Bg", &CollitionDetectionHandler::Bg)
        .Method("DealyForLevelComplete", &CollitionDetectionHandler::DealyForLevelComplete);
}

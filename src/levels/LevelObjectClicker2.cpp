/*
 * Makes any hit on this object the right answer. OnUpdate gives the press feedback, swaps two
 * background pictures and hands over to DealyForLevelComplete, which latches rightTaken_, tells
 * GameplayHandler that the answer is taken and reports the win after a wait. There is no wrong
 * answer here: a miss gets only the sound and the particle.
 */
#include "levels/LevelObjectClicker2.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "drag/Level11Handler.h"
#include "levels/ClickerTap.h"
#include "levels/Level1Handler.h"
#include "platform/motion/Ease.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Does nothing when the reference is empty or the object has no SpriteRenderer.
void SetSprite(const rb::Ref<rb::GameObject>& object, const rb::Sprite& sprite) {
    auto* o = object.Get();
    if (!o) return;
    if (auto* renderer = o->GetComponent<rb::SpriteRenderer>()) renderer->sprite = sprite;
}
} // namespace

void LevelObjectClicker2::OnStart() { GameManager::Instance().Tapped = false; }

void LevelObjectClicker2::OnUpdate() {
    if (!ClickerTap::Pressed() || ClickerTap::Blocked()) return;
    ClickerTap::Play(&SoundManager::DownPress);
    const glm::vec3 point = ClickerTap::Point();
    ClickerTap::ClickParticle(point);
    // The answer is taken once: a second tap during the wait must not start
    // another report.
    if (rightTaken_ || !ClickerTap::Hits(Owner())) return;
    // The swap is not a condition for winning: with no Level11Handler, or fewer than 2 sprites,
    // the tap still counts. The size test covers both indexes before the first is used, so a short
    // list changes neither background.
    if (auto* picture = Level11Handler::instance.Get()) {
        if (picture->Sprites.size() >= 2) {
            SetSprite(picture->Bg, picture->Sprites[0]);
            SetSprite(picture->TreeBg, picture->Sprites[1]);
        } else {
            rb::Log::Error("levels", "[LevelObjectClicker2] Level11Handler.Sprites needs 2 pictures, has " +
                                         std::to_string(picture->Sprites.size()));
        }
    }
    ClickerTap::Play(&SoundManager::SelectClick);
    DealyForLevelComplete();
}

// No tap starts this; it runs when the scene calls it, and nothing in this class stops the spin.
void LevelObjectClicker2::Rotate() {
    auto* handler = Level1Handler::Instance.Get();
    rb::GameObject* target = handler ? ClickerTap::Entry(handler->SelectionObjs, 0, "LevelObjectClicker2") : nullptr;
    if (!target) return;
    rb::Tweens::Rotate(target, rotationAngle, duration, rotateMode)
        .SetEase(rb::Ease::Linear)
        .SetLoops(-1, rb::LoopType::Incremental);
}

// The scene may call this without passing the check in OnUpdate, so the flag is tested here too.
// Setting it before the routine starts leaves room for just one report per component.
void LevelObjectClicker2::DealyForLevelComplete() {
    if (rightTaken_) return;
    rightTaken_ = true;
    if (auto* flow = GameplayHandler::instance.Get()) flow->AnswerTaken();
    StartRoutine(rb::Routine("DealyForLevelComplete")
                     .Do([this] {
                         // Only the color changes: the object stays active while its routine waits
                         // to report.
                         if (Specificly) {
                             if (auto* renderer = Owner().GetComponent<rb::SpriteRenderer>())
                                 renderer->color = glm::vec4(0);
                         }
                     })
                     .WaitRealtime(1)
                     .Do([] {
                         // Looked up again after the wait, since the handler may have gone in the
                         // meantime.
                         if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
                     }));
}

void LevelObjectClicker2::Bind(rb::ComponentTypeBuilder<LevelObjectClicker2>& type) {
    type.Field("Specificly", &LevelObjectClicker2::Specificly)
        .Field("rotationAngle", &LevelObjectClicker2::rotationAngle)
        .Field("duration", &LevelObjectClicker2::duration)
        .Field("rotateMode", &LevelObjectClicker2::rotateMode)
        .Method("Rotate", &LevelObjectClicker2::Rotate)
        .Method("DealyForLevelComplete", &LevelObjectClicker2::DealyForLevelComplete);
}

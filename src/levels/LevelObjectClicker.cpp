/*
 * Answers taps on one scene object, with flags set in the scene choosing the effects. OnUpdate
 * gives feedback for an unblocked press, then on a hit either reports wrong itself or passes the
 * right answer to RightTap. RightTap reports at once or, with PlayerScaleUp, goes through
 * DealyForLevelComplete, which spins the target and reports after a wait; rightTaken_ is set only
 * on that delayed way. Objects to animate come from Level1Handler by index and reports go to
 * GameplayHandler; if either is absent, its part is skipped.
 */
#include "levels/LevelObjectClicker.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "levels/Level1Handler.h"
#include "platform/motion/Ease.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
GameplayHandler* Flow() { return GameplayHandler::instance.Get(); }
// Gives null without a Level1Handler, so Rotate and the grow step test the result before using it.
rb::GameObject* Selection(int index) {
    auto* handler = Level1Handler::Instance.Get();
    if (!handler) return nullptr;
    return ClickerTap::Entry(handler->SelectionObjs, index, "LevelObjectClicker");
}
} // namespace

void LevelObjectClicker::OnStart() { GameManager::Instance().Tapped = false; }

void LevelObjectClicker::OnUpdate() {
    if (!ClickerTap::Pressed()) return;
    if (!ClickerTap::Blocked()) {
        ClickerTap::Play(&SoundManager::DownPress);
        const glm::vec3 point = ClickerTap::Point();
        ClickerTap::ClickParticle(point);
        // Once the delayed report is on its way the answer is taken: a second
        // tap on the winner must not start another spin and another report.
        if (!rightTaken_ && ClickerTap::Hits(Owner())) {
            if (TVLevel) {
                if (auto* boy = Boy.Get()) boy->sprite = BoySadImag;
            }
            ClickerTap::Play(&SoundManager::SelectClick);
            ClickerTap::PressPulse(Selection(CurrentIbject), StartingScale, EndingScale);
            if (CurrentIbject != 0) {
                ClickerTap::Play(&SoundManager::Wrong);
                if (auto* flow = Flow()) {
                    ClickerTap::MarkAt(flow->WrongSelectionImag, point, false);
                    flow->CallingWrongSelection();
                }
            } else {
                RightTap(point);
            }
        }
    }
    // Outside the Blocked test, so a press shows the child even while taps are blocked, and
    // whether or not this object was hit.
    if (DemandLevelCheck11) {
        if (auto* child = Owner().Child(0)) child->SetActive(true);
    }
}

// Level1Bool, PlayerScaleUp and CheckForSpriteChange are independent: several may be set, and
// their effects then start on the same tap. PlayerScaleUp alone decides whether the report is
// immediate or delayed.
void LevelObjectClicker::RightTap(glm::vec3 point) {
    auto* flow = Flow();
    if (Level1Bool) {
        if (flow) ClickerTap::MarkAt(flow->TickImag, point);
        auto* handler = Level1Handler::Instance.Get();
        rb::GameObject* first = handler ? ClickerTap::Entry(handler->Extra, 0, "LevelObjectClicker.Extra") : nullptr;
        rb::GameObject* second = handler ? ClickerTap::Entry(handler->Extra, 1, "LevelObjectClicker.Extra") : nullptr;
        // The second object waits for the first to arrive: 0.3 s for the first move, then 0.5 s
        // for the second, 0.8 s in all. Without a first entry neither moves.
        if (first) {
            rb::Tweens::Scale(first, 0.2208648f, 0.5f);
            // Held as a Ref because the callback runs later, when the object may be gone; Get then
            // gives null and the second half is dropped.
            rb::Ref<rb::GameObject> next(second);
            rb::Tweens::LocalMove(first, {4.28f, -0.5f, 0}, 0.3f).OnComplete([next] {
                auto* o = next.Get();
                if (!o) return;
                rb::Tweens::LocalMove(o, {3.63f, 0.56f, 0}, 0.5f);
                rb::Tweens::Scale(o, 0.7128196f, 0.3f);
            });
        }
    }
    if (PlayerScaleUp) {
        if (flow) ClickerTap::MarkAt(flow->TickImag, ClickerTap::Point());
        DealyForLevelComplete();
    } else {
        if (flow) {
            ClickerTap::MarkAt(flow->TickImag, point);
            flow->CallingRightSelection();
        }
        ClickerTap::Play(&SoundManager::Right);
    }
    if (CheckForSpriteChange) {
        if (flow) {
            if (auto* renderer = Owner().GetComponent<rb::SpriteRenderer>()) renderer->sprite = flow->Level8Sprite;
        }
        rb::Tweens::Scale(&Owner(), glm::vec3(0.2225825f, 0.2225825f, 0), 0.1f);
        rb::Tweens::LocalMove(&Owner(), {1.3f, 1.63f, 0}, 0.1f);
    }
}

// With the defaults, 360 degrees in 5 s make 72 degrees a second. Linear easing keeps that speed
// even across loop ends, and incremental loops add each turn to the last, so the spin does not
// jump back.
void LevelObjectClicker::Rotate() {
    rb::GameObject* target = Selection(0);
    if (!target) return;
    rb::Tweens::Rotate(target, rotationAngle, duration, rotateMode)
        .SetEase(rb::Ease::Linear)
        .SetLoops(-1, rb::LoopType::Incremental);
}

// Also bound as a scene method, so it keeps its own guard: the check in OnUpdate does not cover a
// call from the scene.
void LevelObjectClicker::DealyForLevelComplete() {
    if (rightTaken_) return;
    rightTaken_ = true;
    // GameplayHandler hears that the answer is taken now, but gets the right report only after the
    // 2 s wait.
    if (auto* flow = Flow()) flow->AnswerTaken();
    StartRoutine(rb::Routine("DealyForLevelComplete")
                     .Do([this] {
                         Rotate();
                         if (!DemandLevelCheck) {
                             if (auto* target = Selection(0)) rb::Tweens::Scale(target, 1.5f, 0.5f);
                         }
                     })
                     .WaitRealtime(2)
                     .Do([this] {
                         if (auto* flow = Flow()) flow->CallingRightSelection();
                         ClickerTap::Play(&SoundManager::Right);
                     }));
}

void LevelObjectClicker::Bind(rb::ComponentTypeBuilder<LevelObjectClicker>& type) {
    type.Field("CurrentIbject", &LevelObjectClicker::CurrentIbject)
        .Field("StartingScale", &LevelObjectClicker::StartingScale)
        .Field("EndingScale", &LevelObjectClicker::EndingScale)
        .Field("Level1Bool", &LevelObjectClicker::Level1Bool)
        .Field("PlayerScaleUp", &LevelObjectClicker::PlayerScaleUp)
        .Field("CheckForSpriteChange", &LevelObjectClicker::CheckForSpriteChange)
        .Field("TVLevel", &LevelObjectClicker::TVLevel)
        .Field("Boy", &LevelObjectClicker::Boy)
        .Field("BoySadImag", &LevelObjectClicker::BoySadImag)
        .Field("DemandLevelCheck", &LevelObjectClicker::DemandLevelCheck)
        .Field("DemandLevelCheck11", &LevelObjectClicker::DemandLevelCheck11)
        .Field("rotationAngle", &LevelObjectClicker::rotationAngle)
        .Field("duration", &LevelObjectClicker::duration)
        .Field("rotateMode", &LevelObjectClicker::rotateMode)
        .Method("Rotate", &LevelObjectClicker::Rotate)
        .Method("DealyForLevelComplete", &LevelObjectClicker::DealyForLevelComplete);
}

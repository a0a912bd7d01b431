/*
 * Runs a drag whose drop is judged by the colliders under it, with two behaviours chosen by
 * isitlevel11. A press switches on the colliders of the matching targets, CheckCollision sorts the
 * drop into right or wrong, and AfterDrop handles the slide back and the wrong report. The two
 * ends share ischeck: a counted right drop sets it so that AfterDrop stays quiet. Progress lives
 * in Level10Handler and the picture in Level11Handler, and a missing handler skips its own part.
 */
#include "drag/DragwithRayCastLevel10.h"

#include "core/GameplayHandler.h"
#include "drag/Level10Handler.h"
#include "drag/Level11Handler.h"
#include "platform/motion/Tween.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

// Runs in both modes and needs Level10Handler; without it the target colliders stay as they were.
void DragwithRayCastLevel10::OnPicked() {
    auto* handler = Level10Handler::Instance.Get();
    if (!handler) return;
    for (auto& ref : handler->AllObj) {
        auto* target = ref.Get();
        if (!target || !target->CompareTag(ObjIdentity)) continue;
        if (auto* box = target->GetComponent<rb::BoxCollider2D>()) box->SetEnabled(true);
    }
}

// A matching target wins over strangers under the same drop. A drop on nothing at all does
// neither, and AfterDrop deals with it.
void DragwithRayCastLevel10::CheckCollision() {
    const std::vector<rb::Collider2D*> hits = DropOverlaps();
    if (rb::GameObject* right = FirstRightTarget(hits))
        RightDrop(*right);
    else if (!hits.empty())
        WrongOverlap();
}

void DragwithRayCastLevel10::RightDrop(rb::GameObject& target) {
    auto* handler = Level10Handler::Instance.Get();
    auto* gh = GameplayHandler::instance.Get();
    // This mode wins on a single drop, so it leaves before the count, ischeck and HideInto. The
    // effect still comes from Level10Handler, so it needs that handler in the scene too.
    if (isitlevel11) {
        if (handler) PlaceEffect(handler->TaskCompletePartical.Get(), Owner().Position(), false);
        if (auto* picture = Level11Handler::instance.Get()) picture->Reset();
        if (gh) gh->CallingRightSelection();
        return;
    }
    // Counter starts at -1 and LevelEndValue is one less than the number of drops: for three drops
    // it goes 0, 1, 2 and the third meets a LevelEndValue of 2.
    if (handler && Count(handler->Counter, 1, handler->LevelEndValue)) {
        if (gh) gh->AnswerTaken();
        if (gh) gh->TickAnswer();
        // The win is reported at the end of this routine, not here, so the finish can play first.
        DealyForDinoAnimatio();
    }
    ischeck = true;
    Celebrate(handler ? handler->TaskCompletePartical.Get() : nullptr);
    PlaceTick(GetMouseWorldPosition());
    HideInto(target, 0.1f);
}

// Puts the picture back and reports nothing; outside isitlevel11 the wrong selection comes from
// AfterDrop.
void DragwithRayCastLevel10::WrongOverlap() {
    if (auto* picture = Level11Handler::instance.Get()) picture->Reset();
}

void DragwithRayCastLevel10::AfterDrop() {
    if (isitlevel11) return;
    TweenBack(0.5f);
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

void DragwithRayCastLevel10::DealyForDinoAnimatio() {
    auto* handler = Level10Handler::Instance.Get();
    // The routine step holds a reference and asks it again when it runs, since the handler may be
    // gone by then.
    rb::Ref<Level10Handler> keep = handler;
    StartRoutine(rb::Routine("DealyForDinoAnimatio")
                     .Do([keep] {
                         auto* h = keep.Get();
                         // Leaves this step alone; the later steps still wait and report the right
                         // selection.
                         if (!h) return;
                         auto* dino = h->AnimatDino.Get();
                         if (dino) dino->SetActive(true);
                         if (auto* pile = h->SimpleDino.Get()) pile->SetActive(false);
                         if (dino) {
                             // Both tweens last 1 second, so the 2.5 second wait below leaves
                             // about 1.5 seconds with the dino in place.
                             rb::Tweens::LocalMove(dino, {-0.9f, -1.68f, 0}, 1);
                             rb::Tweens::Scale(dino, {1.354764f, 1.354764f, 0}, 1);
                         }
                         if (auto* gh = GameplayHandler::instance.Get()) gh->OFF();
                     })
                     .WaitRealtime(2.5)
                     .Do([] {
                         if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
                     }));
}

void DragwithRayCastLevel10::Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel10>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DragwithRayCastLevel10::ischeck)
        .Field("isitlevel11", &DragwithRayCastLevel10::isitlevel11)
        .Method("DealyForDinoAnimatio", &DragwithRayCastLevel10::DealyForDinoAnimatio);
}

/*
 * The catch in two steps: Lock takes a balloon out of play, then SendTo tweens it to its place
 * and, when given a catcher, reports the win as the glide ends.
 */
#include "drag/BalloonCatch.h"

#include "core/GameplayHandler.h"
#include "drag/BalloonDrag.h"
#include "drag/DragCore.h"
#include "platform/scene/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/motion/Tween.h"

namespace BalloonCatch {

void Lock(rb::GameObject& balloon) {
    DragCore::PlayDownPress();
    if (auto* drag = balloon.GetComponent<BalloonDrag>()) drag->IsCheck = true;
    DragCore::DisableBox(balloon);
}

void SendTo(rb::GameObject& balloon, rb::GameObject* place, int drawingOrder, rb::Ease ease,
            rb::GameObject* winAt) {
    if (auto* r = balloon.GetComponent<rb::SpriteRenderer>()) r->sortingOrder = drawingOrder;
    // Without a place the balloon tweens to where it already is, so a win is still reported after
    // the same second.
    glm::vec3 to = place ? place->Position() : balloon.Position();
    auto& tween = rb::Tweens::Move(&balloon, to, 1).SetEase(ease);
    if (!winAt) return;
    // Held as a Ref because the catcher may be gone when the glide ends; then neither tick nor win
    // follows.
    rb::Ref<rb::GameObject> catcher = winAt;
    tween.OnComplete([catcher] {
        auto* at = catcher.Get();
        if (!at) return;
        DragCore::PlaceTick(at->Position());
        DragCore::ShowTick(true);
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
    });
}

} // namespace BalloonCatch

/*
 * Plays the popups' tweens on unscaled time, so they still run when the time scale is 0. A missing
 * image or panel costs only its own tween.
 */
#include "puzzles/PuzzlePopup.h"

#include "platform/motion/Tween.h"
#include "platform/render/UiImage.h"

namespace PuzzlePopup {

void Open(rb::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(true);
    if (auto* image = popup->GetComponent<rb::UiImage>()) rb::Tweens::Fade(image, 0.5f, 0.3f).SetUnscaled();
    if (auto* panel = popup->Child(0)) rb::Tweens::AnchorPosY(panel, 0, 0.2f).SetUnscaled();
}

void Close(rb::GameObject* popup) {
    if (!popup) return;
    if (auto* panel = popup->Child(0)) rb::Tweens::AnchorPosY(panel, 1700, 0.2f).SetUnscaled();
    // The callback holds a Ref and not the raw pointer, because the popup may be gone when the
    // fade ends; Get() is then null and nothing is hidden. The 0.3 s fade outlasts the 0.2 s
    // slide, so the panel is out before the popup goes. Without an image there is no fade to wait
    // for, and the popup is hidden at once.
    rb::Ref<rb::GameObject> p = popup;
    if (auto* image = popup->GetComponent<rb::UiImage>())
        rb::Tweens::Fade(image, 0, 0.3f).SetUnscaled().OnComplete([p] {
            if (auto* o = p.Get()) o->SetActive(false);
        });
    else
        popup->SetActive(false);
}

void PulseConfirm(rb::GameObject* popup) {
    rb::GameObject* panel = popup ? popup->Child(0) : nullptr;
    rb::GameObject* confirm = panel ? panel->Child(0) : nullptr;
    if (confirm)
        rb::Tweens::Scale(confirm, glm::vec3(1.1f), 0.4f).SetLoops(-1, rb::LoopType::Yoyo).SetUnscaled();
}

} // namespace PuzzlePopup

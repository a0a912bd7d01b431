/*
 * Sends the rock home unless told to stay, then reveals the key object if the release was low
 * enough.
 */
#include "drag/DragForLevel33.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/motion/Tween.h"

void DragForLevel33::LetGo() {
    // Read before ReturnHome, which may move the rock.
    float y = Owner().Position().y;
    ReturnHome(!ischeckforback);
    if (!FinalBloneBool || !(y < kRevealBelowY)) return;
    auto* key = obja.Get();
    if (!key) return;
    if (auto* box = key->GetComponent<rb::BoxCollider2D>()) box->SetEnabled(true);
    rb::Tweens::LocalMove(key, kRevealAt, 0.5f);
    rb::Tweens::Scale(key, glm::vec3(kRevealScale), 0.5f);
}

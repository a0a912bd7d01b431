/*
 * Decides what a released rock sets off: the common return, then, for the marked rock let go low
 * enough, bringing out the key object.
 */
#include "drag/DragForLevel33.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

void DragForLevel33::LetGo() {
    // Read before ReturnHome, which may move the rock, so the test uses the release height.
    float y = Owner().Position().y;
    ReturnHome(!ischeckforback);
    // The limit itself does not count: 0.48 brings the object out, 0.49 does not.
    if (!FinalBloneBool || !(y < kRevealBelowY)) return;
    auto* key = obja.Get();
    if (!key) return;
    if (auto* box = key->GetComponent<rb::BoxCollider2D>()) box->SetEnabled(true);
    rb::Tweens::LocalMove(key, kRevealAt, 0.5f);
    rb::Tweens::Scale(key, glm::vec3(kRevealScale), 0.5f);
}

void DragForLevel33::Bind(rb::ComponentTypeBuilder<DragForLevel33>& type) {
    BindLayeredFields(type);
    type.Field("ischeckforback", &DragForLevel33::ischeckforback)
        .Field("ischeckfortap", &DragForLevel33::ischeckfortap)
        .Field("FinalBloneBool", &DragForLevel33::FinalBloneBool)
        .Field("obja", &DragForLevel33::obja);
}

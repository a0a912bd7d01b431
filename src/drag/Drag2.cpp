/*
 * Turns the first trigger contact with an object tagged "1" into a win. The contact starts a short
 * swell, and the callback at its end does the rest: shrink, tick, sound and report.
 */
#include "drag/Drag2.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/motion/Tween.h"

void Drag2::OnStart() { GameManager::Instance().Tapped = false; }
bool Drag2::InputBlocked() const { return GameManager::Instance().Tapped; }

void Drag2::OnTriggerEnter2D(rb::Collider2D& other) {
    if (popped_ || !other.Owner().CompareTag("1")) return;
    // Set before the tween starts, because the win is reported 0.1 s later and a contact in
    // between would report it twice.
    popped_ = true;
    // Both objects are looked up again when the swell ends, as either may be gone by then; without
    // this component the win is dropped too.
    rb::Ref<Drag2> self = this;
    rb::Ref<rb::GameObject> target = &other.Owner();
    rb::Tweens::Scale(&other.Owner(), glm::vec3(0.4f), 0.1f).OnComplete([self, target] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* t = target.Get()) rb::Tweens::Scale(t, glm::vec3(0), 0.5f);
        ShowTick(true);
        if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->Baloon);
        PlaceTick(me->GetMouseWorldPosition());
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
    });
}

void Drag2::Bind(rb::ComponentTypeBuilder<Drag2>& type) {
    BindLayeredFields(type);
}

/*
 * Runs one link of a tap chain from polled input. Each link checks the press for itself, so a
 * single tap is judged by the link it hits, and IsRight decides between the wrong report and the
 * advance. The links share no list: the order lives in the NextOn references, and the turn moves
 * by writing IsRight on the neighbour.
 */
#include "levels/NExtOnClicker.h"

#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "platform/motion/Tween.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

void NExtOnClicker::OnUpdate() {
    if (!ClickerTap::Pressed()) return;
    const glm::vec3 point = ClickerTap::Point();
    // Played before the hit test, so a tap that misses this object still gets its particle.
    ClickerTap::ClickParticle(point);
    if (!ClickerTap::Hits(Owner())) return;
    auto* flow = GameplayHandler::instance.Get();
    if (!IsRight) {
        ClickerTap::Play(&SoundManager::DownPress);
        if (flow) flow->CallingWrongSelection();
        return;
    }
    if (isitBaloon) {
        ClickerTap::Play(&SoundManager::Baloon);
        if (auto* burst = flow ? flow->BaloonPartical.Get() : nullptr) {
            burst->Owner().SetPosition(point);
            burst->Play();
        }
    } else {
        ClickerTap::Play(&SoundManager::DownPress);
    }
    rb::Tweens::Scale(&Owner(), MidelValue, 0.6f);
    auto* next = NextOn.Get();
    if (next) next->SetEnabled(true);
    if (auto* child = Owner().Child(0)) child->SetActive(true);
    if (next) {
        if (auto* link = next->Owner().GetComponent<NExtOnClicker>()) link->IsRight = true;
    }
    // Cleared after the hand-over: a last link whose NextOn points at itself has just set its own
    // flag again, and clearing it earlier would leave that link able to win twice.
    IsRight = false;
    if (Islast && flow) flow->CallingRightSelection();
}

void NExtOnClicker::Bind(rb::ComponentTypeBuilder<NExtOnClicker>& type) {
    type.Field("NextOn", &NExtOnClicker::NextOn)
        .Field("Islast", &NExtOnClicker::Islast)
        .Field("IsRight", &NExtOnClicker::IsRight)
        .Field("MidelValue", &NExtOnClicker::MidelValue)
        .Field("isitBaloon", &NExtOnClicker::isitBaloon);
}

/*
 * Plays the opening effects of a win panel on every enable, not once per object. The sound stop,
 * flag reset and canvas switch run at once in `OnEnable`; the second particle burst is left to a
 * routine.
 */
#include "rewards/Reward.h"

#include "core/ButtonSoundsClick.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

void Reward::OnEnable() {
    StartRoutine(rb::Routine("Particles")
                     .Do([this] {
                         if (auto* p = Particalss.Get()) p->Play();
                     })
                     .WaitRealtime(0.5)
                     .Do([this] {
                         // The reference is looked up again after the wait, so a particle system
                         // that has gone by then is skipped.
                         if (auto* p = Particalss.Get()) p->Play();
                     }));
    if (auto* sound = SoundManager::instance.Get()) sound->StopLoop();
    ButtonSoundsClick::retriedLevel = false;
    if (rb::GameObject* particle = winParticle.Get()) {
        particle->SetActive(true);
        // Found by name on each enable, replacing whatever `gameplayCanvas` held before.
        if (rb::GameObject* canvasObject = rb::World::Current().Find("Canvas")) {
            gameplayCanvas = canvasObject->GetComponent<rb::Canvas>();
            if (auto* canvas = gameplayCanvas.Get()) canvas->SetEnabled(false);
        }
    }
}

void Reward::Bind(rb::ComponentTypeBuilder<Reward>& type) {
    type.Field("winParticle", &Reward::winParticle)
        .Field("gameplayCanvas", &Reward::gameplayCanvas)
        .Field("Particalss", &Reward::Particalss);
}

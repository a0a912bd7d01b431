/*
 * Turns a tap on this object into a pour, a spill or a wrong-bucket report. OnUpdate picks the
 * case; Pour then checks the shared bucketPlaced flag and goes either to ClearLevel after a delay
 * or to Wrong. The water jet and the spilling bucket belong to the scene's Leve8Manager, which is
 * looked up at each use, so without one the jet calls do nothing.
 */
#include "levels/Level8Click.h"

#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "levels/Leve8Manager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
rb::ParticleSystem* Jet() {
    auto* manager = Leve8Manager::instance.Get();
    return manager ? manager->WaterPartical.Get() : nullptr;
}
void PlayJet() {
    if (auto* jet = Jet()) jet->Play();
}
void StopJet() {
    if (auto* jet = Jet()) jet->Stop();
}
} // namespace

void Level8Click::OnUpdate() {
    if (!ClickerTap::Pressed() || ClickerTap::Blocked()) return;
    const glm::vec3 point = ClickerTap::Point();
    ClickerTap::ClickParticle(point);
    const bool hit = ClickerTap::Hits(Owner());
    // A manipulator's hit ends here whatever its number: with a number other than 5 it is
    // swallowed without a report.
    if (levelManipulator && hit) {
        if (levelManipulatorNumber == 5) Pour();
        return;
    }
    if (!hit) return;
    ClickerTap::Play(&SoundManager::SelectClick);
    auto* manager = Leve8Manager::instance.Get();
    if (!manager) return;
    // The callback may run after this component is gone; the Ref is then null and the callback
    // gives up.
    rb::Ref<Level8Click> self(this);
    ClickerTap::PressPulse(manager->wrongbukit.Get(), StartingScale, EndingScale, [self] {
        if (!self) return;
        ClickerTap::Play(&SoundManager::Wrong);
        if (auto* flow = GameplayHandler::instance.Get()) flow->CallingWrongSelection();
        if (auto* m = Leve8Manager::instance.Get()) m->CallingActivefalse();
    });
}

void Level8Click::Pour() {
    if (!bucketPlaced) {
        PlayJet();
        Wrong();
        return;
    }
    // Used up before the wait: another Pour during the 2 s finds the flag false and can't start a
    // second ClearLevel routine.
    bucketPlaced = false;
    PlayJet();
    if (auto* anim = waterFillingAnim.Get()) anim->Play();
    if (auto* flow = GameplayHandler::instance.Get()) flow->OFF();
    StartRoutine(rb::Routine("ClearLevel").Wait(2).Do([this] { ClearLevel(); }));
    ClickerTap::Play(&SoundManager::water);
    if (auto* box = Owner().GetComponent<rb::BoxCollider2D>()) box->SetEnabled(false);
}

void Level8Click::ClearLevel() {
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
    StopJet();
}

// Also bound for the scene, so it starts the jet itself and does not rely on Pour having done so.
void Level8Click::Wrong() {
    StartRoutine(rb::Routine("Wrong")
                     .Do([] {
                         PlayJet();
                         if (auto* flow = GameplayHandler::instance.Get()) flow->CallingWrongSelection();
                         if (auto* m = Leve8Manager::instance.Get()) m->CallingActivefalse();
                     })
                     .Wait(2)
                     .Do([] { StopJet(); }));
}

void Level8Click::Bind(rb::ComponentTypeBuilder<Level8Click>& type) {
    type.Field("StartingScale", &Level8Click::StartingScale)
        .Field("EndingScale", &Level8Click::EndingScale)
        .Field("waterFillingAnim", &Level8Click::waterFillingAnim)
        .Field("levelManipulator", &Level8Click::levelManipulator)
        .Field("levelManipulatorNumber", &Level8Click::levelManipulatorNumber)
        .Method("ClearLevel", &Level8Click::ClearLevel)
        .Method("Wrong", &Level8Click::Wrong);
}

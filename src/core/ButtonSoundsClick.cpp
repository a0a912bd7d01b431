/*
 * Answers the shared buttons by playing the click, loading scenes and setting two flags in
 * RunState. LevelTrue is raised before scene 0 loads on the ways back to the level selection, and
 * retriedLevel before a level reloads, so both outlive the component that set them. Bind registers
 * the handlers by name.
 */
#include "core/ButtonSoundsClick.h"

#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {
// Without a live SoundManager the click is silent.
void Click() {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
}
} // namespace

void ButtonSoundsClick::ButtonClick() { Click(); }

void ButtonSoundsClick::Home() {
    rb::World::Current().LoadScene(0);
    Click();
}

void ButtonSoundsClick::HomeLevelSelection() {
    rb::Routine home("HomeLevelSelection");
    // With no network the routine has no wait and goes straight to the load.
    if (rb::Device::IsNetworkReachable()) home.Wait(2);
    StartRoutine(std::move(home.Do([] {
        LevelTrue = true;
        rb::World::Current().LoadScene(0);
        Click();
    })));
    // The overlay runs in a routine of its own beside the one that loads: at a LevelLock of 3 it
    // is not started, at 4 it is.
    if (rb::Prefs::Current().GetInt(keys::LevelLock) > 3) {
        // The reference is read afresh in each step, since the object may be gone after the wait.
        StartRoutine(rb::Routine("AdOverlay")
                         .Do([this] { if (auto* o = adLoading.Get()) o->SetActive(true); })
                         .Wait(1)
                         .Do([this] { if (auto* o = adLoading.Get()) o->SetActive(false); }));
    }
}

// Only a win unlocks (the stage's win writes "LevelLock", GameplayHandler::
// UnlockNextStage): leaving a level by its buttons logs where it was and
// raises nothing, or opening a level and going back would unlock the next.
void ButtonSoundsClick::ApplyLevelLockRule() {
    const int s = rb::World::Current().ActiveSceneIndex();
    rb::Log::Debug("buttons", "Current scene index: " + std::to_string(s));
}

void ButtonSoundsClick::Levelselection() {
    retriedLevel = false;
    ApplyLevelLockRule();
    LevelTrue = true;
    rb::World::Current().LoadScene(0);
}

void ButtonSoundsClick::NextBtn() { ApplyLevelLockRule(); }

// The scene index is read after the wait, so the scene active at that moment reloads; the flag is
// set first for the fresh scene to find.
void ButtonSoundsClick::Retry() {
    StartRoutine(rb::Routine("Retry").Wait(2).Do([] {
        retriedLevel = true;
        int s = rb::World::Current().ActiveSceneIndex();
        rb::World::Current().LoadScene(s);
        rb::Log::Debug("buttons", "Current scene index: " + std::to_string(s));
    }));
}

void ButtonSoundsClick::Bind(rb::ComponentTypeBuilder<ButtonSoundsClick>& type) {
    using B = ButtonSoundsClick;
    type.Field("adLoading", &B::adLoading)
        .Method("ButtonClick", &B::ButtonClick)
        .Method("Home", &B::Home)
        .Method("HomeLevelSelection", &B::HomeLevelSelection)
        .Method("Levelselection", &B::Levelselection)
        .Method("NextBtn", &B::NextBtn)
        .Method("Retry", &B::Retry)
        .Method("lastLevel", &B::lastLevel);
}

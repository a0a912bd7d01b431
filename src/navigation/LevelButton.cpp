/*
 * Shows a level's number and marker on a button, and loads a scene when asked. OnStart settles the
 * number unless ShowNumber was given one earlier, and both go through ShowNumber, so label and
 * marker agree. LoadLevel saves the choice first and changes the scene at the end of a routine.
 */
#include "navigation/LevelButton.h"

#include "core/PrefKeys.h"
#include "navigation/AsyncOperationProgressExample.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/LaterFiles.h"
#include "platform/services/Localization.h"
#include "platform/store/Prefs.h"

void LevelButton::OnCreate() {
    if (auto* marker = currentLevel.Get()) marker->SetActive(false);
}

// Sibling indices count from 0 and levels from 1, hence the added 1.
void LevelButton::OnStart() { ShowNumber(levelNumber > 0 ? levelNumber : Owner().SiblingIndex() + 1); }

void LevelButton::ShowNumber(int number) {
    levelNumber = number;
    if (auto* label = levelText.Get())
        label->SetText(rb::Localization::Format("levels.entry", {std::to_string(levelNumber)}, "Lv. {0}"));
    if (auto* marker = currentLevel.Get()) marker->SetActive(rb::Prefs::Current().GetInt(keys::Level) == levelNumber);
}

void LevelButton::LoadLevel(int Index) {
    // The flag belongs to this one button and is not cleared again by this class.
    if (loading_) return;
    loading_ = true;
    rb::Prefs::Current().SetInt(keys::Stage, Index);
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
    if (auto* menu = AsyncOperationProgressExample::Instance.Get())
        if (auto* overlay = menu->Loading.Get()) overlay->SetActive(true);
    // Files still on their way (a browser's page) hold the overlay until they are here.
    StartRoutine(rb::Routine("LoadLevel").WaitRealtime(3).WaitUntil([] { return rb::LaterFiles::Here(); }).Do([Index] {
        // The index is captured by value, because LoadLevel has returned by the time this step
        // runs.
        rb::World::Current().LoadScene(Index);
    }));
}

void LevelButton::Bind(rb::ComponentTypeBuilder<LevelButton>& type) {
    type.Field("currentLevel", &LevelButton::currentLevel)
        .Field("levelText", &LevelButton::levelText)
        .Method("LoadLevel", &LevelButton::LoadLevel);
}

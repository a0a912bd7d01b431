/*
 * Grows a glass by a fixed step for each dropped object and judges its width when the check button
 * is pressed. The rect's sizeDelta is the only record of the drops: OnDrop adds to it, and
 * ButtonPressed and RestartsAfterWrong read it back.
 */
#include "levels/Level16.h"

#include <utility>

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/ComponentRegistry.h"

void Level16::OnDrop(const std::string& obj) { OnDrop(ObjectArg(*this, obj)); }

void Level16::OnDrop(rb::GameObject* obj) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->SelectionClick);
    if (mainGlass && mainGlass->Rect()) mainGlass->Rect()->sizeDelta += glm::vec2(kGrowth, kGrowth);
    if (obj) obj->SetActive(false);
}

// A press after the win returns before the marks are hidden, so the right mark stays up.
void Level16::ButtonPressed() {
    if (isWin) return;
    if (Answer_Btn_1) Answer_Btn_1->SetActive(false);
    if (Answer_Btn_2) Answer_Btn_2->SetActive(false);
    auto* sound = SoundManager::instance.Get();
    const float width = mainGlass && mainGlass->HasRect() ? std::as_const(*mainGlass).Rect()->sizeDelta.x : 0;
    // Exact comparison works because whole numbers of this size are exact in a float: from 620,
    // three drops give 670, 720 and 770. A missing glass counts as width 0 and fails.
    if (width == kRightWidth) {
        isWin = true;
        if (Particalss) Particalss->Play();
        if (Answer_Btn_2) Answer_Btn_2->SetActive(true);
        timeActive = 1;
        if (sound) sound->PlayEffect(sound->SelectionClick);
        if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    } else {
        if (sound) sound->PlayEffect(sound->OnFail);
        if (Answer_Btn_1) Answer_Btn_1->SetActive(true);
        timeActive = 1;
    }
}

// At 820 no further drop can help, so the level restarts; at 720 the player may go on adding.
bool Level16::RestartsAfterWrong() const {
    return mainGlass && mainGlass->HasRect() && std::as_const(*mainGlass).Rect()->sizeDelta.x > kRightWidth;
}

void Level16::Bind(rb::ComponentTypeBuilder<Level16>& type) {
    BindAnswerFields(type)
        .Field("Particalss", &Level16::Particalss)
        .Field("mainGlass", &Level16::mainGlass)
        .Method("OnDrop", static_cast<void (Level16::*)(const std::string&)>(&Level16::OnDrop))
        .Method("ButtonPressed", &Level16::ButtonPressed);
}

/*
 * Judges a doll when it touches the delivery object, by size first and then by its place in the
 * level's list. A right delivery advances the shared index; a wrong one leaves it unchanged and
 * shows the wrong mark.
 */
#include "levels/Level20_Pin.h"

#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

void Level20_Pin::OnCollisionEnter2D(rb::Collider2D& other) {
    Level20* level = player.Get();
    if (!level || !otherUIObject || &other.Owner() != otherUIObject.Get()) return;
    auto* self = Owner().GetComponent<Level20_Object>();
    if (!self) return;
    const float d = Owner().LocalScale().x - self->TargetScale;
    if (d > -0.01f && d < 0.01f) {
        const size_t i = size_t(level->index);
        // With index 2 only the doll at entry 2 is accepted. The bounds check also rejects a
        // negative index, which the cast turns into a huge number.
        if (i < level->sizeWiseFrmBtoS.size() && level->sizeWiseFrmBtoS[i].Get() == self) {
            level->index += 1;
            // The sixth delivery takes index from 5 to 6, so the list needs six entries for a win.
            if (level->index == Level20::kDolls) {
                level->isWin = true;
                if (level->Answer_Btn_2) level->Answer_Btn_2->SetActive(true);
                level->timeActive = 1;
                if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
            }
            Owner().SetActive(false);
            return;
        }
        if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->OnFail);
    }
    if (level->Answer_Btn_1) level->Answer_Btn_1->SetActive(true);
    level->timeActive = 1;
}

void Level20_Pin::Bind(rb::ComponentTypeBuilder<Level20_Pin>& type) {
    type.Field("player", &Level20_Pin::player)
        .Field("otherUIObject", &Level20_Pin::otherUIObject);
}

/*
 * Each answer changes the giraffe's sprite, sets timeActive to 1 and is reported; the button sound
 * plays even after the win.
 */
#include "levels/Level29.h"

#include "platform/scene/Time.h"
#include "platform/scene/ComponentRegistry.h"

void Level29::OnUpdate() {
    // The countdown stops at the first value of 0 or less, and a win freezes it, so the 1 set by
    // Win stays.
    if (!isWin && timeActive > 0) timeActive -= rb::Time::Delta();
}

void Level29::Win() {
    Play(&SoundManager::buttonClick);
    if (isWin) return;
    if (auto* g = giraffe.Get()) g->sprite = giraffeHappy;
    isWin = true;
    timeActive = 1;
    ReportRight();
}

void Level29::False() {
    Play(&SoundManager::buttonClick);
    if (isWin) return;
    if (auto* g = giraffe.Get()) g->sprite = giraafeSad;
    ReportWrong();
    timeActive = 1;
}

void Level29::Bind(rb::ComponentTypeBuilder<Level29>& type) {
    BindAnswerFields(type)
        .Field("giraffe", &Level29::giraffe)
        .Field("giraffeHappy", &Level29::giraffeHappy)
        .Field("giraafeSad", &Level29::giraafeSad)
        .Method("Win", &Level29::Win)
        .Method("False", &Level29::False);
}

/*
 * Win only counts items and uncovers the machine's button; ClickWasing is what sets isWin and
 * reports, after which Win and False do nothing.
 */
#include "levels/Level28.h"

#include "platform/scene/ComponentRegistry.h"

void Level28::Win() {
    if (isWin) return;
    Play(&SoundManager::DownPress);
    // Only the step from 8 to 9 shows the button; a later count leaves it as it is.
    if (++index == 9) SetShown(Button, true);
}

void Level28::ClickWasing() {
    Play(&SoundManager::DownPress);
    isWin = true;
    SetShown(MachineClosed, true);
    for (auto& thing : allThings) SetShown(thing, false);
    ShowRight();
    ReportRight();
}

void Level28::False() {
    if (isWin) return;
    ShowWrong();
}

void Level28::Bind(rb::ComponentTypeBuilder<Level28>& type) {
    BindAnswerFields(type)
        .Field("allThings", &Level28::allThings)
        .Field("MachineClosed", &Level28::MachineClosed)
        .Field("index", &Level28::index)
        .Field("Button", &Level28::Button)
        .Method("Win", &Level28::Win)
        .Method("ClickWasing", &Level28::ClickWasing)
        .Method("False", &Level28::False);
}

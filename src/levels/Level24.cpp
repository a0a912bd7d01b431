/*
 * Both handlers test isWin before anything else, so after the right answer neither button makes a
 * sound or reports again.
 */
#include "levels/Level24.h"

#include "platform/scene/ComponentRegistry.h"

void Level24::Win() {
    if (isWin) return;
    isWin = true;
    Play(&SoundManager::SelectionClick);
    ShowRight();
    ReportRight();
}

void Level24::False() {
    if (isWin) return;
    Play(&SoundManager::OnFail);
    ShowWrong();
}

void Level24::Bind(rb::ComponentTypeBuilder<Level24>& type) {
    BindAnswerFields(type)
        .Method("Win", &Level24::Win)
        .Method("False", &Level24::False);
}

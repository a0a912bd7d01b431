/*
 * Win succeeds only while index is 1, and otherwise hands over to False.
 */
#include "levels/Level30.h"

#include "platform/scene/ComponentRegistry.h"

void Level30::Win() {
    if (isWin) return;
    if (index != 1) {
        // False brings its own sound and marker, and isWin stays false, so this press does not
        // settle the level.
        False();
        return;
    }
    Play(&SoundManager::SelectionClick);
    isWin = true;
    ShowRight();
    ReportRight();
}

void Level30::False() {
    if (isWin) return;
    Play(&SoundManager::OnFail);
    ShowWrong();
}

void Level30::Bind(rb::ComponentTypeBuilder<Level30>& type) {
    BindAnswerFields(type)
        .Field("index", &Level30::index)
        .Method("AdanaceIndex", &Level30::AdanaceIndex)
        .Method("Win", &Level30::Win)
        .Method("False", &Level30::False);
}

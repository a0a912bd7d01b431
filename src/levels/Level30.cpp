/*
 * Index decides whether a win press counts as right or wrong, and once isWin is set both paths
 * fall silent.
 */
#include "levels/Level30.h"

void Level30::Win() {
    if (isWin) return;
    if (index != 1) {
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

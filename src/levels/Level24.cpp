/*
 * Accepts answers until the first right one; isWin then silences both buttons.
 */
#include "levels/Level24.h"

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

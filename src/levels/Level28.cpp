/*
 * Counts items until the machine's button appears, then leaves the win to ClickWasing. isWin is
 * set only there, and it stops both Win and False.
 */
#include "levels/Level28.h"

void Level28::Win() {
    if (isWin) return;
    Play(&SoundManager::DownPress);
    // Equality lets only the ninth count trigger this.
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

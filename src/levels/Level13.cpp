/*
 * Returns the pad to its empty state, with -1 for both digits, unless the level is already won.
 */
#include "levels/Level13.h"

void Level13::Clear() {
    if (isWin) return;
    val1Available = false;
    checkValue = false;
    val1 = -1;
    val2 = -1;
    SetAns("");
}

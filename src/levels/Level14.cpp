/*
 * Empties both digits, the flags and the text together; after a win it does nothing, so the answer
 * stays.
 */
#include "levels/Level14.h"

void Level14::Clear() {
    if (isWin) return;
    val1Available = false;
    checkValue = false;
    val1 = -1;
    val2 = -1;
    SetAns("");
}

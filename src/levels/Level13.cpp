/*
 * Clear empties both digits, the pad's two flags and the text, unless the level is already won.
 */
#include "levels/Level13.h"

#include "platform/scene/ComponentRegistry.h"

void Level13::Clear() {
    if (isWin) return;
    val1Available = false;
    checkValue = false;
    val1 = -1;
    val2 = -1;
    SetAns("");
}

void Level13::Bind(rb::ComponentTypeBuilder<Level13>& type) {
    BindPadOperations(type).Method("Clear", &Level13::Clear);
}

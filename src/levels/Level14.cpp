/*
 * Returns the pad to no entry, with both digits at -1 and blank text, except after a win.
 */
#include "levels/Level14.h"

#include "platform/scene/ComponentRegistry.h"

void Level14::Clear() {
    if (isWin) return;
    val1Available = false;
    checkValue = false;
    val1 = -1;
    val2 = -1;
    SetAns("");
}

void Level14::Bind(rb::ComponentTypeBuilder<Level14>& type) {
    BindPadOperations(type).Method("Clear", &Level14::Clear);
}

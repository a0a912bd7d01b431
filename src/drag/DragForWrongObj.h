#pragma once
// A decoy: whatever the player does with it, letting it go is a wrong
// selection (one per release, plus one per stranger under the drop) and it
// slides back to its start. Gated by GameManager.Tapped, DownPress on press,
// sorting layer "Drag" while held.
#include "drag/DragCore.h"

class DragForWrongObj : public CheckedDrag {
    RB_COMPONENT(DragForWrongObj)
public:
    void CheckCollision() override;

    static void Bind(rb::ComponentTypeBuilder<DragForWrongObj>& type);

protected:
    void AfterDrop() override;
};

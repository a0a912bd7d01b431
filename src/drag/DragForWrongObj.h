#pragma once
// A decoy: whatever the player does with it, letting it go is a wrong
// selection (one per release, plus one per stranger under the drop) and it
// slides back to its start. Gated by GameManager.Tapped, DownPress on press,
// sorting layer "Drag" while held.
#include "drag/DragCore.h"

class DragForWrongObj : public DragCore {
    RB_COMPONENT(DragForWrongObj)
public:
    bool ischeck = false;  // nothing sets it: every release reports wrong

    DragForWrongObj() : DragCore({true, true, true}) {}

    void CheckCollision();

protected:
    bool DropTest() override {
        CheckCollision();
        return false;
    }
    void AfterDrop() override;
};

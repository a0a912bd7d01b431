#pragma once
// Dragged onto a target of its tag; Level37Hnadler counts two per right drop.
// A right drop snaps onto the target and shrinks the object away; the last
// one swaps in the happy background and wins. A hook holds one picture:
// once taken, its box goes off and a picture dropped there finds no target.
// Every release slides the object back; nothing is reported wrong. The target shows what was hung on
// it: its first child takes the object's sprite, untinted.
#include "drag/DragCore.h"

class DRagForLevel34 : public CheckedDrag {
    RB_COMPONENT(DRagForLevel34)
public:
    void OnEnable() override;  // lifts the input block
    void CheckCollision() override;

    static void Bind(rb::ComponentTypeBuilder<DRagForLevel34>& type);

protected:
    void AfterDrop() override { TweenBack(0.5f); }
};

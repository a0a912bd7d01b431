#pragma once
// Dragged onto a target of its tag; Level38 counts the right drops. A right
// drop locks the object where it was let go (size and colour kept) and the
// last one wins. Nothing returns and nothing is reported wrong: a misplaced
// object stays where it was let go and can be dragged again.
#include "drag/DragCore.h"

class DRagForLevel32 : public CheckedDrag {
    RB_COMPONENT(DRagForLevel32)
public:
    void OnEnable() override;  // lifts the input block
    void CheckCollision() override;

    static void Bind(rb::ComponentTypeBuilder<DRagForLevel32>& type);
};

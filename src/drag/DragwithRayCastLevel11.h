#pragma once
// Dragged onto the target of its tag; Level38 counts the right drops. A right
// drop snaps onto the target, hides the object, colours the target and
// flashes the tick; the last one wins. Every release slides the object back;
// a release that never matched reports a wrong selection, and so does every
// stranger under the drop.
#include "drag/DragCore.h"

class DragwithRayCastLevel11 : public CheckedDrag {
    RB_COMPONENT(DragwithRayCastLevel11)
public:
    void OnStart() override;
    void CheckCollision() override;

    static void Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel11>& type);

protected:
    void AfterDrop() override;
};

#pragma once
// Dragged onto the target of its tag; Level38 counts the right drops. A right
// drop snaps onto the target, hides the object, colours the target and
// flashes the tick; the last one wins. Every release slides the object back;
// a release that never matched reports a wrong selection, and so does every
// stranger under the drop.
#include "drag/DragCore.h"

class DragwithRayCastLevel11 : public DragCore {
    RB_COMPONENT(DragwithRayCastLevel11)
public:
    bool ischeck = false;  // a right drop happened (never cleared)

    DragwithRayCastLevel11() : DragCore({true, true, true}) {}

    void OnStart() override;
    void CheckCollision();

protected:
    bool DropTest() override {
        CheckCollision();
        return false;
    }
    void AfterDrop() override;
};

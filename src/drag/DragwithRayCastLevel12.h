#pragma once
// Dragged onto the target of its tag; PuppyLevelHandler counts the right
// drops. A right drop snaps onto the target, hides the object and colours
// the target; the last one sets the puppy running, flashes the tick and wins.
// Every release slides the object back; a release that never matched reports
// a wrong selection.
#include "drag/DragCore.h"

class DragwithRayCastLevel12 : public CheckedDrag {
    RB_COMPONENT(DragwithRayCastLevel12)
public:
    void OnStart() override;  // stops the puppy, lifts the input block
    void CheckCollision() override;

    static void Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel12>& type);

protected:
    void AfterDrop() override;
};

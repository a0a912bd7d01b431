#pragma once
// Dragged onto the target of its tag. Two levels use it:
// - isitlevel11 false (Level10Handler counts): a right drop hides the object,
//   colours the target and counts; the last one plays the baby-dino finish
//   (DealyForDinoAnimatio). Every release slides the object back; a release
//   that never matched reports a wrong selection.
// - isitlevel11 true (Level11Handler's picture): a right drop wins at once
//   and the object stays where it was let go.
// A press enables the colliders of the matching targets of Level10Handler.AllObj.
#include "drag/DragCore.h"

class DragwithRayCastLevel10 : public CheckedDrag {
    RB_COMPONENT(DragwithRayCastLevel10)
public:
    bool isitlevel11 = false;   // the second level's behaviour

    void CheckCollision() override;
    void DealyForDinoAnimatio();

    static void Bind(rb::ComponentTypeBuilder<DragwithRayCastLevel10>& type);

protected:
    void OnPicked() override;
    void AfterDrop() override;

private:
    void RightDrop(rb::GameObject& target);
    void WrongOverlap();
};

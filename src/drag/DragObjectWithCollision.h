#pragma once
// A piece that is fed to a receiver: dropped on a collider it is taken (it
// shrinks away, the receiver grows a little) and counts for Level5Handler;
// the eighth one wins. Every release slides the object back over 1 s. No
// input gate, no sound, no sorting layers.
//
// Another draggable piece under the drop does not count: feeding a leaf to a
// leaf must not count as feeding the receiver.
#include "drag/DragCore.h"

class DragObjectWithCollision : public DragCore {
    RB_COMPONENT(DragObjectWithCollision)
public:
    DragObjectWithCollision() : DragCore({}) {}

    void CheckCollision();

    static void Bind(rb::ComponentTypeBuilder<DragObjectWithCollision>& type);

protected:
    bool DropTest() override {
        CheckCollision();
        return false;
    }
    void AfterDrop() override { TweenBack(1); }
};

#pragma once
// The claw of the pickup level: the player drags it onto one of the pickable
// objects (PickupRight_Left_48); the one it lands on shows its result object
// of Level48Handler.ObjectTotal, the claw swells, snaps onto it, flashes the
// tick and the level is won. A drop on nothing pickable leaves the claw where
// it was let go. Until the pickup, every press outside the claw's collider is
// a wrong selection. No input gate, no sound, no sorting layers.
#include "drag/DragCore.h"

class ForLEvel48Pickup : public DragCore {
    RB_COMPONENT(ForLEvel48Pickup)
public:
    bool ischeckforNew = false;   // the pickup happened: press and release ignored
    bool ischeckforNew2 = false;  // the pickup happened: its own pulse runs

    static void Bind(rb::ComponentTypeBuilder<ForLEvel48Pickup>& type);

    ForLEvel48Pickup() : DragCore({}) {}

    void OnUpdate() override;  // presses outside the claw
    bool CheckCollision();     // true once the pickup has happened

protected:
    bool InputBlocked() const override { return ischeckforNew; }
    bool DropTest() override { return CheckCollision(); }
};

#pragma once
// A one-shot slot for a layered `Drag` tagged "Water": DownPress, the object
// is locked (Drag.off, so its release no longer sends it back), its box
// collider goes off and it snaps onto the slot.
#include "platform/scene/Component.h"

class collitiondetectionnew : public rb::Component {
    RB_COMPONENT(collitiondetectionnew)
public:
    void OnTriggerEnter2D(rb::Collider2D& collision) override;
};

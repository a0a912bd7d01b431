#pragma once
// The drag marker of the connect-the-points puzzle: its trigger touching a
// point (tag "point") is a step of the live stroke of Controller.instance.
// A free neighbour is stepped onto (and a dead end ends the stroke there);
// anything else but the current point itself gives the white flash and a
// debug line ("Same But Block" for a drawn edge, "NotF0und" otherwise).
#include "platform/scene/Component.h"

class EndPoint : public rb::Component {
    RB_COMPONENT(EndPoint)
public:
    void OnTriggerEnter2D(rb::Collider2D& other) override;
};

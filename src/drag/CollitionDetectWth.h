#pragma once
// The goal slot of the laser levels (a 3D trigger): a "Reflector" that enters
// is snapped onto the slot, the slot closes (its 3D box collider off), every
// mirror stops following the pointer (GameManager.OntouchFalse), and when
// `IcheckForCompleteGame` is set the level is won, once.
#include "platform/scene/Component.h"

class CollitionDetectWth : public rb::Component {
    RB_COMPONENT(CollitionDetectWth)
public:
    bool IcheckForCompleteGame = false;  // catching a mirror wins (cleared by the win)

    static void Bind(rb::ComponentTypeBuilder<CollitionDetectWth>& type);

    void OnTriggerEnter3D(rb::Collider3D& other) override;
};

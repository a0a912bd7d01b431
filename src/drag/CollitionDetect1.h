#pragma once
// A two-place catcher for balloons ("Box"): each one caught is locked
// (BalloonDrag.IsCheck, collider off) and counted; the first glides to
// `Position1` (1 s, Linear), the second to `Position2` (1 s, InSine) and then
// the tick shows on the catcher and the level is won. Later ones stay locked
// where they are. Other tags pass unnoticed.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class CollitionDetect1 : public rb::Component {
    RB_COMPONENT(CollitionDetect1)
public:
    rb::Ref<rb::GameObject> Position1;
    rb::Ref<rb::GameObject> Position2;
    int Counter = 0;  // "Box" objects caught so far

    static void Bind(rb::ComponentTypeBuilder<CollitionDetect1>& type);

    void OnTriggerEnter2D(rb::Collider2D& collision) override;
};

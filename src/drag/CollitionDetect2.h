#pragma once
// A one-place catcher: the first balloon ("Box") caught is locked
// (BalloonDrag.IsCheck, collider off) and springs to `Position1` (1 s,
// InElastic); then the tick shows on the catcher and the level is won.
// Later "Box" objects are only locked. Anything else that enters is a wrong
// selection, unless the level is already won.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class CollitionDetect2 : public rb::Component {
    RB_COMPONENT(CollitionDetect2)
public:
    rb::Ref<rb::GameObject> Position1;
    rb::Ref<rb::GameObject> Position2;  // not used by this catcher
    int Counter = 0;

    static void Bind(rb::ComponentTypeBuilder<CollitionDetect2>& type);

    void OnTriggerEnter2D(rb::Collider2D& collision) override;
};

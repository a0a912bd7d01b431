#pragma once
// The water level's slot over the bucket that spills. A "Water" object that
// enters it vanishes (clear tint, collider off) and the slot's own picture of
// it appears in its place; the spilling bucket goes and the tap accepts the
// tap that fills the placed bucket (Level8Click.bucketPlaced).
#include "platform/scene/Component.h"

class CollitionDetect : public rb::Component {
    RB_COMPONENT(CollitionDetect)
public:
    void OnTriggerEnter2D(rb::Collider2D& collision) override;
};

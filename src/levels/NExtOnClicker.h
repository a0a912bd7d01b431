#pragma once
// One link of a chain tapped in a fixed order (balloons popped in sequence).
// Only the link whose IsRight is set may be tapped: it shrinks to MidelValue,
// shows its first child, enables the next link's collider and hands IsRight
// on; the last link wins. Tapping any other link reports wrong and changes
// nothing. Reacts even while the tap block is up.
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class NExtOnClicker : public rb::Component {
    RB_COMPONENT(NExtOnClicker)
public:
    rb::Ref<rb::BoxCollider2D> NextOn;  // the next link's collider (the last may point at itself)
    bool Islast = false;
    bool IsRight = false;               // the link to tap now; the scene sets the first
    float MidelValue = 0;               // uniform scale the tapped link tweens to
    bool isitBaloon = false;            // balloon sound and particle

    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<NExtOnClicker>& type);
};

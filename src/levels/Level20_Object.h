#pragma once
// One doll of the size-order level: the uniform scale it must have when
// it is delivered.
#include "platform/scene/Component.h"

class Level20_Object : public rb::Component {
    RB_COMPONENT(Level20_Object)
public:
    float TargetScale = 0.6f;

    static void Bind(rb::ComponentTypeBuilder<Level20_Object>& type);
};

#pragma once
// Marks an object (and the 3D colliders on it and below it) as a body. Nothing
// is simulated: a body is what makes 3D trigger contacts happen, which need a
// trigger and an enabled, active body among the two colliders.
#include "platform/scene/Component.h"

namespace rb {

class Rigidbody3D final : public Component {
    RB_COMPONENT(Rigidbody3D)
};

} // namespace rb

#pragma once
// A box of `size` centred on `center` in the object's local space.
#include "platform/physics/Collider3D.h"

namespace rb {

class BoxCollider3D final : public Collider3D {
    RB_COMPONENT(BoxCollider3D)
public:
    glm::vec3 center{0, 0, 0};
    glm::vec3 size{1, 1, 1};

    OrientedBox3D WorldBox() const override;
};

} // namespace rb

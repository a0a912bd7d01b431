#pragma once
// A rectangle of `size` centred on `offset` in the object's local space.
#include "platform/physics/Collider2D.h"

namespace rb {

class BoxCollider2D final : public Collider2D {
    RB_COMPONENT(BoxCollider2D)
public:
    glm::vec2 size{1, 1};

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;
};

} // namespace rb

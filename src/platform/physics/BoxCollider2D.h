#pragma once
// A rectangle of `size` centred on `offset` in the object's local space.
#include "platform/physics/Collider2D.h"

namespace rb {

class BoxCollider2D final : public Collider2D {
    RB_COMPONENT(BoxCollider2D)
public:
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry&);
    glm::vec2 size_{1, 1};
};

} // namespace rb

#pragma once
// A disc of `radius` centred on `offset` in the object's local space. Under a
// non-uniform scale it stays round, with the larger of the two scales.
#include "platform/physics/Collider2D.h"

namespace rb {

class CircleCollider2D final : public Collider2D {
    RB_COMPONENT(CircleCollider2D)
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry&);
    float radius_ = 0.5f;
};

} // namespace rb

#pragma once
// Marks an object (and the colliders on it and below it) as a body. Nothing is
// simulated: the body type only decides trigger contacts, which need at least
// one Dynamic or Kinematic body among the two colliders (two static sides,
// with or without a Static body, never touch).
#include <cstdint>

#include "platform/scene/Component.h"

namespace rb {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Physics2D;

class Rigidbody2D final : public Component {
    RB_COMPONENT(Rigidbody2D)
public:
    BodyType2D bodyType = BodyType2D::Dynamic;

    Rigidbody2D();
    ~Rigidbody2D() override;

    // Counts the bodies made, destroyed, enabled and disabled in the process:
    // a collider keeps the body it found while the count stays.
    static uint64_t Generation() { return generation_; }

    // Enabled, active and not Static: this body makes trigger contacts.
    bool MakesContacts() const { return bodyType != BodyType2D::Static && IsActiveAndEnabled(); }

    void OnEnable() override;   // joins the world's physics body list
    void OnDisable() override;  // and leaves it

private:
    friend class Physics2D;
    Physics2D* system_ = nullptr;
    int slot_ = -1;
    static inline uint64_t generation_ = 1;
};

} // namespace rb

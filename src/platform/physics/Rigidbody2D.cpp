/*
 * Enters the body in its world's Physics2D when enabled, and takes it out when disabled or
 * destroyed.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace rb {

Rigidbody2D::~Rigidbody2D() {
    // A null system_ means not registered.
    if (system_) system_->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    if (World* world = Owner().GetWorld())
        if (Physics2D* physics = Physics2D::Of(*world)) physics->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->Unregister(*this);
}

} // namespace rb

/*
 * Enlists an enabled body with its world's Physics2D and removes it on disable or destruction;
 * generation_ rises at construction and before each of these calls to the system.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace rb {

Rigidbody2D::Rigidbody2D() { ++generation_; }

Rigidbody2D::~Rigidbody2D() {
    ++generation_;
    if (system_) system_->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    ++generation_;
    if (World* world = Owner().GetWorld())
        if (Physics2D* physics = Physics2D::Of(*world)) physics->Register(*this);
}

void Rigidbody2D::OnDisable() {
    ++generation_;
    if (system_) system_->Unregister(*this);
}

} // namespace rb

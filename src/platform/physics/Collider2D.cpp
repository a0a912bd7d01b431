/*
 * Turns a collider's local shape into world space and tells its physics system when something
 * changes. OnEnable registers the collider with the world's Physics2D, and system_ is then the
 * link for reshaping, trigger changes and removal; without it setters only store the value. The
 * attached body is cached against a global generation number, and 0 marks the cache as stale.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace rb {
namespace {
uint64_t g_nextOrder = 1;
} // namespace

Affine2D Affine2D::FromMatrix(const glm::mat4& m) {
    Affine2D a;
    // glm indexes by column, so m[0] and m[1] are the transformed x and y axes and m[3] the
    // position.
    a.linear = glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
    a.translation = {m[3][0], m[3][1]};
    return a;
}

Bounds2D WorldShape2D::Bounds() const {
    if (kind == Kind::Circle) return {centre - glm::vec2(radius), centre + glm::vec2(radius)};
    if (points.empty()) return {};
    Bounds2D b{points[0], points[0]};
    for (glm::vec2 p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Collider2D::Collider2D() : order_(g_nextOrder++) {}

Collider2D::~Collider2D() {
    if (system_) system_->Forget(*this);
}

int Collider2D::Layer() const { return Owner().Layer(); }

WorldShape2D Collider2D::WorldShape() const {
    WorldShape2D shape;
    BuildWorldShape(Affine2D::FromMatrix(Owner().LocalToWorld()), shape);
    return shape;
}

Bounds2D Collider2D::Bounds() const {
    WorldShape2D shape = WorldShape();
    // A shape without points would give a box at the world origin, so the object's position is
    // used instead.
    if (shape.kind != WorldShape2D::Kind::Circle && shape.points.empty()) {
        glm::vec2 at(Owner().Position());
        return {at, at};
    }
    return shape.Bounds();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Looked up again only after the generation moved on or was reset to 0.
    if (bodyGeneration_ != Rigidbody2D::Generation()) {
        body_ = Owner().GetComponentInParent<Rigidbody2D>();
        bodyGeneration_ = Rigidbody2D::Generation();
    }
    return body_.Get();
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    Reshaped();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (system_) system_->Retrigger(*this);
}

void Collider2D::Reshaped() {
    if (system_) system_->Reshape(*this);
}

void Collider2D::OnEnable() {
    bodyGeneration_ = 0;
    if (World* world = Owner().GetWorld())
        if (Physics2D* physics = Physics2D::Of(*world)) physics->Register(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->Unregister(*this);
}

} // namespace rb

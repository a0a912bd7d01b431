/*
 * Tests oriented boxes against rays and each other, and ties 3D colliders to their world's
 * Physics3D. Raycast maps the ray into box coordinates and clips it against three slabs; Overlaps
 * looks for an axis that separates two boxes. Enabling registers the collider, disabling
 * unregisters it, and destruction makes the system forget it.
 */
#include "platform/physics/Collider3D.h"

#include <cmath>

#include "platform/physics/Physics3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/GameObject.h"

namespace rb {
namespace {
uint64_t g_nextOrder = 1;
} // namespace

bool OrientedBox3D::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            float& distance, glm::vec3& normal) const {
    // In the box's own coordinates it is the cube [-1, 1]^3 and the ray keeps
    // its parameter, so t is the world distance along a unit direction.
    glm::mat3 axes(halfAxes[0], halfAxes[1], halfAxes[2]);
    float det = glm::determinant(axes);
    // Written as a negated comparison so that a NaN determinant is rejected too; a flat box has no
    // usable inverse.
    if (!(std::abs(det) > 1e-12f)) return false;  // flattened box
    glm::mat3 toLocal = glm::inverse(axes);
    glm::vec3 o = toLocal * (origin - centre);
    glm::vec3 d = toLocal * direction;
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // The ray is parallel to this pair of faces: it misses unless it starts between them, and
        // dividing by d would blow up.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -1 || o[i] > 1) return false;
            continue;
        }
        // For the default box at the origin and a ray from x = -2 along +x, o is -4 and d is 2,
        // giving t1 = 1.5 and t2 = 2.5.
        float t1 = (-1 - o[i]) / d[i], t2 = (1 - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    // A negative entry means the origin is inside the box or the box lies behind it; both are
    // misses.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) return false;
    // The face normal is the matching row of toLocal (the inverse transpose).
    glm::vec3 n(toLocal[0][enterAxis], toLocal[1][enterAxis], toLocal[2][enterAxis]);
    normal = glm::normalize(d[enterAxis] > 0 ? -n : n);
    distance = enter;
    return true;
}

bool OrientedBox3D::Overlaps(const OrientedBox3D& other) const {
    const glm::vec3* a = halfAxes;
    const glm::vec3* b = other.halfAxes;
    glm::vec3 between = other.centre - centre;
    auto separates = [&](const glm::vec3& axis) {
        if (glm::dot(axis, axis) < 1e-12f) return false;  // parallel edges: no axis
        float ra = std::abs(glm::dot(a[0], axis)) + std::abs(glm::dot(a[1], axis)) + std::abs(glm::dot(a[2], axis));
        float rb = std::abs(glm::dot(b[0], axis)) + std::abs(glm::dot(b[1], axis)) + std::abs(glm::dot(b[2], axis));
        // Both sides grow with the axis length, so axes need no normalizing; equality does not
        // separate, so touching boxes overlap.
        return std::abs(glm::dot(between, axis)) > ra + rb;
    };
    // Face normals of both, then every pair of edge directions.
    for (int i = 0; i < 3; ++i) {
        if (separates(glm::cross(a[(i + 1) % 3], a[(i + 2) % 3]))) return false;
        if (separates(glm::cross(b[(i + 1) % 3], b[(i + 2) % 3]))) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(glm::cross(a[i], b[j]))) return false;
    return true;
}

Collider3D::Collider3D() : order_(g_nextOrder++) {}

Collider3D::~Collider3D() {
    if (system_) system_->Forget(*this);
}

int Collider3D::Layer() const { return Owner().Layer(); }

Rigidbody3D* Collider3D::AttachedRigidbody() const { return Owner().GetComponentInParent<Rigidbody3D>(); }

void Collider3D::OnEnable() {
    if (World* world = Owner().GetWorld())
        if (Physics3D* physics = Physics3D::Of(*world)) physics->Register(*this);
}

void Collider3D::OnDisable() {
    if (system_) system_->Unregister(*this);
}

} // namespace rb

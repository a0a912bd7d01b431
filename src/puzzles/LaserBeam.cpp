/*
 * Draws one beam segment per call and passes the light on: a mirror is opened to cast the next
 * segment itself, a target is told it was hit. The caller keeps tempReflector between frames.
 */
#include "puzzles/LaserBeam.h"

#include "platform/physics/Collider3D.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/LaserReflector.h"
#include "puzzles/LaserTarget.h"

namespace LaserBeam {

// The normal must have unit length. For d = (1, -1, 0) and n = (0, 1, 0) the dot product is -1,
// giving (1, 1, 0).
glm::vec3 Reflect(glm::vec3 d, glm::vec3 n) { return d - 2 * glm::dot(d, n) * n; }

void Release(rb::Ref<rb::GameObject>& tempReflector) {
    if (auto* old = tempReflector.Get())
        if (auto* mirror = old->GetComponent<LaserReflector>()) mirror->CloseRay();
    tempReflector.Reset();
}

void Cast(rb::LineRenderer& line, glm::vec3 from, glm::vec3 direction, float missLength,
          rb::Ref<rb::GameObject>& tempReflector) {
    // CloseRay empties a mirror's line, so a relit one needs its two points back.
    if (line.PositionCount() != 2) line.SetPositionCount(2);
    line.SetPosition(0, from);
    rb::RaycastHit3D hit = rb::Physics3D::Raycast(from, direction);
    if (!hit) {
        Release(tempReflector);
        // Measured from the beam's start, so a beam that leaves a mirror far
        // from the origin still runs on past the screen.
        line.SetPosition(1, from + glm::normalize(direction) * missLength);
        return;
    }
    line.SetPosition(1, hit.point);
    rb::GameObject& reached = hit.collider->Owner();
    // A mirror still being hit is left open, so its line is not emptied every frame.
    if (tempReflector.Get() != &reached) Release(tempReflector);
    auto* mirror = reached.CompareTag("Reflector") ? reached.GetComponent<LaserReflector>() : nullptr;
    if (!mirror) {
        if (auto* target = reached.GetComponent<LaserTarget>()) target->Hit();
        return;
    }
    tempReflector = &reached;
    mirror->OpenRay(hit.point, Reflect(glm::normalize(direction), hit.normal));
}

} // namespace LaserBeam

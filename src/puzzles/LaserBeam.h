#pragma once
// The step both beams share when their ray reaches something. A collider
// tagged "Reflector" is a mirror: it is remembered as the beam's
// `tempReflector` and opened with the hit point and the reflected direction
// r = d - 2 (d . n) n. Whatever else the beam reaches (a wall, the target)
// stops it. A mirror the beam no longer reaches goes dark at once, whether
// the beam now meets another mirror, a wall or nothing.
#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/physics/Physics3D.h"

namespace rb {
class LineRenderer;
}

namespace LaserBeam {

glm::vec3 Reflect(glm::vec3 direction, glm::vec3 normal);

// Casts one beam segment from `from` along `direction` and draws it as
// `line`'s two points; a miss ends `missLength` along the beam.
void Cast(rb::LineRenderer& line, glm::vec3 from, glm::vec3 direction, float missLength,
          rb::Ref<rb::GameObject>& tempReflector);

// Darkens the mirror a beam fed, if any, and forgets it.
void Release(rb::Ref<rb::GameObject>& tempReflector);

} // namespace LaserBeam

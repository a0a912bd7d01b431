/*
 * Places the box in the world through its object's full matrix.
 */
#include "platform/physics/BoxCollider3D.h"

#include "platform/scene/GameObject.h"

namespace rb {

OrientedBox3D BoxCollider3D::WorldBox() const {
    glm::mat4 m = Owner().LocalToWorld();
    OrientedBox3D box;
    box.centre = glm::vec3(m * glm::vec4(center, 1));
    // Size 2 under scale 3 gives a half axis of length 3.
    for (int i = 0; i < 3; ++i) box.halfAxes[i] = glm::vec3(m[i]) * (size[i] * 0.5f);
    return box;
}

} // namespace rb

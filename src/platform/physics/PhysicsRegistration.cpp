/*
 * Tells the component registry which physics components exist and which of their members carry a
 * name in scene data. One call fills the registry passed in, and each component gets its own chain
 * of name and member-pointer pairs. The strings are the names seen by scene files, so renaming one
 * changes what those files must contain, while renaming a C++ member does not.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/ComponentRegistry.h"

namespace rb {

void RegisterPhysicsComponents(ComponentRegistry& reg) {
    reg.Enum<BodyType2D>(
        {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});

    // offset_ and isTrigger_ belong to the Collider2D base, yet each 2D collider lists them in its
    // own chain.
    reg.Register<BoxCollider2D>()
        .Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("size", &BoxCollider2D::size_);
    reg.Register<CircleCollider2D>()
        .Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("radius", &CircleCollider2D::radius_);
    reg.Register<PolygonCollider2D>()
        .Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("points", &PolygonCollider2D::points_);
    reg.Register<EdgeCollider2D>()
        .Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("points", &EdgeCollider2D::points_);
    reg.Register<Rigidbody2D>().Field("bodyType", &Rigidbody2D::bodyType);

    reg.Register<BoxCollider3D>()
        .Field("isTrigger", &BoxCollider3D::isTrigger)
        .Field("center", &BoxCollider3D::center)
        .Field("size", &BoxCollider3D::size);
    reg.Register<Rigidbody3D>();
}

} // namespace rb

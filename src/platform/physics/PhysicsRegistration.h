#pragma once
// Scene-file names of the physics components (colliders and bodies, 2D and 3D).
namespace rb {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace rb

#pragma once
// Scene-file names of the animation components: Animation, Animator.
namespace rb {

class ComponentRegistry;

void RegisterMotionComponents(ComponentRegistry& registry);

} // namespace rb

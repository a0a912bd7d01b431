#pragma once
// Scene-file names of the rendering components: camera, sprite, line, text
// and particle renderers, animations, canvas, UI image, UI text, localised text, rect mask.
namespace rb {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace rb

#pragma once
// Scene-file names of the rendering components: camera, sprite, line, text
// and particle renderers, canvas, UI image, UI text, rect mask.
namespace rb {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace rb

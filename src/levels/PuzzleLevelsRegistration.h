#pragma once
// Scene-file names of the zoom, ordering, race, colour-mixing and glass levels.
namespace rb {
class ComponentRegistry;
}

void RegisterPuzzleLevelComponents(rb::ComponentRegistry& registry);

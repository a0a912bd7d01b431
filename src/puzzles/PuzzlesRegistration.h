#pragma once
// Registers the puzzle engines' components with their scene fields and
// scene-callable operations.
#include "platform/scene/ComponentRegistry.h"

void RegisterPuzzlesComponents(rb::ComponentRegistry& registry);

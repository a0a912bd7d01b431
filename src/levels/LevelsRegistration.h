#pragma once
// Registers the level scripts' components (the tap-object clickers and their
// level registries) with their scene fields and scene-callable operations.
#include "platform/scene/ComponentRegistry.h"

void RegisterLevelsComponents(rb::ComponentRegistry& registry);

#pragma once
// The game's component types, registered with the scene loader at start-up.
#include "platform/scene/ComponentRegistry.h"

void RegisterGameComponents(rb::ComponentRegistry& registry);

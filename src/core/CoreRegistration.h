#pragma once
#include "platform/scene/ComponentRegistry.h"

// The game core's components: flow, sound, shared buttons, analytics, loading.
void RegisterCoreComponents(rb::ComponentRegistry& reg);

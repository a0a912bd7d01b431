#pragma once
#include "platform/ComponentRegistry.h"

// The game core's components: flow, sound, shared buttons, analytics, loading.
void RegisterCoreComponents(rb::ComponentRegistry& reg);

#pragma once
// The component types of the demo scene (assets/demo).
#include "platform/scene/ComponentRegistry.h"

void RegisterDemoComponents(rb::ComponentRegistry& registry);

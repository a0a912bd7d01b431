#pragma once
// The component types of the demo scene (assets/demo).
#include "platform/ComponentRegistry.h"

void RegisterDemoComponents(rb::ComponentRegistry& registry);

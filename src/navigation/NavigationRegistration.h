#pragma once
// Scene bindings of the main menu and the level selection.
#include "platform/scene/ComponentRegistry.h"

void RegisterNavigationComponents(rb::ComponentRegistry& reg);

#pragma once
// Scene bindings of the reward components.
#include "platform/ComponentRegistry.h"

void RegisterRewardsComponents(rb::ComponentRegistry& reg);

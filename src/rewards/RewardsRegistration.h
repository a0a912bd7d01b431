#pragma once
// Scene bindings of the reward components.
#include "platform/scene/ComponentRegistry.h"

void RegisterRewardsComponents(rb::ComponentRegistry& reg);

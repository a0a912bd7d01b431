#pragma once
// Scene bindings of the reward components: the coin and win panels, the
// multiplier pointer and the power-up buttons.
#include "platform/scene/ComponentRegistry.h"

void RegisterRewardsComponents(rb::ComponentRegistry& reg);

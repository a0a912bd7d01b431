#pragma once
#include "platform/scene/ComponentRegistry.h"

// The multiplier pointer and the power-up buttons, with their scene fields
// and button operations.
void RegisterRewardsAdsComponents(rb::ComponentRegistry& reg);

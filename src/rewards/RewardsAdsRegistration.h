#pragma once
#include "platform/ComponentRegistry.h"

// The multiplier pointer and the power-up buttons, with their scene fields
// and button operations.
void RegisterRewardsAdsComponents(rb::ComponentRegistry& reg);

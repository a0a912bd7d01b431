#pragma once
#include "platform/scene/ComponentRegistry.h"

// The ad controller, the rewarded-ad entry point and the test reward screen,
// with their scene fields and button operations (and the ad positions).
void RegisterAdsComponents(rb::ComponentRegistry& reg);

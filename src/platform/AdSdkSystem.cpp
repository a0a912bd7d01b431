/*
 * Forwards unscaled frame time to the static AdSdk, holding no state.
 */
#include "platform/AdSdkSystem.h"

#include "platform/AdSdk.h"
#include "platform/Time.h"

namespace rb {

void AdSdkSystem::BeforeUpdate(World&) { AdSdk::Tick(Time::UnscaledDelta()); }

} // namespace rb

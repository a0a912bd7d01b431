/*
 * Ties the ad layer's overlay registration to this object's lifetime, so layer_ is unregistered
 * before it is destroyed.
 */
#include "platform/ads/AdSdkSystem.h"

#include "platform/ads/AdSdk.h"
#include "platform/scene/Time.h"

namespace rb {

AdSdkSystem::AdSdkSystem() { ScreenOverlay::Add(&layer_); }

AdSdkSystem::~AdSdkSystem() { ScreenOverlay::Remove(&layer_); }

void AdSdkSystem::BeforeUpdate(World&) { AdSdk::Tick(Time::UnscaledDelta()); }

} // namespace rb

#pragma once
// The frame loop's hook into the ad SDK: ticks it once a frame, before the
// game's updates, with the frame's real time (Time::UnscaledDelta), so a
// paused game (time scale 0) still plays its ads to the end. While it lives,
// the SDK's banners and screens are on screen (AdScreenLayer).
//
//   AdSdkSystem ads;
//   world.AddSystem(&ads);
#include "platform/ads/AdScreenLayer.h"
#include "platform/scene/World.h"

namespace rb {

class AdSdkSystem : public WorldSystem {
public:
    AdSdkSystem();
    ~AdSdkSystem() override;
    AdSdkSystem(const AdSdkSystem&) = delete;
    AdSdkSystem& operator=(const AdSdkSystem&) = delete;

    void BeforeUpdate(World& world) override;

private:
    AdScreenLayer layer_;
};

} // namespace rb

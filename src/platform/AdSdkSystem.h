#pragma once
// The frame loop's hook into the ad SDK: ticks it once a frame, before the
// game's updates, with the frame's real time (Time::UnscaledDelta), so a
// paused game (time scale 0) still plays its ads to the end.
//
//   AdSdkSystem ads;
//   world.AddSystem(&ads);
#include "platform/World.h"

namespace rb {

class AdSdkSystem : public WorldSystem {
public:
    void BeforeUpdate(World& world) override;
};

} // namespace rb

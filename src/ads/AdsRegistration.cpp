/*
 * Connects the ads code to the engine: it installs the handlers for the game's ad requests, then
 * registers the ad position names and the three ad components.
 */
#include "ads/AdsRegistration.h"

#include "ads/AdController.h"
#include "ads/DummyRewardedAd.h"
#include "ads/RewardDispatch.h"
#include "ads/RewardedAdManager.h"
#include "platform/ads/AdTypes.h"

void RegisterAdsComponents(rb::ComponentRegistry& reg) {
    InstallAdRequests();  // the game's ad requests reach the controller
    using P = rb::AdPosition;
    // AdController's two banner position fields have this type, so a new position needs its name
    // here.
    reg.Enum<rb::AdPosition>({{"Top", P::Top},
                              {"Bottom", P::Bottom},
                              {"TopLeft", P::TopLeft},
                              {"TopRight", P::TopRight},
                              {"BottomLeft", P::BottomLeft},
                              {"BottomRight", P::BottomRight},
                              {"Center", P::Center}});

    reg.Register<AdController>();
    reg.Register<RewardedAdManager>();
    reg.Register<DummyRewardedAd>();
}

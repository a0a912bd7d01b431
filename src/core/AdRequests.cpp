/*
 * Passes ad requests on to one process-wide handler set, which Install replaces as a whole; an
 * empty member leaves its request as a debug line.
 */
#include "core/AdRequests.h"

#include "core/PrefKeys.h"
#include "platform/scene/Log.h"
#include "platform/store/Prefs.h"

namespace {
AdRequestHandlers& Handlers() {
    static AdRequestHandlers handlers;
    return handlers;
}
}  // namespace

void AdRequests::Install(AdRequestHandlers handlers) { Handlers() = std::move(handlers); }

void AdRequests::ShowRewarded(RewardCode reward) {
    // Written before the handler is looked up, so the store changes even with no ads installed.
    rb::Prefs::Current().SetInt(keys::rewardToGive, static_cast<int>(reward));
    if (Handlers().showRewarded) Handlers().showRewarded(reward);
    else rb::Log::Debug("ads", "[rewarded] no ads installed; no rewarded ad");
}

void AdRequests::ShowInterstitial() {
    if (Handlers().showInterstitial) Handlers().showInterstitial();
    else rb::Log::Debug("ads", "[interstitial] no ads installed; no interstitial");
}

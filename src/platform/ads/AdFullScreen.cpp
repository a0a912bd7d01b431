/*
 * Loads full-screen ads and guards their state with the SDK core's lock. The three Load functions
 * share one template, which creates the ad object and lets the core start the load; showing goes
 * through ShowWithReward to the core as well. The ad reaches the caller only through the load
 * callback, and only when the load succeeded.
 */
#include "platform/ads/AdFullScreen.h"

#include "platform/ads/AdSdkCore.h"

namespace rb {
namespace {

template <class T>
void LoadAd(AdFormat format, const std::string& unitId, AdLoadCallback<T> done) {
    auto ad = std::make_shared<T>(AdSdkAccess{}, format, unitId);
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    // The callback holds the ad, which keeps it alive while it loads although the caller has no
    // pointer yet. On failure the caller gets a null ad with the error.
    c.StartLoad(ad, [ad, done = std::move(done)](std::optional<AdError> error) {
        if (done) done(error ? std::shared_ptr<T>() : ad, std::move(error));
    });
}

} // namespace

FullScreenAd::FullScreenAd(const AdSdkAccess&, AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)) {}

void FullScreenAd::SetEvents(FullScreenAdEvents events) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    std::swap(events_, events);
    c.trash.push_back(std::make_shared<FullScreenAdEvents>(std::move(events)));  // the old handlers, dropped unlocked
}

// An ad loaded before the SDK was shut down stays in the Loaded state, so the session is compared
// too.
bool FullScreenAd::CanShow() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return state_ == State::Loaded && session_ == c.session;
}

void FullScreenAd::Destroy() {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    // An ad on screen is closed first and marked afterwards, so Destroyed is the final state
    // whatever closing sets.
    if (c.shown.get() == this) c.CloseShown("destroy");
    state_ = State::Destroyed;
}

std::string FullScreenAd::ResponseInfo() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return c.ResponseInfo(format_, unitId_, responseId_);
}

void FullScreenAd::SetRewardText(std::string text) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    rewardText_ = std::move(text);
}

void FullScreenAd::ShowWithReward(std::function<void(const AdReward&)> earned) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    c.Show(*this, std::move(earned));
}

void InterstitialAd::Load(const std::string& unitId, AdLoadCallback<InterstitialAd> done) {
    LoadAd<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(done));
}

void AppOpenAd::Load(const std::string& unitId, AdLoadCallback<AppOpenAd> done) {
    LoadAd<AppOpenAd>(AdFormat::AppOpen, unitId, std::move(done));
}

void RewardedAd::Load(const std::string& unitId, AdLoadCallback<RewardedAd> done) {
    LoadAd<RewardedAd>(AdFormat::Rewarded, unitId, std::move(done));
}

// Read from the current settings on each call, so it follows a later Configure; text given to
// SetRewardText does not change it.
AdReward RewardedAd::Reward() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return c.settings.reward;
}

} // namespace rb

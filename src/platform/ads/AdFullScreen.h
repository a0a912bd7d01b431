#pragma once
// Full-screen ads of the local ad SDK: interstitial, rewarded and app-open.
//
//   InterstitialAd::Load(unitId, [](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
//       if (!ad) return;              // error says why
//       ad->SetEvents({.closed = [] { ... }});
//       ...
//   });
//   if (ad->CanShow()) ad->Show();
//
// A shown ad covers the screen (AdSdk::Overlay) with a countdown of its
// length and a close button. Events, in order: opened, impression, paid;
// click on a tap on the ad; closed when it closes (close button,
// AdSdk::CloseShownAd, or by itself at the end of a non-interactive run).
// A rewarded ad earns its reward when its countdown reaches 0; closed
// earlier, it earns nothing. Each ad object shows once: a second Show fails
// to show with "ad-reused", so load a new one after each close.
// Every callback arrives on the SDK's worker thread (AdSdk.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace rb {

struct AdSdkAccess;

struct FullScreenAdEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> click;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    void SetEvents(FullScreenAdEvents events);
    bool CanShow() const;  // loaded, not shown yet, not destroyed
    void Destroy();        // can no longer show; closes it if it is on screen
    std::string ResponseInfo() const;
    // What watching earns, as the ad screen says it ("25 coins"): the app
    // knows what it grants. Empty (the default): the ad settings' reward.
    void SetRewardText(std::string text);

    FullScreenAd(const AdSdkAccess&, AdFormat format, std::string unitId);

protected:
    void ShowWithReward(std::function<void(const AdReward&)> earned);

private:
    friend struct AdSdkCore;
    enum class State { Loading, Loaded, Failed, Used, Destroyed };
    const AdFormat format_;
    const std::string unitId_;
    // guarded by the SDK's lock
    uint64_t session_ = 0;
    State state_ = State::Loading;
    FullScreenAdEvents events_;
    std::function<void(const AdReward&)> earned_;
    uint64_t responseId_ = 0;
    std::string rewardText_;
};

template <class T>
using AdLoadCallback = std::function<void(std::shared_ptr<T> ad, std::optional<AdError> error)>;

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, AdLoadCallback<InterstitialAd> done);
    void Show() { ShowWithReward(nullptr); }
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, AdLoadCallback<AppOpenAd> done);
    void Show() { ShowWithReward(nullptr); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, AdLoadCallback<RewardedAd> done);
    // `earned` runs (on the worker) when the ad has been watched to the end.
    void Show(std::function<void(const AdReward&)> earned) { ShowWithReward(std::move(earned)); }
    AdReward Reward() const;  // what watching it to the end earns
};

} // namespace rb

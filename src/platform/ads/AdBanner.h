#pragma once
// A banner of the local ad SDK: standard, medium rectangle or anchored
// adaptive, at one of the screen positions.
//
//   auto banner = BannerView::Create(AdTestUnits::kAdaptiveBanner,
//                                    AdSize::AnchoredAdaptive(), AdPosition::Bottom);
//   banner->SetEvents({.loaded = [] { ... }, .failedToLoad = [](const AdError& e) { ... }});
//   banner->Load();
//
// A new banner is shown (not hidden); it is drawn once it has loaded an ad,
// until Hide or Destroy. Each load that lands on screen makes one impression
// and one paid event; a tap on it makes a click, then opened and closed (the
// landing page, which does not exist here). A reload keeps the old ad on
// screen until the new one arrives; a failed reload keeps it too.
// Events arrive on the SDK's worker thread (AdSdk.h). After Destroy, or
// once the SDK has been shut down, every call does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdTypes.h"

namespace rb {

struct AdSdkAccess;

struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> impression;
    std::function<void()> click;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    void SetEvents(BannerEvents events);
    void Load();
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);

    bool IsLoaded() const;     // has an ad to draw
    bool IsVisible() const;    // shown and loaded: on screen
    bool IsDestroyed() const;
    AdFormat Format() const { return size_.Format(); }
    AdSize Size() const { return size_; }  // in dp, the adaptive width resolved
    AdPosition Position() const;
    const std::string& UnitId() const { return unitId_; }
    float WidthPixels() const;   // on the logical screen
    float HeightPixels() const;
    AdRect Rect() const;
    std::string ResponseInfo() const;  // {"adapter":..., "responseId":...} of the last load

    BannerView(const AdSdkAccess&, std::string unitId, AdSize size, AdPosition position, uint64_t session);

private:
    friend struct AdSdkCore;
    const std::string unitId_;
    const AdSize size_;
    const uint64_t session_;
    // guarded by the SDK's lock
    AdPosition position_;
    BannerEvents events_;
    bool shown_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressionMade_ = false;
    bool onScreen_ = false;  // what was last reported
    uint64_t loadSerial_ = 0;
    uint64_t responseId_ = 0;
};

} // namespace rb

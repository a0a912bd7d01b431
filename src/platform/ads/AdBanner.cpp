/*
 * Creates banners and passes requests on them to the shared SDK core, which keeps the timers, the
 * banner list and the screen state. Load only queues a timer; the result arrives when AdSdk::Tick
 * runs it, after the format's latency. A banner belongs to the session it was created in, and once
 * that has ended Load, Show and Hide return without effect. Fields that change are read and
 * written under the core's lock.
 */
#include "platform/ads/AdBanner.h"

#include "platform/ads/AdSdkCore.h"

namespace rb {

// An adaptive width is fixed here once: a full or non-positive width becomes the screen width in
// dp, rounded to nearest, so 720 pixels at density 2 give 360 dp. The height then follows from
// that width. Later changes of screen size do not alter the banner.
std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    if (size.kind == AdSize::Kind::AnchoredAdaptive) {
        if (size.width == AdSize::kFullWidth || size.width <= 0) size.width = int(c.screenWidth / c.Density() + 0.5f);
        size.height = AdSize::AdaptiveHeight(size.width);
    }
    auto banner = std::make_shared<BannerView>(AdSdkAccess{}, std::move(unitId), size, position, c.session);
    c.banners.push_back(banner);
    return banner;
}

BannerView::BannerView(const AdSdkAccess&, std::string unitId, AdSize size, AdPosition position, uint64_t session)
    : unitId_(std::move(unitId)), size_(size), session_(session), position_(position) {}

void BannerView::SetEvents(BannerEvents events) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    // After the swap the parameter holds the old handlers. Objects they captured may call the SDK
    // from their destructors, so they go to the trash list, which Tick empties after unlocking.
    std::swap(events_, events);
    c.trash.push_back(std::make_shared<BannerEvents>(std::move(events)));  // the old handlers, dropped unlocked
}

void BannerView::Load() {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    if (destroyed_ || session_ != c.session) return;
    // Each request carries its own serial, which lets a late result be told from the current one:
    // two Loads in a row carry 1 and 2, and a Destroy after them moves the counter to 3.
    uint64_t serial = ++loadSerial_;
    c.units[{int(Format()), unitId_}].loads++;
    // The timer holds a weak pointer, so a pending load does not keep an abandoned banner alive.
    std::weak_ptr<BannerView> weak = weak_from_this();
    c.AddTimer(c.settings.Format(Format()).latency, [&c, weak, serial] {
        auto banner = weak.lock();
        if (banner) c.FinishBannerLoad(*banner, serial);
        // This may be the last reference, and timers run with the lock held, so it is handed to
        // the core instead of being released here.
        c.Drop(std::move(banner));
    });
}

void BannerView::Show() {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    if (destroyed_ || session_ != c.session) return;
    shown_ = true;
    c.UpdateBannerScreen(*this);
}

void BannerView::Hide() {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    if (destroyed_ || session_ != c.session) return;
    shown_ = false;
    c.UpdateBannerScreen(*this);
}

// The flag is set before UpdateBannerScreen, so that the update already sees a destroyed banner. A
// second call returns at once.
void BannerView::Destroy() {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    if (destroyed_) return;
    destroyed_ = true;
    ++loadSerial_;
    c.UpdateBannerScreen(*this);
    loaded_ = false;
}

void BannerView::SetPosition(AdPosition position) {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    position_ = position;
}

// Says nothing about being shown: a hidden banner that has an ad is still loaded.
bool BannerView::IsLoaded() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return loaded_ && !destroyed_ && session_ == c.session;
}

bool BannerView::IsVisible() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return onScreen_ && session_ == c.session;
}

// A banner left over from an ended session counts as destroyed, even if Destroy was never called
// on it.
bool BannerView::IsDestroyed() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return destroyed_ || session_ != c.session;
}

AdPosition BannerView::Position() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return position_;
}

// The size is kept in dp, so 320 dp at density 2 are 640 pixels.
float BannerView::WidthPixels() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return float(size_.width) * c.Density();
}

float BannerView::HeightPixels() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return float(size_.height) * c.Density();
}

AdRect BannerView::Rect() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return c.BannerRect(*this);
}

std::string BannerView::ResponseInfo() const {
    auto& c = AdSdkCore::Current();
    std::lock_guard lock(c.mutex);
    return c.ResponseInfo(Format(), unitId_, responseId_);
}

} // namespace rb

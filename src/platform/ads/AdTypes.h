#pragma once
// The small value types of the local ad SDK (AdSdk.h): formats, sizes and
// positions, errors, paid values and rewards, and the published test units.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rb {

enum class AdFormat { Banner, MediumRectangle, AdaptiveBanner, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 6;

// "banner", "medium-rectangle", "adaptive-banner", "interstitial", "rewarded", "app-open"
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> ParseAdFormat(std::string_view name);
bool IsFullScreenFormat(AdFormat format);

// The public test units of the common mobile ad SDK (Android). Any unit id of
// the form "ca-app-pub-<16 digits>/<10 digits>" loads; these are the ones a
// test build uses.
struct AdTestUnits {
    static constexpr const char* kApp = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kMediumRectangle = kBanner;
    static constexpr const char* kAdaptiveBanner = "ca-app-pub-3940256099942544/9214589741";
    static constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/9257395921";
    static const char* For(AdFormat format);
};
// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool IsWellFormedAdUnit(std::string_view unitId);

enum class AdErrorCode {
    Internal,          // "internal"
    InvalidRequest,    // "invalid-request": empty or malformed unit id
    Network,           // "network"
    NoFill,            // "no-fill": no ad for this request
    AdReused,          // "ad-reused": this ad object was shown already
    NotReady,          // "not-ready": not loaded (or destroyed)
    AnotherAdShowing,  // "another-ad-showing": a full-screen overlay is up
};
const char* AdErrorName(AdErrorCode code);
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name);

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;  // says what failed, with the format and unit
    std::string ToString() const;  // "no-fill: No fill for interstitial ..."
};

// A paid event: what one impression earned.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t valueMicros = 0;
};

struct AdReward {
    std::string type;
    int amount = 0;
};

// Banner sizes in density-independent points; the screen is 360 dp wide
// whatever its pixel width (AdSdk::SetScreenSize).
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive };
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Banner;
    int width = 320;   // dp; kFullWidth for an adaptive banner across the screen
    int height = 50;   // dp; adaptive: worked out from the width

    static AdSize Banner() { return {Kind::Banner, 320, 50}; }
    static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    // The height grows with the width: width / 6.4, between 50 and 90 dp.
    static AdSize AnchoredAdaptive(int widthDp = kFullWidth);
    static int AdaptiveHeight(int widthDp);
    AdFormat Format() const;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);  // "top", "bottom", "top-left", ... "center"

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained, Denied };
const char* ConsentStatusName(ConsentStatus status);  // "unknown", "not-required", ...

struct ConsentRequest {
    // Under the age of consent: no form is shown and ads may be requested
    // (non-personalised), as the real consent SDKs do.
    bool tagForUnderAgeOfConsent = false;
};

struct AdInitStatus {
    bool ready = false;
    std::string description;
};

enum class AdAppState { Foreground, Background };
const char* AdAppStateName(AdAppState state);  // "Foreground", "Background"

} // namespace rb

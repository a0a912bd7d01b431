/*
 * Converts the ad enums to their text names and back, checks the form of ad unit ids and computes
 * adaptive banner heights. Format and error names sit in tables indexed by enum value, so table
 * order and enum order must change together. Parsing searches the same tables and gives nullopt
 * for an unknown name.
 */
#include "platform/ads/AdTypes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rb {
namespace {
// The size comes from kAdFormatCount, so raising the count without adding a name leaves a null
// entry that ParseAdFormat would compare against.
constexpr const char* kFormatNames[kAdFormatCount] = {"banner",       "medium-rectangle", "adaptive-banner",
                                                      "interstitial", "rewarded",         "app-open"};
constexpr const char* kErrorNames[] = {"internal", "invalid-request", "network",           "no-fill",
                                       "ad-reused", "not-ready",      "another-ad-showing"};

bool AllDigits(std::string_view s) {
    // all_of is true for an empty range, so emptiness needs its own test.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

const char* AdFormatName(AdFormat format) { return kFormatNames[int(format)]; }

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (int i = 0; i < kAdFormatCount; ++i)
        if (name == kFormatNames[i]) return AdFormat(i);
    return std::nullopt;
}

bool IsFullScreenFormat(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

const char* AdTestUnits::For(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return kBanner;
    case AdFormat::MediumRectangle: return kMediumRectangle;
    case AdFormat::AdaptiveBanner: return kAdaptiveBanner;
    case AdFormat::Interstitial: return kInterstitial;
    case AdFormat::Rewarded: return kRewarded;
    case AdFormat::AppOpen: return kAppOpen;
    }
    return "";
}

bool IsWellFormedAdUnit(std::string_view unitId) {
    constexpr std::string_view prefix = "ca-app-pub-";
    // substr clamps its length, so an id shorter than the prefix compares unequal and never
    // reaches the substr below, which would throw on a start past the end.
    if (unitId.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = unitId.substr(prefix.size());
    size_t slash = rest.find('/');
    // An app id such as AdTestUnits::kApp has "~" in place of the slash and is refused here.
    if (slash == std::string_view::npos) return false;
    std::string_view publisher = rest.substr(0, slash), slot = rest.substr(slash + 1);
    // The split is at the first slash; a second one would fall into slot and fail the digit test.
    return publisher.size() == 16 && AllDigits(publisher) && slot.size() == 10 && AllDigits(slot);
}

const char* AdErrorName(AdErrorCode code) { return kErrorNames[int(code)]; }

std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name) {
    for (int i = 0; i < int(std::size(kErrorNames)); ++i)
        if (name == kErrorNames[i]) return AdErrorCode(i);
    return std::nullopt;
}

std::string AdError::ToString() const { return std::string(AdErrorName(code)) + ": " + message; }

AdSize AdSize::AnchoredAdaptive(int widthDp) {
    // kFullWidth is a marker, not a width, so no height can be computed from it and 0 is stored.
    return {Kind::AnchoredAdaptive, widthDp, widthDp == kFullWidth ? 0 : AdaptiveHeight(widthDp)};
}

int AdSize::AdaptiveHeight(int widthDp) {
    // Rounds first, then clamps: 360 dp gives 56.25, so 56; 300 gives 47, raised to 50; 600 gives
    // 94, cut to 90.
    return std::clamp(int(std::lround(widthDp / 6.4)), 50, 90);
}

AdFormat AdSize::Format() const {
    switch (kind) {
    case Kind::Banner: return AdFormat::Banner;
    case Kind::MediumRectangle: return AdFormat::MediumRectangle;
    case Kind::AnchoredAdaptive: return AdFormat::AdaptiveBanner;
    }
    return AdFormat::Banner;
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
    }
    return "?";
}

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not-required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
    case ConsentStatus::Denied: return "denied";
    }
    return "?";
}

const char* AdAppStateName(AdAppState state) {
    return state == AdAppState::Foreground ? "Foreground" : "Background";
}

} // namespace rb

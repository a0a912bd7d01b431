#pragma once
// What the ad SDK has on screen, for the renderer to draw after the scene and
// for the input layer to hand taps to (AdSdk::Overlay, AdSdk::Banners,
// AdSdk::OnOverlayTap). Rects are in screen pixels of the logical screen
// (720x1280 unless AdSdk::SetScreenSize says otherwise), origin at the
// bottom-left, y up, the same space as pointer positions.
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace rb {

struct AdRect {
    float x = 0;  // left
    float y = 0;  // bottom
    float w = 0;
    float h = 0;
    bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    float CenterX() const { return x + w / 2; }
    float CenterY() const { return y + h / 2; }
};

struct AdOverlayButton {
    std::string id;     // consent form: "consent", "deny"; ad: "close", "click"; inspector: "close"
    std::string label;  // "Consent", "Close", ...
    AdRect rect;
};

enum class AdOverlayKind { None, ConsentForm, FullScreenAd, Inspector };

// A full-screen overlay: it covers the whole screen and takes every tap.
struct AdOverlay {
    AdOverlayKind kind = AdOverlayKind::None;
    AdFormat format = AdFormat::Interstitial;  // FullScreenAd only
    std::string unitId;                        // FullScreenAd only
    std::string title;
    std::vector<std::string> lines;            // body text, top to bottom
    double secondsLeft = 0;                    // FullScreenAd: countdown to the end
    bool finished = false;                     // FullScreenAd: played to the end
    std::vector<AdOverlayButton> buttons;

    bool Visible() const { return kind != AdOverlayKind::None; }
    int CountdownSeconds() const;  // whole seconds left, rounded up
    const AdOverlayButton* Button(const std::string& id) const;
};

// A banner on screen (loaded and shown).
struct AdBannerDraw {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdRect rect;
    std::string label;  // "Test Ad - banner 320x50"
};

} // namespace rb

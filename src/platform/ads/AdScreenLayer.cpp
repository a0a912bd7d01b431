/*
 * Draws the ad SDK's current state over the game and passes presses back to it. Draw asks AdSdk
 * for the banners and the overlay anew each time and keeps nothing between frames. Banners come
 * first, so that a visible overlay covers them; its title, body, countdown and buttons follow on
 * top of its background.
 */
#include "platform/ads/AdScreenLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdSdk.h"
#include "platform/render/Drawable.h"
#include "platform/render/UiText.h"

namespace rb {
namespace {

void FillAdRect(DrawContext& ctx, const AdRect& r, const glm::vec4& color) {
    const glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    ctx.DrawQuad(c, color);
}

void DrawAdText(DrawContext& ctx, const std::string& text, const AdRect& box, int size, const glm::vec4& color,
                bool bold = false) {
    if (text.empty()) return;
    TextStyle style;
    // Never below 1 pixel, even for a tiny banner at low density. At density 1.5 a size of 30 is
    // rasterised at 45 and scaled back to 30 when drawn.
    style.pixelSize = std::max(1, int(std::lround(float(size) * ctx.density)));
    style.bold = bold;
    style.horizontal = 1;
    style.wrapWidth = int(box.w * ctx.density);
    const TextTexture& tex = ctx.sprites.Text(text, style, color);
    DrawAlignedText(ctx, tex, TextAlignment::MiddleCenter, {box.x, box.y}, {box.x + box.w, box.y + box.h},
                    1.0f / ctx.density, color, [](glm::vec2 p) { return p; });
}

} // namespace

void AdScreenLayer::Draw(DrawContext& ctx, glm::ivec2 screen) {
    const glm::vec4 white{1, 1, 1, 1};
    for (const AdBannerDraw& banner : AdSdk::Banners()) {
        FillAdRect(ctx, banner.rect, {0.93f, 0.93f, 0.90f, 1});
        DrawAdText(ctx, banner.label, banner.rect, int(std::min(26.0f, banner.rect.h * 0.4f)), {0.2f, 0.2f, 0.2f, 1});
    }
    const AdOverlay overlay = AdSdk::Overlay();
    // Without an overlay the banners are all there is to draw.
    if (!overlay.Visible()) return;
    const float w = float(screen.x), h = float(screen.y);
    FillAdRect(ctx, {0, 0, w, h}, {0.07f, 0.07f, 0.1f, 1});  // opaque: nothing of the game shows through
    DrawAdText(ctx, overlay.title, {40, h * 0.68f, w - 80, 120}, 48, white, true);
    std::string body;
    for (const std::string& line : overlay.lines) body += (body.empty() ? "" : "\n") + line;
    // Boxes are placed from the bottom up: on a screen 1280 high the body spans 460.8 to 844.8 and
    // the title starts at 870.4, so the two never overlap.
    DrawAdText(ctx, body, {40, h * 0.36f, w - 80, h * 0.3f}, 28, {0.85f, 0.85f, 0.85f, 1});
    // The countdown sits in the top right corner and disappears once the ad has played to its end.
    if (overlay.kind == AdOverlayKind::FullScreenAd && !overlay.finished)
        DrawAdText(ctx, std::to_string(overlay.CountdownSeconds()), {w - 120, h - 110, 90, 90}, 44, white, true);
    for (const AdOverlayButton& button : overlay.buttons) {
        FillAdRect(ctx, button.rect, {0.26f, 0.63f, 0.28f, 1});
        DrawAdText(ctx, button.label, button.rect, 30, white, true);
    }
}

// The SDK's answer is returned unchanged, so it alone decides whether a press was taken.
bool AdScreenLayer::TakesPress(glm::vec2 screen) { return AdSdk::OnOverlayTap(screen.x, screen.y); }

// Banners do not count here, since they leave the rest of the screen to the game.
bool AdScreenLayer::CoversScreen() { return AdSdk::Overlay().kind != AdOverlayKind::None; }

} // namespace rb

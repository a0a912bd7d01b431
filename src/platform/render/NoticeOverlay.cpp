/*
 * Draws a timed text bar across the top of the screen. Show sets the text and the seconds left,
 * Tick counts them down, and Draw paints only while time remains. The constructor hands the
 * object's address to the overlay list and the destructor takes it back.
 */
#include "platform/render/NoticeOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Drawable.h"
#include "platform/render/UiText.h"
#include "platform/services/Device.h"

namespace rb {

NoticeOverlay::NoticeOverlay() { ScreenOverlay::Add(this); }

NoticeOverlay::~NoticeOverlay() { ScreenOverlay::Remove(this); }

void NoticeOverlay::Show(std::string text, double seconds) {
    text_ = std::move(text);
    left_ = seconds;
}

void NoticeOverlay::Tick(double realSeconds) { left_ = std::max(0.0, left_ - realSeconds); }

void NoticeOverlay::Draw(DrawContext& ctx, glm::ivec2 screen) {
    if (!Visible() || text_.empty()) return;
    const float w = float(screen.x), h = float(screen.y);
    const SafeAreaRect safe = Device::SafeArea();  // pixels from the bottom-left corner
    // A safe area of zero height counts as unknown, so the bar hangs from the screen's top edge
    // instead.
    const float top = safe.h > 0 ? std::min(h, float(safe.y + safe.h)) : h;
    const float boxH = 140, margin = 24;
    const glm::vec2 min{margin, top - margin - boxH}, max{w - margin, top - margin};
    const glm::vec2 quad[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    ctx.DrawQuad(quad, {0.1f, 0.1f, 0.12f, 0.92f});
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(30.0f * ctx.density)));
    style.horizontal = 1;
    // The text is made at output resolution and drawn at 1 / density: at density 2, 30 becomes a
    // 60 pixel font shown at 30. The 32 is the 16 pixel inset on both sides.
    style.wrapWidth = int((max.x - min.x - 32) * ctx.density);
    const glm::vec4 white{1, 1, 1, 1};
    const TextTexture& tex = ctx.sprites.Text(text_, style, white);
    DrawAlignedText(ctx, tex, TextAlignment::MiddleCenter, min + glm::vec2(16, 8), max - glm::vec2(16, 8),
                    1.0f / ctx.density, white, [](glm::vec2 p) { return p; });
}

} // namespace rb

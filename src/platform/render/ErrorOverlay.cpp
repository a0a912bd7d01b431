/*
 * Draws a titled message box at the top of the screen while there is a message to show. An empty
 * message is the hidden state, so Show and Clear need no separate flag and Draw returns at once
 * when nothing is set. Layout is done in screen pixels with y upwards from the bottom-left corner,
 * while texts are rendered in output pixels and scaled back by the density, which keeps them sharp
 * on dense displays.
 */
#include "platform/render/ErrorOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Drawable.h"
#include "platform/render/UiText.h"
#include "platform/services/Device.h"

namespace rb {

ErrorOverlay::ErrorOverlay() { ScreenOverlay::Add(this); }

ErrorOverlay::~ErrorOverlay() { ScreenOverlay::Remove(this); }

void ErrorOverlay::Show(std::string message, std::string title) {
    message_ = std::move(message);
    title_ = std::move(title);
}

void ErrorOverlay::Clear() { message_.clear(); }

void ErrorOverlay::Draw(DrawContext& ctx, glm::ivec2 screen) {
    if (!Visible()) return;
    const float w = float(screen.x), h = float(screen.y);
    const SafeAreaRect safe = Device::SafeArea();  // pixels from the bottom-left corner
    // Without a reported safe area the whole height is used.
    const float top = safe.h > 0 ? std::min(h, float(safe.y + safe.h)) : h;
    const float margin = 16, pad = 14, titleH = 44;
    const float innerW = w - 2 * margin - 2 * pad;
    const glm::vec4 white{1, 1, 1, 1};

    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(22.0f * ctx.density)));
    // The wrap width is in output pixels like the font size: a 400 pixel wide screen leaves 340
    // inside, so 680 at density 2.
    style.wrapWidth = std::max(1, int(innerW * ctx.density));
    const TextTexture& body = ctx.sprites.Text(message_, style, white);
    const float bodyH = std::min(float(body.height) / ctx.density, top * 0.8f);

    // With top at 800 and a 100 pixel message the box runs from 784 down to 612.
    const float boxTop = top - margin, boxBottom = std::max(margin, boxTop - titleH - bodyH - 2 * pad);
    const glm::vec2 box[4] = {{margin, boxBottom}, {w - margin, boxBottom}, {w - margin, boxTop}, {margin, boxTop}};
    ctx.DrawQuad(box, {0.08f, 0.06f, 0.07f, 0.93f});
    const glm::vec2 bar[4] = {{margin, boxTop - titleH}, {w - margin, boxTop - titleH}, {w - margin, boxTop}, {margin, boxTop}};
    ctx.DrawQuad(bar, {0.78f, 0.12f, 0.12f, 1.0f});

    TextStyle titleStyle = style;
    titleStyle.bold = true;
    titleStyle.pixelSize = std::max(1, int(std::lround(22.0f * ctx.density)));
    const TextTexture& title = ctx.sprites.Text(title_, titleStyle, white);
    const auto identity = [](glm::vec2 p) { return p; };
    DrawAlignedText(ctx, title, TextAlignment::MiddleLeft, {margin + pad, boxTop - titleH}, {w - margin - pad, boxTop},
                    1.0f / ctx.density, white, identity);
    DrawAlignedText(ctx, body, TextAlignment::UpperLeft, {margin + pad, boxBottom + pad},
                    {w - margin - pad, boxTop - titleH - pad}, 1.0f / ctx.density, white, identity);
}

} // namespace rb

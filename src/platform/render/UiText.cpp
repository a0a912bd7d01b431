/*
 * Turns a string into a texture at a pixel size and places it in the node's rect. Drawing and the
 * screen-rect query take the same path: StyleFor, then FittedSize if bestFit is on, then placement
 * by DrawnAlignment. A change to one path has to be made in the other, or the reported rects drift
 * off the drawn glyphs. Both share the cached fit result.
 */
#include "platform/render/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextShaping.h"
#include "platform/scene/Log.h"

namespace rb {

void UiText::OnEnable() { Canvas::Join(*this, this, this); }
void UiText::OnDisable() { Canvas::Leave(*this); }

TextAlignment UiText::DrawnAlignment() const {
    const int h = HorizontalOf(alignment);
    if (h == 1 || !IsRightToLeftText(text)) return alignment;
    // Encoded as row * 3 + column, so 2 - h swaps left and right: row 1, column 0 gives 5 instead
    // of 3.
    return TextAlignment(VerticalOf(alignment) * 3 + (2 - h));
}

TextStyle UiText::StyleFor(float pixelsPerUnit, float rectWidthUnits) const {
    TextStyle style;
    style.face = FontFaceFromName(font).value_or(FontFace::DejaVuSans);
    style.bold = bold;
    style.pixelSize = std::max(1, int(std::lround(float(fontSize) * pixelsPerUnit)));
    style.lineSpacing = lineSpacing;
    style.horizontal = HorizontalOf(DrawnAlignment());
    // 0 means no wrapping, so a very narrow rect is held at 1 pixel rather than turning wrapping
    // off.
    style.wrapWidth = wrap ? std::max(1, int(rectWidthUnits * pixelsPerUnit)) : 0;
    return style;
}

int UiText::FittedSize(Fonts& fonts, TextStyle style, glm::vec2 rectSize, float pixelsPerUnit) {
    // An input that affects the measured size has to be compared here and stored in fitFor_ below,
    // whose initialiser follows FitInputs' field order.
    const bool same = fitted_ && fitFor_.text == text && fitFor_.font == font && fitFor_.rect == rectSize &&
                      fitFor_.pixelsPerUnit == pixelsPerUnit && fitFor_.fontSize == fontSize &&
                      fitFor_.minFontSize == minFontSize && fitFor_.bold == bold && fitFor_.wrap == wrap &&
                      fitFor_.lineSpacing == lineSpacing;
    if (same) return fitSize_;
    const int maxPx = style.pixelSize;
    // Taking the smaller of the two sizes keeps minPx from exceeding maxPx when minFontSize is
    // above fontSize.
    const int minPx = std::max(1, int(std::lround(float(std::min(minFontSize, fontSize)) * pixelsPerUnit)));
    const glm::vec2 limit = rectSize * pixelsPerUnit;
    int lo = minPx, hi = maxPx;
    // The largest size whose block fits (binary search on sizes).
    while (lo < hi) {
        // Rounds up so the loop ends: with lo 10 and hi 11, rounding down would try 10 again and
        // again.
        const int mid = (lo + hi + 1) / 2;
        style.pixelSize = mid;
        const glm::ivec2 m = fonts.MeasureText(text, style);
        if (float(m.x) <= limit.x + 0.5f && float(m.y) <= limit.y + 0.5f) lo = mid;
        else hi = mid - 1;
    }
    // minPx itself is never measured as a candidate; when nothing larger fits, it is the result
    // even if the text still overflows.
    fitFor_ = {text, font, rectSize, pixelsPerUnit, fontSize, minFontSize, bold, wrap, lineSpacing};
    fitted_ = true;
    fitSize_ = lo;
    return fitSize_;
}

std::vector<ScreenRect> UiText::ScreenRectsOf(size_t begin, size_t end) {
    std::vector<ScreenRect> out;
    Renderer* renderer = Renderer::Current();
    end = std::min(end, text.size());
    if (!renderer || begin >= end) return out;
    const std::optional<UiNode> node = Canvas::NodeOf(Owner());
    if (!node) return out;
    Fonts& fonts = renderer->TextFonts();
    const float pixelsPerUnit = node->canvasScale * renderer->Backend().PixelDensity();
    if (pixelsPerUnit <= 0) return out;
    const glm::vec2 rectSize = node->rectMax - node->rectMin;
    TextStyle style = StyleFor(pixelsPerUnit, rectSize.x);
    if (bestFit) style.pixelSize = FittedSize(fonts, style, rectSize, pixelsPerUnit);
    const TextLayout layout = fonts.Layout(text, style);
    // Characters, not bytes: the layout counts them.
    const size_t first = DecodeUtf8(std::string_view(text).substr(0, begin)).size();
    // Bytes [2, 3) of "é1" become characters [1, 2), since é takes two bytes.
    const size_t last = first + DecodeUtf8(std::string_view(text).substr(begin, end - begin)).size();
    // The block sits in the rect as DrawAlignedText puts its texture.
    const float unitsPerPixel = 1 / pixelsPerUnit;
    const glm::vec2 size{float(std::max(1, layout.width)) * unitsPerPixel,
                         float(std::max(1, layout.height)) * unitsPerPixel};
    const TextAlignment drawn = DrawnAlignment();
    const int h = HorizontalOf(drawn), v = VerticalOf(drawn);
    const glm::vec2 lo = node->rectMin, hi = node->rectMax;
    const float x = h == 0 ? lo.x : h == 1 ? (lo.x + hi.x - size.x) * 0.5f : hi.x - size.x;
    const float y = v == 0 ? hi.y - size.y : v == 1 ? (lo.y + hi.y - size.y) * 0.5f : lo.y;
    auto toScreen = [&](float bx, float by) {
        // Layout y grows downwards and local y upwards, so by is taken off the block's top edge: y
        // 100, height 20 and 10 pixels at 0.5 units give 115.
        return node->ToScreen({x + bx * unitsPerPixel, y + size.y - by * unitsPerPixel});
    };
    for (const glm::vec4& box : layout.BoxesOf(first, last)) {
        const glm::vec2 corners[4] = {toScreen(box.x, box.y), toScreen(box.z, box.y), toScreen(box.z, box.w),
                                      toScreen(box.x, box.w)};
        // Min and max over all four corners keep width and height from going negative if ToScreen
        // flips the box.
        glm::vec2 mn = corners[0], mx = corners[0];
        for (const glm::vec2& c : corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
        out.push_back({mn.x, mn.y, mx.x - mn.x, mx.y - mn.y});
    }
    return out;
}

void UiText::DrawUi(DrawContext& ctx, const UiNode& node) {
    if (text.empty() || color.a <= 0) return;
    const float pixelsPerUnit = node.canvasScale * ctx.density;
    const glm::vec2 rectSize = node.rectMax - node.rectMin;
    TextStyle style = StyleFor(pixelsPerUnit, rectSize.x);
    if (bestFit) style.pixelSize = FittedSize(ctx.fonts, style, rectSize, pixelsPerUnit);
    const TextTexture& tex = ctx.sprites.Text(text, style, color);
    ReportSpill(tex, rectSize * pixelsPerUnit);
    DrawAlignedText(ctx, tex, DrawnAlignment(), node.rectMin, node.rectMax, 1 / pixelsPerUnit, color,
                    [&](glm::vec2 p) { return node.ToScreen(p); });
}

void UiText::ReportSpill(const TextTexture& tex, glm::vec2 limit) {
    // A rect of no width or height is a point the text is placed at, not a box.
    if (limit.x < 1 || limit.y < 1 || !tex.texture) return;
    // One pixel looser than the tolerance in FittedSize, so a texture a pixel larger than the
    // measured block is not reported.
    const bool spills = float(tex.width) > limit.x + 1.5f || float(tex.height) > limit.y + 1.5f;
    if (!spills) {
        // Forgetting the last report lets the same text be logged again if it stops fitting later.
        spillReported_.clear();
        return;
    }
    // Whole pixels in the key keep a rect moving from 200.2 to 200.7 wide from logging twice.
    const std::string seen = text + "@" + std::to_string(int(limit.x)) + "x" + std::to_string(int(limit.y));
    if (seen == spillReported_) return;
    spillReported_ = seen;
    Log::Debug("text", "[" + Owner().Path() + "] \"" + text + "\" does not fit its rect: " + std::to_string(tex.width) +
                           "x" + std::to_string(tex.height) + " px in " + std::to_string(int(limit.x)) + "x" +
                           std::to_string(int(limit.y)));
}

} // namespace rb

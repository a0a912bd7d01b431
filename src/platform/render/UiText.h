#pragma once
// A UI text inside its rect: `fontSize` in canvas units, aligned by
// `alignment`, broken into lines at the rect's width (unless `wrap` is off).
// Every text is shaped on the way to the screen (Arabic joined, marks where
// the font puts them, emoji sequences whole; see Fonts.h); text that came
// already shaped, in presentation forms, is drawn as it stands. With bestFit the size shrinks, down to
// minFontSize, until the text fits the rect. Right-to-left text mirrors its
// horizontal alignment (left becomes right).
#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Fonts.h"
#include "platform/render/Graphic.h"

namespace rb {

class UiText final : public Graphic, public UiDrawable {
    RB_COMPONENT(UiText)
public:
    UiText() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::string font = "DejaVu Sans";  // or "Noto Sans", "Noto Naskh Arabic", "Noto Sans Devanagari", "Noto Sans CJK"
    bool bold = false;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    bool raycastTarget = true;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void DrawUi(DrawContext& context, const UiNode& node) override;
    bool PrepareWhileHidden() const override { return false; }
    bool RaycastTarget() const override { return raycastTarget; }
    void OnEnable() override;   // joins its canvas
    void OnDisable() override;

    // The alignment drawn: a right-to-left text's left and right swap, so a
    // paragraph aligned to its start stays aligned to its start.
    TextAlignment DrawnAlignment() const;
    // The style the text is drawn with at a canvas scale (also for tests).
    TextStyle StyleFor(float pixelsPerUnit, float rectWidthUnits) const;

    // Where the part text[begin, end) (byte offsets; a word, say) shows on
    // the screen as the text is drawn now (its size after the best fit, its
    // alignment, its lines): one rect a line the part reaches, screen pixels.
    // Empty when no renderer draws, the text is under no canvas, or the part
    // shows no glyph. Taps can then be told apart word by word.
    std::vector<ScreenRect> ScreenRectsOf(size_t begin, size_t end);

private:
    // Says (as a debug line, once per text and rect) when the drawn text is
    // larger than its rect: it then spills over whatever lies beside it.
    void ReportSpill(const TextTexture& tex, glm::vec2 limitPixels);
    std::string spillReported_;

    // The pixel size the best fit gives (searched again only when what it
    // depends on changed).
    int FittedSize(Fonts& fonts, TextStyle style, glm::vec2 rectSize, float pixelsPerUnit);
    // The best fit is searched again only when what it depends on changed.
    struct FitInputs {
        std::string text, font;
        glm::vec2 rect{0};
        float pixelsPerUnit = 0;
        int fontSize = 0, minFontSize = 0;
        bool bold = false, wrap = false;
        float lineSpacing = 0;
    };
    FitInputs fitFor_;
    bool fitted_ = false;
    int fitSize_ = 0;
};

// Draws a text texture so that its block sits inside the local box
// [boxMin, boxMax] by `alignment`; `unitsPerPixel` converts texture pixels to
// local units; `toScreen` maps local to screen points.
template <class ToScreen>
void DrawAlignedText(DrawContext& ctx, const TextTexture& tex, TextAlignment alignment, glm::vec2 boxMin,
                     glm::vec2 boxMax, float unitsPerPixel, const glm::vec4& color, ToScreen toScreen) {
    if (!tex.texture || color.a <= 0) return;
    const glm::vec2 size{float(tex.width) * unitsPerPixel, float(tex.height) * unitsPerPixel};
    const int h = HorizontalOf(alignment), v = VerticalOf(alignment);
    const float x = h == 0 ? boxMin.x : h == 1 ? (boxMin.x + boxMax.x - size.x) * 0.5f : boxMax.x - size.x;
    const float y = v == 0 ? boxMax.y - size.y : v == 1 ? (boxMin.y + boxMax.y - size.y) * 0.5f : boxMin.y;
    const glm::vec2 corners[4] = {toScreen(glm::vec2(x, y)), toScreen(glm::vec2(x + size.x, y)),
                                  toScreen(glm::vec2(x + size.x, y + size.y)), toScreen(glm::vec2(x, y + size.y))};
    if (!ctx.Visible(corners, 4)) return;
    const glm::vec4 tint = tex.tint ? color : glm::vec4(1, 1, 1, color.a);
    ctx.backend.DrawQuad(tex.texture, corners, {0, 0, 1, 1}, tint);
}

} // namespace rb

/*
 * Draws a world text by rasterising it at about its size on the screen and mapping the texture
 * back to local units. DrawWorld measures pixels per unit at the object's depth, asks SpriteCache
 * for the text at that size, and hands DrawAlignedText a function that projects local points.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/UiText.h"
#include "platform/scene/GameObject.h"

namespace rb {

void TextRenderer::OnEnable() { Renderer::Track(this); }
void TextRenderer::OnDisable() { Renderer::Untrack(this); }
int TextRenderer::SortingLayerIndex() const { return Renderer::SortingLayerIndex(sortingLayer); }

void TextRenderer::DrawWorld(DrawContext& ctx) {
    if (text.empty() || color.a <= 0 || !ctx.view || fontSize <= 0) return;
    const glm::mat4 m = Owner().LocalToWorld();
    const glm::vec3 origin = glm::vec3(m[3]);
    const float depth = ctx.view->Project(origin).z;
    if (!ctx.view->orthographic && depth < ctx.view->nearClip) return;
    // Rasterise at the size the text has on the screen (steps of whole pixels).
    const glm::vec3 scale = Owner().LossyScale();
    const float unitsToPixels = ctx.view->PixelsPerUnit(depth) * ctx.density * std::max(1e-4f, std::fabs(scale.y));
    TextStyle style;
    style.face = FontFaceFromName(font).value_or(FontFace::DejaVuSans);
    style.bold = bold;
    // A fontSize of 0.5 at 100 pixels per unit gives 50 pixels, and unitsPerPixel below becomes
    // 0.01. Beyond the clamp the texture is enlarged or shrunk instead.
    style.pixelSize = std::clamp(int(std::lround(fontSize * unitsToPixels)), 4, 256);
    style.lineSpacing = lineSpacing;
    style.horizontal = HorizontalOf(alignment);
    // A set width stays at 1 or more, since 0 means no wrapping.
    style.wrapWidth = wrapWidth > 0 ? std::max(1, int(wrapWidth * unitsToPixels)) : 0;
    const TextTexture& tex = ctx.sprites.Text(text, style, color);
    // Local units per texture pixel, so the em height stays `fontSize`.
    const float unitsPerPixel = fontSize / float(style.pixelSize);
    DrawAlignedText(ctx, tex, alignment, glm::vec2(0), glm::vec2(0), unitsPerPixel, color, [&](glm::vec2 p) {
        const glm::vec3 s = ctx.view->Project(glm::vec3(m * glm::vec4(p, 0, 1)));
        return glm::vec2(s.x, s.y);
    });
}

} // namespace rb

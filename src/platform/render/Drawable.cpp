/*
 * Culls quads and sprites against the context's bounds and turns a sprite's options (kept aspect,
 * flips, nine-slice) into corners and texture coordinates for the backend. Corners run bottom
 * left, bottom right, top right, top left, and positions inside a quad are fractions of its edges,
 * so rotated quads work the same way.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

namespace rb {

glm::vec2 DrawContext::Lerp(const glm::vec2 c[4], glm::vec2 f) {
    const glm::vec2 bottom = c[0] + (c[1] - c[0]) * f.x;
    const glm::vec2 top = c[3] + (c[2] - c[3]) * f.x;
    return bottom + (top - bottom) * f.y;
}

void DrawContext::SubQuad(const glm::vec2 c[4], glm::vec2 from, glm::vec2 to, glm::vec2 out[4]) {
    out[0] = Lerp(c, {from.x, from.y});
    out[1] = Lerp(c, {to.x, from.y});
    out[2] = Lerp(c, {to.x, to.y});
    out[3] = Lerp(c, {from.x, to.y});
}

// Tests the bounding box of the points, so a rotated quad near a corner of the bounds may pass
// without touching them. Empty bounds turn culling off, and n must be at least 1.
bool DrawContext::Visible(const glm::vec2* p, int n) const {
    if (bounds.Empty()) return true;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    return x1 >= bounds.x && x0 <= bounds.x + bounds.w && y1 >= bounds.y && y0 <= bounds.y + bounds.h;
}

void DrawContext::DrawQuad(const glm::vec2 corners[4], const glm::vec4& color) {
    if (color.a <= 0 || !Visible(corners, 4)) return;
    backend.DrawQuad(0, corners, {0, 0, 1, 1}, color);
}

void DrawContext::DrawSprite(const SpriteTexture& s, const glm::vec2 cornersIn[4], const glm::vec4& color,
                             bool flipX, bool flipY) {
    if (!s.valid() || color.a <= 0 || !Visible(cornersIn, 4)) return;
    glm::vec2 corners[4] = {cornersIn[0], cornersIn[1], cornersIn[2], cornersIn[3]};
    const float w = glm::length(corners[1] - corners[0]), h = glm::length(corners[3] - corners[0]);
    if (s.keepAspect && s.width > 0 && s.height > 0 && w > 0 && h > 0) {
        // Fit the image's aspect inside the quad, centred.
        const float aspect = float(s.width) / float(s.height);
        glm::vec2 f{1, 1};
        // A 200 x 100 image in a 100 x 100 quad has aspect 2 against 1, so f.y = 100 / 2 / 100 =
        // 0.5 and the sprite fills the height from 0.25 to 0.75.
        if (w / h > aspect) f.x = aspect * h / w;
        else f.y = w / aspect / h;
        glm::vec2 fitted[4];
        SubQuad(corners, (glm::vec2(1) - f) * 0.5f, (glm::vec2(1) + f) * 0.5f, fitted);
        std::copy(fitted, fitted + 4, corners);
    }
    const float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
    if (s.slice <= 0 || s.sliceBorder <= 0) {
        backend.DrawQuad(s.texture, corners, {u0, v0, u1, v1}, color);
        return;
    }
    // Nine-slice: the corner squares keep their size, the middle stretches.
    const float cornerPx = s.slice * std::min(w, h);
    // Capped at half the quad so opposite corners meet but never overlap. A 200 x 100 quad with
    // slice 0.25 has 25 unit corners: fx = 0.125, fy = 0.25.
    const float fx = w > 0 ? std::min(0.5f, cornerPx / w) : 0.5f, fy = h > 0 ? std::min(0.5f, cornerPx / h) : 0.5f;
    const float xs[4] = {0, fx, 1 - fx, 1}, ys[4] = {0, fy, 1 - fy, 1};
    const float bu = float(s.sliceBorder) / float(s.width), bv = float(s.sliceBorder) / float(s.height);
    float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {1, 1 - bv, bv, 0};  // v = 0 at the image's top
    if (flipX)
        for (float& u : us) u = 1 - u;
    if (flipY)
        for (float& v : vs) v = 1 - v;
    backend.DrawNineSlice(s.texture, corners, xs, ys, us, vs, color);
}

} // namespace rb

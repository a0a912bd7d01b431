/*
 * Holds the geometry that needs no graphics API: clipping rectangles, fitting the logical screen
 * into an output, and a nine-slice built on the virtual DrawTriangles, so a backend gets it
 * without code of its own.
 */
#include "platform/render/RenderBackend.h"

#include <algorithm>

namespace rb {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't overlap give zero width or height, never negative, so Empty() is true.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Letterbox Letterbox::Fit(glm::vec2 logical, glm::vec2 output) {
    Letterbox box;
    box.logical = logical;
    // Without a usable size the scale stays 1, which keeps the division in OutputToScreen valid.
    if (logical.x <= 0 || logical.y <= 0 || output.x <= 0 || output.y <= 0) return box;
    // 720 x 1280 in 1920 x 1080 gives scale 0.84375, a 607.5 pixel wide picture and an offset of
    // 656.25, 0.
    box.scale = std::min(output.x / logical.x, output.y / logical.y);
    box.offset = (output - logical * box.scale) * 0.5f;
    return box;
}

glm::vec2 Letterbox::OutputToScreen(glm::vec2 p) const {
    const glm::vec2 local = (p - offset) / scale;  // y down from the screen's top
    return {local.x, logical.y - local.y};
}

glm::vec2 Letterbox::ScreenToOutput(glm::vec2 s) const {
    return glm::vec2(s.x, logical.y - s.y) * scale + offset;
}

void RenderBackend::DrawNineSlice(TextureId texture, const glm::vec2 c[4], const float xs[4], const float ys[4],
                                  const float us[4], const float vs[4], const glm::vec4& color) {
    // Blends between the corners, so a rotated or skewed quad is cut along its own edges.
    auto at = [c](float fx, float fy) {
        const glm::vec2 bottom = c[0] + (c[1] - c[0]) * fx, top = c[3] + (c[2] - c[3]) * fx;
        return bottom + (top - bottom) * fy;
    };
    Vertex vertices[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = {at(xs[i], ys[j]), color, {us[i], vs[j]}};
    // Nine cells of two triangles make 54 indices; neighbouring cells share their vertices.
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, b = a + 1, d = a + 4, e = a + 5;
            for (int k : {a, b, e, a, e, d}) indices[n++] = k;
        }
    DrawTriangles(texture, vertices, 16, indices, n);
}

} // namespace rb

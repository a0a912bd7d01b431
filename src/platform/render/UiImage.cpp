#include "platform/render/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Canvas.h"

namespace rb {

void UiImage::OnEnable() { Canvas::Join(*this, this, this); }
void UiImage::OnDisable() { Canvas::Leave(*this); }

namespace {

constexpr float kPi = 3.14159265358979f;

// A point on the rect's outline in the direction `angle` from its centre
// (radians, counter-clockwise from +x), as local fractions 0..1.
glm::vec2 OnOutline(float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Stretches d until its larger part is 0.5, which lands on the outline: 45 degrees gives (1,
    // 1) and 0 degrees gives (1, 0.5).
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return glm::vec2(0.5f) + d * t;
}

} // namespace

void UiImage::DrawUi(DrawContext& ctx, const UiNode& node) {
    if (color.a <= 0) return;
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (type == ImageType::Filled && fill <= 0) return;
    const SpriteTexture* tex = nullptr;
    if (!sprite.empty()) {
        tex = &ctx.sprites.Get(sprite);
        if (!tex->valid()) return;
    }

    glm::vec2 rmin = node.rectMin, rmax = node.rectMax;
    if (tex && (preserveAspect || tex->keepAspect) && tex->width > 0 && tex->height > 0) {
        const glm::vec2 size = rmax - rmin;
        const float aspect = float(tex->width) / float(tex->height);
        glm::vec2 fitted = size;
        if (size.y > 0 && size.x / size.y > aspect) fitted.x = size.y * aspect;
        else if (aspect > 0) fitted.y = size.x / aspect;
        const glm::vec2 center = (rmin + rmax) * 0.5f;
        rmin = center - fitted * 0.5f;
        rmax = center + fitted * 0.5f;
    }
    glm::vec2 corners[4] = {node.ToScreen({rmin.x, rmin.y}), node.ToScreen({rmax.x, rmin.y}),
                            node.ToScreen({rmax.x, rmax.y}), node.ToScreen({rmin.x, rmax.y})};
    if (!ctx.Visible(corners, 4)) return;
    const TextureId texture = tex ? tex->texture : 0;
    const bool sliced = tex && tex->slice > 0;

    if (type != ImageType::Filled || fill >= 1) {
        if (tex) ctx.DrawSprite(*tex, corners, color, mirrorWithLayout && node.mirrored);
        else ctx.DrawQuad(corners, color);
        return;
    }

    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        glm::vec2 from{0, 0}, to{1, 1};
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        float& lo = horizontal ? from.x : from.y;
        float& hi = horizontal ? to.x : to.y;
        // A bar that fills from the left fills from the right where the layout mirrors.
        const int origin = horizontal && node.mirrored ? 1 - std::clamp(fillOrigin, 0, 1) : fillOrigin;
        if (origin == 1) lo = 1 - fill;
        else hi = fill;
        glm::vec2 part[4];
        DrawContext::SubQuad(corners, from, to, part);
        if (sliced) {
            ctx.DrawSprite(*tex, part, color);
        } else {
            // v runs downwards in the image.
            ctx.backend.DrawQuad(texture, part, {from.x, 1 - to.y, to.x, 1 - from.y}, color);
        }
        return;
    }

    // Radial360: a fan from the centre over the outline, from the origin's
    // side through `fill` of a turn.
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = fill * 2 * kPi * (fillClockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // Corners crossed on the way (at 45 + 90k degrees) keep the outline exact.
    for (int k = -8; k <= 8; ++k) {
        const float corner = kPi / 4 + float(k) * kPi / 2;
        const float t = (corner - start) / sweep;
        if (t > 0 && t < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    auto vertex = [&](glm::vec2 f) {
        vertices.push_back({DrawContext::Lerp(corners, f), color, {f.x, 1 - f.y}});
    };
    vertex({0.5f, 0.5f});
    for (float a : angles) vertex(OnOutline(a));
    for (int i = 1; i + 1 < int(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    ctx.backend.DrawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

} // namespace rb

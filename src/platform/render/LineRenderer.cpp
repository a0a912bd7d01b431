/*
 * Draws a polyline as one triangle mesh that keeps facing the camera. While enabled the component
 * is tracked by Renderer, which leads to DrawWorld being called during a camera's pass. There the
 * points go to world space, are projected, and are then widened on the screen into quads, with
 * wedges or discs at the joints.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace rb {

void LineRenderer::OnEnable() { Renderer::Track(this); }
void LineRenderer::OnDisable() { Renderer::Untrack(this); }
int LineRenderer::SortingLayerIndex() const { return Renderer::SortingLayerIndex(sortingLayer); }

// Existing points are kept, new ones start at the origin, and a negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions.resize(size_t(std::max(0, count)), glm::vec3(0)); }

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    // The list does not grow here: SetPositionCount has to make room first. A bad index is logged
    // and changes nothing.
    if (index < 0 || index >= int(positions.size())) {
        const std::string where = Owner().Path();
        Log::Error("render", "[" + where + "] LineRenderer.SetPosition(" + std::to_string(index) + ") outside 0.." +
                                 std::to_string(int(positions.size()) - 1));
        return;
    }
    positions[size_t(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // A bad index reads as the origin, without a log entry.
    if (index < 0 || index >= int(positions.size())) return glm::vec3(0);
    return positions[size_t(index)];
}

void LineRenderer::DrawWorld(DrawContext& ctx) {
    if (positions.size() < 2 || !ctx.view) return;
    const glm::mat4 m = useWorldSpace ? glm::mat4(1) : Owner().LocalToWorld();
    std::vector<glm::vec3> pts;
    pts.reserve(positions.size() + 1);
    for (const glm::vec3& p : positions) pts.push_back(useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1)));
    // Repeating the first point makes the closing segment an ordinary one, counted in the length
    // as well.
    if (loop) pts.push_back(pts.front());

    // Lengths along the line for the gradient and the width.
    std::vector<float> along(pts.size(), 0);
    // Measured in world units, before projection, so perspective does not shift the gradient.
    // Points at 0, 3 and 10 along an axis put the middle one at t = 0.3; a width going from 1 to 2
    // is 1.3 there.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // When all points coincide the length is 0; dividing by 1 instead gives t = 0 throughout.
    const float total = along.back() > 0 ? along.back() : 1;

    // Project, then widen in screen space so the strip faces the camera.
    struct P {
        glm::vec2 s;
        float halfWidth;
        glm::vec4 color;
        bool ok;
    };
    std::vector<P> sp(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 s = ctx.view->Project(pts[i]);
        const float t = along[i] / total;
        const float width = startWidth + (endWidth - startWidth) * t;
        // The world width becomes pixels at this point's own depth, so a perspective line thins
        // with distance. A point nearer than the near plane is marked not ok, and the segments and
        // discs that use it are left out.
        sp[i] = {{s.x, s.y}, 0.5f * width * ctx.view->PixelsPerUnit(s.z),
                 startColor + (endColor - startColor) * t, ctx.view->orthographic || s.z >= ctx.view->nearClip};
    }
    // Clearing keeps the memory of both lists for the next draw.
    vertices_.clear();
    indices_.clear();
    auto normalOf = [](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 d = b - a;
        const float len = glm::length(d);
        // Points that fall together on the screen have no direction, so a fixed normal stands in
        // for the division by zero.
        return len > 1e-5f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
    };
    for (size_t i = 0; i + 1 < sp.size(); ++i) {
        const P& a = sp[i];
        const P& b = sp[i + 1];
        if (!a.ok || !b.ok) continue;
        const glm::vec2 n = normalOf(a.s, b.s);
        const int base = int(vertices_.size());
        // Corners go round the quad: start left and right of the line, then end right and left.
        // The two triangles share the diagonal 0-2.
        vertices_.push_back({a.s + n * a.halfWidth, a.color, {0, 0}});
        vertices_.push_back({a.s - n * a.halfWidth, a.color, {0, 1}});
        vertices_.push_back({b.s - n * b.halfWidth, b.color, {1, 1}});
        vertices_.push_back({b.s + n * b.halfWidth, b.color, {1, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        // Fill the wedge at the joint with the next segment.
        if (!roundJoins && i + 2 < sp.size() && sp[i + 2].ok) {
            // Two triangles fan out from the joint, one on either side, between this segment's
            // edge and the next one's. One fills the open outer corner; the other falls inside the
            // bend. Both sides are added, so the direction of the turn need not be known.
            const glm::vec2 n2 = normalOf(b.s, sp[i + 2].s);
            const int j = int(vertices_.size());
            vertices_.push_back({b.s, b.color, {1, 0.5f}});
            vertices_.push_back({b.s + n * b.halfWidth, b.color, {1, 0}});
            vertices_.push_back({b.s + n2 * b.halfWidth, b.color, {1, 0}});
            vertices_.push_back({b.s - n * b.halfWidth, b.color, {1, 1}});
            vertices_.push_back({b.s - n2 * b.halfWidth, b.color, {1, 1}});
            for (int k : {0, 1, 2, 0, 3, 4}) indices_.push_back(j + k);
        }
    }
    // Discs: at the open ends (caps) and at the inner points (joins).
    auto disc = [this](const P& at) {
        if (!at.ok || at.halfWidth <= 0) return;
        // Bigger discs get more segments: a radius of 30 pixels uses 30, within the limits of 12
        // and 48.
        const int segments = std::clamp(int(at.halfWidth), 12, 48);
        const int centre = int(vertices_.size());
        vertices_.push_back({at.s, at.color, {0.5f, 0.5f}});
        // Running up to and including segments repeats the first rim point, which closes the
        // circle. Rim point k sits at centre + k + 1, so a triangle joins the centre to points k -
        // 1 and k.
        for (int k = 0; k <= segments; ++k) {
            const float a = 6.2831853f * float(k) / float(segments);
            vertices_.push_back({at.s + glm::vec2(std::cos(a), std::sin(a)) * at.halfWidth, at.color, {0.5f, 0.5f}});
            if (k > 0)
                for (int v : {centre, centre + k, centre + k + 1}) indices_.push_back(v);
        }
    };
    const bool open = !loop;
    for (size_t i = 0; i < sp.size(); ++i) {
        const bool end = i == 0 || i + 1 == sp.size();
        // In a loop the first and last points are a joint, so roundJoins decides for them and
        // roundCaps has no effect.
        if (end ? (open && roundCaps) || (!open && roundJoins) : roundJoins) disc(sp[i]);
    }
    if (vertices_.empty()) return;
    // Visibility is tested on the widened mesh, so a thick line whose points lie just outside the
    // view is still drawn where its edge reaches in.
    std::vector<glm::vec2> outline;
    outline.reserve(vertices_.size());
    for (const Vertex& v : vertices_) outline.push_back(v.position);
    if (!ctx.Visible(outline.data(), int(outline.size()))) return;
    ctx.backend.DrawTriangles(0, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

} // namespace rb

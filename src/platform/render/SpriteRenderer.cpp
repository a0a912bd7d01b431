/*
 * Draws a sprite as a flat quad centred on its object, and is tracked by Renderer while enabled.
 * DrawWorld takes the local corners through the object's matrix and the view to the screen, then
 * draws them with the texture from SpriteCache.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace rb {

void SpriteRenderer::OnEnable() { Renderer::Track(this); }
void SpriteRenderer::OnDisable() { Renderer::Untrack(this); }
int SpriteRenderer::SortingLayerIndex() const { return Renderer::SortingLayerIndex(sortingLayer); }

Bounds SpriteRenderer::WorldBounds() const {
    const glm::mat4 m = Owner().LocalToWorld();
    const glm::vec2 h = size * 0.5f;
    glm::vec3 lo{1e30f}, hi{-1e30f};
    // Rotation can make any corner the extreme, so all four are transformed: a 1 by 1 sprite
    // turned 45 degrees in its plane gives a box about 1.41 wide and high.
    for (glm::vec2 p : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(p, 0, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::DrawWorld(DrawContext& ctx) {
    if (sprite.empty() || color.a <= 0 || !ctx.view) return;
    const glm::mat4 m = Owner().LocalToWorld();
    const glm::vec2 h = size * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 s = ctx.view->Project(glm::vec3(m * glm::vec4(local[i], 0, 1)));
        // One corner nearer than the near plane drops the whole quad.
        if (!ctx.view->orthographic && s.z < ctx.view->nearClip) return;  // behind a perspective camera
        corners[i] = {s.x, s.y};
    }
    if (!ctx.Visible(corners, 4)) return;
    ctx.DrawSprite(ctx.sprites.Get(sprite), corners, color, flipX, flipY);
}

} // namespace rb

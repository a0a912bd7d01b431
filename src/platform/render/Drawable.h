#pragma once
#include <cstdint>
// What the renderer draws and the context it draws through.
//
// World drawables (sprite, line, particle and text renderers) are kept in a
// list while enabled and active, and drawn by every camera whose culling mask
// holds their layer, sorted by sorting layer, sorting order, then distance
// (far first). Objects with a RectTransform are UI: their canvas draws them,
// in hierarchy order, through UiDrawable.
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteCache.h"

namespace rb {

class Component;

// One UI object as laid out this frame.
struct UiNode {
    glm::mat4 toScreen{1};        // local canvas units (origin at the pivot) to screen pixels
    glm::vec2 rectMin{0}, rectMax{0};  // its rect in local units
    ScreenRect screenRect;        // bounding box on the screen
    std::optional<ScreenRect> clip;  // from a UiRectMask above it
    float canvasScale = 1;        // screen pixels per canvas unit
    bool mirrored = false;        // laid out mirrored for right-to-left reading

    glm::vec2 ToScreen(glm::vec2 local) const {
        const glm::vec4 p = toScreen * glm::vec4(local, 0, 1);
        return {p.x, p.y};
    }
};

class DrawContext {
public:
    DrawContext(RenderBackend& backend, SpriteCache& sprites, Fonts& fonts)
        : backend(backend), sprites(sprites), fonts(fonts), density(backend.PixelDensity()) {}

    RenderBackend& backend;
    SpriteCache& sprites;
    Fonts& fonts;
    float density;                        // output pixels per screen pixel
    const Camera::View* view = nullptr;   // set during a camera's pass
    ScreenRect bounds;                    // the area being drawn (viewport or screen)

    // A sprite stretched over a quad (corners bottom-left, bottom-right,
    // top-right, top-left on the screen); emoji keep their aspect, rounded
    // rects are nine-sliced.
    void DrawSprite(const SpriteTexture& sprite, const glm::vec2 corners[4], const glm::vec4& color,
                    bool flipX = false, bool flipY = false);
    // A plain-colour quad.
    void DrawQuad(const glm::vec2 corners[4], const glm::vec4& color);
    // False when the quad lies wholly outside `bounds`.
    bool Visible(const glm::vec2* points, int count) const;
    // The sub-quad of `corners` spanning local fractions (u0, v0)-(u1, v1) (v up).
    static void SubQuad(const glm::vec2 corners[4], glm::vec2 from, glm::vec2 to, glm::vec2 out[4]);
    static glm::vec2 Lerp(const glm::vec2 corners[4], glm::vec2 f);
};

class WorldDrawable {
public:
    WorldDrawable() = default;
    WorldDrawable(const WorldDrawable&) {}  // a copy is not tracked
    WorldDrawable& operator=(const WorldDrawable&) { return *this; }
    virtual ~WorldDrawable() = default;
    virtual Component& DrawComponent() = 0;
    virtual int SortingLayerIndex() const = 0;
    virtual int SortingOrderValue() const = 0;
    virtual void DrawWorld(DrawContext& context) = 0;
    // Whether Renderer::Prepare makes its textures while it is hidden (not
    // for texts: what they say is mostly set when they show).
    virtual bool PrepareWhileHidden() const { return true; }

private:
    friend class Renderer;
    int drawSlot_ = -1;         // its place in the renderer's list while tracked
    uint64_t drawSequence_ = 0; // when it was tracked: ties in the draw order go to the earlier
};

class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    virtual void DrawUi(DrawContext& context, const UiNode& node) = 0;
    virtual bool PrepareWhileHidden() const { return true; }  // as WorldDrawable's
    // Whether pointer hits on it count (UI graphics).
    virtual bool RaycastTarget() const { return false; }
};

} // namespace rb

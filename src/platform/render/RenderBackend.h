#pragma once
// What the renderer draws through: a screen of logical pixels (720 x 1280 for
// the portrait game), textures made from Images, coloured textured triangles.
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y growing upwards, as the UI anchors and the device safe area use them.
//
// Two implementations live in platform/sdl: a window (letter-boxed to keep the
// aspect, vsync, HiDPI) and a headless off-screen surface of the same logical
// size. Both draw the very same frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace rb {

using TextureId = uint32_t;  // 0 = none: untextured (plain colour) triangles

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, screen pixels

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool operator==(const ScreenRect&) const = default;
};

struct Vertex {
    glm::vec2 position;  // screen pixels
    glm::vec4 color;     // 0..1, multiplies the texture
    glm::vec2 uv;        // 0..1, v = 0 at the top row of the image
};

// Where a screen of `logical` pixels lands inside an output of `output`
// pixels when scaled uniformly to fit and centred (bars on two sides).
struct Letterbox {
    float scale = 1;
    glm::vec2 offset{0, 0};  // output pixels, top-left of the screen inside the output
    glm::vec2 logical{0, 0};

    static Letterbox Fit(glm::vec2 logical, glm::vec2 output);
    // Output pixel (origin top-left, y down, as window events give them) to
    // screen point (origin bottom-left, y up), and back.
    glm::vec2 OutputToScreen(glm::vec2 outputPixel) const;
    glm::vec2 ScreenToOutput(glm::vec2 screenPoint) const;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual glm::ivec2 Size() const = 0;          // the screen, logical pixels
    virtual float PixelDensity() const = 0;       // output pixels per screen pixel (HiDPI, big windows)
    virtual bool Headless() const = 0;
    // Window pixels (origin top-left) to screen points; identity when headless.
    virtual glm::vec2 WindowToScreen(glm::vec2 windowPixel) const = 0;

    virtual TextureId CreateTexture(const Image& image) = 0;  // 0 when it cannot
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual glm::ivec2 TextureSize(TextureId texture) const = 0;

    // Starts a frame; `clear` fills it black first (skip it when the caller
    // covers every pixel anyway).
    virtual void BeginFrame(bool clear = true) = 0;
    virtual void Clear(const ScreenRect& area, const glm::vec4& color) = 0;
    virtual void SetClip(const std::optional<ScreenRect>& clip) = 0;
    // A textured quad; corners in order bottom-left, bottom-right, top-right,
    // top-left of the image; uv = (u0, v0, u1, v1) of the image's top-left and
    // bottom-right texels.
    virtual void DrawQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv,
                          const glm::vec4& color) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // A nine-slice: the quad cut at the fractions xs (left to right) and ys
    // (bottom to top), each cell showing the image's cell between us (left to
    // right) and vs (bottom to top; v = 0 is the image's top row). One mesh,
    // so the cells meet without seams.
    virtual void DrawNineSlice(TextureId texture, const glm::vec2 corners[4], const float xs[4], const float ys[4],
                               const float us[4], const float vs[4], const glm::vec4& color);
    virtual void EndFrame() = 0;     // shows the frame (window) or keeps it (headless)
    // The pixels drawn since BeginFrame, at logical size.
    virtual bool ReadPixels(Image& out) = 0;
    virtual int DrawCalls() const = 0;  // since BeginFrame
    // Windows: true once after the window lost what it showed (exposed,
    // resized, restored), so the next frame must be shown whatever it draws.
    virtual bool TakeDamage() { return false; }
    // The display's frames per second (60 when it does not say).
    virtual double RefreshRate() const { return 60.0; }
};

struct WindowOptions {
    std::string title = "riddlebox";
    int width = 0;   // 0: fit the portrait screen into the display (405 x 720 without one)
    int height = 0;
    int logicalWidth = 720;
    int logicalHeight = 1280;
    bool vsync = true;
    bool resizable = true;
};

// Both return null after one log line when SDL cannot provide them.
std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width = 720, int height = 1280);
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options = {});

// Writes a PNG; false with a reason when the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);

} // namespace rb

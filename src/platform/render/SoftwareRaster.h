#pragma once
// The headless screen's rasteriser: textured, coloured triangles and quads
// into a 32-bit ARGB frame (0xAARRGGBB per pixel, rows top to bottom), with
// mipmapped sampling (bilinear when enlarging, the nearest texel of the
// closest level otherwise) and "over" alpha blending.
// Textures are kept premultiplied. Axis-aligned quads, the common case of
// sprites, UI images, text and particles, take a fast path.
//
// SDL's software renderer draws the same things three to ten times slower
// (its scaled, tinted and faded blits fall back to generic pixel loops), too
// slow for a headless frame within a few milliseconds.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace rb {

class SoftwareRaster : public RenderBackend {
public:
    // The frame is `pixels` (not owned), `pitch` pixels a row, `size` the screen.
    SoftwareRaster(uint32_t* pixels, int pitch, glm::ivec2 size);

    glm::ivec2 Size() const override { return size_; }
    float PixelDensity() const override { return 1; }
    bool Headless() const override { return true; }
    glm::vec2 WindowToScreen(glm::vec2 p) const override { return {p.x, float(size_.y) - p.y}; }

    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 TextureSize(TextureId texture) const override;

    void BeginFrame(bool clear) override;
    void Clear(const ScreenRect& area, const glm::vec4& color) override;
    void SetClip(const std::optional<ScreenRect>& clip) override;
    void DrawQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv,
                  const glm::vec4& color) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    // Nine quads: each a plain rectangle (the fast path) unless rotated.
    void DrawNineSlice(TextureId texture, const glm::vec2 corners[4], const float xs[4], const float ys[4],
                       const float us[4], const float vs[4], const glm::vec4& color) override;
    void EndFrame() override {}
    bool ReadPixels(Image& out) override;
    int DrawCalls() const override { return drawCalls_; }

private:
    struct Level {
        int w = 0, h = 0;
        std::vector<uint32_t> texels;  // premultiplied ARGB
        // Each row's longest run of one texel, [runLo, runHi] (the inside of a
        // circle or a rounded rect): an enlarged quad fills what lies over it.
        std::vector<int> runLo, runHi;  // empty until a filtered draw asks (RunsOf)
    };
    struct Texture {
        // 0 = full size, then halves, each made the first time a draw needs it
        // (most textures, text above all, are only ever drawn at their size).
        mutable std::vector<Level> levels;
        size_t levelCount = 0;  // the levels it has, made or not
        bool live = false;
        bool uniform = false;       // every texel the same (plain shapes): drawn as a fill
        uint32_t texel = 0;
    };
    struct Corner {
        float x, y;    // frame pixels, y down
        float u, v;    // texels of level 0
        float c[4];    // premultiplied colour r, g, b, a in 0..1
    };
    const Texture* Find(TextureId id) const;
    static const Level& LevelOf(const Texture& texture, size_t i);
    static const Level& RunsOf(const Level& level);
    bool DrawAxisAligned(const Texture* texture, const Corner q[4]);
    void Triangle(const Texture* texture, const Corner& a, const Corner& b, const Corner& c);

    uint32_t* pixels_;
    int pitch_;
    glm::ivec2 size_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // frame pixels, y down, exclusive end
    std::vector<Texture> textures_;
    std::vector<TextureId> freeIds_;
    std::vector<int32_t> columns_;     // per-quad column tables (scratch)
    std::vector<uint8_t> weights_;
    int drawCalls_ = 0;
};

} // namespace rb

#pragma once
// RenderBackend on an SDL_Renderer: the window's (accelerated when there is
// a GPU). Quads that are plain rectangles (maybe rotated or mirrored) go
// through SDL_RenderCopyEx, everything else through SDL_RenderGeometry.
//
// Headless runs draw into an SDL surface with the engine's SoftwareRaster
// (see CreateHeadlessBackend below), which SDL_image saves as PNG.
#include <vector>

#include <SDL.h>

#include "platform/render/RenderBackend.h"

namespace rb {

class SdlRenderer : public RenderBackend {
public:
    // Takes ownership of `renderer`.
    SdlRenderer(SDL_Renderer* renderer, glm::ivec2 logicalSize);
    ~SdlRenderer() override;

    glm::ivec2 Size() const override { return size_; }
    float PixelDensity() const override { return 1; }
    bool Headless() const override { return false; }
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
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    int DrawCalls() const override { return drawCalls_; }

    SDL_Renderer* Handle() const { return renderer_; }

protected:
    void DestroyRenderer();  // for owners that must free the renderer before the window

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    SDL_Texture* Lookup(TextureId id) const;
    bool DrawRectQuad(SDL_Texture* texture, const Texture& t, const SDL_FPoint p[4], const glm::vec4& uv,
                      const glm::vec4& color);

    SDL_Renderer* renderer_ = nullptr;
    glm::ivec2 size_;
    std::vector<Texture> textures_;  // index = id - 1
    std::vector<TextureId> freeIds_;
    std::vector<SDL_Vertex> scratch_;
    int drawCalls_ = 0;
};

} // namespace rb

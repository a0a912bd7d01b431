#pragma once
// A window backend that shows a frame only when it differs from the one on
// screen. Between BeginFrame and EndFrame it records the draw calls; EndFrame
// compares them with the frame shown last and draws and presents them on the
// window only when they differ, when a texture was made or freed since, or
// after Invalidate (the window was exposed or resized). A still screen (an
// idle menu, a paused game) costs no drawing; Presented says which it was.
//
//   auto window = std::make_unique<ChangedFrames>(CreateWindowBackend());
#include <memory>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace rb {

class ChangedFrames final : public RenderBackend {
public:
    explicit ChangedFrames(std::unique_ptr<RenderBackend> window);

    glm::ivec2 Size() const override { return window_->Size(); }
    float PixelDensity() const override { return window_->PixelDensity(); }
    bool Headless() const override { return window_->Headless(); }
    glm::vec2 WindowToScreen(glm::vec2 p) const override { return window_->WindowToScreen(p); }

    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 TextureSize(TextureId texture) const override { return window_->TextureSize(texture); }

    void BeginFrame(bool clear = true) override;
    void Clear(const ScreenRect& area, const glm::vec4& color) override;
    void SetClip(const std::optional<ScreenRect>& clip) override;
    void DrawQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    int DrawCalls() const override { return int(frame_.calls.size()); }
    bool TakeDamage() override { return window_->TakeDamage(); }
    double RefreshRate() const override { return window_->RefreshRate(); }

    void Invalidate() { changed_ = true; }
    bool Presented() const { return presented_; }  // the last EndFrame drew and showed its frame
    RenderBackend& Window() { return *window_; }

private:
    // One draw call, all of it plain 32-bit fields (compared as bytes).
    struct Call {
        uint32_t kind = 0;
        TextureId texture = 0;
        float data[16] = {};
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct Frame {
        uint32_t clear = 1;
        std::vector<Call> calls;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool SameAs(const Frame& other) const;
    };
    void Replay(const Frame& frame);

    std::unique_ptr<RenderBackend> window_;
    Frame frame_, shown_;
    bool changed_ = true;     // the next frame is shown whatever it draws
    bool replayed_ = false;   // frame_ already went to the window (ReadPixels)
    bool presented_ = false;
};

} // namespace rb

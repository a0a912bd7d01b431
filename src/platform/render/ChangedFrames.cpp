/*
 * Draw calls go into flat arrays instead of to the wrapped backend, and the end of the frame
 * compares those arrays with the ones presented last to decide whether to replay them. frame_ is
 * the recording and shown_ the presented frame; presenting swaps them. Texture calls bypass the
 * recording, reach the window at once and set changed_. ReadPixels belongs after the frame's last
 * draw call and before EndFrame, because the replay it starts is not repeated there.
 */
#include "platform/render/ChangedFrames.h"

#include <algorithm>
#include <cstring>

namespace rb {
namespace {
enum Kind : uint32_t { kClear = 1, kClip, kNoClip, kQuad, kTriangles };

// T must have no padding, whose bytes could differ between equal values. 0 and -0 count as
// different, which costs a redraw but never hides a change. The empty test keeps a null data()
// away from memcmp.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
} // namespace

ChangedFrames::ChangedFrames(std::unique_ptr<RenderBackend> window) : window_(std::move(window)) {}

bool ChangedFrames::Frame::SameAs(const Frame& o) const {
    return clear == o.clear && SameBytes(calls, o.calls) && SameBytes(vertices, o.vertices) &&
           SameBytes(indices, o.indices);
}

TextureId ChangedFrames::CreateTexture(const Image& image) {
    changed_ = true;  // a texture id may come back with other pixels
    return window_->CreateTexture(image);
}

void ChangedFrames::DestroyTexture(TextureId texture) {
    changed_ = true;
    window_->DestroyTexture(texture);
}

void ChangedFrames::BeginFrame(bool clear) {
    frame_.clear = clear ? 1 : 0;
    frame_.calls.clear();
    frame_.vertices.clear();
    frame_.indices.clear();
    replayed_ = false;
}

void ChangedFrames::Clear(const ScreenRect& area, const glm::vec4& color) {
    Call c;
    c.kind = kClear;
    const float d[8] = {area.x, area.y, area.w, area.h, color.r, color.g, color.b, color.a};
    std::memcpy(c.data, d, sizeof d);
    frame_.calls.push_back(c);
}

void ChangedFrames::SetClip(const std::optional<ScreenRect>& clip) {
    // Fields a kind doesn't use keep their zero defaults, so two equal calls are equal in every
    // byte.
    Call c;
    c.kind = clip ? kClip : kNoClip;
    if (clip) {
        const float d[4] = {clip->x, clip->y, clip->w, clip->h};
        std::memcpy(c.data, d, sizeof d);
    }
    frame_.calls.push_back(c);
}

void ChangedFrames::DrawQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv,
                             const glm::vec4& color) {
    Call c;
    c.kind = kQuad;
    c.texture = texture;
    for (int i = 0; i < 4; ++i) {
        c.data[2 * i] = corners[i].x;
        c.data[2 * i + 1] = corners[i].y;
    }
    for (int i = 0; i < 4; ++i) {
        c.data[8 + i] = uv[i];
        c.data[12 + i] = color[i];
    }
    frame_.calls.push_back(c);
}

void ChangedFrames::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
    Call c;
    c.kind = kTriangles;
    c.texture = texture;
    // Offsets are stored, not pointers, as later calls may reallocate the vectors. After a call
    // with 4 vertices and 6 indices, the next one gets firstVertex 4 and firstIndex 6. The index
    // values stay relative to their own call's vertices, because Replay passes a pointer already
    // moved to firstVertex.
    c.firstVertex = uint32_t(frame_.vertices.size());
    c.vertexCount = uint32_t(std::max(vertexCount, 0));
    c.firstIndex = uint32_t(frame_.indices.size());
    c.indexCount = indices ? uint32_t(std::max(indexCount, 0)) : 0;
    if (vertices) frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + c.vertexCount);
    else c.vertexCount = 0;
    if (c.indexCount) frame_.indices.insert(frame_.indices.end(), indices, indices + c.indexCount);
    frame_.calls.push_back(c);
}

void ChangedFrames::Replay(const Frame& f) {
    window_->BeginFrame(f.clear != 0);
    for (const Call& c : f.calls) {
        switch (c.kind) {
            case kClear:
                window_->Clear({c.data[0], c.data[1], c.data[2], c.data[3]},
                               {c.data[4], c.data[5], c.data[6], c.data[7]});
                break;
            case kClip: window_->SetClip(ScreenRect{c.data[0], c.data[1], c.data[2], c.data[3]}); break;
            case kNoClip: window_->SetClip(std::nullopt); break;
            case kQuad: {
                const glm::vec2 corners[4] = {{c.data[0], c.data[1]}, {c.data[2], c.data[3]},
                                              {c.data[4], c.data[5]}, {c.data[6], c.data[7]}};
                window_->DrawQuad(c.texture, corners, {c.data[8], c.data[9], c.data[10], c.data[11]},
                                  {c.data[12], c.data[13], c.data[14], c.data[15]});
                break;
            }
            case kTriangles:
                window_->DrawTriangles(c.texture, f.vertices.data() + c.firstVertex, int(c.vertexCount),
                                       c.indexCount ? f.indices.data() + c.firstIndex : nullptr, int(c.indexCount));
                break;
        }
    }
}

void ChangedFrames::EndFrame() {
    // Asked before the comparison and on every frame, so damage forces a replay even when the
    // recorded calls are unchanged.
    if (window_->TakeDamage()) changed_ = true;
    presented_ = changed_ || !frame_.SameAs(shown_);
    if (!presented_) return;
    // After ReadPixels the window already holds this frame's drawing and only has to present it.
    if (!replayed_) Replay(frame_);
    window_->EndFrame();
    // Swapping keeps both frames' buffers for reuse. frame_ now holds the older recording until
    // BeginFrame empties it.
    std::swap(shown_, frame_);
    changed_ = false;
    replayed_ = false;
}

bool ChangedFrames::ReadPixels(Image& out) {
    // A second read in the same frame uses the drawing already there.
    if (!replayed_) {
        Replay(frame_);
        replayed_ = true;
        changed_ = true;  // what the window holds now is not what it shows
    }
    return window_->ReadPixels(out);
}

} // namespace rb

/*
 * Draws quads and triangles through an SDL_Renderer. Callers measure y upwards from the bottom of
 * the logical screen and SDL measures it downwards, so positions are flipped against size_ on the
 * way in. Texture ids are slot numbers plus one in textures_, leaving 0 for "no texture", and
 * freed slots are reused. A frame goes from BeginFrame through clips and draws to EndFrame, and
 * ReadPixels copies the result back. The last part is independent of that renderer: a
 * software-drawn headless backend and a PNG writer.
 */
#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include <SDL_image.h>

#include "platform/render/SoftwareRaster.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace rb {
namespace {

SDL_Color ToSdl(const glm::vec4& c) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool Near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

} // namespace

// Takes ownership of the renderer: DestroyRenderer, also run by the destructor, destroys it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, glm::ivec2 logicalSize) : renderer_(renderer), size_(logicalSize) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { DestroyRenderer(); }

// Textures go first, since destroying an SDL renderer also frees its textures and would leave
// these pointers dangling. Clearing the lists and the pointer makes a second call do nothing.
void SdlRenderer::DestroyRenderer() {
    for (auto& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    freeIds_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Uploads the pixels and returns a new id, or 0 for an empty image, a destroyed renderer or an SDL
// failure.
TextureId SdlRenderer::CreateTexture(const Image& image) {
    if (image.Empty() || !renderer_) return 0;
    // The surface only borrows the image's memory. SDL copies the pixels into the texture below,
    // so the image needn't outlive this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("render", std::string("[texture] cannot wrap pixels: ") + SDL_GetError());
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("render", std::string("[texture] cannot create a ") + std::to_string(image.width) + "x" +
                                 std::to_string(image.height) + " texture: " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Texture t{texture, image.width, image.height};
    if (!freeIds_.empty()) {
        // A freed id is handed out again, so an id kept after DestroyTexture may later name a
        // different picture.
        TextureId id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = t;
        return id;
    }
    textures_.push_back(t);
    return TextureId(textures_.size());
}

void SdlRenderer::DestroyTexture(TextureId id) {
    // The check for an empty slot also stops a second destroy from queuing the id twice, which
    // would give two later textures the same id.
    if (id == 0 || id > textures_.size() || !textures_[id - 1].texture) return;
    SDL_DestroyTexture(textures_[id - 1].texture);
    textures_[id - 1] = {};
    freeIds_.push_back(id);
}

glm::ivec2 SdlRenderer::TextureSize(TextureId id) const {
    if (id == 0 || id > textures_.size()) return {0, 0};
    return {textures_[id - 1].w, textures_[id - 1].h};
}

SDL_Texture* SdlRenderer::Lookup(TextureId id) const {
    return id == 0 || id > textures_.size() ? nullptr : textures_[id - 1].texture;
}

void SdlRenderer::BeginFrame(bool) {
    // The letter-box bars live outside the logical screen: always clear on a window.
    drawCalls_ = 0;
    // A clip left over from the previous frame would otherwise cut this one's drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::Clear(const ScreenRect& area, const glm::vec4& color) {
    SDL_Color c = ToSdl(color);
    // The area is overwritten, not blended: alpha is forced to opaque and blending is switched off
    // for the fill, then restored for later draws.
    c.a = 255;
    // SDL wants the top edge: on a screen 1080 high, y 100 and h 200 give 1080 - 100 - 200 = 780.
    SDL_FRect r{area.x, float(size_.y) - area.y - area.h, area.w, area.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void SdlRenderer::SetClip(const std::optional<ScreenRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges round outwards so partly covered pixels stay visible: x 10.4 and w 5.2 become 10 to
    // 16, a width of 6.
    const int x0 = int(std::floor(clip->x)), x1 = int(std::ceil(clip->x + clip->w));
    const int top = int(std::floor(float(size_.y) - clip->y - clip->h));
    const int bottom = int(std::ceil(float(size_.y) - clip->y));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // nothing visible (an empty rect would mean "no clip")
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws the quad as a plain or rotated texture copy. True means it is dealt with, including when
// it is too thin to show; false tells DrawQuad to use triangles instead.
bool SdlRenderer::DrawRectQuad(SDL_Texture* texture, const Texture& t, const SDL_FPoint p[4], const glm::vec4& uv,
                               const glm::vec4& color) {
    // p: bottom-left, bottom-right, top-right, top-left of the image, y down.
    const glm::vec2 bl{p[0].x, p[0].y}, br{p[1].x, p[1].y}, tr{p[2].x, p[2].y}, tl{p[3].x, p[3].y};
    const glm::vec2 ex = br - bl, ey = tl - bl;
    const float w = glm::length(ex), h = glm::length(ey);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to draw
    // The tolerance is 1% of the longer side, and at least 0.01 pixel.
    const float eps = 0.01f * std::max(1.f, std::max(w, h));
    // The first test asks for a parallelogram, the second for a right angle. A dot product grows
    // with the product of both lengths, so its limit is scaled by the longer side once more.
    if (glm::length(tr - (bl + ex + ey)) > eps || std::fabs(glm::dot(ex, ey)) > eps * std::max(w, h)) return false;
    // Source texels must be whole for SDL_RenderCopy.
    const float sx0 = uv.x * float(t.w), sy0 = uv.y * float(t.h), sx1 = uv.z * float(t.w), sy1 = uv.w * float(t.h);
    // With a texture 100 wide, u 0.25 is texel 25 and passes, while 0.255 is 25.5 and fails.
    // Reversed uv ranges fail too, as a source rect can't have a negative size.
    if (!Near(sx0, std::round(sx0), 1e-3f) || !Near(sy0, std::round(sy0), 1e-3f) ||
        !Near(sx1, std::round(sx1), 1e-3f) || !Near(sy1, std::round(sy1), 1e-3f) || sx1 <= sx0 || sy1 <= sy0)
        return false;
    SDL_Rect src{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
    // SDL turns the picture about the middle of dst, so dst is the unrotated w by h box around the
    // quad's centre.
    const glm::vec2 center = (bl + tr) * 0.5f;
    SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    // Unmirrored, the image's up (ey) is the x axis turned a quarter counter-clockwise on screen.
    const float cross = ex.x * ey.y - ex.y * ey.x;
    // With y down, an upright quad has ex (w, 0) and ey (0, -h), so cross is -w * h and nothing is
    // flipped. Mirrored left to right, ex is (-w, 0) and cross is positive: a vertical flip plus
    // the 180 degree angle below gives that mirror image.
    const SDL_RendererFlip flip = cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // SDL takes degrees, clockwise on screen, which is the way atan2 runs when y points down.
    const double angle = std::atan2(double(ex.y), double(ex.x)) * 57.29577951308232;
    const SDL_Color c = ToSdl(color);
    // Modulation stays on the texture between draws, so it is set for every copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (std::fabs(angle) < 1e-4 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
    return true;
}

// Corners come as bottom-left, bottom-right, top-right, top-left. Rectangles with whole texels
// take the copy path; skewed, untextured or other quads become two triangles.
void SdlRenderer::DrawQuad(TextureId id, const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color) {
    if (color.a <= 0) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {corners[i].x, float(size_.y) - corners[i].y};
    ++drawCalls_;
    SDL_Texture* texture = Lookup(id);
    // Lookup returned a texture, so id is in range and id - 1 is a valid slot.
    if (texture && DrawRectQuad(texture, textures_[id - 1], p, uv, color)) return;
    const SDL_Color c = ToSdl(color);
    // Image rows run downwards, so the bottom corners get the larger v: corner 0 samples (uv.x,
    // uv.w).
    const float u[4] = {uv.x, uv.z, uv.z, uv.x}, v[4] = {uv.w, uv.w, uv.y, uv.y};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {p[i], c, {u[i], v[i]}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // The colour travels in the vertices here, so the tint a previous copy left on the texture
        // is reset to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::DrawTriangles(TextureId id, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (vertexCount <= 0) return;
    // The buffer is a member so that its memory is reused from call to call; SDL copies the
    // vertices before returning.
    scratch_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[size_t(i)] = {{v.position.x, float(size_.y) - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* texture = Lookup(id);
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++drawCalls_;
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), vertexCount, indices, indexCount);
}

// Hands the queued commands to the driver. It doesn't present the picture.
void SdlRenderer::EndFrame() { SDL_RenderFlush(renderer_); }

// Copies the logical screen, without the letter-box bars, into an image of size_. On failure out
// is left as it was.
bool SdlRenderer::ReadPixels(Image& out) {
    if (!renderer_) return false;
    SDL_RenderFlush(renderer_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    Letterbox box = Letterbox::Fit(glm::vec2(size_), glm::vec2(float(w), float(h)));
    SDL_RenderSetLogicalSize(renderer_, 0, 0);  // read in output pixels, without the letter-box scale
    // The area is in output pixels: at scale 0.5 a 1920x1080 screen is read as 960x540 and resized
    // to 1920x1080 below.
    SDL_Rect area{int(box.offset.x), int(box.offset.y), int(float(size_.x) * box.scale),
                  int(float(size_.y) * box.scale)};
    Image full(area.w, area.h);
    const bool ok = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, full.pixels.data(), area.w * 4) == 0;
    // Restored before the result is checked, so a failed read doesn't leave later draws unscaled.
    SDL_RenderSetLogicalSize(renderer_, size_.x, size_.y);
    if (!ok) return false;
    out = full.width == size_.x && full.height == size_.y ? std::move(full) : full.Resized(size_.x, size_.y);
    return true;
}

// --- headless factory and PNG writing ----------------------------------------------

namespace {

// The headless screen: an off-screen SDL surface drawn by the software rasteriser.
class SdlHeadless final : public SoftwareRaster {
public:
    // The rasteriser draws straight into the surface's pixels, so the surface has to live as long
    // as this object. Its pitch is in bytes; dividing by 4 gives pixels per row, padding included.
    explicit SdlHeadless(SDL_Surface* surface)
        : SoftwareRaster(static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, {surface->w, surface->h}),
          surface_(surface) {}
    ~SdlHeadless() override { SDL_FreeSurface(surface_); }

private:
    SDL_Surface* surface_;
};

} // namespace

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height) {
    // Four bytes a pixel in this format, so each pixel can be addressed as one uint32_t.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("render", std::string("[headless] cannot create the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlHeadless>(surface);
}

// Returns false with the reason in error. The file is opened only after encoding has succeeded, so
// an encoding failure leaves an existing file alone.
bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (image.Empty()) {
        error = "empty image";
        return false;
    }
    // SDL2_image is not linked: the first screenshot loads it.
    decltype(&IMG_SavePNG_RW) savePng = nullptr;
    if (!sdl::SdlLibrary::Shared(sdl::kImageLibrary).Resolve("IMG_SavePNG_RW", savePng, &error)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // The PNG is made in memory, then written and flushed here, so that a
    // full disk or a failed close is an error and not a short file.
    std::vector<uint8_t> png;
    // Allocates a bare stream whose callbacks are filled in below; together they append to png.
    // They are captureless lambdas because SDL takes plain function pointers, so the vector
    // travels in data1.
    SDL_RWops* memory = SDL_AllocRW();
    if (!memory) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    memory->type = SDL_RWOPS_UNKNOWN;
    memory->hidden.unknown.data1 = &png;
    memory->size = [](SDL_RWops* rw) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size()); };
    memory->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        const auto size = Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
        // The stream can only grow at its end, so the current position equals the size; real seeks
        // are refused with -1.
        return whence == RW_SEEK_CUR && offset == 0 ? size : -1;  // tell only
    };
    memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        // SDL counts items, not bytes: size 4 and count 10 append 40 bytes and return 10.
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    memory->close = [](SDL_RWops* rw) -> int {
        // Frees only the stream object; the bytes stay in png for the file write below.
        SDL_FreeRW(rw);
        return 0;
    };
    // The 1 makes SDL_image close the stream itself, so memory must not be touched or freed after
    // this call.
    const bool made = savePng(surface, memory, 1) == 0;
    if (!made) error = IMG_GetError();
    SDL_FreeSurface(surface);
    if (!made) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Each step runs only while the stream is still good, so a failure at any of them is caught by
    // the single check below.
    if (file) file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (file) file.flush();
    if (file) file.close();
    if (!file) {
        error = std::string("cannot write the file (") + (errno ? std::strerror(errno) : "write error") + ")";
        return false;
    }
    return true;
}

} // namespace rb

/*
 * Draws textured and coloured quads and triangles into a caller's 32-bit ARGB pixel buffer on the
 * CPU. Textures are stored premultiplied, with half-size levels made when a draw first needs them.
 * DrawQuad tries DrawAxisAligned, which fills or steps through texels row by row, and falls back
 * to two calls of Triangle for other shapes; nine-slices become quads, and triangle lists go to
 * Triangle. Callers measure y upwards from the bottom, while the buffer has its top row first, so
 * each entry point flips y. SetClip limits the drawing methods, and blending assumes that colours
 * are premultiplied.
 */
#include "platform/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

// Two 8-bit channels at a time (red+blue, alpha+green): the usual SWAR tricks.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {  // f in 0..256
    // f of 0 gives a exactly and 256 gives b exactly. A channel's sum is at most 255 * 256 =
    // 65280, which fits in 16 bits, so nothing spills into the other channel of the pair. Channels
    // 100 and 200 with f = 64 give 32000 >> 8 = 125.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

inline uint32_t Scale(uint32_t s, uint32_t k) {  // every channel times k / 256
    // k must stay within 0..256: 256 leaves the colour unchanged, and 128 turns 200 into 100.
    const uint32_t rb = (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((s >> 8) & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

// Premultiplied `s` over `d`.
inline void Over(uint32_t& d, uint32_t s) {
    const uint32_t sa = s >> 24;
    // An opaque source hides what is below, so no blending is needed.
    if (sa == 255) {
        d = s;
        return;
    }
    if (s == 0) return;
    const uint32_t inv = 255 - sa;
    uint32_t rb = (d & 0xFF00FFu) * inv;
    uint32_t ag = ((d >> 8) & 0xFF00FFu) * inv;
    // A rounded division by 255 without dividing. For a channel of 200 under alpha 128, 200 * 127
    // = 25400 becomes (25400 + 128 + 99) >> 8 = 100.
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    ag = ((ag + 0x800080u + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    // This plain addition cannot carry between channels as long as s is premultiplied: its
    // channels are at most sa, and what is left of d is at most 255 - sa.
    d = s + (rb | (ag << 8));
}

// A premultiplied colour as channel factors 0..256, and how to apply it.
struct Tint {
    uint32_t a, r, g, b;
    bool white, uniform;
    uint32_t solid;  // the colour itself, premultiplied ARGB (untextured drawing)

    explicit Tint(const float c[4]) {
        // Scaled to 256 rather than 255 so that 1.0 becomes 256, which a shift by 8 turns into an
        // exact "unchanged". 0.5 becomes 128.
        auto f = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 256.f + 0.5f); };
        a = f(c[3]), r = f(c[0]), g = f(c[1]), b = f(c[2]);
        white = a == 256 && r == 256 && g == 256 && b == 256;
        // Equal factors, such as white at half opacity once premultiplied, need one Scale instead
        // of four separate products.
        uniform = a == r && a == g && a == b;
        // A factor of 256 does not fit in a byte, so full strength becomes 255 in the solid
        // colour.
        auto byte = [](uint32_t k) { return std::min<uint32_t>(255, k); };
        solid = (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
    uint32_t Apply(uint32_t s) const {
        if (white) return s;
        if (uniform) return Scale(s, a);
        return (((s >> 24) * a >> 8) << 24) | ((((s >> 16) & 0xFF) * r >> 8) << 16) |
               ((((s >> 8) & 0xFF) * g >> 8) << 8) | ((s & 0xFF) * b >> 8);
    }
};

// A run of pixels under one premultiplied colour (branch-free, so it vectorises).
void FillOver(uint32_t* row, int n, uint32_t s) {
    if ((s >> 24) == 255) {
        std::fill(row, row + n, s);
        return;
    }
    if (s == 0) return;
    // The arithmetic has to match Over: the same surface may be drawn partly by fills and partly
    // pixel by pixel, and a difference would show as a seam.
    const uint32_t inv = 255 - (s >> 24);
    for (int i = 0; i < n; ++i) {
        const uint32_t d = row[i];
        uint32_t rb = (d & 0xFF00FFu) * inv;
        uint32_t ag = ((d >> 8) & 0xFF00FFu) * inv;
        rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        ag = ((ag + 0x800080u + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        row[i] = s + (rb | (ag << 8));
    }
}

inline uint32_t Pack(const float c[4]) {
    // Scaled to 255 here, since the result is a stored colour and not a factor; 0.5 becomes 128.
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (byte(c[3]) << 24) | (byte(c[0]) << 16) | (byte(c[1]) << 8) | byte(c[2]);
}

} // namespace

// The buffer is borrowed, so it must outlive this object. pitch counts pixels, not bytes, because
// it is added to a uint32_t pointer, and it may be larger than the width.
SoftwareRaster::SoftwareRaster(uint32_t* pixels, int pitch, glm::ivec2 size)
    : pixels_(pixels), pitch_(pitch), size_(size) {
    SetClip(std::nullopt);
}

TextureId SoftwareRaster::CreateTexture(const Image& image) {
    // 0 is the id for no texture; drawing with it gives a solid colour.
    if (image.Empty()) return 0;
    Texture t;
    t.live = true;
    Level base;
    base.w = image.width;
    base.h = image.height;
    base.texels.resize(size_t(base.w) * size_t(base.h));
    for (size_t i = 0; i < base.texels.size(); ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        const uint32_t a = p[3];
        // Rounds to nearest: a channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100. A
        // fully transparent texel becomes 0, which the drawing loops skip quickly.
        auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
        base.texels[i] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
    // A texture of one colour is drawn as a plain fill, without sampling.
    t.uniform = std::all_of(base.texels.begin(), base.texels.end(), [&](uint32_t x) { return x == base.texels[0]; });
    t.texel = base.texels[0];
    // Halves down to 8 texels: how many there are now, the texels when drawn.
    size_t count = 1;
    // A 64 x 64 image counts 4 levels: 64, 32, 16 and 8. The count is limited to 8 however large
    // the image is.
    for (int w = base.w, h = base.h; count < 8 && (w > 8 || h > 8); ++count) w = std::max(1, w / 2), h = std::max(1, h / 2);
    t.levelCount = count;
    // LevelOf hands out references while later calls may add levels, so the vector must not
    // reallocate. The texture has to be moved into textures_ below; a copy would not carry the
    // reserved space.
    t.levels.reserve(count);  // made levels never move
    t.levels.push_back(std::move(base));
    if (!freeIds_.empty()) {
        // Ids are the index plus one, which keeps 0 free. The id of a destroyed texture is given
        // out again, so a holder must not use it after destroying it.
        const TextureId id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = std::move(t);
        return id;
    }
    textures_.push_back(std::move(t));
    return TextureId(textures_.size());
}

void SoftwareRaster::DestroyTexture(TextureId id) {
    // The live test also keeps an id from entering freeIds_ twice, which would hand one slot to
    // two textures.
    if (id == 0 || id > textures_.size() || !textures_[id - 1].live) return;
    textures_[id - 1] = {};
    freeIds_.push_back(id);
}

glm::ivec2 SoftwareRaster::TextureSize(TextureId id) const {
    const Texture* t = Find(id);
    return t ? glm::ivec2(t->levels[0].w, t->levels[0].h) : glm::ivec2(0);
}

// Each texel of a level the average of four of the level above (premultiplied,
// so edges stay clean).
const SoftwareRaster::Level& SoftwareRaster::LevelOf(const Texture& t, size_t i) {
    // An index past the end gives the smallest level.
    i = std::min(i, t.levelCount - 1);
    // Each level is made from the one before, so asking for level 3 of a new texture makes 1 and 2
    // on the way.
    while (t.levels.size() <= i) {
        const Level& up = t.levels.back();
        Level down;
        down.w = std::max(1, up.w / 2);
        down.h = std::max(1, up.h / 2);
        down.texels.resize(size_t(down.w) * size_t(down.h));
        for (int y = 0; y < down.h; ++y)
            for (int x = 0; x < down.w; ++x) {
                // The clamps matter when a side has shrunk to 1: both columns or both rows are
                // then the same one, and the average stays right.
                const int x0 = std::min(up.w - 1, x * 2), x1 = std::min(up.w - 1, x * 2 + 1);
                const int y0 = std::min(up.h - 1, y * 2), y1 = std::min(up.h - 1, y * 2 + 1);
                const uint32_t a = Lerp(up.texels[size_t(y0 * up.w + x0)], up.texels[size_t(y0 * up.w + x1)], 128);
                const uint32_t b = Lerp(up.texels[size_t(y1 * up.w + x0)], up.texels[size_t(y1 * up.w + x1)], 128);
                down.texels[size_t(y * down.w + x)] = Lerp(a, b, 128);
            }
        t.levels.push_back(std::move(down));
    }
    return t.levels[i];
}

// Each row's longest run of one texel, made the first time a filtered draw reads the level.
const SoftwareRaster::Level& SoftwareRaster::RunsOf(const Level& made) {
    // A filled runLo marks the level as done, so the scan happens once per level.
    if (!made.runLo.empty() || made.h == 0) return made;
    Level& level = const_cast<Level&>(made);  // a level is only reached through its texture, whose levels are mutable
    level.runLo.assign(size_t(level.h), 0);
    level.runHi.assign(size_t(level.h), -1);
    for (int y = 0; y < level.h; ++y) {
        const uint32_t* row = level.texels.data() + size_t(y) * size_t(level.w);
        int best = 0;
        for (int x = 0; x < level.w;) {
            int end = x + 1;
            while (end < level.w && row[end] == row[x]) ++end;
            // In a row 7 7 7 2 2 the run is 0 to 2. The strict comparison keeps the leftmost of
            // equally long runs.
            if (end - x > best) {
                best = end - x;
                level.runLo[size_t(y)] = x;
                level.runHi[size_t(y)] = end - 1;
            }
            x = end;
        }
    }
    return level;
}

const SoftwareRaster::Texture* SoftwareRaster::Find(TextureId id) const {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].live) return nullptr;
    return &textures_[id - 1];
}

// Without the clear, the previous pixels remain, so the caller has to cover the screen itself.
// Rows are filled one at a time because pitch may exceed the width.
void SoftwareRaster::BeginFrame(bool clear) {
    drawCalls_ = 0;
    SetClip(std::nullopt);
    if (clear)
        for (int y = 0; y < size_.y; ++y) std::fill_n(pixels_ + size_t(y) * size_t(pitch_), size_.x, 0xFF000000u);
}

void SoftwareRaster::Clear(const ScreenRect& area, const glm::vec4& color) {
    // The colour's own alpha is replaced by 1, so a cleared area is opaque.
    const float c[4] = {color.r, color.g, color.b, 1};
    const uint32_t value = Pack(c);
    // Edges are rounded, not sizes, so areas that share an edge meet without a gap. The clip
    // rectangle is not consulted here.
    const int x0 = std::max(0, int(std::lround(area.x))), x1 = std::min(size_.x, int(std::lround(area.x + area.w)));
    const int y0 = std::max(0, int(std::lround(float(size_.y) - area.y - area.h)));
    const int y1 = std::min(size_.y, int(std::lround(float(size_.y) - area.y)));
    for (int y = y0; y < y1; ++y) std::fill(pixels_ + size_t(y) * size_t(pitch_) + x0, pixels_ + size_t(y) * size_t(pitch_) + x1, value);
    ++drawCalls_;
}

void SoftwareRaster::SetClip(const std::optional<ScreenRect>& clip) {
    if (!clip) {
        clipX0_ = clipY0_ = 0;
        clipX1_ = size_.x;
        clipY1_ = size_.y;
        return;
    }
    // Rounded outwards, so pixels partly inside stay drawable: x = 10.4 with width 20 covers
    // columns 10 to 30. The result is clamped to the frame, and the drawing loops rely on that for
    // their bounds.
    clipX0_ = std::clamp(int(std::floor(clip->x)), 0, size_.x);
    clipX1_ = std::clamp(int(std::ceil(clip->x + clip->w)), 0, size_.x);
    clipY0_ = std::clamp(int(std::floor(float(size_.y) - clip->y - clip->h)), 0, size_.y);
    clipY1_ = std::clamp(int(std::ceil(float(size_.y) - clip->y)), 0, size_.y);
}

// Quads whose sides follow the axes (maybe mirrored): rows of texels stepped
// in fixed point, one texture level for the whole quad.
bool SoftwareRaster::DrawAxisAligned(const Texture* texture, const Corner q[4]) {
    // q: bottom-left, bottom-right, top-right, top-left of the image, frame pixels (y down).
    const float eps = 1e-3f;
    // A side may lean by up to a thousandth of a pixel. False means that nothing was drawn and the
    // caller has to use triangles; true means the quad is dealt with, even when it covers no
    // pixel.
    if (std::fabs(q[0].y - q[1].y) > eps || std::fabs(q[3].y - q[2].y) > eps || std::fabs(q[0].x - q[3].x) > eps ||
        std::fabs(q[1].x - q[2].x) > eps)
        return false;
    const float xa = q[0].x, xb = q[1].x;  // where u is q[0].u and q[1].u
    const float ya = q[3].y, yb = q[0].y;  // where v is q[3].v and q[0].v
    if (std::fabs(xb - xa) < 1e-4f || std::fabs(yb - ya) < 1e-4f) return true;
    // A pixel belongs to the quad when its centre does: edges at 10.2 and 13.7 give columns 10 to
    // 13. A neighbour starting at 13.7 begins at column 14, so the two neither overlap nor leave a
    // gap. Taking min and max covers mirrored quads.
    const int px0 = std::max(clipX0_, int(std::ceil(std::min(xa, xb) - 0.5f)));
    const int px1 = std::min(clipX1_, int(std::ceil(std::max(xa, xb) - 0.5f)));
    const int py0 = std::max(clipY0_, int(std::ceil(std::min(ya, yb) - 0.5f)));
    const int py1 = std::min(clipY1_, int(std::ceil(std::max(ya, yb) - 0.5f)));
    if (px0 >= px1 || py0 >= py1) return true;
    // One corner's colour stands for all four, which holds because DrawQuad gives them the same
    // one.
    const Tint tint(q[0].c);

    if (!texture || texture->uniform) {
        const uint32_t s = texture ? tint.Apply(texture->texel) : tint.solid;
        for (int y = py0; y < py1; ++y) FillOver(pixels_ + size_t(y) * size_t(pitch_) + px0, px1 - px0, s);
        return true;
    }

    // Negative for a mirrored image; the steps then run backwards through the texels.
    const float dudx = (q[1].u - q[0].u) / (xb - xa), dvdy = (q[0].v - q[3].v) / (yb - ya);
    // The level closest to one texel a pixel (never below it when shrinking).
    const Level* level = &texture->levels[0];
    float texelsPerPixel = std::max(std::fabs(dudx) * float(level->w), std::fabs(dvdy) * float(level->h));
    size_t chosen = 0;
    // At 4 texels a pixel the loop goes 4, 2, 1 and picks level 2. At 1.6 it stops on level 1 with
    // 0.8, which then counts as enlarged and is filtered.
    for (size_t i = 1; i < texture->levelCount && texelsPerPixel >= 1.5f; ++i) {
        chosen = i;
        texelsPerPixel *= 0.5f;
    }
    level = &LevelOf(*texture, chosen);
    const int w = level->w, h = level->h;
    const uint32_t* tex = level->texels.data();
    const bool bilinear = texelsPerPixel < 0.9f;  // enlarged: filter; else the nearest texel
    if (bilinear) RunsOf(*level);
    // Texel centres lie at .5, so filtering shifts by half a texel to make the fraction the
    // distance from the left texel's centre.
    const float half = bilinear ? 0.5f : 0.f;

    // A stretch of identical texels (the middle of a nine-slice, a flat area)
    // is a fill, however large it is drawn.
    {
        const float uLo = std::min(q[0].u, q[1].u) * float(w), uHi = std::max(q[0].u, q[1].u) * float(w);
        const float vLo = std::min(q[0].v, q[3].v) * float(h), vHi = std::max(q[0].v, q[3].v) * float(h);
        // Widened by about a texel on each side, because filtering also reads neighbours; a
        // differing texel just outside the area has to prevent the fill.
        const int tx0 = std::clamp(int(std::floor(uLo - 1)), 0, w - 1), tx1 = std::clamp(int(std::ceil(uHi)), 0, w - 1);
        const int ty0 = std::clamp(int(std::floor(vLo - 1)), 0, h - 1), ty1 = std::clamp(int(std::ceil(vHi)), 0, h - 1);
        // Limits the test to 1024 texels, such as 32 x 32, so that looking for a flat area stays
        // cheap beside drawing it.
        if ((tx1 - tx0 + 1) * (ty1 - ty0 + 1) <= 1024) {
            const uint32_t first = tex[size_t(ty0) * size_t(w) + size_t(tx0)];
            bool same = true;
            for (int ty = ty0; same && ty <= ty1; ++ty)
                for (int tx = tx0; same && tx <= tx1; ++tx) same = tex[size_t(ty) * size_t(w) + size_t(tx)] == first;
            if (same) {
                const uint32_t s = tint.Apply(first);
                for (int y = py0; y < py1; ++y) FillOver(pixels_ + size_t(y) * size_t(pitch_) + px0, px1 - px0, s);
                return true;
            }
        }
    }

    // Columns are the same on every row: their texels and weights once.
    const int n = px1 - px0;
    // The two buffers are members so that their memory is reused from one quad to the next.
    columns_.resize(size_t(n));
    weights_.resize(size_t(n));
    const int32_t maxU = (w - 1) << 16, maxV = (h - 1) << 16;
    for (int i = 0; i < n; ++i) {
        const float u = (q[0].u + (float(px0 + i) + 0.5f - xa) * dudx) * float(w) - half;
        // 16.16 fixed point. The clamp repeats the edge texel outside the image and keeps the
        // index within the level.
        const int32_t tu = std::clamp(int32_t(u * 65536.f), 0, maxU);
        columns_[size_t(i)] = tu >> 16;
        // Only the upper 8 bits of the fraction are kept: u = 2.75 is 180224, giving column 2 and
        // weight 192 of 256.
        weights_[size_t(i)] = uint8_t((tu & 0xFFFF) >> 8);
    }
    const int32_t* cols = columns_.data();
    const uint8_t* fxs = weights_.data();
    for (int y = py0; y < py1; ++y) {
        const float v = (q[3].v + (float(y) + 0.5f - ya) * dvdy) * float(h) - half;
        const int32_t tv = std::clamp(int32_t(v * 65536.f), 0, maxV);
        // On the last row both rows are the same, so filtering does not read past the level.
        const int ty0 = tv >> 16, ty1 = std::min(ty0 + 1, h - 1);
        const uint32_t* r0 = tex + size_t(ty0) * size_t(w);
        uint32_t* row = pixels_ + size_t(y) * size_t(pitch_) + px0;
        if (!bilinear) {
            if (tint.white) {
                for (int i = 0; i < n; ++i) Over(row[i], r0[cols[i]]);
            } else {
                for (int i = 0; i < n; ++i)
                    if (const uint32_t s = r0[cols[i]]) Over(row[i], tint.Apply(s));
            }
            continue;
        }
        const uint32_t* r1 = tex + size_t(ty1) * size_t(w);
        const uint32_t fy = uint32_t(tv & 0xFFFF) >> 8;
        auto filtered = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int tx0 = cols[i], tx1 = std::min(tx0 + 1, w - 1);
                const uint32_t a = r0[tx0], b = r0[tx1], c = r1[tx0], d = r1[tx1];
                if ((a | b | c | d) == 0) continue;  // wholly transparent here
                const uint32_t s = Lerp(Lerp(a, b, fxs[i]), Lerp(c, d, fxs[i]), fy);
                Over(row[i], tint.Apply(s));
            }
        };
        // Where both rows are one texel (the run they share), the filter gives
        // that texel: a fill. Columns step one way, so the pixels over the run
        // are one stretch.
        const int lo = std::max(level->runLo[size_t(ty0)], level->runLo[size_t(ty1)]);
        // Filtering reads tx0 and tx0 + 1, so a run from 4 to 9 is usable only for tx0 from 4 to
        // 8.
        const int hi = std::min(level->runHi[size_t(ty0)], level->runHi[size_t(ty1)]) - 1;  // tx0 and tx0 + 1 inside
        // lo lies in both rows' runs, so comparing this one texel is enough to know that both runs
        // hold the same value.
        if (hi >= lo && r0[lo] == r1[lo] && n > 0) {
            // Columns fall from left to right in a mirrored quad, which turns the test for the
            // run's end around.
            const bool rising = cols[n - 1] >= cols[0];
            auto inside = [&](int i) { return cols[i] >= lo && cols[i] <= hi; };
            int first = 0;
            while (first < n && !inside(first)) ++first;
            int last = first;
            // The run is short next to the row: find its end by halving.
            if (first < n) {
                int a = first, b = n - 1;
                while (a < b) {
                    // Rounded up so that a = m always moves on; rounding down would loop forever
                    // once b is a + 1.
                    const int m = (a + b + 1) / 2;
                    if (rising ? cols[m] <= hi : cols[m] >= lo) a = m;
                    else b = m - 1;
                }
                last = a;
            }
            // first equals n when no drawn column lands in the run. The row is then filtered as a
            // whole below.
            if (first < n && inside(last)) {
                filtered(0, first);
                FillOver(row + first, last + 1 - first, tint.Apply(r0[lo]));
                filtered(last + 1, n);
                continue;
            }
        }
        filtered(0, n);
    }
    return true;
}

void SoftwareRaster::Triangle(const Texture* texture, const Corner& a, const Corner& b0, const Corner& c0) {
    // Counter-clockwise on the screen (y down: positive area).
    auto edge = [](const Corner& p, const Corner& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    // Twice the signed area. A negative value means the other winding, so b and c swap and both
    // windings are drawn alike.
    float area = edge(a, b0, c0.x, c0.y);
    const Corner& b = area < 0 ? c0 : b0;
    const Corner& c = area < 0 ? b0 : c0;
    area = std::fabs(area);
    // Corners in a line cover nothing, and inv would divide by almost zero.
    if (area < 1e-6f) return;

    const int px0 = std::max(clipX0_, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int px1 = std::min(clipX1_, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int py0 = std::max(clipY0_, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int py1 = std::min(clipY1_, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (px0 >= px1 || py0 >= py1) return;

    const Level* level = nullptr;
    bool bilinear = false;
    if (texture && texture->uniform) {
        level = &LevelOf(*texture, texture->levelCount - 1);  // any texel will do
    } else if (texture) {
        // Texels per pixel from the uv gradient's area; the closest level, as for quads.
        level = &texture->levels[0];
        const float du1 = (b.u - a.u) * float(level->w), dv1 = (b.v - a.v) * float(level->h);
        const float du2 = (c.u - a.u) * float(level->w), dv2 = (c.v - a.v) * float(level->h);
        // Both areas are twice the triangle's, so the factor cancels, and the root turns an area
        // ratio into a length ratio: 512 x 512 texels over 128 x 128 pixels give 4.
        float texelsPerPixel = std::sqrt(std::fabs(du1 * dv2 - du2 * dv1) / area);
        size_t chosen = 0;
        for (size_t i = 1; i < texture->levelCount && texelsPerPixel >= 1.5f; ++i) {
            chosen = i;
            texelsPerPixel *= 0.5f;
        }
        level = &LevelOf(*texture, chosen);
        bilinear = texelsPerPixel < 0.9f;
    }
    // With one colour throughout, a single Tint serves every pixel; otherwise one is made per
    // pixel.
    const bool flat = std::equal(a.c, a.c + 4, b.c) && std::equal(a.c, a.c + 4, c.c);
    const Tint flatTint(a.c);

    // Edge functions are linear: E(x, y) = A x + B y + C; each is the weight of
    // the opposite corner (times the area).
    struct Edge {
        float A, B, C;
    };
    auto make = [](const Corner& p, const Corner& q) {
        return Edge{-(q.y - p.y), (q.x - p.x), (q.y - p.y) * p.x - (q.x - p.x) * p.y};
    };
    // e0 belongs to corner a, e1 to b and e2 to c. Inside the triangle all three are at least 0
    // and sum to area, so multiplying by inv gives weights that sum to 1.
    const Edge e0 = make(b, c), e1 = make(c, a), e2 = make(a, b);
    const float inv = 1 / area;
    // Anything linear over the triangle: its value at (x, y) and its step in x.
    auto at = [&](float va, float vb, float vc, float x, float y) {
        return ((e0.A * x + e0.B * y + e0.C) * va + (e1.A * x + e1.B * y + e1.C) * vb +
                (e2.A * x + e2.B * y + e2.C) * vc) * inv;
    };
    auto stepX = [&](float va, float vb, float vc) { return (e0.A * va + e1.A * vb + e2.A * vc) * inv; };
    const float lw = level ? float(level->w) : 1, lh = level ? float(level->h) : 1;
    const float half = bilinear ? 0.5f : 0.f;
    const int32_t du = int32_t(stepX(a.u, b.u, c.u) * lw * 65536.f);
    const int32_t dv = int32_t(stepX(a.v, b.v, c.v) * lh * 65536.f);
    float dc[4] = {0, 0, 0, 0};
    if (!flat)
        for (int i = 0; i < 4; ++i) dc[i] = stepX(a.c[i], b.c[i], c.c[i]);

    for (int y = py0; y < py1; ++y) {
        const float yc = float(y) + 0.5f;
        // The span of pixel centres inside all three edges on this row.
        float lo = float(px0) + 0.5f, hi = float(px1) - 0.5f;
        // Solves A x + k >= 0 for x on this row: a positive A bounds the span from the left, a
        // negative one from the right. A level edge does not depend on x, so it either allows the
        // whole row or, through lo = 1e9, rules it out.
        for (const Edge& e : {e0, e1, e2}) {
            const float k = e.B * yc + e.C;
            if (std::fabs(e.A) < 1e-12f) {
                if (k < 0) lo = 1e9f;
            } else if (e.A > 0) {
                lo = std::max(lo, -k / e.A);
            } else {
                hi = std::min(hi, -k / e.A);
            }
        }
        // Back from centres to pixel indices: lo = 10.2 gives x0 = 10, whose centre is 10.5. x1 is
        // one past the last pixel.
        const int x0 = std::max(px0, int(std::ceil(lo - 0.5f))), x1 = std::min(px1, int(std::floor(hi - 0.5f)) + 1);
        if (x0 >= x1) continue;
        const float xc = float(x0) + 0.5f;
        uint32_t* row = pixels_ + size_t(y) * size_t(pitch_);
        float col[4] = {a.c[0], a.c[1], a.c[2], a.c[3]};
        if (!flat)
            for (int i = 0; i < 4; ++i) col[i] = at(a.c[i], b.c[i], c.c[i], xc, yc);
        if (!level) {
            for (int x = x0; x < x1; ++x) {
                // The interpolated colour is already premultiplied. Building a Tint also clamps
                // it, so small errors from the repeated steps cannot overflow a byte.
                Over(row[x], flat ? flatTint.solid : Tint(col).solid);
                if (!flat)
                    for (int i = 0; i < 4; ++i) col[i] += dc[i];
            }
            continue;
        }
        const int w = level->w, h = level->h;
        const uint32_t* t = level->texels.data();
        const int32_t maxU = (w - 1) << 16, maxV = (h - 1) << 16;
        // Computed afresh for each row, so the rounding of the fixed-point steps adds up only
        // within one row.
        int32_t tu = int32_t((at(a.u, b.u, c.u, xc, yc) * lw - half) * 65536.f);
        int32_t tv = int32_t((at(a.v, b.v, c.v, xc, yc) * lh - half) * 65536.f);
        for (int x = x0; x < x1; ++x, tu += du, tv += dv) {
            // Clamped copies are used for reading while tu and tv run on unclamped; clamping them
            // directly would shift the rest of the row.
            const int32_t cu = std::clamp(tu, 0, maxU), cv = std::clamp(tv, 0, maxV);
            const int tx0 = cu >> 16, ty0 = cv >> 16;
            uint32_t s;
            if (bilinear) {
                const int tx1 = std::min(tx0 + 1, w - 1), ty1 = std::min(ty0 + 1, h - 1);
                const uint32_t fx = uint32_t(cu & 0xFFFF) >> 8, fy = uint32_t(cv & 0xFFFF) >> 8;
                s = Lerp(Lerp(t[ty0 * w + tx0], t[ty0 * w + tx1], fx), Lerp(t[ty1 * w + tx0], t[ty1 * w + tx1], fx), fy);
            } else {
                s = t[ty0 * w + tx0];
            }
            if (!flat) {
                // A transparent texel skips the tint, but the colour still has to step, or the
                // pixels after it would get the wrong one.
                if (s) s = Tint(col).Apply(s);
                for (int i = 0; i < 4; ++i) col[i] += dc[i];
            } else if (s) {
                s = flatTint.Apply(s);
            }
            if (s) Over(row[x], s);
        }
    }
}

void SoftwareRaster::DrawQuad(TextureId id, const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color) {
    // An invisible quad is not counted as a draw call.
    if (color.a <= 0) return;
    ++drawCalls_;
    const Texture* texture = Find(id);
    const float pre[4] = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    // Corners run bottom-left, bottom-right, top-right, top-left. uv holds left, top, right,
    // bottom with v growing downwards, so the two bottom corners take uv.w.
    const float u[4] = {uv.x, uv.z, uv.z, uv.x}, v[4] = {uv.w, uv.w, uv.y, uv.y};
    Corner q[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = {corners[i].x, float(size_.y) - corners[i].y, u[i], v[i], {pre[0], pre[1], pre[2], pre[3]}};
    }
    if (DrawAxisAligned(texture, q)) return;
    // The two halves share the diagonal from bottom-left to top-right.
    Triangle(texture, q[0], q[1], q[2]);
    Triangle(texture, q[0], q[2], q[3]);
}

void SoftwareRaster::DrawNineSlice(TextureId texture, const glm::vec2 c[4], const float xs[4], const float ys[4],
                                   const float us[4], const float vs[4], const glm::vec4& color) {
    // Blends along the bottom and top sides, then between them, so the slices follow a rotated or
    // skewed quad as well.
    auto at = [c](float fx, float fy) {
        const glm::vec2 bottom = c[0] + (c[1] - c[0]) * fx, top = c[3] + (c[2] - c[3]) * fx;
        return bottom + (top - bottom) * fy;
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A slice without width or height, such as a border of 0, is left out. Each slice that
            // remains goes through DrawQuad and counts as a draw call of its own.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const glm::vec2 cell[4] = {at(xs[i], ys[j]), at(xs[i + 1], ys[j]), at(xs[i + 1], ys[j + 1]), at(xs[i], ys[j + 1])};
            // Position rows go upwards while v grows downwards, so the cell's top edge takes vs[j
            // + 1] and its bottom edge vs[j].
            DrawQuad(texture, cell, {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
        }
}

void SoftwareRaster::DrawTriangles(TextureId id, const Vertex* vertices, int vertexCount, const int* indices,
                                   int indexCount) {
    ++drawCalls_;
    const Texture* texture = Find(id);
    auto corner = [&](int i) {
        const Vertex& vx = vertices[i];
        // Clamped before multiplying, so no channel can exceed its alpha, as blending requires.
        const float a = std::clamp(vx.color.a, 0.f, 1.f);
        return Corner{vx.position.x, float(size_.y) - vx.position.y, vx.uv.x, vx.uv.y,
                      {std::clamp(vx.color.r, 0.f, 1.f) * a, std::clamp(vx.color.g, 0.f, 1.f) * a,
                       std::clamp(vx.color.b, 0.f, 1.f) * a, a}};
    };
    // Left-over indices are ignored: 7 indices make two triangles.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        // A triangle with an index outside the vertices is skipped, and the rest are still drawn.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        Triangle(texture, corner(ia), corner(ib), corner(ic));
    }
}

bool SoftwareRaster::ReadPixels(Image& out) {
    out = Image(size_.x, size_.y);
    for (int y = 0; y < size_.y; ++y) {
        const uint32_t* row = pixels_ + size_t(y) * size_t(pitch_);
        uint8_t* d = out.At(0, y);
        for (int x = 0; x < size_.x; ++x, d += 4) {
            // Unpacks ARGB into R, G, B, A bytes, top row first. Colours are copied as stored,
            // without dividing by alpha; over an opaque background, blending keeps alpha at 255,
            // so there is nothing to divide out.
            const uint32_t p = row[x];
            d[0] = uint8_t(p >> 16), d[1] = uint8_t(p >> 8), d[2] = uint8_t(p), d[3] = uint8_t(p >> 24);
        }
    }
    return true;
}

} // namespace rb

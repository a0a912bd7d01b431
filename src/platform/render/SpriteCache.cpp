/*
 * Turns sprite ids and styled strings into backend textures and keeps them for reuse. A sprite id
 * is looked up first; on a miss its image comes from the emoji font or from a signed distance
 * function sampled per pixel, and an id that yields no image shares one grey box. Texts live in a
 * bounded map paired with a recency list, where both must always hold the same keys. Textures
 * belong to the cache, so dropping an entry means destroying its texture first.
 */
#include "platform/render/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/scene/Log.h"

namespace rb {
namespace {

constexpr int kShapeSize = 256;
// Rounded rects: corners of 64 texels around one flat middle texel, so every
// slice starts on a whole texel (no seams between the nine pieces).
constexpr int kRoundedBorder = 64;
constexpr int kRoundedSize = 2 * kRoundedBorder + 1;
constexpr float kPi = 3.14159265358979f;

// The id up to its query, so "shape:ring?t=0.3" gives "shape:ring". The result is a view into the
// caller's characters and must not outlive them.
std::string_view BaseOf(std::string_view id) {
    const size_t q = id.find('?');
    return q == std::string_view::npos ? id : id.substr(0, q);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // Projects p onto the segment and clamps t to its ends. The floor of 1e-6 avoids dividing by
    // zero when a and b coincide; t is then 0 and the result is the distance to a.
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon (negative inside), by even-odd rule.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is covered too. With no
    // points the loop never runs and the result is 1e9, far outside.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
        const glm::vec2 a = poly[i], b = poly[j];
        // Counts the edges crossed by a ray from p towards larger x. Comparing with a strict > on
        // both ends counts a shared vertex once, and leaves out horizontal edges, for which the
        // division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Every shape's sdf is a true distance (it changes by at most one per pixel
// moved), so a block of pixels whose centre lies further from the edge than
// the block's half diagonal and the soft edge is wholly inside or outside:
// filled at once, the same pixels as one by one.
template <class Sdf>
Image Rasterize(int size, Sdf sdf) {
    Image img(size, size);
    auto pixel = [&](int x, int y) {
        // Shape space: pixels, y up, origin bottom-left.
        const glm::vec2 p{float(x) + 0.5f, float(size - y) - 0.5f};
        // The edge is one pixel wide: a distance of -0.5 or less gives full coverage, 0 gives 0.5
        // (alpha 128), and 0.5 or more gives none. The shape lies in alpha alone; the colour is
        // white everywhere.
        const float coverage = std::clamp(0.5f - sdf(p), 0.f, 1.f);
        uint8_t* px = img.At(x, y);
        px[0] = px[1] = px[2] = 255;
        px[3] = uint8_t(coverage * 255.f + 0.5f);
    };
    constexpr int kBlock = 8;
    const float reach = float(kBlock) * 0.7072f + 1.f;  // half diagonal, plus the soft edge and a margin
    for (int by = 0; by < size; by += kBlock) {
        // Blocks at the right and bottom are cut short when size is no multiple of 8, as with 129,
        // so the centre is taken from the real bounds.
        const int y1 = std::min(size, by + kBlock);
        for (int bx = 0; bx < size; bx += kBlock) {
            const int x1 = std::min(size, bx + kBlock);
            const glm::vec2 centre{float(bx + x1) * 0.5f, float(size) - float(by + y1) * 0.5f};
            const float d = sdf(centre);
            // Reach is about 6.66. In a 256 pixel circle the corner block's centre lies some 48
            // pixels outside the edge, so all 64 pixels get alpha 0 from a single sdf call.
            if (std::fabs(d) > reach) {
                const uint8_t alpha = d < 0 ? 255 : 0;
                for (int y = by; y < y1; ++y)
                    for (int x = bx; x < x1; ++x) {
                        uint8_t* px = img.At(x, y);
                        px[0] = px[1] = px[2] = 255;
                        px[3] = alpha;
                    }
                continue;
            }
            for (int y = by; y < y1; ++y)
                for (int x = bx; x < x1; ++x) pixel(x, y);
        }
    }
    return img;
}

// Points run counterclockwise from the top, as y points up here. A positive innerRatio doubles the
// count and pulls every odd point inwards: n = 5 gives 10 points, 36 degrees apart, alternating
// between r and r * innerRatio.
std::vector<glm::vec2> RegularPolygon(int n, glm::vec2 c, float r, float innerRatio = 0) {
    std::vector<glm::vec2> pts;
    const int count = innerRatio > 0 ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        const float a = kPi / 2 + 2 * kPi * float(i) / float(count);
        const float rr = innerRatio > 0 && (i % 2) ? r * innerRatio : r;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * rr);
    }
    return pts;
}

} // namespace

// Reads one number from the id's query, as in "?n=5&inner=0.4". The first pair with the key
// decides, even when its value is unusable: an empty, non-numeric or non-finite value gives the
// fallback, and later duplicates are not looked at.
float SpriteCache::Param(std::string_view id, std::string_view key, float fallback) {
    const size_t q = id.find('?');
    if (q == std::string_view::npos) return fallback;
    std::string_view rest = id.substr(q + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == key) {
            // Copied because strtof needs a terminated string, which a view into the id does not
            // give. Text after the number is ignored.
            const std::string value(pair.substr(eq + 1));
            char* end = nullptr;
            const float v = std::strtof(value.c_str(), &end);
            return end && end != value.c_str() && std::isfinite(v) ? v : fallback;
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return fallback;
}

// An empty image means the id names no known shape; Make relies on that to choose the grey box.
Image SpriteCache::RasterizeShape(std::string_view id, int size) {
    const std::string_view base = BaseOf(id);
    if (base.substr(0, 6) != "shape:") return {};
    const std::string_view name = base.substr(6);
    const float s = float(size);
    const glm::vec2 c{s / 2, s / 2};
    const float r = s / 2 - 1;  // one texel of margin for the soft edge
    if (name == "rect") {
        // A plain fill looks the same at any scale, so size is ignored and 8 by 8 texels are
        // enough.
        Image img(8, 8);
        std::fill(img.pixels.begin(), img.pixels.end(), uint8_t(255));
        return img;
    }
    if (name == "rounded_rect") {
        // A disc split into four corners around a flat middle, for nine-slicing.
        const float radius = s / 2;
        return Rasterize(size, [&](glm::vec2 p) {
            const glm::vec2 q = glm::abs(p - c) - glm::vec2(s / 2 - radius);
            return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - (radius - 1);
        });
    }
    if (name == "circle") return Rasterize(size, [&](glm::vec2 p) { return glm::length(p - c) - r; });
    if (name == "ring") {
        // The band's width is a share of the radius, growing inwards from r. At size 256, r is 127
        // and t = 0.2 gives 25.4 pixels, from radius 101.6 to 127; at t = 1 the hole closes.
        const float t = std::clamp(Param(id, "t", 0.2f), 0.01f, 1.f) * r;
        return Rasterize(size, [&](glm::vec2 p) { return std::fabs(glm::length(p - c) - (r - t / 2)) - t / 2; });
    }
    if (name == "line") {
        // Here the thickness is a share of the full height: 0.125 of 256 gives a band of 32 rows,
        // centred and running the whole width.
        const float t = std::clamp(Param(id, "t", 0.125f), 0.01f, 1.f) * s;
        return Rasterize(size, [&](glm::vec2 p) { return std::fabs(p.y - c.y) - t / 2; });
    }
    if (name == "triangle") {
        const std::vector<glm::vec2> tri{{1, 1}, {s - 1, 1}, {s / 2, s - 1}};
        return Rasterize(size, [&](glm::vec2 p) { return PolygonDistance(p, tri); });
    }
    if (name.substr(0, 8) == "polygon:") {
        const int n = std::atoi(std::string(name.substr(8)).c_str());
        // atoi gives 0 for text that is not a number, so "polygon:abc" is refused here as well.
        if (n < 3 || n > 64) return {};
        const auto poly = RegularPolygon(n, c, r);
        return Rasterize(size, [&](glm::vec2 p) { return PolygonDistance(p, poly); });
    }
    if (name == "star") {
        const int n = std::clamp(int(Param(id, "n", 5)), 3, 32);
        const float inner = std::clamp(Param(id, "inner", 0.5f), 0.05f, 1.f);
        const auto poly = RegularPolygon(n, c, r, inner);
        return Rasterize(size, [&](glm::vec2 p) { return PolygonDistance(p, poly); });
    }
    return {};
}

SpriteCache::SpriteCache(RenderBackend& backend, Fonts& fonts) : backend_(backend), fonts_(fonts) {}

// The backend must still be alive at this point, since Clear hands every texture back to it.
SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    // Failed ids hold copies of the fallback with the same texture, so it is skipped here and
    // destroyed once, below. Resetting fallback_ afterwards lets the next failure build a new box.
    for (auto& [id, t] : sprites_)
        if (t.texture && t.texture != fallback_.texture) backend_.DestroyTexture(t.texture);
    sprites_.clear();
    for (auto& [key, e] : texts_) backend_.DestroyTexture(e.texture.texture);
    texts_.clear();
    textLru_.clear();
    if (fallback_.texture) backend_.DestroyTexture(fallback_.texture);
    fallback_ = {};
}

const SpriteTexture& SpriteCache::Fallback() {
    if (!fallback_.texture) {
        Image box(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool edge = x < 2 || y < 2 || x > 29 || y > 29 || x == y || x == 31 - y;
                uint8_t* p = box.At(x, y);
                p[0] = p[1] = p[2] = edge ? 90 : 160;
                p[3] = 255;
            }
        fallback_.texture = backend_.CreateTexture(box);
        fallback_.width = fallback_.height = 32;
        fallback_.fallback = true;
    }
    return fallback_;
}

SpriteTexture SpriteCache::Make(const std::string& id) {
    auto missing = [&](const std::string& why) {
        // insert reports whether the id is new, so each bad id is logged once. Clear leaves
        // logged_ alone, so a retry after it stays silent.
        if (logged_.insert(id).second) Log::Error("sprites", "[" + id + "] " + why + "; drawn as a grey box");
        return Fallback();
    };
    SpriteTexture out;
    Image img;
    if (id.rfind("emoji:", 0) == 0) {
        const std::string glyph = id.substr(6);
        if (glyph.empty() || !fonts_.HasEmoji(glyph)) return missing("the emoji font has no such glyph");
        img = fonts_.RenderEmoji(glyph);
        if (img.Empty() || img.CountOpaque() == 0) return missing("the emoji glyph could not be drawn");
        out.keepAspect = true;
    } else if (id.rfind("shape:", 0) == 0) {
        const bool rounded = BaseOf(id) == "shape:rounded_rect";
        img = RasterizeShape(id, rounded ? kRoundedSize : kShapeSize);
        if (img.Empty()) return missing("unknown shape");
        if (rounded) {
            // The radius does not change the pixels, only the slice value returned with them. Ids
            // differing in r therefore get their own entries with identical images.
            out.slice = std::clamp(Param(id, "r", 0.2f), 0.f, 0.5f);
            out.sliceBorder = kRoundedBorder;
        }
    } else {
        return missing("unknown sprite (expected emoji:... or shape:...)");
    }
    out.texture = backend_.CreateTexture(img);
    if (!out.texture) return missing("no texture could be made");
    out.width = img.width;
    out.height = img.height;
    return out;
}

const SpriteTexture& SpriteCache::Get(const Sprite& sprite) {
    static const SpriteTexture kNone;
    if (sprite.empty()) return kNone;
    auto it = sprites_.find(sprite.id);
    // Failures are stored like successes, so later calls return the box without another attempt.
    if (it == sprites_.end()) it = sprites_.emplace(sprite.id, Make(sprite.id)).first;
    return it->second;
}

// At least one entry must fit, as Text returns a reference to a stored one. Lowering the limit
// destroys nothing by itself; the next insert evicts down to it.
void SpriteCache::SetTextCapacity(size_t entries) { textCapacity_ = std::max<size_t>(1, entries); }

// Text without emoji is stored once for all colours, since colour is not in its key. Text with
// emoji takes two kinds of entry: a plain one, which records that emoji are present, and one per
// colour. The returned reference is good only until its entry is evicted, so a later call may end
// it.
const TextTexture& SpriteCache::Text(std::string_view text, const TextStyle& style, const glm::vec4& color) {
    // The text, then the style's fields as bytes.
    const int32_t fields[6] = {int32_t(style.face), style.pixelSize,  style.bold,
                               style.wrapWidth,     style.horizontal, int32_t(style.lineSpacing * 100)};
    std::string& key = textKey_;
    key.assign(text);
    key += '\x1f';
    // Six int32 values have no padding, so equal styles give equal bytes. Line spacing is cut to
    // hundredths: 1.201 and 1.204 both become 120 and share an entry.
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    // Splicing moves the node without copying it, so the iterator held in the entry stays valid.
    auto touch = [&](TextEntry& e) { textLru_.splice(textLru_.begin(), textLru_, e.lru); };
    auto insert = [&](const std::string& k, const uint8_t* rgb) -> TextEntry& {
        // Makes room before adding, from the least recently used end. The texture is destroyed
        // while the entry still holds its id.
        while (texts_.size() >= textCapacity_ && !textLru_.empty()) {
            auto old = texts_.find(textLru_.back());
            backend_.DestroyTexture(old->second.texture.texture);
            texts_.erase(old);
            textLru_.pop_back();
        }
        bool hasEmoji = false, missing = false;
        Image img = fonts_.RenderText(text, style, &hasEmoji, rgb, &missing);
        TextEntry e;
        e.texture = {backend_.CreateTexture(img), img.width, img.height, !hasEmoji};
        e.hasEmoji = hasEmoji;
        e.missing = missing;
        textLru_.push_front(k);
        e.lru = textLru_.begin();
        return texts_.emplace(k, e).first->second;
    };
    // Faces that arrived since: texts drawn without them are drawn again.
    if (const uint64_t files = Fonts::FileGeneration(); files != fontFiles_) {
        fontFiles_ = files;
        for (auto e = texts_.begin(); e != texts_.end();) {
            if (!e->second.missing) {
                ++e;
                continue;
            }
            backend_.DestroyTexture(e->second.texture.texture);
            // The list node goes before the map entry, because the iterator to it is stored there.
            textLru_.erase(e->second.lru);
            e = texts_.erase(e);
        }
    }
    auto it = texts_.find(key);
    TextEntry* entry = it != texts_.end() ? &it->second : nullptr;
    if (entry) touch(*entry);
    else entry = &insert(key, nullptr);
    if (!entry->hasEmoji) return entry->texture;
    // Emoji keep their own colours: the text's colour goes into the pixels.
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = uint8_t(std::clamp(color[i], 0.f, 1.f) * 255.f + 0.5f);
    // Alpha is not part of the key, so a fading text keeps using one texture.
    const std::string colored = key + "#" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
                                std::to_string(rgb[2]);
    auto c = texts_.find(colored);
    if (c != texts_.end()) {
        touch(c->second);
        return c->second.texture;
    }
    // This insert may evict the plain entry, with a capacity of 1 for certain, so entry must not
    // be used from here on.
    TextEntry& e = insert(colored, rgb);
    e.texture.tint = false;
    return e.texture;
}

} // namespace rb

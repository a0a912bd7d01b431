#pragma once
// Textures for sprites and texts, made the first time they are drawn and kept
// by key. Sprite ids:
//
//   ""                        nothing is drawn
//   "emoji:<emoji>"           a Noto Color Emoji glyph; sequences work ("emoji:👍🏽",
//                             "emoji:🇫🇷"); drawn keeping its aspect inside the box
//   "shape:rect"              filled rectangle
//   "shape:rounded_rect"      rectangle with round corners; ?r=<0..0.5> corner
//                             radius as a part of the shorter side (default 0.2);
//                             corners stay round at any size (nine-slice)
//   "shape:circle"            filled disc (an ellipse when stretched)
//   "shape:ring"              ?t=<0..1> thickness as a part of the radius (0.2)
//   "shape:line"              horizontal bar across the box; ?t=<0..1> thickness
//                             as a part of the height (0.125)
//   "shape:triangle"          pointing up, base along the bottom edge
//   "shape:polygon:N"         regular N-gon (3..64), a corner at the top
//   "shape:star"              ?n=<points 3..32> (5), ?inner=<0..1> inner radius (0.5)
//
// Parameters follow '?' as key=value pairs joined by '&' ("shape:star?n=6&inner=0.4").
// Shapes are white, anti-aliased, 256 px (rounded rects 129 px, sliced),
// tinted by the drawing colour. An id that names nothing, or an emoji the
// font lacks, is logged once and drawn as a grey box.
//
// Text textures are keyed by (text, face, pixel size, weight, wrap width,
// alignment, spacing) and, for texts with emoji, colour; the least recently
// used are dropped beyond a cap.
#include <list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Fonts.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Sprite.h"

namespace rb {

struct SpriteTexture {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
    bool keepAspect = false;  // emoji: fit inside the box instead of stretching
    float slice = 0;          // rounded rect: corner size as a part of the shorter drawn side
    int sliceBorder = 0;      // corner size in texels
    bool fallback = false;    // the grey box of a missing sprite
    bool valid() const { return texture != 0; }
};

struct TextTexture {
    TextureId texture = 0;
    int width = 0;   // pixels
    int height = 0;
    bool tint = true;  // false: colours are in the texture (emoji); tint with alpha only
};

class SpriteCache {
public:
    SpriteCache(RenderBackend& backend, Fonts& fonts);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Never fails for a non-empty id: a grey box stands in for what cannot be made.
    const SpriteTexture& Get(const Sprite& sprite);
    const TextTexture& Text(std::string_view text, const TextStyle& style, const glm::vec4& color);

    void SetTextCapacity(size_t entries);  // default 256
    size_t TextCount() const { return textLru_.size(); }
    size_t SpriteCount() const { return sprites_.size(); }
    bool HasSprite(const std::string& id) const { return sprites_.count(id) > 0; }
    void Clear();

    // The pixels of a shape id ("shape:ring?t=0.3"); empty for a non-shape id.
    static Image RasterizeShape(std::string_view id, int size = 256);
    // Value of one parameter after '?', or `fallback`.
    static float Param(std::string_view id, std::string_view key, float fallback);

private:
    SpriteTexture Make(const std::string& id);
    const SpriteTexture& Fallback();

    RenderBackend& backend_;
    Fonts& fonts_;
    std::unordered_map<std::string, SpriteTexture> sprites_;
    SpriteTexture fallback_;
    std::set<std::string> logged_;
    struct TextEntry {
        TextTexture texture;
        bool hasEmoji = false;
        bool missing = false;  // drawn before a face it needs was there
        std::list<std::string>::iterator lru;
    };
    uint64_t fontFiles_ = 0;  // Fonts::FileGeneration() the texts were drawn under
    std::unordered_map<std::string, TextEntry> texts_;
    std::string textKey_;  // the key of the text being looked up, reused: a lookup allocates nothing
    std::list<std::string> textLru_;  // front = most recent
    size_t textCapacity_ = 256;
};

} // namespace rb

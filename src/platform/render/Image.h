#pragma once
// A block of RGBA8 pixels (straight alpha), rows top to bottom. What shapes,
// glyphs and text are rasterised into before they become textures, and what a
// screenshot reads back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rb {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4: r, g, b, a

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }

    // Draws `src` with its top-left corner at (x, y), alpha-blended ("over"),
    // multiplying its colour by `tint` (0..255 per channel). Clipped to this image.
    void Blend(const Image& src, int x, int y, const uint8_t tint[4] = nullptr);
    // A bilinear resample of this image to w x h.
    Image Resized(int w, int h) const;
    // Pixels with alpha above `threshold`.
    int CountOpaque(int threshold = 0) const;
};

} // namespace rb

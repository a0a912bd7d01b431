/*
 * Blends, resamples and counts straight-alpha pixels held in one byte array. Blend and Resized
 * both weight colours by alpha while mixing and divide the weight out again, so the stored colours
 * stay independent of their alpha.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace rb {

void Image::Blend(const Image& src, int x, int y, const uint8_t tint[4]) {
    // The overlap of both images in this image's coordinates. With x = -3 drawing starts at column
    // 0 here and column 3 of the source; without overlap the loops do not run.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    if (!tint) tint = kWhite;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const uint8_t* s = src.At(px - x, py - y);
            uint8_t* d = At(px, py);
            const float sa = s[3] * tint[3] / (255.f * 255.f);
            // Skipping clear pixels also keeps oa above zero for the division below.
            if (sa <= 0) continue;
            const float da = d[3] / 255.f;
            const float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                const float sc = s[c] * tint[c] / 255.f;
                // White at alpha 128 over opaque black gives sa = 0.502, oa = 1 and a grey of 128.
                // Over a clear pixel da is 0, so the source colour is stored undimmed.
                const float out = (sc * sa + d[c] * da * (1 - sa)) / oa;
                d[c] = uint8_t(std::clamp(out + 0.5f, 0.f, 255.f));
            }
            d[3] = uint8_t(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    if (Empty() || out.Empty()) return out;
    const float sx = float(width) / float(w), sy = float(height) / float(h);
    for (int y = 0; y < h; ++y) {
        // Maps pixel centres onto each other: from height 4 to 2, row 0 reads at 0.5 and row 1 at
        // 2.5, midway between two source rows. The clamp holds the border rows inside the image.
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, float(height - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, height - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < w; ++x) {
            const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, float(width - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, width - 1);
            const float tx = fx - float(x0);
            const uint8_t* p[4] = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
            const float wgt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            // Average colours weighted by alpha, so transparent texels do not darken edges.
            float a = 0, rgb[3] = {0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                const float pa = wgt[i] * p[i][3];
                a += pa;
                for (int c = 0; c < 3; ++c) rgb[c] += pa * p[i][c];
            }
            uint8_t* d = out.At(x, y);
            // Where all four samples are clear there is no weight to divide by, so the colour
            // becomes 0.
            for (int c = 0; c < 3; ++c) d[c] = a > 0 ? uint8_t(std::clamp(rgb[c] / a + 0.5f, 0.f, 255.f)) : 0;
            d[3] = uint8_t(std::clamp(a + 0.5f, 0.f, 255.f));
        }
    }
    return out;
}

int Image::CountOpaque(int threshold) const {
    int n = 0;
    // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < pixels.size(); i += 4) n += pixels[i] > threshold;
    return n;
}

} // namespace rb

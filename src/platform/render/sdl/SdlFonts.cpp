// GlyphSource on SDL_ttf (FreeType + HarfBuzz). Faces are opened lazily, one
// TTF_Font per (face, weight, pixel size); Noto Color Emoji is a CBDT bitmap
// font with one fixed size (109), opened at that size and scaled by the caller.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/render/Fonts.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

constexpr int kEmojiSize = 109;
// Availability and glyph lookups open faces at this size, and eviction in Font spares it, so those
// checks don't keep reopening files.
constexpr int kProbeSize = 16;
constexpr size_t kMaxOpenSizes = 48;

// Takes ownership of the surface and frees it. A null surface, which is what a failed render
// returns, becomes an empty image.
Image FromSurface(SDL_Surface* surface) {
    Image image;
    if (!surface) return image;
    image = Image(surface->w, surface->h);
    // Source rows may be padded (pitch), while the image's rows are packed at 4 bytes a pixel.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    SDL_FreeSurface(surface);
    return image;
}

// Owns the open fonts and remembers which glyphs they hold. A pointer from Font() is good only
// until the next Font() call, which may close other sizes, so methods fetch it anew and don't
// store it.
class SdlGlyphSource final : public GlyphSource {
public:
    SdlGlyphSource() {
        // TTF_Init counts its callers; each source pairs it with one TTF_Quit.
        if (TTF_Init() != 0) {
            Log::Error("fonts", std::string("[SDL_ttf] cannot start: ") + TTF_GetError());
            broken_ = true;
        }
        initialised_ = !broken_;
    }
    ~SdlGlyphSource() override {
        // Fonts have to be closed before TTF_Quit shuts the library down.
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        if (emoji_) TTF_CloseFont(emoji_);
        if (initialised_) TTF_Quit();
    }

    bool Available(FontFace face, bool bold) override { return Font(face, bold, kProbeSize) != nullptr; }

    bool HasGlyph(FontFace face, bool bold, char32_t c) override {
        // Packs the query into one number: bold in bit 0, the face from bit 1, the character from
        // bit 8. For 'A' (0x41), face 0, bold, that is 0x4101. A face value above 127 would run
        // into the character bits.
        const uint64_t key = (uint64_t(c) << 8) | (uint64_t(face) << 1) | uint64_t(bold);
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return it->second;
        TTF_Font* font = Font(face, bold, kProbeSize);
        const bool has = font && TTF_GlyphIsProvided32(font, Uint32(c)) != 0;
        // Misses are remembered too, including those caused by a font that couldn't be opened.
        glyphs_.emplace(key, has);
        return has;
    }

    Metrics MetricsOf(FontFace face, bool bold, int px) override {
        TTF_Font* font = Font(face, bold, px);
        // Without a font, plausible numbers keep layout going: px 20 gives ascent 20, descent 5
        // and line height 25.
        if (!font) return {px, px / 4, px * 5 / 4};
        // SDL_ttf reports the descent as a negative number; callers get it as a positive distance
        // below the baseline.
        return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
    }

    int Measure(FontFace face, bool bold, int px, std::string_view utf8) override {
        TTF_Font* font = Font(face, bold, px);
        int w = 0, h = 0;
        if (!font || utf8.empty()) return 0;
        // A string_view needn't end in a zero byte, which SDL_ttf's C strings require, hence the
        // copy.
        const std::string text(utf8);
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
    }

    Image Render(FontFace face, bool bold, int px, std::string_view utf8) override {
        TTF_Font* font = Font(face, bold, px);
        if (!font || utf8.empty()) return {};
        const std::string text(utf8);
        // Drawn in white so that the colour can be multiplied in when the texture is drawn.
        return FromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    }

    bool HasEmoji(char32_t c) override {
        auto it = emojiGlyphs_.find(c);
        if (it != emojiGlyphs_.end()) return it->second;
        TTF_Font* font = Emoji();
        const bool has = font && TTF_GlyphIsProvided32(font, Uint32(c)) != 0;
        emojiGlyphs_.emplace(c, has);
        return has;
    }

    Image RenderEmoji(std::string_view utf8) override {
        TTF_Font* font = Emoji();
        if (!font || utf8.empty()) return {};
        const std::string text(utf8);
        return FromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    }

private:
    // Returns the open font for this face, weight and size, opening it on first use, or null when
    // it can't be had. The source keeps ownership.
    TTF_Font* Font(FontFace face, bool bold, int px) {
        if (broken_) return nullptr;
        // Clamped before the key is built, so sizes 0 and 1 share one entry.
        px = std::max(1, px);
        const auto key = std::make_tuple(int(face), bold, px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        const auto failKey = std::make_pair(int(face), bold);
        // Failures are kept per face and weight, without the size, so a missing file is tried and
        // logged once and not again for each new size. Sizes already open are still found above.
        if (failed_.count(failKey)) return nullptr;
        if (fonts_.size() >= kMaxOpenSizes) {
            // Many sizes in use (zooms, best fit): drop the others, keep the probes.
            for (auto i = fonts_.begin(); i != fonts_.end();) {
                if (std::get<2>(i->first) != kProbeSize) {
                    TTF_CloseFont(i->second);
                    i = fonts_.erase(i);
                } else {
                    ++i;
                }
            }
        }
        const std::string path = Fonts::FontFile(face, bold);
        TTF_Font* font = TTF_OpenFont(path.c_str(), px);
        if (!font && bold) {
            // No bold file: embolden the regular one.
            font = TTF_OpenFont(Fonts::FontFile(face, false).c_str(), px);
            // This is a separate TTF_Font stored under the bold key, so the style doesn't affect
            // the regular face's entry.
            if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        if (!font) {
            failed_.insert({failKey, true});
            const std::string faceName(FontFaceName(face));
            Log::Error("fonts", "[" + faceName + "] cannot open " + path + ": " + TTF_GetError() +
                                    "; another face is used");
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        fonts_.emplace(key, font);
        return font;
    }

    TTF_Font* Emoji() {
        // After a failed open emoji_ stays null, so this returns null without trying the file
        // again.
        if (broken_ || emojiFailed_) return emoji_;
        if (!emoji_) {
            const std::string path = Fonts::EmojiFontFile();
            emoji_ = TTF_OpenFont(path.c_str(), kEmojiSize);
            if (!emoji_) {
                emojiFailed_ = true;
                Log::Error("fonts", "[emoji] cannot open " + path + ": " + TTF_GetError() +
                                        "; emoji are drawn as grey boxes");
            }
        }
        return emoji_;
    }

    bool broken_ = false;
    bool initialised_ = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    // Only the presence of a key matters; the stored bool is not read.
    std::map<std::pair<int, bool>, bool> failed_;
    std::unordered_map<uint64_t, bool> glyphs_;
    std::unordered_map<char32_t, bool> emojiGlyphs_;
    TTF_Font* emoji_ = nullptr;
    bool emojiFailed_ = false;
};

} // namespace

std::unique_ptr<GlyphSource> CreateGlyphSource() { return std::make_unique<SdlGlyphSource>(); }

} // namespace rb

#pragma once
// Text and emoji rasterisation: the fonts the game offers (DejaVu Sans by
// default, Noto Sans, Noto Naskh Arabic) and Noto Color Emoji, line breaking,
// alignment and per-glyph font fallback, into white (or, for emoji, coloured)
// Images that the renderer tints and caches.
//
// Fallback: each character is drawn with the first face of (chosen face,
// Noto Naskh Arabic, DejaVu Sans, Noto Sans) that has it; pictographs with the
// emoji font. A character no font has is drawn as the chosen face's box glyph
// and logged once. A face whose file cannot be opened is logged once and
// skipped; with no face at all a text becomes a grey box.
//
// Arabic: with `shapeArabic`, a paragraph holding unshaped Arabic letters is
// broken into lines in reading order and each line shaped (joined letters,
// right-to-left); text that is already shaped is broken from its visual end,
// so its first line still holds its first words.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace rb {

// The faces a text can name, and the script faces that the fallback chain
// draws other scripts with (a character the text's own face lacks is taken
// from the first face of the chain that has it: Arabic, Latin and Cyrillic,
// Devanagari, Japanese; never a box while one of them has it).
enum class FontFace { DejaVuSans, NotoSans, NotoNaskhArabic, NotoSansDevanagari, NotoSansCJK };
inline constexpr int kFontFaceCount = 5;

// "DejaVu Sans", "Noto Sans", "Noto Naskh Arabic", "Noto Sans Devanagari",
// "Noto Sans CJK" (case and spaces ignored; "" = default).
std::optional<FontFace> FontFaceFromName(std::string_view name);
std::string_view FontFaceName(FontFace face);

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// 0 left, 1 centre, 2 right / 0 top, 1 middle, 2 bottom.
inline int HorizontalOf(TextAlignment a) { return int(a) % 3; }
inline int VerticalOf(TextAlignment a) { return int(a) / 3; }

struct TextStyle {
    FontFace face = FontFace::DejaVuSans;
    bool bold = false;
    int pixelSize = 32;
    float lineSpacing = 1;
    int horizontal = 0;    // alignment of the lines inside the block: 0 left, 1 centre, 2 right
    int wrapWidth = 0;     // pixels; 0 = break only at '\n'
    bool shapeArabic = true;
};

// Where glyphs come from (SDL_ttf in platform/sdl). Images are straight-alpha
// RGBA; text glyphs white.
class GlyphSource {
public:
    struct Metrics {
        int ascent = 0;
        int descent = 0;  // below the baseline, positive
        int lineSkip = 0;
    };
    virtual ~GlyphSource() = default;
    virtual bool Available(FontFace face, bool bold) = 0;
    virtual bool HasGlyph(FontFace face, bool bold, char32_t c) = 0;
    virtual Metrics MetricsOf(FontFace face, bool bold, int pixelSize) = 0;
    virtual int Measure(FontFace face, bool bold, int pixelSize, std::string_view utf8) = 0;
    virtual Image Render(FontFace face, bool bold, int pixelSize, std::string_view utf8) = 0;
    virtual bool HasEmoji(char32_t c) = 0;
    virtual Image RenderEmoji(std::string_view utf8) = 0;  // at the emoji font's own size
};
std::unique_ptr<GlyphSource> CreateGlyphSource();

class Fonts {
public:
    explicit Fonts(std::unique_ptr<GlyphSource> source = CreateGlyphSource());
    ~Fonts();

    // The text as one image, lines aligned inside it, glyphs in `textColor`
    // (white by default, for tinting). `hasEmoji` tells whether coloured
    // emoji are in it (such a text should not be tinted as a whole).
    Image RenderText(std::string_view utf8, const TextStyle& style, bool* hasEmoji = nullptr,
                     const uint8_t textColor[3] = nullptr);
    glm::ivec2 MeasureText(std::string_view utf8, const TextStyle& style);
    // The lines the text breaks into, as drawn (shaped, visual order).
    std::vector<std::string> BreakLines(std::string_view utf8, const TextStyle& style);
    // One emoji (a sequence is fine: "👍🏽", "🇫🇷"); empty when the font lacks it.
    Image RenderEmoji(std::string_view utf8);
    bool HasEmoji(std::string_view utf8);

    GlyphSource& Source() { return *source_; }

    // Where the faces are read from (Debian's font packages by default). A
    // glyph source opens a file the first time it needs it.
    static void SetFontFile(FontFace face, bool bold, std::string path);
    static std::string FontFile(FontFace face, bool bold);
    static void SetEmojiFontFile(std::string path);
    static std::string EmojiFontFile();

private:
    struct Run {
        int face;  // FontFace, or -1 = emoji
        std::string text;
    };
    std::vector<Run> SplitRuns(std::string_view line, const TextStyle& style);
    int MeasureLine(std::string_view line, const TextStyle& style);
    int FaceFor(char32_t c, const TextStyle& style);
    const Image& EmojiImage(const std::string& utf8);
    Image EmojiScaled(const std::string& utf8, int height);
    std::optional<FontFace> AnyAvailable(const TextStyle& style);

    std::unique_ptr<GlyphSource> source_;
    std::unordered_map<std::string, Image> emoji_;
    std::set<char32_t> loggedMissing_;
    bool loggedNoFont_ = false;
};

// UTF-8 helpers shared by the text code.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
bool IsEmojiCodepoint(char32_t c);

} // namespace rb

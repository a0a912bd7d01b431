#pragma once
// Text and emoji rasterisation: the fonts the game offers (DejaVu Sans by
// default, Noto Sans, Noto Naskh Arabic, Noto Sans Devanagari, Noto Sans CJK
// for Japanese) and Noto Color
// Emoji, into white (or, for emoji, coloured) Images that the renderer tints
// and caches.
//
// One path for every script: a paragraph's direction and its runs come from
// the Unicode bidirectional algorithm (FriBidi), each run is shaped by
// HarfBuzz with the font's own tables (joined Arabic letters, marks attached
// where the font puts them, Devanagari conjuncts, emoji sequences joined by
// U+200D or asked for by U+FE0F as one glyph), lines break where the Unicode
// line-breaking rules allow (libunibreak; between ideographs too, where no
// spaces are), and FreeType draws the glyphs.
//
// Fallback: each character is drawn with the first face of (chosen face,
// Noto Naskh Arabic, DejaVu Sans, Noto Sans, Noto Sans Devanagari, Noto Sans
// CJK) that has
// it; pictographs with the emoji font. A character no font has is drawn as the
// chosen face's box glyph and logged once. A face whose file cannot be opened
// is logged once and skipped; with no face at all a text becomes a grey box.
//
// Line boxes: every line of a block is as high as the tallest ascent and the
// deepest descent of the faces it uses (and of any glyph reaching further), so
// no tail, dot or mark is cut.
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
};

// Where glyphs come from (FreeType and HarfBuzz in platform/freetype). Faces
// are numbered as FontFace; kEmojiFace is the emoji font, which has one size
// of its own (its pixel sizes are ignored: callers scale its bitmaps).
inline constexpr int kEmojiFace = -1;

struct ShapedGlyph {
    uint32_t glyph = 0;    // the font's glyph index
    uint32_t cluster = 0;  // index of the first character it stands for, in the text given
    float advance = 0;     // pixels
    float xOffset = 0, yOffset = 0;  // pixels, y up
};

struct GlyphBitmap {
    Image image;   // white coverage, or colour for emoji
    int left = 0;  // pixels from the pen to the image's left edge
    int top = 0;   // pixels from the baseline up to the image's top edge
};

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
    virtual bool HasEmoji(char32_t c) = 0;
    virtual Metrics EmojiMetrics() = 0;  // at the emoji font's own size
    // Shapes text[start, start + length) with `face` (or kEmojiFace); the rest
    // of `text` is context (Arabic letters join across a run's edge). Glyphs
    // come in visual order, left to right.
    virtual std::vector<ShapedGlyph> Shape(int face, bool bold, int pixelSize, std::u32string_view text,
                                           size_t start, size_t length, bool rightToLeft) = 0;
    // One glyph drawn (kept by the source: the reference lives as long as it).
    virtual const GlyphBitmap& Glyph(int face, bool bold, int pixelSize, uint32_t glyph) = 0;
};
std::unique_ptr<GlyphSource> CreateGlyphSource();

// A text laid out: glyphs placed in block pixels (y down, origin at the
// block's top-left), and each line's box.
struct TextLayout {
    struct Glyph {
        int face;  // FontFace, or kEmojiFace
        uint32_t glyph;
        float x, baseline;  // pen position of the glyph, block pixels
        float scale;        // emoji bitmaps are scaled by this; 1 for text
        float pen = 0, advance = 0;  // the pen before it (block pixels) and how far it moves the pen
        uint32_t cluster = 0;  // the first character it stands for, an index into the whole text's characters
    };
    struct Line {
        std::string text;  // the characters of the line, in reading (logical) order
        int left = 0, width = 0;
        int top = 0, baseline = 0, bottom = 0;  // the line box: top + ascent = baseline, baseline + descent = bottom
        bool rightToLeft = false;
        int firstGlyph = 0, endGlyph = 0;  // its glyphs: glyphs[firstGlyph, endGlyph)
    };
    // Where characters [first, end) of the text (indices into its characters,
    // not bytes) show: one box a line they reach, spanning the pens of their
    // glyphs across and the line box up and down (block pixels, y down, as
    // x0, y0, x1, y1). A right-to-left word is one box however its letters
    // joined; a word split across lines has a box on each.
    std::vector<glm::vec4> BoxesOf(size_t first, size_t end) const;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    int width = 0, height = 0;
    bool hasEmoji = false;
    bool missing = false;  // a character no face had: laid out again when the font files change
};

class Fonts {
public:
    explicit Fonts(std::unique_ptr<GlyphSource> source = CreateGlyphSource());
    ~Fonts();

    // The text as one image, lines aligned inside it, glyphs in `textColor`
    // (white by default, for tinting). `hasEmoji` tells whether coloured
    // emoji are in it (such a text should not be tinted as a whole);
    // `missing`, whether a character of it has no face yet.
    Image RenderText(std::string_view utf8, const TextStyle& style, bool* hasEmoji = nullptr,
                     const uint8_t textColor[3] = nullptr, bool* missing = nullptr);
    glm::ivec2 MeasureText(std::string_view utf8, const TextStyle& style);
    // The lines the text breaks into (each in reading order).
    std::vector<std::string> BreakLines(std::string_view utf8, const TextStyle& style);
    // Where every glyph and line goes (what RenderText draws). Layouts are
    // kept by (text, style), so a text measured again (a best-fit search, the
    // same level replayed, a text shaped ahead of being shown) is not shaped
    // again; the least recently used beyond LayoutCapacity() are dropped.
    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    // Shapes the text now, so that drawing or measuring it later finds it
    // laid out.
    void Prepare(std::string_view utf8, const TextStyle& style) { (void)CachedLayout(utf8, style); }
    size_t LayoutCount() const { return layouts_.size() + oldLayouts_.size(); }
    size_t LayoutsMade() const { return layoutsMade_; }  // shapings done, cache hits aside
    static constexpr size_t LayoutCapacity() { return 2 * kLayoutGeneration; }
    // One emoji (a sequence is fine: "👍🏽", "🇫🇷"); empty when the font lacks it.
    Image RenderEmoji(std::string_view utf8);
    bool HasEmoji(std::string_view utf8);

    GlyphSource& Source() { return *source_; }

    // Where the faces are read from (Debian's font packages by default). A
    // glyph source opens a file the first time it needs it. A face set to
    // another file later is read from that file from then on (a file that
    // was missing is tried again): a browser's page first reads cuts of the
    // faces with the menu's characters, then the whole faces (the same glyph
    // ids) once they have arrived, so a text laid out before draws the same.
    static void SetFontFile(FontFace face, bool bold, std::string path);
    static std::string FontFile(FontFace face, bool bold);
    static void SetEmojiFontFile(std::string path);
    static std::string EmojiFontFile();
    // Bumped by every SetFontFile and SetEmojiFontFile.
    static uint64_t FileGeneration();

private:
    struct Paragraph;
    void LayParagraph(std::u32string_view text, size_t offset, const TextStyle& style, TextLayout& out);
    int FaceFor(char32_t c, const TextStyle& style);
    std::optional<FontFace> AnyAvailable(const TextStyle& style);
    const Image& ScaledEmoji(uint32_t glyph, float scale, int* left, int* top);

    const TextLayout& CachedLayout(std::string_view utf8, const TextStyle& style);
    TextLayout MakeLayout(std::string_view utf8, const TextStyle& style);

    std::unique_ptr<GlyphSource> source_;
    // Two generations: a lookup finds the recent one or moves an older entry
    // up; when the recent one is full it becomes the older (the one before is dropped).
    static constexpr size_t kLayoutGeneration = 256;
    std::unordered_map<std::string, TextLayout> layouts_, oldLayouts_;
    std::string layoutKey_;
    size_t layoutsMade_ = 0;
    struct ScaledGlyph {
        Image image;
        int left = 0, top = 0;
    };
    std::unordered_map<uint64_t, ScaledGlyph> scaledEmoji_;
    std::unordered_map<std::string, Image> emoji_;
    std::set<char32_t> loggedMissing_;
    bool missingNow_ = false;  // the layout being made lacks a character
    uint64_t filesSeen_ = 0;   // FileGeneration() the layouts were made under
    bool loggedNoFont_ = false;
};

// UTF-8 helpers shared by the text code.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
bool IsEmojiCodepoint(char32_t c);

} // namespace rb

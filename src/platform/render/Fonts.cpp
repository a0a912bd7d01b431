/*
 * Turns UTF-8 text into placed glyphs, and those into images. A text is decoded and cut into
 * paragraphs at newlines; each paragraph gets a face per character, bidirectional levels and line
 * breaks, then its lines are shaped into glyphs in visual order. A second pass over all lines
 * settles line boxes, alignment and final positions. Measuring, line breaking and text rendering
 * share one cached layout, so they agree on wrapping and size. The font file paths form one table
 * for all Fonts objects, whose generation count tells each cache when texts that lacked a
 * character need laying out again.
 */
#include "platform/render/Fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "platform/render/TextShaping.h"
#include "platform/scene/Log.h"

namespace rb {

// --- UTF-8 -------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow: 110xxxxx one, 1110xxxx
        // two, 11110xxx three. A stray continuation byte, or 0xF8 and above, gives -1 and ends as
        // a replacement character.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra <= 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (n & 0xC0) == 0x80;
            // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {  // a broken sequence: one replacement character per bad byte
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character right behind it is still found:
            // C3 41 gives U+FFFD, then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// A test of ranges only. Below 0x1F000 they hold arrows and symbols that text faces may draw too,
// so callers also ask the source whether it has an emoji for the character.
bool IsEmojiCodepoint(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           c == 0x2122 || c == 0x2139 || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x231A && c <= 0x23FF) ||
           c == 0x00A9 || c == 0x00AE || c == 0x3030 || c == 0x303D;
}

namespace {

// Characters that belong to the run before them: joiners, selectors, marks, skin tones, tags.
bool JoinsPrevious(char32_t c) {
    // Such a character takes the face of the one before it, and no line may end in front of it;
    // otherwise a mark or skin tone would be shaped apart from its base. U+200D also binds the
    // character after it, which callers test themselves.
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963 || (c >= 0xE0020 && c <= 0xE007F);
}

// U+3000 is the full-width space. The no-break space U+00A0 is not counted, so it is never trimmed
// from a line's ends.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// These are ordinary text unless U+FE0F or U+20E3 follows; LayParagraph looks at the next
// character to decide.
bool IsKeycapBase(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'#' || c == U'*'; }

std::string Lower(std::string_view s) {
    std::string out;
    // The cast matters for bytes from 0x80 up: where char is signed they are negative, which
    // tolower does not accept.
    for (char c : s)
        if (c != ' ' && c != '-' && c != '_') out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

} // namespace

std::optional<FontFace> FontFaceFromName(std::string_view name) {
    // Case, spaces, hyphens and underscores do not count, so "Noto Sans", "noto-sans" and
    // "NotoSans" are one name, and what FontFaceName returns maps back to its face. An empty name
    // means the default face; an unknown one gives nullopt.
    const std::string n = Lower(name);
    if (n.empty() || n == "dejavusans" || n == "dejavu") return FontFace::DejaVuSans;
    if (n == "notosans" || n == "noto") return FontFace::NotoSans;
    if (n == "notonaskharabic" || n == "naskh" || n == "arabic") return FontFace::NotoNaskhArabic;
    if (n == "notosansdevanagari" || n == "devanagari") return FontFace::NotoSansDevanagari;
    if (n == "notosanscjk" || n == "notosanscjkjp" || n == "cjk" || n == "japanese") return FontFace::NotoSansCJK;
    return std::nullopt;
}

std::string_view FontFaceName(FontFace face) {
    switch (face) {
    case FontFace::DejaVuSans: return "DejaVu Sans";
    case FontFace::NotoSans: return "Noto Sans";
    case FontFace::NotoNaskhArabic: return "Noto Naskh Arabic";
    case FontFace::NotoSansDevanagari: return "Noto Sans Devanagari";
    case FontFace::NotoSansCJK: return "Noto Sans CJK";
    }
    // Reached only by a value outside the enum.
    return "DejaVu Sans";
}

// --- font files --------------------------------------------------------------------

namespace {
// RB_FONT_DIR: where the build finds the font files (a browser build packs its
// own cut-down copies); the Debian font packages' folder otherwise.
#ifndef RB_FONT_DIR
#define RB_FONT_DIR "/usr/share/fonts/truetype/"
#endif
// The Japanese face: Debian's fonts-noto-cjk ships OpenType collections
// (face 0 of each is the Japanese one); the browser build packs a cut-down
// single font of it.
#ifndef RB_CJK_FONT_DIR
#define RB_CJK_FONT_DIR "/usr/share/fonts/opentype/noto/"
// Set only together with the default folder: a build that defines RB_CJK_FONT_DIR must define this
// extension too, as the table uses both.
#define RB_CJK_FONT_EXT ".ttc"
#endif
struct FontFileTable {
    // Indexed by the face's number, then by bold (0 regular, 1 bold), so the rows must stay in the
    // order of the FontFace values.
    std::array<std::array<std::string, 2>, kFontFaceCount> files{{
        {RB_FONT_DIR "dejavu/DejaVuSans.ttf", RB_FONT_DIR "dejavu/DejaVuSans-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoSans-Regular.ttf", RB_FONT_DIR "noto/NotoSans-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoNaskhArabic-Regular.ttf", RB_FONT_DIR "noto/NotoNaskhArabic-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoSansDevanagari-Regular.ttf", RB_FONT_DIR "noto/NotoSansDevanagari-Bold.ttf"},
        {RB_CJK_FONT_DIR "NotoSansCJK-Regular" RB_CJK_FONT_EXT, RB_CJK_FONT_DIR "NotoSansCJK-Bold" RB_CJK_FONT_EXT},
    }};
    std::string emoji = RB_FONT_DIR "noto/NotoColorEmoji.ttf";
    // Goes up with every path change; CachedLayout compares it with the value it saw last.
    uint64_t generation = 0;
};
FontFileTable& Files() {
    // Built on first use, so a path can be set before any Fonts object exists.
    static FontFileTable table;
    return table;
}
} // namespace

// Acts on every Fonts object. At its next layout each one drops the cached layouts that lacked a
// character; those that found all their characters are kept.
void Fonts::SetFontFile(FontFace face, bool bold, std::string path) {
    Files().files[size_t(face)][bold] = std::move(path);
    ++Files().generation;
}
std::string Fonts::FontFile(FontFace face, bool bold) { return Files().files[size_t(face)][bold]; }
void Fonts::SetEmojiFontFile(std::string path) {
    Files().emoji = std::move(path);
    ++Files().generation;
}
uint64_t Fonts::FileGeneration() { return Files().generation; }
std::string Fonts::EmojiFontFile() { return Files().emoji; }

// --- Fonts -------------------------------------------------------------------------

Fonts::Fonts(std::unique_ptr<GlyphSource> source) : source_(std::move(source)) {}
Fonts::~Fonts() = default;

// Looks for a face in the style's own weight, the style's face first and then in enum order.
// Nullopt means that no face can be opened in that weight.
std::optional<FontFace> Fonts::AnyAvailable(const TextStyle& style) {
    if (source_->Available(style.face, style.bold)) return style.face;
    for (int f = 0; f < kFontFaceCount; ++f)
        if (source_->Available(FontFace(f), style.bold)) return FontFace(f);
    return std::nullopt;
}

// Picks the face for one character: emoji from 0x1F000 up first, then the style's own face, the
// common faces, emoji among the lower symbols, and last the faces of single scripts. When none has
// it, a face is still returned so that something is drawn in its place.
int Fonts::FaceFor(char32_t c, const TextStyle& style) {
    // The faces of one script each come last: a symbol that the common faces
    // lack is an emoji before it is looked for there.
    static constexpr FontFace kChain[] = {FontFace::NotoNaskhArabic, FontFace::DejaVuSans, FontFace::NotoSans};
    static constexpr FontFace kScripts[] = {FontFace::NotoSansDevanagari, FontFace::NotoSansCJK};
    if (c >= 0x1F000 && source_->HasEmoji(c)) return kEmojiFace;
    if (source_->Available(style.face, style.bold) && source_->HasGlyph(style.face, style.bold, c))
        return int(style.face);
    for (FontFace f : kChain)
        if (f != style.face && source_->Available(f, style.bold) && source_->HasGlyph(f, style.bold, c)) return int(f);
    if (IsEmojiCodepoint(c) && source_->HasEmoji(c)) return kEmojiFace;
    for (FontFace f : kScripts)
        if (f != style.face && source_->Available(f, style.bold) && source_->HasGlyph(f, style.bold, c)) return int(f);
    // Set on every miss, not only on the first one logged, because each layout must know for
    // itself whether it lacks a character. Control characters and the space do not count.
    if (c > 0x20) missingNow_ = true;
    // The insert succeeds once per character, which keeps a text laid out again and again from
    // filling the log.
    if (c > 0x20 && loggedMissing_.insert(c).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
        Log::Error("fonts", std::string("[") + hex + "] no font has this character; drawn as a box");
    }
    const auto any = AnyAvailable(style);
    return any ? int(*any) : int(style.face);
}

// One paragraph (a text between '\n's) on its way to lines: its characters,
// their faces and embedding levels, where a line may end, and each
// character's advance (its cluster's, on the cluster's first character).
struct Fonts::Paragraph {
    // A view into the string MakeLayout decoded, which outlives the paragraph.
    std::u32string_view text;
    std::vector<int> faces;
    std::vector<uint8_t> levels;
    std::vector<LineBreak> breaks;
    std::vector<float> prefix;  // prefix[i]: the advance of text[0, i)
    bool rightToLeft = false;

    // The advance of [a, b) without its trailing spaces, so that a space after the last word never
    // pushes that word to the next line.
    float Width(size_t a, size_t b) const {
        while (b > a && IsSpace(text[b - 1])) --b;
        return prefix[b] - prefix[a];
    }
};

namespace {

// A stretch of characters that can be shaped in one call: one face, one direction.
struct Span {
    size_t start, end;
    int face;
    uint8_t level;
};

// The spans of [a, b) with one face and one level each, in visual order (the
// bidirectional algorithm's rule L2: reverse every sequence at or above each
// level, from the highest down to the lowest odd one).
std::vector<Span> VisualSpans(const std::vector<int>& faces, const std::vector<uint8_t>& levels, size_t a, size_t b) {
    std::vector<Span> spans;
    for (size_t i = a; i < b; ++i) {
        if (spans.empty() || spans.back().face != faces[i] || spans.back().level != levels[i])
            spans.push_back({i, i + 1, faces[i], levels[i]});
        else
            spans.back().end = i + 1;
    }
    // With no odd level lowestOdd stays at 255, and the loop below does nothing for plain
    // left-to-right text.
    uint8_t highest = 0, lowestOdd = 255;
    for (const Span& s : spans) {
        highest = std::max(highest, s.level);
        if (s.level % 2) lowestOdd = std::min(lowestOdd, s.level);
    }
    // Spans A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C D, which
    // gives A D C B. Only the order of spans changes here; the characters inside a span are turned
    // by shaping it right to left.
    for (int level = highest; level >= int(lowestOdd) && level > 0; --level) {
        for (size_t i = 0; i < spans.size();) {
            if (spans[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < spans.size() && spans[j].level >= level) ++j;
            std::reverse(spans.begin() + std::ptrdiff_t(i), spans.begin() + std::ptrdiff_t(j));
            i = j;
        }
    }
    return spans;
}

} // namespace

// Appends the lines and glyphs of one paragraph to out, at least one line even when the text is
// empty. The offset is where the paragraph starts in the whole decoded text; adding it makes glyph
// clusters count from there. Positions are relative to each line's start and baseline until
// MakeLayout places them.
void Fonts::LayParagraph(std::u32string_view text, size_t offset, const TextStyle& style, TextLayout& out) {
    Paragraph p;
    p.text = text;
    const size_t n = text.size();
    const auto primary = source_->MetricsOf(style.face, style.bold, style.pixelSize);
    const auto emoji = source_->EmojiMetrics();
    // Emoji metrics take no size, so emoji are scaled to the height of the text face: 26 pixels of
    // text over 104 of emoji give 0.25. The lower bound of 1 prevents a division by zero when the
    // metrics are empty.
    const float emojiScale = float(primary.ascent + primary.descent) / float(std::max(1, emoji.ascent + emoji.descent));
    auto scaleOf = [&](int face) { return face == kEmojiFace ? emojiScale : 1.f; };

    // Faces: a character's own, unless it belongs to the one before it.
    p.faces.assign(n, int(style.face));
    // The face for spaces at the start, before any letter has set one.
    int lastText = AnyAvailable(style) ? int(*AnyAvailable(style)) : int(style.face);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        const char32_t next = i + 1 < n ? text[i + 1] : 0;
        int face;
        // Keeping a joined sequence in one face keeps it in one span at a given level, so the
        // shaper sees it whole and can form a single glyph.
        if (i > 0 && (JoinsPrevious(c) || text[i - 1] == 0x200D)) {
            face = p.faces[i - 1];
        } else if (IsSpace(c)) {
            face = lastText;  // spaces go with the text around them, never into an emoji run
        } else if (c >= 0x1F1E6 && c <= 0x1F1FF && i > 0 && p.faces[i - 1] == kEmojiFace && text[i - 1] >= 0x1F1E6 &&
                   text[i - 1] <= 0x1F1FF) {
            face = kEmojiFace;  // the second letter of a flag
        } else if (c < 0x1F000 && next == 0xFE0F && (IsEmojiCodepoint(c) || IsKeycapBase(c)) && source_->HasEmoji(c)) {
            face = kEmojiFace;  // a symbol asked for in its emoji form
        } else if (IsKeycapBase(c) && next == 0x20E3 && source_->HasEmoji(c)) {
            face = kEmojiFace;
        } else {
            face = FaceFor(c, style);
        }
        p.faces[i] = face;
        if (face != kEmojiFace && !IsSpace(c)) lastText = face;
    }
    p.levels = ParagraphLevels(text, &p.rightToLeft);
    // Text that came already shaped (presentation forms, in visual order) is
    // drawn as it stands: left to right, still aligned as right-to-left.
    bool preshaped = false, plainArabic = false;
    // Plain Arabic letters mean that the text still needs reordering, so a mix of both kinds keeps
    // its computed levels.
    for (char32_t c : text) {
        preshaped = preshaped || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
        plainArabic = plainArabic || (c >= 0x0620 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3);
    }
    if (preshaped && !plainArabic) std::fill(p.levels.begin(), p.levels.end(), uint8_t(0));
    p.breaks = LineBreaks(text);

    // Advances, from the paragraph shaped span by span in reading order.
    std::vector<float> advance(n, 0.f);
    {
        size_t a = 0;
        while (a < n) {
            size_t b = a + 1;
            while (b < n && p.faces[b] == p.faces[a] && p.levels[b] == p.levels[a]) ++b;
            const float scale = scaleOf(p.faces[a]);
            // The whole paragraph is passed along with the range, and clusters are indices into
            // the paragraph. Emoji advances come unscaled and are brought to text size here.
            for (const ShapedGlyph& g :
                 source_->Shape(p.faces[a], style.bold, style.pixelSize, text, a, b - a, p.levels[a] % 2 == 1))
                if (g.cluster < n) advance[g.cluster] += g.advance * scale;
            a = b;
        }
    }
    // Advances 10, 5, 10 give 0, 10, 15, 25, so the width of any range is one subtraction: [1, 3)
    // is 25 - 10 = 15.
    p.prefix.assign(n + 1, 0.f);
    for (size_t i = 0; i < n; ++i) p.prefix[i + 1] = p.prefix[i] + advance[i];

    // Lines: as many words (or, where no spaces are, characters) as fit.
    auto mayEndAfter = [&](size_t i) {
        // A line must not end behind a joiner, which would tear a joined emoji apart.
        if (p.breaks[i] == LineBreak::No || text[i] == 0x200D) return false;
        if (i + 1 < n && text[i] >= 0x1F1E6 && text[i] <= 0x1F1FF && text[i + 1] >= 0x1F1E6 && text[i + 1] <= 0x1F1FF)
            return false;  // the two letters of a flag
        return i + 1 >= n || !JoinsPrevious(text[i + 1]);
    };
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t start = 0, lastEnd = 0;
    bool haveEnd = false;
    for (size_t i = 0; i < n; ++i) {
        // The last character always counts as an end, so the final word is measured too.
        if (i + 1 < n && !mayEndAfter(i)) continue;
        const size_t end = i + 1;
        // Fills lines greedily. With letters 10 wide, spaces 5 and a limit of 70, "aaa bbb ccc"
        // measures 65 up to the second space and 100 at the end, so the line closes after "bbb "
        // and the next starts at "ccc". A word wider than the limit with no earlier end stays
        // whole on its own line.
        if (style.wrapWidth > 0 && haveEnd && lastEnd > start && p.Width(start, end) > float(style.wrapWidth)) {
            ranges.push_back({start, lastEnd});
            start = lastEnd;
        }
        lastEnd = end;
        haveEnd = true;
        // A forced break at the very end adds no line here; the remainder is pushed after the
        // loop.
        if (p.breaks[i] == LineBreak::Must && end < n) {
            ranges.push_back({start, end});
            start = end;
            haveEnd = false;
        }
    }
    // An empty paragraph still gets the range [0, 0), which keeps blank lines in the block.
    if (start < n || ranges.empty()) ranges.push_back({start, n});

    for (auto [a, b] : ranges) {
        // Only wrapped text loses the spaces at its line ends. Without wrapping they stay, so
        // indentation and trailing spaces count in the width.
        if (style.wrapWidth > 0) {
            while (b > a && IsSpace(text[b - 1])) --b;
            while (a < b && IsSpace(text[a])) ++a;
        }
        TextLayout::Line line;
        line.text = EncodeUtf8(text.substr(a, b - a));
        line.rightToLeft = p.rightToLeft;
        const size_t firstGlyph = out.glyphs.size();
        float pen = 0;
        // Shaped again line by line: a line end may cut a span, and the glyphs are now needed in
        // visual order, left to right along the pen.
        for (const Span& s : VisualSpans(p.faces, p.levels, a, b)) {
            const float scale = scaleOf(s.face);
            for (const ShapedGlyph& g : source_->Shape(s.face, style.bold, style.pixelSize, text, s.start,
                                                       s.end - s.start, s.level % 2 == 1)) {
                // The shaper's y offset points up while the layout's y grows down, hence the minus
                // sign.
                out.glyphs.push_back({s.face, g.glyph, pen + g.xOffset * scale, -g.yOffset * scale, scale,
                                      pen, g.advance * scale, uint32_t(offset + std::min<size_t>(g.cluster, n))});
                pen += g.advance * scale;
            }
            if (s.face == kEmojiFace) out.hasEmoji = true;
        }
        // The small allowance absorbs rounding in the summed advances: 40.004 becomes 40, not 41.
        line.width = int(std::ceil(pen - 0.01f));
        // The line's glyphs are placed relative to its pen start and baseline
        // for now (x, baseline offset); the block places them below.
        line.left = int(firstGlyph);
        // Until MakeLayout replaces them, left and top hold the line's glyph range [left, top),
        // not pixels.
        line.top = int(out.glyphs.size());
        out.lines.push_back(std::move(line));
    }
}

// Returns a copy, which stays valid whatever happens to the cache.
TextLayout Fonts::Layout(std::string_view utf8, const TextStyle& style) { return CachedLayout(utf8, style); }

// The reference holds only until a later call moves or drops the entry, so use it before asking
// for another layout.
const TextLayout& Fonts::CachedLayout(std::string_view utf8, const TextStyle& style) {
    // Faces that arrived since (a browser's page reads the whole fonts after
    // the menu shows): texts that lacked a character are laid out again.
    if (const uint64_t files = FileGeneration(); files != filesSeen_) {
        filesSeen_ = files;
        // Both generations are searched, since an old entry can come back into use.
        for (auto* layouts : {&layouts_, &oldLayouts_})
            for (auto it = layouts->begin(); it != layouts->end();) it = it->second.missing ? layouts->erase(it) : std::next(it);
        // Characters still missing with the new files are then logged once more.
        loggedMissing_.clear();
    }
    std::string& key = layoutKey_;
    key.clear();
    // The style's numbers have a fixed size and come before the text, so two different pairs of
    // style and text cannot give the same key.
    const int numbers[] = {int(style.face), style.bold ? 1 : 0, style.pixelSize, style.horizontal, style.wrapWidth};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(reinterpret_cast<const char*>(&style.lineSpacing), sizeof style.lineSpacing);
    key.append(utf8.data(), utf8.size());
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    // The cache is bounded by two generations: a full one becomes the old one and replaces the
    // previous. Entries asked for again move back to the new one below, and the rest go at the
    // next change.
    if (layouts_.size() >= kLayoutGeneration) {
        oldLayouts_ = std::move(layouts_);
        layouts_.clear();
    }
    if (auto it = oldLayouts_.find(key); it != oldLayouts_.end()) {
        TextLayout moved = std::move(it->second);
        oldLayouts_.erase(it);
        return layouts_.emplace(key, std::move(moved)).first->second;
    }
    ++layoutsMade_;
    return layouts_.emplace(key, MakeLayout(utf8, style)).first->second;
}

TextLayout Fonts::MakeLayout(std::string_view utf8, const TextStyle& styleIn) {
    TextStyle style = styleIn;
    style.pixelSize = std::clamp(style.pixelSize, 1, 512);
    // Must come before any paragraph is laid: the metrics below and the check for the style's own
    // face both rely on a face that can be opened, if there is one.
    if (!source_->Available(style.face, style.bold)) {
        if (const auto any = AnyAvailable(style)) style.face = *any;
    }
    TextLayout out;
    // FaceFor raises this while the paragraphs are laid, and it is copied to the layout at the
    // end.
    missingNow_ = false;
    const std::u32string text = DecodeUtf8(utf8);
    size_t start = 0;
    // The test is <= so that a text ending in a newline gets its last, empty line: "a\n" makes two
    // lines.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        size_t stop = end;
        // Drops the carriage return of a CR LF line end, which would otherwise be laid out as a
        // character.
        if (stop > start && text[stop - 1] == U'\r') --stop;
        LayParagraph(std::u32string_view(text).substr(start, stop - start), start, style, out);
        if (end == text.size()) break;
        start = end + 1;
    }

    // Line boxes: the tallest ascent and deepest descent of the faces used
    // (and of any glyph's ink reaching further), the same for every line.
    const auto primary = source_->MetricsOf(style.face, style.bold, style.pixelSize);
    int ascent = primary.ascent, descent = primary.descent, lineSkip = primary.lineSkip;
    float inkLeft = 0;
    std::vector<float> inkRight(out.lines.size(), 0.f);
    std::set<int> seen;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        const auto& line = out.lines[li];
        inkRight[li] = float(line.width);
        for (int gi = line.left; gi < line.top; ++gi) {
            const TextLayout::Glyph& g = out.glyphs[size_t(gi)];
            // Each face counts once. The style's own face is already in the starting values, and
            // emoji raise the ascent and descent but not the line skip.
            if (seen.insert(g.face).second && g.face != int(style.face)) {
                const auto m = g.face == kEmojiFace ? source_->EmojiMetrics()
                                                    : source_->MetricsOf(FontFace(g.face), style.bold, style.pixelSize);
                ascent = std::max(ascent, int(std::ceil(float(m.ascent) * g.scale)));
                descent = std::max(descent, int(std::ceil(float(m.descent) * g.scale)));
                if (g.face != kEmojiFace) lineSkip = std::max(lineSkip, m.lineSkip);
            }
            const GlyphBitmap& bm = source_->Glyph(g.face, style.bold, style.pixelSize, g.glyph);
            if (bm.image.Empty()) continue;
            // At this point baseline still holds only the glyph's offset from its line's baseline,
            // positive downwards, so it lowers the top and deepens the bottom.
            const float top = float(bm.top) * g.scale - g.baseline;
            const float bottom = float(bm.image.height - bm.top) * g.scale + g.baseline;
            ascent = std::max(ascent, int(std::ceil(top)));
            descent = std::max(descent, int(std::ceil(bottom)));
            inkLeft = std::min(inkLeft, g.x + float(bm.left) * g.scale);
            inkRight[li] = std::max(inkRight[li], g.x + float(bm.left + bm.image.width) * g.scale);
        }
    }
    // Ink that starts left of the pen would be cut off at the image's edge. A reach of 1.3 pixels
    // shifts every line right by 2, the same for all so that their starts stay aligned.
    const int pad = int(std::ceil(-inkLeft));
    int blockWidth = 0;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        out.lines[li].width = int(std::ceil(inkRight[li])) + pad;
        blockWidth = std::max(blockWidth, out.lines[li].width);
    }
    // Lines never sit closer than the taller of the font's skip and the real ink before the
    // spacing factor applies; the lower bound of 1 keeps them moving down even at a spacing of 0.
    const int skip = std::max(1, int(float(std::max(lineSkip, ascent + descent)) * style.lineSpacing + 0.5f));
    for (size_t li = 0; li < out.lines.size(); ++li) {
        auto& line = out.lines[li];
        // The glyph range must be read before left and top take their final pixel values.
        const int first = line.left, last = line.top;
        line.firstGlyph = first;
        line.endGlyph = last;
        // 1 centres the line in the block, 2 sets it to the right, anything else to the left.
        line.left = style.horizontal == 1 ? (blockWidth - line.width) / 2
                    : style.horizontal == 2 ? blockWidth - line.width
                                            : 0;
        line.top = int(li) * skip;
        line.baseline = line.top + ascent;
        line.bottom = line.baseline + descent;
        for (int gi = first; gi < last; ++gi) {
            TextLayout::Glyph& g = out.glyphs[size_t(gi)];
            g.x += float(line.left + pad);
            g.pen += float(line.left + pad);
            g.baseline += float(line.baseline);
        }
    }
    out.width = blockWidth;
    // The last line adds its full box, not a skip: ascent 20, descent 6, skip 28 and three lines
    // give 2 * 28 + 26 = 82.
    out.height = out.lines.empty() ? 0 : skip * int(out.lines.size() - 1) + ascent + descent;
    out.missing = missingNow_;
    return out;
}

// Boxes for the characters [first, end), counted in code points of the whole decoded text. Each
// line gives at most one, from the leftmost to the rightmost matching pen position and as high as
// the line box; lines with no match or no width give none.
std::vector<glm::vec4> TextLayout::BoxesOf(size_t first, size_t end) const {
    std::vector<glm::vec4> boxes;
    if (first >= end) return boxes;
    for (const Line& line : lines) {
        float x0 = 0, x1 = 0;
        bool any = false;
        for (int gi = line.firstGlyph; gi < line.endGlyph && gi < int(glyphs.size()); ++gi) {
            const Glyph& g = glyphs[size_t(gi)];
            if (g.cluster < first || g.cluster >= end) continue;
            // The pen's span: where the glyph starts to where the next one does.
            const float from = g.pen, to = g.pen + g.advance;
            x0 = any ? std::min(x0, std::min(from, to)) : std::min(from, to);
            x1 = any ? std::max(x1, std::max(from, to)) : std::max(from, to);
            any = true;
        }
        if (any && x1 > x0) boxes.push_back({x0, float(line.top), x1, float(line.bottom)});
    }
    return boxes;
}

std::vector<std::string> Fonts::BreakLines(std::string_view utf8, const TextStyle& style) {
    std::vector<std::string> lines;
    for (auto& line : Layout(utf8, style).lines) lines.push_back(std::move(line.text));
    return lines;
}

glm::ivec2 Fonts::MeasureText(std::string_view utf8, const TextStyle& style) {
    const TextLayout& layout = CachedLayout(utf8, style);
    return {layout.width, layout.height};
}

// Returns the emoji bitmap scaled to text size and its offsets from the pen and baseline. The
// reference is good until a later call empties the cache, so RenderText blends each image before
// asking for the next.
const Image& Fonts::ScaledEmoji(uint32_t glyph, float scale, int* left, int* top) {
    // The glyph fills the high 32 bits and the scale in steps of 1/100000 the low ones: 0.25
    // becomes 25000.
    const uint64_t key = (uint64_t(glyph) << 32) | uint64_t(std::lround(scale * 100000.f));
    auto it = scaledEmoji_.find(key);
    if (it == scaledEmoji_.end()) {
        if (scaledEmoji_.size() > 512) scaledEmoji_.clear();
        const GlyphBitmap& bm = source_->Glyph(kEmojiFace, false, 0, glyph);
        ScaledGlyph s;
        // A glyph without a bitmap is stored as an empty image, so the source is not asked for it
        // again at this scale.
        if (!bm.image.Empty()) {
            s.left = int(std::lround(float(bm.left) * scale));
            s.top = int(std::lround(float(bm.top) * scale));
            s.image = bm.image.Resized(std::max(1, int(std::lround(float(bm.image.width) * scale))),
                                       std::max(1, int(std::lround(float(bm.image.height) * scale))));
        }
        it = scaledEmoji_.emplace(key, std::move(s)).first;
    }
    *left = it->second.left;
    *top = it->second.top;
    return it->second.image;
}

Image Fonts::RenderText(std::string_view utf8, const TextStyle& styleIn, bool* hasEmoji, const uint8_t textColor[3],
                        bool* missing) {
    if (hasEmoji) *hasEmoji = false;
    if (missing) *missing = false;
    TextStyle style = styleIn;
    // The same clamp and face choice as in MakeLayout, repeated because the glyph bitmaps below
    // must be fetched at the size and face the layout used.
    style.pixelSize = std::clamp(style.pixelSize, 1, 512);
    const auto available = AnyAvailable(style);
    if (!available) {
        if (!loggedNoFont_) {
            loggedNoFont_ = true;
            Log::Error("fonts", "[text] no font file could be opened; texts are drawn as grey boxes");
        }
        if (missing) *missing = true;
        // About half the font size per character: 10 characters at 20 pixels make a 100 by 20 box,
        // so the text still takes up a plausible space.
        const int n = std::max<int>(1, int(DecodeUtf8(utf8).size()));
        Image box(std::max(1, n * style.pixelSize / 2), style.pixelSize);
        for (size_t i = 0; i < box.pixels.size(); i += 4) {
            box.pixels[i] = box.pixels[i + 1] = box.pixels[i + 2] = 128;
            box.pixels[i + 3] = 255;
        }
        return box;
    }
    if (!source_->Available(style.face, style.bold)) style.face = *available;

    const TextLayout& layout = CachedLayout(utf8, style);
    if (missing) *missing = layout.missing;
    uint8_t tintStore[4] = {255, 255, 255, 255};
    if (textColor) std::copy(textColor, textColor + 3, tintStore);
    const uint8_t* tint = textColor ? tintStore : nullptr;
    Image out(std::max(1, layout.width), std::max(1, layout.height));
    for (const TextLayout::Glyph& g : layout.glyphs) {
        if (g.face == kEmojiFace) {
            int left = 0, top = 0;
            const Image& img = ScaledEmoji(g.glyph, g.scale, &left, &top);
            if (img.Empty()) continue;
            // Emoji are blended without a tint and keep their own colours; the text colour goes to
            // letters only.
            out.Blend(img, int(std::lround(g.x)) + left, int(std::lround(g.baseline)) - top, nullptr);
            // Reported only once an emoji has really been drawn, not when its bitmap was empty.
            if (hasEmoji) *hasEmoji = true;
        } else {
            const GlyphBitmap& bm = source_->Glyph(g.face, style.bold, style.pixelSize, g.glyph);
            if (bm.image.Empty()) continue;
            out.Blend(bm.image, int(std::lround(g.x)) + bm.left, int(std::lround(g.baseline)) - bm.top, tint);
        }
    }
    return out;
}

// Draws the text from the emoji font alone at the bitmaps' own size, with no wrapping or fallback
// face. The result is cached by text even when it is empty, so a failed lookup is not repeated.
Image Fonts::RenderEmoji(std::string_view utf8) {
    auto it = emoji_.find(std::string(utf8));
    if (it != emoji_.end()) return it->second;
    const std::u32string text = DecodeUtf8(utf8);
    const auto m = source_->EmojiMetrics();
    const auto glyphs = source_->Shape(kEmojiFace, false, 0, text, 0, text.size(), false);
    float width = 0;
    for (const ShapedGlyph& g : glyphs) width += g.advance;
    Image out;
    if (!glyphs.empty() && width > 0) {
        out = Image(int(std::ceil(width)), std::max(1, m.ascent + m.descent));
        float pen = 0;
        for (const ShapedGlyph& g : glyphs) {
            const GlyphBitmap& bm = source_->Glyph(kEmojiFace, false, 0, g.glyph);
            // Glyph 0 stands for a character the font lacks: it is left blank, but its advance
            // still counts.
            if (g.glyph != 0 && !bm.image.Empty())
                out.Blend(bm.image, int(std::lround(pen + g.xOffset)) + bm.left,
                          m.ascent - int(std::lround(g.yOffset)) - bm.top, nullptr);
            pen += g.advance;
        }
    }
    return emoji_.emplace(std::string(utf8), std::move(out)).first->second;
}

// Looks at the first code point only; modifiers and joined parts after it are not checked.
bool Fonts::HasEmoji(std::string_view utf8) {
    const std::u32string cps = DecodeUtf8(utf8);
    return !cps.empty() && source_->HasEmoji(cps.front());
}

} // namespace rb

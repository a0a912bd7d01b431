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
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra <= 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {  // a broken sequence: one replacement character per bad byte
            out.push_back(0xFFFD);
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

bool IsEmojiCodepoint(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           c == 0x2122 || c == 0x2139 || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x231A && c <= 0x23FF) ||
           c == 0x00A9 || c == 0x00AE || c == 0x3030 || c == 0x303D;
}

namespace {

// Characters that belong to the run before them: joiners, selectors, marks, skin tones, tags.
bool JoinsPrevious(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '-' && c != '_') out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Words with the spaces after them, so that joining them gives the text back.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    bool inSpace = false;
    for (char c : text) {
        if (c == ' ') {
            inSpace = true;
        } else if (inSpace) {
            words.push_back(current);
            current.clear();
            inSpace = false;
        }
        current.push_back(c);
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

std::string TrimSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

} // namespace

std::optional<FontFace> FontFaceFromName(std::string_view name) {
    const std::string n = Lower(name);
    if (n.empty() || n == "dejavusans" || n == "dejavu") return FontFace::DejaVuSans;
    if (n == "notosans" || n == "noto") return FontFace::NotoSans;
    if (n == "notonaskharabic" || n == "naskh" || n == "arabic") return FontFace::NotoNaskhArabic;
    if (n == "notosansdevanagari" || n == "devanagari") return FontFace::NotoSansDevanagari;
    if (n == "notosanscjk" || n == "cjk" || n == "japanese") return FontFace::NotoSansCJK;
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
#define RB_CJK_FONT_EXT ".ttc"
#endif
struct FontFileTable {
    std::array<std::array<std::string, 2>, kFontFaceCount> files{{
        {RB_FONT_DIR "dejavu/DejaVuSans.ttf", RB_FONT_DIR "dejavu/DejaVuSans-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoSans-Regular.ttf", RB_FONT_DIR "noto/NotoSans-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoNaskhArabic-Regular.ttf", RB_FONT_DIR "noto/NotoNaskhArabic-Bold.ttf"},
        {RB_FONT_DIR "noto/NotoSansDevanagari-Regular.ttf", RB_FONT_DIR "noto/NotoSansDevanagari-Bold.ttf"},
        {RB_CJK_FONT_DIR "NotoSansCJK-Regular" RB_CJK_FONT_EXT, RB_CJK_FONT_DIR "NotoSansCJK-Bold" RB_CJK_FONT_EXT},
    }};
    std::string emoji = RB_FONT_DIR "noto/NotoColorEmoji.ttf";
};
FontFileTable& Files() {
    static FontFileTable table;
    return table;
}
} // namespace

void Fonts::SetFontFile(FontFace face, bool bold, std::string path) { Files().files[size_t(face)][bold] = std::move(path); }
std::string Fonts::FontFile(FontFace face, bool bold) { return Files().files[size_t(face)][bold]; }
void Fonts::SetEmojiFontFile(std::string path) { Files().emoji = std::move(path); }
std::string Fonts::EmojiFontFile() { return Files().emoji; }

// --- Fonts -------------------------------------------------------------------------

Fonts::Fonts(std::unique_ptr<GlyphSource> source) : source_(std::move(source)) {}
Fonts::~Fonts() = default;

std::optional<FontFace> Fonts::AnyAvailable(const TextStyle& style) {
    if (source_->Available(style.face, style.bold)) return style.face;
    for (int f = 0; f < kFontFaceCount; ++f)
        if (source_->Available(FontFace(f), style.bold)) return FontFace(f);
    return std::nullopt;
}

int Fonts::FaceFor(char32_t c, const TextStyle& style) {
    static constexpr FontFace kChain[] = {FontFace::NotoNaskhArabic, FontFace::DejaVuSans, FontFace::NotoSans,
                                          FontFace::NotoSansDevanagari, FontFace::NotoSansCJK};
    if (c >= 0x1F000 && source_->HasEmoji(c)) return -1;
    if (source_->Available(style.face, style.bold) && source_->HasGlyph(style.face, style.bold, c))
        return int(style.face);
    for (FontFace f : kChain)
        if (f != style.face && source_->Available(f, style.bold) && source_->HasGlyph(f, style.bold, c)) return int(f);
    if (IsEmojiCodepoint(c) && source_->HasEmoji(c)) return -1;
    if (c > 0x20 && loggedMissing_.insert(c).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
        Log::Error("fonts", std::string("[") + hex + "] no font has this character; drawn as a box");
    }
    const auto any = AnyAvailable(style);
    return any ? int(*any) : int(style.face);
}

std::vector<Fonts::Run> Fonts::SplitRuns(std::string_view line, const TextStyle& style) {
    std::vector<Run> runs;
    const std::u32string text = DecodeUtf8(line);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        int face;
        if (!runs.empty() && JoinsPrevious(c)) {
            face = runs.back().face;
        } else if (c == U' ') {
            // Spaces go with the text around them, never into an emoji run.
            const auto any = AnyAvailable(style);
            face = !runs.empty() && runs.back().face >= 0 ? runs.back().face : any ? int(*any) : int(style.face);
        } else if (c >= 0x2600 && c < 0x1F000 && i + 1 < text.size() && text[i + 1] == 0xFE0F && source_->HasEmoji(c)) {
            face = -1;  // a symbol asked for in its emoji form
        } else {
            face = FaceFor(c, style);
        }
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text += EncodeUtf8(std::u32string_view(&text[i], 1));
    }
    return runs;
}

const Image& Fonts::EmojiImage(const std::string& utf8) {
    auto it = emoji_.find(utf8);
    if (it == emoji_.end()) it = emoji_.emplace(utf8, source_->RenderEmoji(utf8)).first;
    return it->second;
}

Image Fonts::EmojiScaled(const std::string& utf8, int height) {
    const Image& img = EmojiImage(utf8);
    if (img.Empty() || height <= 0) return {};
    const int w = std::max(1, img.width * height / img.height);
    return img.Resized(w, height);
}

int Fonts::MeasureLine(std::string_view line, const TextStyle& style) {
    int width = 0;
    const auto metrics = source_->MetricsOf(style.face, style.bold, style.pixelSize);
    const int emojiHeight = metrics.ascent + metrics.descent;
    for (const Run& run : SplitRuns(line, style)) {
        if (run.face < 0) {
            const Image& img = EmojiImage(run.text);
            if (!img.Empty()) width += img.width * emojiHeight / img.height;
        } else {
            width += source_->Measure(FontFace(run.face), style.bold, style.pixelSize, run.text);
        }
    }
    return width;
}

std::vector<std::string> Fonts::BreakLines(std::string_view utf8, const TextStyle& style) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view paragraph = utf8.substr(start, end - start);
        const bool shape = style.shapeArabic && NeedsArabicShaping(paragraph);
        // Every line of a paragraph keeps the paragraph's direction.
        const bool rtl = shape && StartsRightToLeft(paragraph);
        auto display = [&](const std::string& s) { return shape ? ShapeArabic(TrimSpaces(s), true, false, rtl) : TrimSpaces(s); };
        if (style.wrapWidth <= 0) {
            lines.push_back(shape ? ShapeArabic(paragraph, true, false) : std::string(paragraph));
        } else {
            const std::vector<std::string> words = Words(paragraph);
            // Already shaped right-to-left text is in visual order: its reading
            // starts at the right end, so lines are filled from there.
            const bool fromEnd = !shape && IsRightToLeftText(paragraph);
            std::vector<std::string> out;
            std::string current;
            auto fits = [&](const std::string& s) { return MeasureLine(display(s), style) <= style.wrapWidth; };
            if (!fromEnd) {
                for (const std::string& w : words) {
                    std::string candidate = current + w;
                    if (!current.empty() && !fits(candidate)) {
                        out.push_back(display(current));
                        current = w;
                    } else {
                        current = std::move(candidate);
                    }
                }
                if (!current.empty() || out.empty()) out.push_back(display(current));
            } else {
                // Words() keeps spaces after words; from the end, re-split so
                // spaces lead: join, then walk backwards.
                for (auto it = words.rbegin(); it != words.rend(); ++it) {
                    std::string candidate = *it + current;
                    if (!TrimSpaces(current).empty() && !fits(candidate)) {
                        out.push_back(display(current));
                        current = *it;
                    } else {
                        current = std::move(candidate);
                    }
                }
                if (!current.empty() || out.empty()) out.push_back(display(current));
            }
            lines.insert(lines.end(), out.begin(), out.end());
        }
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return lines;
}

glm::ivec2 Fonts::MeasureText(std::string_view utf8, const TextStyle& style) {
    const auto lines = BreakLines(utf8, style);
    const auto m = source_->MetricsOf(style.face, style.bold, style.pixelSize);
    int w = 0;
    for (const auto& line : lines) w = std::max(w, MeasureLine(line, style));
    const int skip = std::max(1, int(float(m.lineSkip) * style.lineSpacing + 0.5f));
    const int h = lines.empty() ? 0 : skip * int(lines.size() - 1) + m.ascent + m.descent;
    return {w, h};
}

Image Fonts::RenderText(std::string_view utf8, const TextStyle& styleIn, bool* hasEmoji, const uint8_t textColor[3]) {
    if (hasEmoji) *hasEmoji = false;
    TextStyle style = styleIn;
    style.pixelSize = std::clamp(style.pixelSize, 1, 512);
    const auto available = AnyAvailable(style);
    if (!available) {
        if (!loggedNoFont_) {
            loggedNoFont_ = true;
            Log::Error("fonts", "[text] no font file could be opened; texts are drawn as grey boxes");
        }
        const int n = std::max<int>(1, int(DecodeUtf8(utf8).size()));
        Image box(std::max(1, n * style.pixelSize / 2), style.pixelSize);
        for (size_t i = 0; i < box.pixels.size(); i += 4) {
            box.pixels[i] = box.pixels[i + 1] = box.pixels[i + 2] = 128;
            box.pixels[i + 3] = 255;
        }
        return box;
    }
    if (!source_->Available(style.face, style.bold)) style.face = *available;

    const auto lines = BreakLines(utf8, style);
    const auto m = source_->MetricsOf(style.face, style.bold, style.pixelSize);
    const int skip = std::max(1, int(float(m.lineSkip) * style.lineSpacing + 0.5f));
    struct Piece {
        Image image;
        int x, y;
        bool emoji;
    };
    std::vector<std::vector<Piece>> laid(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int blockWidth = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        int x = 0;
        for (const Run& run : SplitRuns(lines[li], style)) {
            Image img;
            int y = 0;
            if (run.face < 0) {
                img = EmojiScaled(run.text, m.ascent + m.descent);
                if (!img.Empty() && hasEmoji) *hasEmoji = true;
            } else {
                img = source_->Render(FontFace(run.face), style.bold, style.pixelSize, run.text);
                // Another face has another ascent: keep the baselines level.
                if (run.face != int(style.face))
                    y = m.ascent - source_->MetricsOf(FontFace(run.face), style.bold, style.pixelSize).ascent;
            }
            const int w = img.width;
            if (!img.Empty()) laid[li].push_back({std::move(img), x, y, run.face < 0});
            x += w;
        }
        widths[li] = x;
        blockWidth = std::max(blockWidth, x);
    }
    const int height = lines.empty() ? 0 : skip * int(lines.size() - 1) + m.ascent + m.descent;
    uint8_t tintStore[4] = {255, 255, 255, 255};
    if (textColor) std::copy(textColor, textColor + 3, tintStore);
    const uint8_t* tint = textColor ? tintStore : nullptr;
    Image out(std::max(1, blockWidth), std::max(1, height));
    for (size_t li = 0; li < lines.size(); ++li) {
        const int offset = style.horizontal == 1 ? (blockWidth - widths[li]) / 2
                           : style.horizontal == 2 ? blockWidth - widths[li] : 0;
        const int top = int(li) * skip;
        for (const Piece& p : laid[li]) out.Blend(p.image, offset + p.x, top + p.y, p.emoji ? nullptr : tint);
    }
    return out;
}

Image Fonts::RenderEmoji(std::string_view utf8) { return EmojiImage(std::string(utf8)); }

bool Fonts::HasEmoji(std::string_view utf8) {
    const std::u32string cps = DecodeUtf8(utf8);
    return !cps.empty() && source_->HasEmoji(cps.front());
}

} // namespace rb

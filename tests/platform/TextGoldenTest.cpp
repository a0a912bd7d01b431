// A few lines of each script the game writes, drawn by the text path and
// compared with the pictures kept in tests/platform/data/text (a small share
// of pixels may differ by a few steps of coverage: another FreeType build
// rounds some edges apart). RB_UPDATE_GOLDENS=1 writes the pictures anew;
// look at them before keeping them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/Fonts.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextShaping.h"
#include "sdl/SdlLibrary.h"

using namespace rb;

namespace {

struct GoldenCase {
    const char* name;
    const char* text;
    FontFace face;
    int pixelSize;
    int wrapWidth;
};

const GoldenCase kGoldens[] = {
    // Marks on their own letters (fatha, kasra, shadda, sukun, dagger alef) and the tails of ر م ن.
    {"arabic_marks", "بِسْمِ اللَّهِ الرَّحْمَٰنِ", FontFace::NotoNaskhArabic, 48, 0},
    // Tails below the line (ر و ن ج ع) and the two dots under ي: في must not read فى.
    {"arabic_descenders", "في الجنة نور وعين", FontFace::NotoNaskhArabic, 48, 0},
    // A right-to-left paragraph with a number and an emoji, broken into two lines.
    {"arabic_wrapped", "انقر على الطائر الذي لا يطير 12 🐧", FontFace::NotoNaskhArabic, 40, 330},
    // The black crow (bird + ZWJ + black square) is one glyph; ☀️ and ⚙️ (U+FE0F) are whole and in line.
    {"emoji_sequences", "🐦‍⬛ crow ☀️ sun ⚙️", FontFace::DejaVuSans, 40, 0},
    // Devanagari conjuncts (क्ष, त्र, न्द) and vowel signs placed by the font.
    {"devanagari", "क्षत्रिय हिन्दी पहेली", FontFace::NotoSansDevanagari, 44, 0},
    // Japanese has no spaces: lines break between characters, never before 。
    {"japanese_wrapped", "なぞなぞを解いてください。答えはひとつです。", FontFace::NotoSansCJK, 36, 300},
    {"latin_wrapped", "a riddle a day keeps the boredom away", FontFace::DejaVuSans, 36, 300},
};

std::string GoldenPath(const char* name) { return std::string(RB_TEST_DATA) + "/platform/data/text/" + name + ".png"; }

bool ReadPng(const std::string& path, Image& out) {
    auto& library = sdl::SdlLibrary::Shared(sdl::kImageLibrary);
    decltype(&IMG_Load) load = nullptr;
    std::string error;
    if (!library.Resolve("IMG_Load", load, &error)) return false;
    SDL_Surface* surface = load(path.c_str());
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out = Image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.At(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

// Share of pixels whose colour or coverage differs by more than `step`.
double DifferingShare(const Image& a, const Image& b, int step = 40) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            // Colour only counts where there is coverage.
            bool differs = std::abs(int(p[3]) - int(q[3])) > step;
            for (int c = 0; c < 3 && !differs; ++c)
                differs = std::abs(int(p[c]) * p[3] - int(q[c]) * q[3]) / 255 > step;
            differing += differs;
        }
    return double(differing) / double(std::max(1, a.width * a.height));
}

TextStyle StyleOf(const GoldenCase& c) {
    TextStyle style;
    style.face = c.face;
    style.pixelSize = c.pixelSize;
    style.wrapWidth = c.wrapWidth;
    style.horizontal = 1;
    return style;
}

TEST(TextGoldenTest, EachScriptLooksAsKept) {
    Fonts fonts;
    const bool update = std::getenv("RB_UPDATE_GOLDENS") != nullptr;
    for (const GoldenCase& c : kGoldens) {
        SCOPED_TRACE(c.name);
        const Image drawn = fonts.RenderText(c.text, StyleOf(c));
        ASSERT_FALSE(drawn.Empty());
        if (update) {
            std::string error;
            EXPECT_TRUE(WritePng(drawn, GoldenPath(c.name), error)) << error;
            if (const char* preview = std::getenv("RB_GOLDEN_PREVIEW")) {  // on grey, to look at
                Image sheet(drawn.width + 8, drawn.height + 8);
                for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
                    sheet.pixels[i] = sheet.pixels[i + 1] = sheet.pixels[i + 2] = 60;
                    sheet.pixels[i + 3] = 255;
                }
                sheet.Blend(drawn, 4, 4);
                WritePng(sheet, std::string(preview) + "/" + c.name + ".png", error);
            }
            continue;
        }
        Image golden;
        ASSERT_TRUE(ReadPng(GoldenPath(c.name), golden)) << GoldenPath(c.name);
        // A glyph or a line more or less shows in the size first.
        ASSERT_NEAR(drawn.width, golden.width, 2);
        ASSERT_EQ(drawn.height, golden.height);
        if (drawn.width != golden.width) continue;
        EXPECT_LT(DifferingShare(drawn, golden), 0.01);
    }
}

// Every glyph's ink lies inside its line's box, and the box is inside the
// picture: nothing is cut, in any script.
TEST(TextGoldenTest, EveryGlyphStaysInsideItsLineBox) {
    Fonts fonts;
    for (const GoldenCase& c : kGoldens) {
        SCOPED_TRACE(c.name);
        const TextStyle style = StyleOf(c);
        const TextLayout layout = fonts.Layout(c.text, style);
        ASSERT_FALSE(layout.lines.empty());
        ASSERT_FALSE(layout.glyphs.empty());
        const Image drawn = fonts.RenderText(c.text, style);
        EXPECT_EQ(drawn.width, layout.width);
        EXPECT_EQ(drawn.height, layout.height);
        for (const auto& line : layout.lines) {
            EXPECT_GE(line.top, 0);
            EXPECT_LE(line.bottom, layout.height);
            EXPECT_LE(line.top, line.baseline);
            EXPECT_LE(line.baseline, line.bottom);
        }
        // Ink rows: each ink pixel is inside some line's box.
        for (int y = 0; y < drawn.height; ++y) {
            bool ink = false;
            for (int x = 0; x < drawn.width && !ink; ++x) ink = drawn.At(x, y)[3] > 8;
            if (!ink) continue;
            bool inBox = false;
            for (const auto& line : layout.lines) inBox = inBox || (y >= line.top && y < line.bottom);
            EXPECT_TRUE(inBox) << "ink on row " << y;
        }
        // The picture's edges are not touched by ink cut flat: the last row
        // and the first row hold (almost) nothing.
        int bottomInk = 0, topInk = 0;
        for (int x = 0; x < drawn.width; ++x) {
            bottomInk += drawn.At(x, drawn.height - 1)[3] > 128;
            topInk += drawn.At(x, 0)[3] > 128;
        }
        EXPECT_LT(bottomInk, 3);
        EXPECT_LT(topInk, 3);
    }
}

// Ink below the baseline: the tails and the dots under letters are drawn.
TEST(TextGoldenTest, ArabicTailsAndDotsReachBelowTheBaseline) {
    Fonts fonts;
    TextStyle style;
    style.face = FontFace::DejaVuSans;  // the default face: Arabic falls back to Noto Naskh Arabic
    style.pixelSize = 48;
    for (const char* text : {"في", "نور", "جرع"}) {
        SCOPED_TRACE(text);
        const TextLayout layout = fonts.Layout(text, style);
        const Image drawn = fonts.RenderText(text, style);
        ASSERT_EQ(layout.lines.size(), 1u);
        const int baseline = layout.lines[0].baseline;
        int below = 0;
        for (int y = baseline + 3; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) below += drawn.At(x, y)[3] > 128;
        EXPECT_GT(below, 20);
    }
}

// A mark sits on its own letter: the fatha over the beh of بَ, the kasra
// under the seen of سِ, whichever letter comes next.
TEST(TextGoldenTest, ArabicMarksAttachToTheirOwnLetter) {
    Fonts fonts;
    const char32_t kFatha = 0x064E, kKasra = 0x0650;
    struct Case {
        std::u32string text;
        size_t base;  // index of the mark's letter
        size_t mark;
    };
    const Case cases[] = {
        {{0x0628, kFatha}, 0, 1},                  // بَ
        {{0x0628, kFatha, 0x062A}, 0, 1},          // بَت
        {{0x0633, kKasra, 0x0644, 0x0645}, 0, 1},  // سِلم
        {{0x0645, 0x0646, kKasra}, 1, 2},          // منِ
    };
    const int face = int(FontFace::NotoNaskhArabic);
    for (const Case& c : cases) {
        SCOPED_TRACE(EncodeUtf8(c.text));
        // Glyphs come in visual order; a mark has no advance of its own.
        const auto glyphs = fonts.Source().Shape(face, false, 48, c.text, 0, c.text.size(), true);
        float pen = 0, baseLeft = 0, baseRight = 0, markCentre = -1000;
        bool haveBase = false;
        for (const ShapedGlyph& g : glyphs) {
            const GlyphBitmap& bm = fonts.Source().Glyph(face, false, 48, g.glyph);
            const float inkLeft = pen + g.xOffset + float(bm.left);
            if (g.advance > 0 && g.cluster == c.base) {
                baseLeft = inkLeft;
                baseRight = inkLeft + float(bm.image.width);
                haveBase = true;
            } else if (g.advance == 0 && (g.cluster == c.mark || g.cluster == c.base)) {
                markCentre = inkLeft + float(bm.image.width) / 2;
            }
            pen += g.advance;
        }
        ASSERT_TRUE(haveBase);
        EXPECT_GE(markCentre, baseLeft - 1);
        EXPECT_LE(markCentre, baseRight + 1);
    }
}

// Emoji sequences come whole from the shaper, at the size of the text, with
// no gap: the crow is one glyph, ☀️ one glyph as wide as ☀ drawn alone by
// the emoji font, and text after it starts where it ends.
TEST(TextGoldenTest, EmojiSequencesAreOneGlyphAtFullSize) {
    Fonts fonts;
    TextStyle style;
    style.pixelSize = 40;
    auto emojiGlyphs = [&](const char* text) {
        int n = 0;
        for (const auto& g : fonts.Layout(text, style).glyphs) n += g.face == kEmojiFace;
        return n;
    };
    EXPECT_EQ(emojiGlyphs("🐦‍⬛"), 1);
    EXPECT_EQ(emojiGlyphs("☀️"), 1);
    EXPECT_EQ(emojiGlyphs("⚙️"), 1);
    EXPECT_EQ(emojiGlyphs("👍🏽"), 1);
    EXPECT_EQ(emojiGlyphs("🇫🇷"), 1);
    const TextLayout sun = fonts.Layout("☀️", style);
    // As wide as it is high, within a pixel or two (not half size).
    EXPECT_NEAR(float(sun.width), float(sun.height), float(sun.height) * 0.25f);
    const int a = fonts.MeasureText("a", style).x, both = fonts.MeasureText("a☀️a", style).x;
    EXPECT_NEAR(both, 2 * a + sun.width, 3);
    // Drawn as a whole sprite too.
    const Image crow = fonts.RenderEmoji("🐦‍⬛");
    const Image bird = fonts.RenderEmoji("🐦");
    ASSERT_FALSE(crow.Empty());
    EXPECT_EQ(crow.width, bird.width);
}

// Lines break where the Unicode rules allow: between Japanese characters,
// never before 。 nor inside an emoji sequence.
TEST(TextGoldenTest, LinesBreakByTheUnicodeRules) {
    Fonts fonts;
    TextStyle style;
    style.face = FontFace::NotoSansCJK;
    style.pixelSize = 36;
    style.wrapWidth = 300;
    const auto lines = fonts.BreakLines("なぞなぞを解いてください。答えはひとつです。", style);
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) {
        EXPECT_LE(fonts.MeasureText(line, {style.face, false, 36}).x, 300) << line;
        EXPECT_NE(DecodeUtf8(line).front(), U'。') << line;
    }
    style.face = FontFace::DejaVuSans;
    style.wrapWidth = 60;
    for (const std::string& line : fonts.BreakLines("🐦‍⬛🐦‍⬛🐦‍⬛", style)) {
        const std::u32string cps = DecodeUtf8(line);
        EXPECT_NE(cps.front(), char32_t(0x200D));
        EXPECT_NE(cps.back(), char32_t(0x200D));
    }
}

} // namespace

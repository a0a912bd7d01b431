#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestScene.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextShaping.h"
#include "platform/render/UiText.h"

using namespace rb;
using rb::test::CountDifferent;
using rb::test::RenderScene;

namespace {

const glm::ivec4 kBlack{0, 0, 0, 255};

std::u32string Shaped(const char* text, bool diacritics = true, bool hindu = false) {
    return DecodeUtf8(ShapeArabic(text, diacritics, hindu));
}

TEST(RenderTextTest, ArabicIsJoinedIntoPresentationFormsInVisualOrder) {
    // سلام: seen initial, lam-alef as one final ligature, meem isolated (alef does
    // not join forwards); read right to left, so stored last letter first.
    EXPECT_EQ(Shaped("سلام"), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
    EXPECT_EQ(Shaped("لا"), (std::u32string{0xFEFB}));
    // بيت: beh initial, yeh medial, teh final.
    EXPECT_EQ(Shaped("بيت"), (std::u32string{0xFE96, 0xFEF4, 0xFE91}));
    // Diacritics stay on request, and go otherwise.
    EXPECT_NE(Shaped("بَ", true).find(char32_t(0x064E)), std::u32string::npos);
    EXPECT_EQ(Shaped("بَ", false), (std::u32string{0xFE8F}));
    // Digits keep their left-to-right order at the start of the right-to-left line;
    // with the option they are Hindu digits.
    const std::u32string number = Shaped("رقم 12", true, true);
    EXPECT_EQ(number.substr(0, 3), (std::u32string{0x0661, 0x0662, U' '}));
    EXPECT_EQ(Shaped("رقم 12", true, false).substr(0, 2), U"12");
    // Lines are shaped apart; text without Arabic is left alone.
    const std::string two = ShapeArabic("لا\nسلام", true, false);
    EXPECT_EQ(DecodeUtf8(two), (std::u32string{0xFEFB, U'\n', 0xFEE1, 0xFEFC, 0xFEB3}));
    EXPECT_EQ(ShapeArabic("Level 12 (done)", true, false), "Level 12 (done)");
    EXPECT_TRUE(NeedsArabicShaping("سلام"));
    EXPECT_FALSE(NeedsArabicShaping(ShapeArabic("سلام")));
    EXPECT_TRUE(IsRightToLeftText(ShapeArabic("سلام")));
}

// The game's own kind of texts: words, numbers and emoji in one right-to-left line.
TEST(RenderTextTest, ArabicWithNumbersAndEmojiKeepsEachRunInPlace) {
    const std::u32string marhala = {0xFE94, 0xFEE0, 0xFEA3, 0xFEAE, 0xFEE4, 0xFEDF, 0xFE8D};  // المرحلة, visual
    struct Case {
        const char* text;
        bool rightToLeft;
        std::u32string visual;
    };
    const Case cases[] = {
        // ا isolated, ل initial, ع medial, ب final; read from the right.
        {"العب", false, {0xFE90, 0xFECC, 0xFEDF, 0xFE8D}},
        // The number keeps its digit order, the trailing emoji ends the line on the left.
        {"المرحلة 12 🎈", false, U"🎈 12 " + marhala},
        // A leading emoji starts the line on the right.
        {"💡 تلميح", false, {0xFEA2, 0xFEF4, 0xFEE4, 0xFEE0, 0xFE97, U' ', 0x1F4A1}},
        // A wrapped line of a right-to-left paragraph that holds only emoji.
        {"🦜 🐧 🦆", true, U"🦆 🐧 🦜"},
        {"🦜 🐧 🦆", false, U"🦜 🐧 🦆"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(ShapeArabic(c.text, true, false, c.rightToLeft)), c.visual) << c.text;
    EXPECT_TRUE(StartsRightToLeft("🦅 انقر on it"));
    EXPECT_FALSE(StartsRightToLeft("12 Tap انقر"));
}

TEST(RenderTextTest, AWrappedRightToLeftParagraphKeepsItsDirectionOnEveryLine) {
    Fonts fonts;
    TextStyle style;
    style.pixelSize = 32;
    style.wrapWidth = 260;
    const TextLayout layout = fonts.Layout("انقر على الطائر الذي لا يطير: 🦜 🐧 🦆", style);
    ASSERT_GT(layout.lines.size(), 1u);
    // Every line reads from the right, the last one too, which holds only emoji:
    // it ends (on the left) with the last emoji, 🦆.
    for (const auto& line : layout.lines) EXPECT_TRUE(line.rightToLeft) << line.text;
    const std::u32string last = DecodeUtf8(layout.lines.back().text);
    EXPECT_EQ(last.back(), char32_t(0x1F986)) << layout.lines.back().text;
    const TextLayout duck = fonts.Layout("🦆", style);
    const TextLayout::Glyph* leftmost = nullptr;
    for (const auto& g : layout.glyphs)
        if (g.baseline == float(layout.lines.back().baseline) && (!leftmost || g.x < leftmost->x)) leftmost = &g;
    ASSERT_NE(leftmost, nullptr);
    ASSERT_FALSE(duck.glyphs.empty());
    EXPECT_EQ(leftmost->glyph, duck.glyphs.front().glyph);
    // Aligned to its start: a left-aligned Arabic text is drawn right-aligned, centred stays centred.
    UiText text;
    text.alignment = TextAlignment::UpperLeft;
    text.text = "انقر";
    EXPECT_EQ(text.DrawnAlignment(), TextAlignment::UpperRight);
    text.alignment = TextAlignment::MiddleCenter;
    EXPECT_EQ(text.DrawnAlignment(), TextAlignment::MiddleCenter);
    text.alignment = TextAlignment::LowerLeft;
    text.text = "Tap";
    EXPECT_EQ(text.DrawnAlignment(), TextAlignment::LowerLeft);
}

TEST(RenderTextTest, ArabicAndLatinTextsRenderInkInTheirRects) {
    RenderScene scene;
    GameObject* canvas = scene.AddCanvas();
    auto text = [&](const char* name, const char* content, float y, const char* font) {
        GameObject* o = scene.AddUi(name, canvas, {0, 0.5f}, {1, 0.5f}, {-40, 120}, {0.5f, 0.5f}, {0, y});
        UiText* t = o->AddComponent<UiText>();
        t->text = content;
        t->fontSize = 48;
        t->font = font;
        t->color = {1, 1, 1, 1};
        t->alignment = TextAlignment::MiddleCenter;
        return o;
    };
    GameObject* arabic = text("arabic", "مرحبا بالعالم", 300, "DejaVu Sans");
    GameObject* shaped = text("shaped", ShapeArabic("مرحبا بالعالم", true, false).c_str(), 100, "DejaVu Sans");
    GameObject* naskh = text("naskh", "مرحبا بالعالم", -100, "Noto Naskh Arabic");
    GameObject* latin = text("latin", "Hello riddle", -300, "Noto Sans");
    const Image frame = scene.Frame();
    for (GameObject* o : {arabic, shaped, naskh, latin}) {
        const int ink = CountDifferent(frame, Canvas::ScreenRectOf(*o), kBlack);
        EXPECT_GT(ink, 1500) << o->Name();
    }
    // Shaping on the way to the screen gives the same picture as shaping first
    // (text that came shaped is drawn as it stands), within the font's own
    // adjustments that presentation forms do not get.
    const int here = CountDifferent(frame, Canvas::ScreenRectOf(*arabic), kBlack);
    const int first = CountDifferent(frame, Canvas::ScreenRectOf(*shaped), kBlack);
    EXPECT_NEAR(here, first, here / 20);
    EXPECT_EQ(scene.CountLogs("no font has"), 0);
}

TEST(RenderTextTest, LinesBreakAtTheWidthInReadingOrder) {
    Fonts fonts;
    TextStyle style;
    style.pixelSize = 32;
    style.wrapWidth = 300;
    const auto lines = fonts.BreakLines("a riddle a day keeps the boredom far away from you", style);
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) EXPECT_LE(fonts.MeasureText(line, {style.face, false, 32}).x, 300) << line;
    EXPECT_EQ(lines.front().substr(0, 8), "a riddle");
    EXPECT_EQ(fonts.BreakLines("one\ntwo", style), (std::vector<std::string>{"one", "two"}));
    // A space after an emoji is the text's space, not the emoji font's.
    const TextStyle plain{style.face, false, 32};
    EXPECT_NEAR(fonts.MeasureText("🪙 120", plain).x, fonts.MeasureText("🪙", plain).x + fonts.MeasureText(" 120", plain).x, 2);

    // Arabic read from the right: the first line holds the first words, every
    // line fits, and the lines joined give the sentence back.
    const std::string sentence = "كلمة أولى ثم كلمة ثانية ثم كلمة ثالثة ثم كلمة رابعة ثم كلمة خامسة";
    style.face = FontFace::NotoNaskhArabic;
    const TextLayout layout = fonts.Layout(sentence, style);
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines.front().text.rfind("كلمة أولى", 0), 0u) << layout.lines.front().text;
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 300) << line.text;
        EXPECT_TRUE(line.rightToLeft);
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, sentence);
    // Its first word is drawn at the right end of the first line.
    TextStyle right = style;
    right.horizontal = 0;
    const TextLayout word = fonts.Layout("كلمة", right);
    float rightmost = 0;
    for (const auto& g : layout.glyphs)
        if (g.baseline == float(layout.lines.front().baseline)) rightmost = std::max(rightmost, g.x);
    const float wordStart = float(layout.lines.front().left + layout.lines.front().width - word.width);
    EXPECT_GE(rightmost, wordStart - 1);
}

TEST(RenderTextTest, MissingGlyphsAreLoggedOnceAndTextCacheStaysBounded) {
    RenderScene scene;
    GameObject* canvas = scene.AddCanvas();
    UiText* t = scene.AddUi("t", canvas, {0, 0}, {1, 1}, {0, 0})->AddComponent<UiText>();
    t->text = "box \U0010FFFD here";
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(scene.CountLogs("[U+10FFFD] no font has this character"), 1);

    scene.renderer->Sprites().SetTextCapacity(3);
    for (int i = 0; i < 6; ++i) {
        t->text = "count " + std::to_string(i);
        scene.Frame();
        EXPECT_LE(scene.renderer->Sprites().TextCount(), 3u);
    }
}

TEST(RenderTextTest, WorldTextIsSizedInWorldUnits) {
    RenderScene scene;
    scene.AddCamera();  // 128 px per unit
    auto* t = scene.world.CreateObject("label")->AddComponent<TextRenderer>();
    t->text = "HI";
    t->fontSize = 1;
    t->color = {1, 1, 1, 1};
    const Image frame = scene.Frame();
    // Capital letters are most of an em high: ink inside a 1-unit band around the centre, none far above.
    EXPECT_GT(CountDifferent(frame, {260, 640 - 64, 200, 128}, kBlack), 2000);
    EXPECT_EQ(CountDifferent(frame, {0, 640 + 128, 720, 200}, kBlack), 0);
}

} // namespace

// A text laid out again with the same style is not shaped again (and comes out
// the same); any change of style shapes it anew; the kept layouts stay bounded
// and the most recently used survive.
TEST(RenderTextTest, LayoutsAreKeptByTextAndStyle) {
    Fonts fonts;
    TextStyle base;
    base.pixelSize = 24;
    base.wrapWidth = 120;
    const std::string text = "a riddle to break over lines";
    const TextLayout first = fonts.Layout(text, base);
    ASSERT_FALSE(first.glyphs.empty());
    const size_t made = fonts.LayoutsMade();
    const TextLayout again = fonts.Layout(text, base);
    EXPECT_EQ(fonts.LayoutsMade(), made);
    EXPECT_EQ(fonts.MeasureText(text, base), glm::ivec2(first.width, first.height));
    ASSERT_EQ(again.glyphs.size(), first.glyphs.size());
    ASSERT_EQ(again.lines.size(), first.lines.size());
    for (size_t i = 0; i < first.lines.size(); ++i) EXPECT_EQ(again.lines[i].text, first.lines[i].text);
    EXPECT_EQ(fonts.LayoutsMade(), made);

    struct Change {
        const char* what;
        void (*apply)(TextStyle&);
    };
    const Change changes[] = {
        {"size", [](TextStyle& s) { s.pixelSize = 25; }},
        {"weight", [](TextStyle& s) { s.bold = true; }},
        {"face", [](TextStyle& s) { s.face = FontFace::NotoSans; }},
        {"wrap", [](TextStyle& s) { s.wrapWidth = 121; }},
        {"alignment", [](TextStyle& s) { s.horizontal = 1; }},
        {"spacing", [](TextStyle& s) { s.lineSpacing = 1.5f; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TextStyle style = base;
        c.apply(style);
        const size_t before = fonts.LayoutsMade();
        fonts.Prepare(text, style);
        EXPECT_EQ(fonts.LayoutsMade(), before + 1);
        (void)fonts.MeasureText(text, style);
        EXPECT_EQ(fonts.LayoutsMade(), before + 1);
    }
    const size_t before = fonts.LayoutsMade();
    fonts.Prepare(text + " ", base);
    EXPECT_EQ(fonts.LayoutsMade(), before + 1);

    for (size_t i = 0; i < 3 * Fonts::LayoutCapacity(); ++i) {
        fonts.Prepare("count " + std::to_string(i), base);
        (void)fonts.MeasureText(text, base);  // in use all along
        EXPECT_LE(fonts.LayoutCount(), Fonts::LayoutCapacity());
    }
    const size_t end = fonts.LayoutsMade();
    (void)fonts.MeasureText(text, base);
    EXPECT_EQ(fonts.LayoutsMade(), end);
    fonts.Prepare("count 0", base);  // long unused: dropped
    EXPECT_EQ(fonts.LayoutsMade(), end + 1);
}

namespace {

// A face set to another file reads that one from then on, and a file that was
// missing is tried again (a browser's page gives the whole fonts after the
// menu's cuts).
TEST(RenderTextTest, AFaceSetToAnotherFileReadsThatOne) {
    const std::string regular = Fonts::FontFile(FontFace::DejaVuSans, false);
    const std::string emoji = Fonts::EmojiFontFile();
    struct Restore {
        std::string regular, emoji;
        ~Restore() {
            Fonts::SetFontFile(FontFace::DejaVuSans, false, regular);
            Fonts::SetEmojiFontFile(emoji);
        }
    } restore{regular, emoji};
    std::unique_ptr<GlyphSource> source = CreateGlyphSource();
    Fonts::SetFontFile(FontFace::DejaVuSans, false, "/nonexistent/DejaVuSans.ttf");
    Fonts::SetEmojiFontFile("/nonexistent/NotoColorEmoji.ttf");
    EXPECT_FALSE(source->Available(FontFace::DejaVuSans, false));
    EXPECT_FALSE(source->HasGlyph(FontFace::DejaVuSans, false, U'A'));
    EXPECT_FALSE(source->HasEmoji(0x1F600));
    const uint64_t before = Fonts::FileGeneration();
    Fonts::SetFontFile(FontFace::DejaVuSans, false, regular);
    Fonts::SetEmojiFontFile(emoji);
    EXPECT_GT(Fonts::FileGeneration(), before);
    EXPECT_TRUE(source->Available(FontFace::DejaVuSans, false));
    EXPECT_TRUE(source->HasGlyph(FontFace::DejaVuSans, false, U'A'));
    EXPECT_TRUE(source->HasEmoji(0x1F600));
    // And back to a missing one: no longer read from the old file.
    Fonts::SetFontFile(FontFace::DejaVuSans, false, "/nonexistent/DejaVuSans.ttf");
    EXPECT_FALSE(source->HasGlyph(FontFace::DejaVuSans, false, U'A'));
}


// A text laid out or drawn while a face it needs was missing is made again
// once the faces change (a browser's page reads the whole fonts later); one
// that had every character is kept. A file missing under its name is tried
// again when it is set once more.
TEST(RenderTextTest, TextsMissingAFaceAreMadeAgainWhenTheFacesArrive) {
    const std::string emoji = Fonts::EmojiFontFile();
    struct Restore {
        std::string emoji;
        ~Restore() { Fonts::SetEmojiFontFile(emoji); }
    } restore{emoji};
    const std::filesystem::path later = std::filesystem::temp_directory_path() / "rb-later-emoji.ttf";
    std::filesystem::remove(later);
    Fonts::SetEmojiFontFile(later.string());
    Fonts fonts;
    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(64, 64);
    SpriteCache cache(*backend, fonts);
    TextStyle style;
    style.pixelSize = 32;
    const glm::vec4 white(1.f);
    EXPECT_TRUE(fonts.Layout("\xF0\x9F\xA6\x8A", style).missing);
    EXPECT_FALSE(fonts.Layout("Abc", style).missing);
    const TextTexture boxed = cache.Text("\xF0\x9F\xA6\x8A", style, white);
    EXPECT_TRUE(boxed.tint) << "drawn without its emoji";
    (void)cache.Text("Abc", style, white);
    const size_t made = fonts.LayoutsMade();

    std::filesystem::copy_file(emoji, later);
    Fonts::SetEmojiFontFile(later.string());  // the same name, the file there now
    const TextTexture drawn = cache.Text("\xF0\x9F\xA6\x8A", style, white);
    EXPECT_FALSE(drawn.tint) << "drawn again, with its emoji";
    EXPECT_FALSE(fonts.Layout("\xF0\x9F\xA6\x8A", style).missing);
    (void)cache.Text("Abc", style, white);
    EXPECT_EQ(fonts.LayoutsMade(), made + 1) << "only the text that lacked a face is laid out again";
    std::filesystem::remove(later);
}

} // namespace

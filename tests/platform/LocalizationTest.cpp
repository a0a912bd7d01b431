#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// An assets folder of our own with translation tables, and the log lines.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Leftovers under the same name are removed first.
        dir = fs::temp_directory_path() / ("rb-i18n-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "i18n");
        sink = Log::AddSink([this](LogLevel level, std::string_view module, std::string_view message) {
            // Only errors are kept, so an empty `errors` says nothing about warnings or lower
            // levels.
            if (level == LogLevel::Error) errors.push_back(std::string(module) + ": " + std::string(message));
        });
        Localization::Unload();
    }
    void TearDown() override {
        // The sink writes into `errors` through `this`, so it is removed before the fixture goes
        // away.
        Log::RemoveSink(sink);
        Localization::Unload();
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // `name` may contain a folder, as in "English/level01.json", so the parent is created
        // first.
        fs::create_directories((dir / "i18n" / name).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test loads it. Writing the same name again replaces the old content.
        std::ofstream(dir / "i18n" / name, std::ios::binary) << text;
    }
    void WriteBoth() {
        Write("English.json", R"({"play": "PLAY", "next": "NEXT"})");
        Write("Arabic.json", R"({"play": "العب", "next": "التالي"})");
    }
    int CountErrors(const std::string& part) const {
        int n = 0;
        // Each matching entry adds 1, however often `part` occurs in it.
        for (const auto& e : errors) n += e.find(part) != std::string::npos;
        return n;
    }

    fs::path dir;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(LocalizationTest, TablesLoadAndAMalformedOneIsRefusedByName) {
    WriteBoth();
    struct Case {
        const char* file;
        const char* content;
    };
    // Broken.json is cut off and 1e400 lies beyond the largest double, about 1.8e308. The other
    // two are well-formed JSON of the wrong shape: a list instead of an object, and an object
    // where a text belongs.
    const Case bad[] = {
        {"Broken.json", R"({"play": "PLAY",)"},
        {"List.json", R"(["PLAY"])"},
        {"Nested.json", R"({"play": {"text": "PLAY"}})"},
        {"Huge.json", R"({"play": "PLAY", "n": 1e400})"},
    };
    for (const Case& c : bad) Write(c.file, c.content);
    // Not a .json file, so it is skipped without an error: the count below stays at one for each
    // of the four bad tables.
    Write("notes.txt", "not a table");

    EXPECT_EQ(Localization::Load(dir.string()), (std::vector<std::string>{"Arabic", "English"}));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Arabic", "English"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");  // the default when offered
    EXPECT_EQ(Localization::Translate("play"), "PLAY");
    ASSERT_EQ(errors.size(), 4u);
    for (const Case& c : bad) EXPECT_EQ(CountErrors(c.file), 1) << c.file;
    EXPECT_EQ(CountErrors("not valid JSON"), 2);
    EXPECT_EQ(CountErrors("/play: expected a text"), 1);

    // A reload keeps the chosen language while it is still offered.
    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    Localization::Load(dir.string());
    EXPECT_EQ(Localization::CurrentLanguage(), "Arabic");
    fs::remove(dir / "i18n" / "Arabic.json");
    Localization::Load(dir.string());
    // The chosen language is gone after the reload, so the default takes over again.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, LanguageFoldersMergeIntoTheirTableAndAKeyDefinedTwiceNamesBothFiles) {
    WriteBoth();
    Write("English/level01.json", R"({"level01.riddle": "Tap the bird"})");
    // "next" is also in English.json, which makes this the one clash of the test.
    Write("English/level02.json", R"({"level02.riddle": "Count", "next": "ONWARD"})");
    Write("Arabic/level01.json", R"({"level01.riddle": "انقر الطائر"})");
    Write("French/level01.json", R"({"level01.riddle": "Touche l'oiseau"})");  // a folder alone is a language
    Write("English/notes.txt", "not a table");

    EXPECT_EQ(Localization::Load(dir.string()), (std::vector<std::string>{"Arabic", "English", "French"}));
    EXPECT_EQ(Localization::Translate("level01.riddle"), "Tap the bird");
    EXPECT_EQ(Localization::Translate("level02.riddle"), "Count");
    EXPECT_EQ(Localization::Translate("next"), "NEXT");  // English.json sorts first and is kept
    // The clash is only reported. English stays loaded and keeps the first text.
    ASSERT_EQ(Localization::Problems().size(), 1u);
    const std::string& clash = Localization::Problems()[0];
    EXPECT_NE(clash.find("\"next\""), std::string::npos) << clash;
    EXPECT_NE(clash.find("English.json"), std::string::npos) << clash;
    EXPECT_NE(clash.find("level02.json"), std::string::npos) << clash;
    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    EXPECT_EQ(Localization::Translate("level01.riddle"), "انقر الطائر");

    // A broken file in a folder leaves its language out.
    Write("French/level02.json", "{");
    // French goes as a whole, its good level01.json included, while the duplicate key in English
    // still costs only a report.
    EXPECT_EQ(Localization::Load(dir.string()), (std::vector<std::string>{"Arabic", "English"}));
}

// Read on demand, a language's own file comes first and the rest when it
// becomes current or misses a text; every text reads as with every table read.
TEST_F(LocalizationTest, TablesReadOnDemandGiveTheSameTextsAndReadOneLanguageAtATime) {
    WriteBoth();
    Write("English.json", R"({"play": "PLAY", "next": "NEXT", "language.name": "English"})");
    Write("Arabic.json", R"({"play": "العب", "language.name": "العربية"})");
    Write("English/level01.json", R"({"level01.riddle": "Tap the bird", "level01.hint": "The penguin"})");
    Write("Arabic/level01.json", R"({"level01.riddle": "انقر الطائر"})");
    Write("French/level01.json", R"({"level01.riddle": "Touche l'oiseau", "language.name": "Français"})");
    Write("Russian.json", R"({"play": "ИГРАТЬ"})");
    Write("Russian/level01.json", "{");  // found only when Russian is first needed

    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"English", "play", "PLAY"},
        {"English", "level01.hint", "The penguin"},
        {"Arabic", "play", "العب"},
        {"Arabic", "level01.riddle", "انقر الطائر"},
        {"Arabic", "next", "NEXT"},              // Arabic lacks it: English
        {"Arabic", "level01.hint", "The penguin"},
        {"French", "level01.riddle", "Touche l'oiseau"},
        {"French", "play", "PLAY"},
    };
    for (const auto reading : {Localization::Reading::Everything, Localization::Reading::OnDemand}) {
        const bool all = reading == Localization::Reading::Everything;
        Localization::Unload();
        Localization::Load(dir.string(), reading);
        for (const char* language : {"English", "Arabic", "French"})
            EXPECT_EQ(Localization::FullyRead(language), all) << language;
        // Names and right-to-left come from a language's own file.
        EXPECT_EQ(Localization::TextIn("Arabic", "language.name"), "العربية");
        EXPECT_EQ(Localization::TextIn("French", "language.name"), "Français");  // a folder alone: read for it
        ASSERT_TRUE(Localization::SetLanguage("Arabic"));
        EXPECT_TRUE(Localization::RightToLeft());
        EXPECT_FALSE(Localization::FullyRead("Russian"));
        EXPECT_EQ(Localization::FullyRead("English"), all);  // nothing missed yet
        for (const Case& c : cases) {
            ASSERT_TRUE(Localization::SetLanguage(c.language));
            EXPECT_TRUE(Localization::FullyRead(c.language));
            EXPECT_EQ(Localization::Translate(c.key), c.text) << c.language << " " << c.key << (all ? " all" : " on demand");
        }
        if (all) {
            EXPECT_FALSE(Localization::HasLanguage("Russian"));
            continue;
        }
        // A language whose rest is refused is left out once needed; the current one stays.
        ASSERT_TRUE(Localization::HasLanguage("Russian"));
        errors.clear();
        EXPECT_FALSE(Localization::SetLanguage("Russian"));
        EXPECT_EQ(Localization::CurrentLanguage(), "French");
        EXPECT_FALSE(Localization::HasLanguage("Russian"));
        EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Arabic", "English", "French"}));
        EXPECT_EQ(CountErrors("Russian/level01.json"), 1);
        EXPECT_EQ(CountErrors("staying in French"), 1);
    }
}

// In pieces, a language's own file a call, the load ends as one load on
// demand does; a language refused on the way is left out and said once.
TEST_F(LocalizationTest, ALoadInPiecesReadsALanguageAPieceAndEndsAsOneLoad) {
    WriteBoth();
    Write("English.json", R"({"play": "PLAY", "language.name": "English"})");
    Write("Arabic.json", R"({"play": "العب", "language.name": "العربية"})");
    Write("English/level01.json", R"({"level01.riddle": "Tap the bird"})");
    Write("Russian.json", "{");
    Localization::Unload();
    Localization::Load(dir.string(), Localization::Reading::OnDemand);
    const std::vector<std::string> whole = Localization::Languages();
    const uint64_t before = Localization::Generation();
    errors.clear();
    Localization::Unload();
    int pieces = 1;
    while (!Localization::LoadPiece(dir.string())) ++pieces;
    EXPECT_EQ(pieces, 4);  // the list, then a language each (the last ends the load)
    EXPECT_EQ(Localization::Languages(), whole);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Arabic", "English"}));
    EXPECT_GT(Localization::Generation(), before);
    EXPECT_EQ(CountErrors("Russian.json"), 1);
    EXPECT_FALSE(Localization::FullyRead("English"));
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_EQ(Localization::Translate("level01.riddle"), "Tap the bird");
    // A second load starts afresh.
    pieces = 1;
    while (!Localization::LoadPiece(dir.string())) ++pieces;
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(Localization::Languages(), whole);
}

// A text names a value by "{name}"; a new value reaches live texts through
// the generation, and names without a value, format slots and stray braces stay.
TEST_F(LocalizationTest, NamedValuesFillEveryTextThatNamesThem) {
    Write("i18n/English.json", R"({"price": "Costs {test_price} coins", "both": "{0} of {test_price} {unknown} {", "plain": "no braces"})");
    Localization::Load(dir.string());
    Localization::SetValue("test_price", "25");
    EXPECT_EQ(Localization::Translate("price"), "Costs 25 coins");
    EXPECT_EQ(Localization::Format("both", {"3"}), "3 of 25 {unknown} {");
    EXPECT_EQ(Localization::Translate("plain"), "no braces");
    EXPECT_EQ(Localization::Translate("missing.key", "fallback {test_price}"), "fallback 25");
    const uint64_t before = Localization::Generation();
    Localization::SetValue("test_price", "25");
    EXPECT_EQ(Localization::Generation(), before);  // the same value changes nothing
    Localization::SetValue("test_price", "{test_price}0");
    EXPECT_GT(Localization::Generation(), before);
    EXPECT_EQ(Localization::Translate("price"), "Costs {test_price}0 coins");  // a value is not read again
}

TEST_F(LocalizationTest, TheTableCheckListsKeysOneLanguageLacks) {
    EXPECT_EQ(Localization::CheckTables(dir.string()), "");  // no tables, nothing to say
    // Both tables have the same keys, so the report stays empty although the texts differ.
    WriteBoth();
    EXPECT_EQ(Localization::CheckTables(dir.string()), "");
    Write("English/level01.json", R"({"level01.riddle": "Tap", "level01.hint": "Penguin"})");
    Write("Arabic/level01.json", R"({"level01.riddle": "انقر", "level01.extra": "زائد"})");
    const std::string report = Localization::CheckTables(dir.string());
    // English is the yardstick: a key only it has is lacking in Arabic, and a key only Arabic has
    // is surplus.
    EXPECT_NE(report.find("[i18n/Arabic] lacks keys English has: level01.hint"), std::string::npos) << report;
    EXPECT_NE(report.find("[i18n/Arabic] has keys English lacks: level01.extra"), std::string::npos) << report;
    // A broken file and a key defined twice are reported too, and the loaded tables are untouched.
    Write("Arabic/level02.json", "{");
    Write("English/level02.json", R"({"play": "AGAIN"})");
    const std::string broken = Localization::CheckTables(dir.string());
    EXPECT_NE(broken.find("level02.json] not valid JSON"), std::string::npos) << broken;
    EXPECT_NE(broken.find("key \"play\" is already defined"), std::string::npos) << broken;
    // Load is never called here and SetUp unloaded everything, so a language in this list could
    // only come from the check itself.
    EXPECT_TRUE(Localization::Languages().empty());
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndMissingKeysShowThemselves) {
    WriteBoth();
    Localization::Load(dir.string());
    const uint64_t generation = Localization::Generation();
    // "english" shows that names are case-sensitive; the empty name is refused like any unknown
    // one.
    for (const char* name : {"Klingon", "english", ""}) {
        EXPECT_FALSE(Localization::SetLanguage(name)) << name;
        EXPECT_EQ(Localization::CurrentLanguage(), "English");
    }
    // A refused language must not look like a change to code that watches this counter.
    EXPECT_EQ(Localization::Generation(), generation);
    // Refusals are logged each time, unlike missing keys, which are logged once.
    EXPECT_EQ(CountErrors("no such language"), 3);

    errors.clear();
    EXPECT_EQ(Localization::Translate("coins"), "coins");
    // The second lookup gives the same result but adds no error, which keeps a text asked for
    // repeatedly from flooding the log.
    EXPECT_EQ(Localization::Translate("coins"), "coins");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(CountErrors("coins"), 1);
    // A key only English has is shown in English, logged once per language.
    Write("English.json", R"({"play": "PLAY", "next": "NEXT", "coins": "COINS"})");
    Localization::Load(dir.string());
    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    // Drops whatever was logged so far, so that only the lookups below are counted.
    errors.clear();
    EXPECT_EQ(Localization::Translate("coins"), "COINS");
    EXPECT_EQ(Localization::Translate("coins"), "COINS");
    EXPECT_EQ(Localization::Translate("play"), "العب");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(CountErrors("the English text is shown"), 1);
    // Nothing loaded at all: still the key.
    Localization::Unload();
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    EXPECT_EQ(Localization::Translate("play"), "play");
    // ... unless the code that shows it gives its English text.
    EXPECT_EQ(Localization::Translate("play", "PLAY"), "PLAY");
    // The given English text also serves as the pattern: {0} is replaced by the first argument,
    // "3".
    EXPECT_EQ(Localization::Format("ad.reward_in", {"3"}, "Reward in {0} s"), "Reward in 3 s");
}

TEST_F(LocalizationTest, LiveTextsFollowTheLanguageAndArabicIsShapedOnScreen) {
    WriteBoth();
    Localization::Load(dir.string());
    World world;
    GameObject* button = world.CreateObject("PlayLabel");
    button->AddRect();
    UiText* ui = button->AddComponent<UiText>();
    ui->text = "placeholder";
    LocalizedText* label = button->AddComponent<LocalizedText>();
    label->SetKey("play");
    GameObject* sign = world.CreateObject("Sign");
    TextRenderer* worldText = sign->AddComponent<TextRenderer>();
    sign->AddComponent<LocalizedText>()->SetKey("next");
    GameObject* bare = world.CreateObject("Bare");
    bare->AddComponent<LocalizedText>()->SetKey("play");
    world.Step(1.0 / 60.0);
    EXPECT_EQ(ui->Text(), "PLAY");
    EXPECT_EQ(worldText->text, "NEXT");
    EXPECT_EQ(CountErrors("[Bare] LocalizedText"), 1);

    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    world.Step(1.0 / 60.0);
    EXPECT_EQ(ui->Text(), "العب");
    EXPECT_EQ(worldText->text, "التالي");
    // The drawn line reads from the right, with its letters joined: the font's
    // joined forms, not the glyphs each letter has alone.
    Fonts fonts;
    const TextStyle style = ui->StyleFor(1, 1000);
    const TextLayout layout = fonts.Layout(ui->Text(), style);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    const std::u32string word = DecodeUtf8(ui->Text());
    int joined = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::u32string letter(1, word[i]);
        const auto alone = fonts.Source().Shape(int(style.face), false, 32, letter, 0, 1, true);
        const auto inWord = fonts.Source().Shape(int(style.face), false, 32, word, 0, word.size(), true);
        ASSERT_EQ(alone.size(), 1u);
        for (const ShapedGlyph& g : inWord) joined += g.cluster == i && g.glyph != alone[0].glyph;
    }
    EXPECT_GE(joined, 2);

    // A disabled text catches up when enabled again.
    label->SetEnabled(false);
    ASSERT_TRUE(Localization::SetLanguage("English"));
    world.Step(1.0 / 60.0);
    EXPECT_EQ(ui->Text(), "العب");
    label->SetEnabled(true);
    EXPECT_EQ(ui->Text(), "PLAY");
    EXPECT_EQ(CountErrors("[Bare]"), 1);  // logged once only
}

// The language list is the tables found, English first; each language names
// itself in its own table.
TEST_F(LocalizationTest, LanguagesComeFromTheTablesFound) {
    WriteBoth();
    Write("Spanish.json", R"({"play": "JUGAR", "language.name": "Español"})");
    Write("Japanese/level01.json", R"({"play": "あそぶ", "language.name": "日本語"})");  // a folder alone is a language
    Localization::Load(dir.string());
    EXPECT_EQ(Localization::OfferedLanguages(), (std::vector<std::string>{"English", "Arabic", "Japanese", "Spanish"}));
    EXPECT_EQ(Localization::TextIn("Spanish", "language.name"), "Español");
    EXPECT_EQ(Localization::TextIn("Japanese", "language.name"), "日本語");
    EXPECT_EQ(Localization::TextIn("Japanese", "next"), "");  // no fallback: the language's own text only
    EXPECT_EQ(Localization::TextIn("Klingon", "play"), "");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");  // TextIn changes nothing
    EXPECT_TRUE(Localization::HasKey("next"));
    EXPECT_FALSE(Localization::HasKey("language.name"));  // English lacks it here
    EXPECT_EQ(Localization::KeysIn(dir.string(), "English"), (std::vector<std::string>{"next", "play"}));
    Localization::Unload();
    EXPECT_TRUE(Localization::OfferedLanguages().empty());
}

// The untranslated listing: texts left exactly as in English while they hold
// a letter; names under "brand.", the keys a table keeps on purpose and texts
// of digits and emoji only are not listed, a placeholder language name is.
TEST_F(LocalizationTest, UntranslatedTextsAreListedPerLanguage) {
    Write("English.json", R"({"language.name": "English", "play": "PLAY", "no": "No", "brand.name": "riddlebox",
                              "coins": "🎬 +25 🪙", "level": "LEVEL"})");
    Write("English/level01.json", R"({"level01.riddle": "Tap the bird", "level01.done": "Well done!"})");
    Write("Spanish.json", R"({"language.name": "Español", "play": "JUGAR", "no": "No", "brand.name": "riddlebox",
                              "coins": "🎬 +25 🪙", "level": "NIVEL", "i18n.kept": "no"})");
    Write("Spanish/level01.json", R"({"level01.riddle": "Tap the bird", "level01.done": "¡Muy bien!"})");
    Write("Esperanto.json", R"({"language.name": "Esperanto", "play": "PLAY", "no": "No", "brand.name": "riddlebox",
                                "coins": "🎬 +25 🪙", "level": "LEVEL"})");
    Write("Esperanto/level01.json", R"({"level01.riddle": "Tap the bird", "level01.done": "Well done!"})");
    Write("Arabic.json", R"({"language.name": "العربية", "play": "العب", "no": "لا", "brand.name": "riddlebox",
                             "coins": "🎬 +25 🪙", "level": "المرحلة"})");
    Write("Arabic/level01.json", R"({"level01.riddle": "انقر على الطائر", "level01.done": "أحسنت!"})");
    EXPECT_EQ(Localization::CheckTables(dir.string()), "");  // "i18n." notes are no keys English lacks
    const auto list = Localization::ListUntranslated(dir.string());
    ASSERT_EQ(list.size(), 2u);  // Arabic is done
    EXPECT_EQ(list[0].language, "Esperanto");
    EXPECT_EQ(list[0].keys, (std::vector<std::string>{"language.name", "level", "level01.done", "level01.riddle",
                                                       "no", "play"}));
    EXPECT_EQ(list[0].total, 8u);
    EXPECT_EQ(list[1].language, "Spanish");
    EXPECT_EQ(list[1].keys, (std::vector<std::string>{"level01.riddle"}));
}

TEST(HasLetter, LettersOfEveryScriptButNotSignsOrEmoji) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"01", false}, {"×2", false}, {"🎬 +25 🪙", false}, {"▶", false}, {"…", false},
        {"x2", true}, {"Lv.", true}, {"Ñ", true}, {"УРОВЕНЬ", true}, {"العب", true}, {"स्तर", true},
        {"あそぶ", true}, {"日本語", true}, {"🪙 +10 ゲット！", true},
    };
    for (const auto& [text, letter] : cases) EXPECT_EQ(HasLetter(text), letter) << text;
}

// The game's own tables load cleanly and offer the same keys.
TEST_F(LocalizationTest, ShippedTablesAgree) {
    const auto languages = Localization::Load(std::string(RB_SOURCE_DIR) + "/assets");
    EXPECT_EQ(languages,
              (std::vector<std::string>{"Arabic", "English", "Hindi", "Japanese", "Russian", "Spanish"}));
    EXPECT_EQ(Localization::OfferedLanguages(),
              (std::vector<std::string>{"English", "Arabic", "Hindi", "Japanese", "Russian", "Spanish"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Localization::CheckTables(std::string(RB_SOURCE_DIR) + "/assets"), "");
    // Every shipped language is translated through (what it keeps as in English, it says so).
    for (const auto& u : Localization::ListUntranslated(std::string(RB_SOURCE_DIR) + "/assets")) {
        std::string keys;
        for (const auto& k : u.keys) keys += " " + k;
        ADD_FAILURE() << u.language << " still reads as in English:" << keys;
    }
    for (const char* key : {"play", "levels", "level_complete", "next", "hint", "ok"}) {
        for (const auto& language : languages) {
            ASSERT_TRUE(Localization::SetLanguage(language));
            EXPECT_NE(Localization::Translate(key), key) << language << " " << key;
        }
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace rb

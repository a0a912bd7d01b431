// The settings popup and the language switch on the shipped main menu: the
// toggles' stored values and what they do to the players, the vibration,
// the stored language name, its fallback and its start-up.
#include <unistd.h>

#include <cstdio>

#include "app/GameRegistry.h"
#include "core/PrefKeys.h"
#include "navigation/MenuFixture.h"
#include "core/SoundManager.h"
#include "navigation/TranslationHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Localization.h"
#include "platform/render/UiImage.h"

namespace {

// Works the settings popup through its buttons' bound operations and compares the preference store
// with what follows from it: player volumes, button sprites, label texts and the vibration count.
// Tests load the menu first, since the volume helpers read objects that live in it, and open the
// popup before using its buttons. A second LoadMenu stands for a later start on the same engine
// and store. Restart goes further: it replaces the engine and clears static state, so that only
// what reached the preference file can carry over.
class SettingsTest : public MenuFixture {
protected:
    void LoadMenu() {
        Load("0");
        Seconds(3.1);  // past the splash
    }
    void Open() { Press("SettingPopup.settingPanelOpen"); }
    float EffectVolume() { return SoundManager::instance->effectSource->volume; }
    float LoopVolume() { return SoundManager::instance->loopSource->volume; }
    // Looked up afresh on each call, because every LoadMenu loads the scene again and a kept
    // pointer would belong to the old one.
    float MusicVolume() { return W().Find("BgSound")->GetComponent<rb::AudioSource>()->volume; }
    std::string Sprite(const std::string& path) {
        return W().FindByPath(path)->GetComponent<rb::UiImage>()->sprite.id;
    }
    // A new process on a store kept in a file.
    void Restart(const std::string& prefsFile) {
        // Class state and the localization tables are static and not tied to the engine object, so
        // they are cleared separately. Otherwise the language chosen before the restart could pass
        // for one read from the store.
        engine.reset();
        ResetClassState();
        rb::Localization::Unload();
        rb::EngineConfig config;
        config.headless = true;
        config.assetsDir = std::string(RB_TEST_DATA) + "/navigation/data";
        config.network = false;
        config.prefsPath = prefsFile;
        engine = std::make_unique<rb::Engine>(config);
        engine->AddRegistration(RegisterGameComponents);
        // A fatal assertion returns from the function it stands in, so this helper has to return
        // void.
        ASSERT_TRUE(engine->Start());
    }
    static inline const std::string card = "Canvas/Settings/Panel/Safe/Card/";
};

TEST_F(SettingsTest, FirstRunSwitchesAllOnAndEachToggleFlipsItsKeyAtOnce) {
    LoadMenu();
    EXPECT_EQ(P().GetInt(keys::IsFirstTime), 1);
    for (const char* key : {keys::Music, keys::Volume, keys::Vibration}) EXPECT_EQ(P().GetInt(key), 1) << key;
    EXPECT_FLOAT_EQ(EffectVolume(), 1);
    EXPECT_FLOAT_EQ(LoopVolume(), 1);
    // The music's full volume is 0.7, not 1 as for the effect and loop players.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.7f);

    // One row per switch. Operation, key and button names do not line up: MusicBtn flips
    // keys::Music, sits on SoundButton and silences the effects, while VolumeBtn flips
    // keys::Volume, sits on MusicButton and silences the music.
    struct Toggle {
        const char* operation;
        const char* key;
        std::string button;
        const char* on;
        const char* off;
    };
    const Toggle toggles[] = {
        {"SettingPopup.MusicBtn", keys::Music, card + "SoundRow/SoundButton", "emoji:🔊", "emoji:🔇"},
        {"SettingPopup.VolumeBtn", keys::Volume, card + "MusicRow/MusicButton", "emoji:🎵", "emoji:🔕"},
        {"SettingPopup.VibrationBtn", keys::Vibration, card + "VibrationRow/VibrationButton", "emoji:📳", "emoji:📴"},
    };
    Open();
    EXPECT_TRUE(GameManager::Instance().ForUI);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);  // silent while the popup is open
    // Each switch goes 1, 0, 1, so the loop ends with all of them on. The loop player's return to
    // volume 1 after closing depends on that.
    for (const Toggle& t : toggles) {
        Press(t.operation);
        EXPECT_EQ(P().GetInt(t.key), 0) << t.key;
        EXPECT_EQ(Sprite(t.button), t.off) << t.key;
        Press(t.operation);
        EXPECT_EQ(P().GetInt(t.key), 1) << t.key;
        EXPECT_EQ(Sprite(t.button), t.on) << t.key;
    }
    Press("SettingPopup.settingPanelClose");
    EXPECT_FALSE(Active("Canvas/Settings/Panel"));
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FLOAT_EQ(LoopVolume(), 1);
}

TEST_F(SettingsTest, SoundAndMusicOffSilenceTheirPlayersNowAndAfterARestart) {
    LoadMenu();
    Open();
    Press("SettingPopup.MusicBtn");   // sound effects off
    Press("SettingPopup.VolumeBtn");  // music off
    EXPECT_FLOAT_EQ(EffectVolume(), 0);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    // Cleared just before closing, so the last entry in the history can only come from the close.
    rb::Audio::ClearHistory();
    Press("SettingPopup.settingPanelClose");
    EXPECT_FLOAT_EQ(LoopVolume(), 0);  // closing keeps the loop silent too
    ASSERT_FALSE(rb::Audio::History().empty());
    // A muted click is still recorded, so the check is on its volume and not on a missing entry.
    EXPECT_EQ(rb::Audio::History().back().volume, 0);  // the click plays silently

    LoadMenu();  // a later start applies the store and shows the off sprites
    EXPECT_FLOAT_EQ(EffectVolume(), 0);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_EQ(Sprite(card + "SoundRow/SoundButton"), "emoji:🔇");
    EXPECT_EQ(Sprite(card + "MusicRow/MusicButton"), "emoji:🔕");
    // This switch was not touched, so it keeps its on sprite beside the two that are off.
    EXPECT_EQ(Sprite(card + "VibrationRow/VibrationButton"), "emoji:📳");
}

TEST_F(SettingsTest, VibratesOnceWhenSwitchedOnAndNeverWhenOff) {
    LoadMenu();
    Open();
    Press("SettingPopup.VibrationBtn");  // off
    EXPECT_EQ(rb::Device::VibrationCount(), 0);
    Press("SettingPopup.VibrationBtn");  // on: one buzz
    EXPECT_EQ(rb::Device::VibrationCount(), 1);
    Press("SettingPopup.VibrationBtn");  // off again
    // The count is a running total: it stays at 1 because switching off adds nothing.
    EXPECT_EQ(rb::Device::VibrationCount(), 1);
}

TEST_F(SettingsTest, ThePrivacyLinkOpensTheConfiguredAddress) {
    LoadMenu();
    Open();
    Press("SettingPopup.PolicyFun");
    ASSERT_EQ(rb::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(rb::Device::OpenedUrls()[0].find("https://"), 0u);
    // Opening the popup had set ForUI, and following the link clears it. The main menu's own
    // policy button differs: it keeps the flag set until focus returns.
    EXPECT_FALSE(GameManager::Instance().ForUI);
}

TEST_F(SettingsTest, TheStoredLanguageComesFromTheDeviceOnceAndThenFromTheStore) {
    struct Case {
        const char* system;
        const char* stored;
    };
    // French and Unknown have no shipped table, so they fall back to English; the others are
    // stored under their own names.
    const Case cases[] = {{"Arabic", "Arabic"},       {"English", "English"}, {"French", "English"},
                          {"Unknown", "English"},     {"Japanese", "Japanese"}, {"Hindi", "Hindi"}};
    for (const Case& c : cases) {
        // Reset before each case, because a name left by the previous case would win over the
        // device's language.
        P().SetString(keys::localization_language, "");
        rb::Device::SetLanguageOverride(c.system);
        // No wait for the splash: the language is settled by the load itself.
        Load("0");
        EXPECT_EQ(P().GetString(keys::localization_language), c.stored) << c.system;
        EXPECT_EQ(rb::Localization::CurrentLanguage(), c.stored) << c.system;
    }
    // Once stored, the device's language no longer matters.
    rb::Device::SetLanguageOverride("English");
    P().SetString(keys::localization_language, "Arabic");
    Load("0");
    EXPECT_EQ(rb::Localization::CurrentLanguage(), "Arabic");
}

TEST_F(SettingsTest, TheLanguageSwitchStoresItsNameAndRewritesTheTextsAtOnce) {
    LoadMenu();
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "▶  PLAY");
    Open();
    Press("TranslationHandler.LangageSelectednot");
    EXPECT_TRUE(Active(card + "LanguagePanel"));
    Press("TranslationHandler.SetLanguageOverride", "Arabic");
    EXPECT_EQ(P().GetString(keys::localization_language), "Arabic");
    EXPECT_EQ(Text(card + "Title"), "الإعدادات");
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "◀  العب");
    // The stored language is marked, the other is clear.
    auto mark = [&](const char* language) {
        // The mark's object is there for every language; only its alpha tells them apart, 1 for
        // the stored one and 0 for the rest.
        return W().FindByPath(card + "LanguagePanel/" + language + "Button/" + language)->GetComponent<rb::UiImage>()->color.a;
    };
    EXPECT_EQ(mark("Arabic"), 1);
    EXPECT_EQ(mark("English"), 0);
    // The panel button opens and closes the language panel in turn.
    Press("TranslationHandler.LangageSelectednot");
    // Open after a single press, which shows that choosing Arabic had closed the panel; had it
    // stayed open, this press would have closed it.
    EXPECT_TRUE(Active(card + "LanguagePanel"));
    Press("TranslationHandler.LangageSelectednot");
    EXPECT_FALSE(Active(card + "LanguagePanel"));
    Press("TranslationHandler.LangageSelectednot");
    EXPECT_TRUE(Active(card + "LanguagePanel"));

    // A new start (the tables back in English) comes up in the stored language.
    rb::Localization::SetLanguage("English");
    LoadMenu();
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "◀  العب");
    // A name the tables lack is not stored.
    Open();
    Press("TranslationHandler.LangageSelectednot");
    // Called directly, since no button in the list offers this name.
    W().FindObjectOfType<TranslationHandler>()->SetLanguageOverride("Klingon");
    EXPECT_EQ(P().GetString(keys::localization_language), "Arabic");
}

// The language panel offers every shipped table, each under its own name,
// with no entry per language in the prefab.
TEST_F(SettingsTest, TheLanguageListIsBuiltFromTheShippedTables) {
    LoadMenu();
    Open();
    Press("TranslationHandler.LangageSelectednot");
    // The order matters: entry i is compared with languageNames[i] and with the i-th place in the
    // grid. English comes first, the rest follow alphabetically.
    const std::pair<const char*, const char*> offered[] = {
        {"English", "English"}, {"Arabic", "العربية"}, {"Hindi", "हिन्दी"},
        {"Japanese", "日本語"},  {"Russian", "Русский"}, {"Spanish", "Español"},
    };
    auto* handler = W().FindObjectOfType<TranslationHandler>();
    // Both sizes are asserted before the loop, which indexes the two lists by the same i.
    ASSERT_EQ(handler->languageNames.size(), std::size(offered));
    ASSERT_EQ(handler->languages.size(), std::size(offered));
    EXPECT_FALSE(W().FindByPath(card + "LanguagePanel/LanguageTemplate")->ActiveSelf());
    std::vector<glm::vec2> places;
    for (size_t i = 0; i < std::size(offered); ++i) {
        const auto& [language, own] = offered[i];
        SCOPED_TRACE(language);
        EXPECT_EQ(handler->languageNames[i], language);
        const std::string button = card + "LanguagePanel/" + language + "Button";
        ASSERT_TRUE(Active(button));
        EXPECT_EQ(Text(button + "/Label"), own);
        // The languages list holds the marks inside the buttons, not the buttons themselves.
        EXPECT_EQ(&handler->languages[i]->Owner(), W().FindByPath(button + "/" + language));
        places.push_back(W().FindByPath(button)->Rect()->anchoredPosition);
    }
    // Two columns, three rows, none on top of another.
    for (size_t a = 0; a < places.size(); ++a)
        for (size_t b = a + 1; b < places.size(); ++b) EXPECT_NE(places[a], places[b]) << a << " " << b;
    // Entries fill row by row: 0 and 1 share a row, and 2 starts the next one, lower down with a
    // smaller y.
    EXPECT_EQ(places[0].y, places[1].y);
    EXPECT_LT(places[2].y, places[0].y);
    // 20 + 216 + 16 = 252. Six entries in two columns give the 3 rows and the 2 gaps between them;
    // a seventh language would need a fourth row and a new sum here.
    EXPECT_FLOAT_EQ(W().FindByPath(card + "LanguagePanel")->Rect()->sizeDelta.y, 2 * 10 + 3 * 72 + 2 * 8);

    Press("TranslationHandler.SetLanguageOverride", "Japanese");
    EXPECT_EQ(P().GetString(keys::localization_language), "Japanese");
    EXPECT_EQ(Text(card + "Title"), "設定");
    EXPECT_EQ(Text(card + "LanguagePanel/ArabicButton/Label"), "العربية");  // names stay in their own language
    // Exactly one mark may be lit, so all six are checked and not just the chosen one.
    for (const auto& [language, own] : offered)
        EXPECT_EQ(W().FindByPath(card + "LanguagePanel/" + language + "Button/" + language)->GetComponent<rb::UiImage>()->color.a,
                  std::string(language) == "Japanese" ? 1 : 0)
            << language;
}

TEST_F(SettingsTest, TheLanguageAndTheTogglesSurviveARestart) {
    // The process id keeps test processes running side by side from sharing one store.
    const std::string file = ::testing::TempDir() + "rb-settings-" + std::to_string(::getpid()) + ".sqlite";
    // MusicBtn flips whatever is stored, so a leftover file with the switch off would end up with
    // it on.
    std::remove(file.c_str());
    Restart(file);
    LoadMenu();
    Open();
    Press("SettingPopup.MusicBtn");
    Press("TranslationHandler.LangageSelectednot");
    Press("TranslationHandler.SetLanguageOverride", "Arabic");
    Restart(file);
    // Still English although Arabic is in the file: the stored name is applied when the menu
    // loads, not when the engine starts.
    EXPECT_EQ(rb::Localization::CurrentLanguage(), "English");  // a fresh process
    LoadMenu();
    EXPECT_EQ(rb::Localization::CurrentLanguage(), "Arabic");
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "◀  العب");
    EXPECT_FLOAT_EQ(EffectVolume(), 0);
    // The engine goes first, so that the database is no longer in use when its file is deleted
    // along with SQLite's write-ahead log and shared-memory files.
    engine.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
}

} // namespace

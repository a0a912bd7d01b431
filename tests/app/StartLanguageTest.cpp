// The shipped game reads one language's tables at its start, the stored one,
// and a language chosen in the settings when it is chosen.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/services/Localization.h"
#include "support/GameHarness.h"

namespace {

// Starts the shipped game with a language already in the store, then switches to another through
// the settings' own handlers, checking after each step which languages' tables have been read in
// full.
class StartLanguageTest : public GameHarness {
protected:
    StartLanguageTest() : GameHarness(std::string(RB_SOURCE_DIR) + "/assets") {}
    void TearDown() override {
        GameHarness::TearDown();
        // The tables are reached through static calls, not through the fixture, so they are
        // dropped here lest a later test find Russian already read.
        rb::Localization::Unload();
    }
};

TEST_F(StartLanguageTest, TheMenuReadsTheStoredLanguageAndASwitchReadsTheChosenOne) {
    // Stored before the scene loads, so that the start finds it.
    P().SetString(keys::localization_language, "Spanish");
    Load("0");
    Seconds(3.1);  // past the splash
    EXPECT_EQ(rb::Localization::CurrentLanguage(), "Spanish");
    EXPECT_TRUE(rb::Localization::FullyRead("Spanish"));
    for (const char* other : {"Arabic", "Hindi", "Japanese", "Russian"})
        EXPECT_FALSE(rb::Localization::FullyRead(other)) << other << " is read at the start";
    // Being offered does not need a full read: six are listed while the four above are still
    // unread.
    EXPECT_EQ(rb::Localization::OfferedLanguages().size(), 6u);

    Press("SettingPopup.settingPanelOpen");
    Press("TranslationHandler.LangageSelectednot");
    Press("TranslationHandler.SetLanguageOverride", "Russian");
    EXPECT_EQ(P().GetString(keys::localization_language), "Russian");
    EXPECT_TRUE(rb::Localization::FullyRead("Russian"));
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "▶  ИГРАТЬ");
    // rfind from position 0 can match only at the start, so the riddle's ending is free to change.
    EXPECT_EQ(rb::Localization::Translate("level01.riddle").rfind("Нажми на птицу", 0), 0u);
    EXPECT_FALSE(rb::Localization::FullyRead("Japanese"));
}

} // namespace

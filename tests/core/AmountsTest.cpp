// Every amount a text shows comes from the one table: the shipped texts name
// the amount instead of writing its number, in every language.
#include <gtest/gtest.h>

#include <string>

#include "core/Amounts.h"
#include "platform/services/Localization.h"

namespace {

TEST(AmountsTest, ShippedTextsShowTheTablesAmountsInEveryLanguage) {
    rb::Localization::Load(RB_SOURCE_DIR "/assets");
    InstallAmounts();
    const std::string hint = std::to_string(amounts::HintPrice);
    const std::string ad = std::to_string(amounts::AdCoins);
    const std::string level = std::to_string(amounts::LevelCoins);
    struct Case {
        const char* key;
        const char* name;
        std::string amount;
    };
    const Case cases[] = {
        {"shop.hint_message", "hint_price", hint}, {"hud.hint_price", "hint_price", hint},
        {"menu.free_coins", "ad_coins", ad},       {"shop.video", "ad_coins", ad},
        {"shop.watch", "ad_coins", ad},            {"hud.video_coins", "ad_coins", ad},
        {"reward.claim", "level_coins", level},
    };
    ASSERT_FALSE(rb::Localization::Languages().empty());
    for (const std::string& language : rb::Localization::Languages()) {
        ASSERT_TRUE(rb::Localization::SetLanguage(language));
        for (const Case& c : cases) {
            SCOPED_TRACE(language + " " + c.key);
            const std::string text = rb::Localization::Translate(c.key);
            EXPECT_NE(text.find(c.amount), std::string::npos) << text;
            EXPECT_EQ(text.find('{'), std::string::npos) << "an amount name without a value: " << text;
            // The text follows the table, not a number of its own.
            rb::Localization::SetValue(c.name, "987");
            EXPECT_NE(rb::Localization::Translate(c.key).find("987"), std::string::npos);
            InstallAmounts();
        }
    }
    rb::Localization::SetLanguage("English");
    EXPECT_EQ(rb::Localization::Translate("shop.hint_message").rfind("A hint costs " + hint, 0), 0u);
    rb::Localization::Unload();
}

}  // namespace

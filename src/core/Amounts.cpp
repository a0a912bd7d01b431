/*
 * Publishes the table's constants as named text values, each converted to a decimal string.
 */
#include "core/Amounts.h"

#include <string>

#include "platform/services/Localization.h"

void InstallAmounts() {
    using rb::Localization;
    // HintPrice goes in as the string 25, under the bare name without the braces that texts put
    // around it.
    Localization::SetValue("hint_price", std::to_string(amounts::HintPrice));
    Localization::SetValue("ad_coins", std::to_string(amounts::AdCoins));
    Localization::SetValue("first_gift", std::to_string(amounts::FirstStartGift));
    Localization::SetValue("stages_gift", std::to_string(amounts::StagesFirstGift));
    Localization::SetValue("level_coins", std::to_string(amounts::LevelCoins));
    Localization::SetValue("multiplier_base", std::to_string(amounts::MultiplierBase));
}

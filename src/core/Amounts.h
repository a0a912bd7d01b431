#pragma once
// Every amount and price of the game, in one table. Texts show them by name
// ("A hint costs {hint_price} 🪙."), so changing a number here changes every
// text that shows it; InstallAmounts hands the names to the translations at
// start-up.
namespace amounts {
inline constexpr int HintPrice = 25;       // a hint card, paid once per level
inline constexpr int AdCoins = 25;         // a watched coins video
inline constexpr int FirstStartGift = 50;  // the main menu's first start
inline constexpr int StagesFirstGift = 25; // the stages build's first start
inline constexpr int LevelCoins = 10;      // the level-complete card's CLAIM
inline constexpr int MultiplierBase = 10;  // times the wheel's zone (×2, ×4, ×8)
}  // namespace amounts

// Sets {hint_price}, {ad_coins}, {first_gift}, {stages_gift}, {level_coins}
// and {multiplier_base} for the translated texts.
void InstallAmounts();

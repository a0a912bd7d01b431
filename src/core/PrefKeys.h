#pragma once
// Every key of the preferences store, in one place. Stored data depends on
// these exact spellings.
#include <string>

namespace keys {

inline constexpr const char* Coins = "Coins";
inline constexpr const char* LevelLock = "LevelLock";
inline constexpr const char* LP = "LP";
inline constexpr const char* rewardToGive = "rewardToGive";
inline constexpr const char* First_Time_Reward = "First_Time_Reward";
inline constexpr const char* FirstTimeLaunched = "FirstTimeLaunched";
inline constexpr const char* Stage = "Stage";
inline constexpr const char* Level = "Level";
inline constexpr const char* IsFirstTime = "IsFirstTime";
inline constexpr const char* Music = "Music";
inline constexpr const char* Volume = "Volume";
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* localization_language = "localization_language";
inline constexpr const char* CameraSize = "CameraSize";
inline constexpr const char* Tutor = "Tutor";
inline constexpr const char* AA = "AA";

// "Levelsss" followed by the level index (from 0): 1 = unlocked.
inline std::string Levelsss(int index) { return "Levelsss" + std::to_string(index); }

} // namespace keys

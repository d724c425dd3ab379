#pragma once
#include <string>

// Every key of the preferences store, written once. Stored files depend on these exact strings.
namespace cl::keys {

inline constexpr const char* level = "level";              // slot 0..9 of the level to play
inline constexpr const char* levelno = "levelno";          // levels finished with Next; shown plus one
inline constexpr const char* live = "live";                // failed tries in the current slot, 0..2
inline constexpr const char* firsttime = "firsttime";      // present once the first-run set was written
inline constexpr const char* PlayerCoins = "PlayerCoins";  // the wallet
inline constexpr const char* SelectedCharacter = "SelectedCharacter";
inline constexpr const char* rewardedplayerNO = "rewardedplayerNO";
inline constexpr const char* isfirsttime = "isfirsttime";  // 1 once the arena's one-time dialog was confirmed
inline constexpr const char* GamePlayEntered = "GamePlayEntered";
inline constexpr const char* RandomNumber = "RandomNumber";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";  // 1 once the privacy prompt was accepted
inline constexpr const char* Music = "Music";                  // menu switches, 1 on, 0 off
inline constexpr const char* Sound = "Sound";
inline constexpr const char* LevelsPlayed = "LevelsPlayed";
inline constexpr const char* LevelNow = "LevelNow";
inline constexpr const char* Level = "Level";              // a build index for LevelToLoad
inline constexpr const char* MusicVolume = "MusicVolume";  // float 0..1: the effects
inline constexpr const char* GameVolume = "GameVolume";    // float 0..1: the music
inline constexpr const char* Coins = "Coins";              // raised by interstitials; not the wallet
inline constexpr const char* count = "count";
inline constexpr const char* coin = "coin";
inline constexpr const char* playerCounter = "playerCounter";
inline constexpr const char* pourcentage = "pourcentage";
inline constexpr const char* activSkin = "activSkin";
inline constexpr const char* menu = "menu";
inline constexpr const char* ColourBlindPalette =
    "ColourBlindPalette";  // 1: blue/orange instead of green/red

// 1 when character i (0..4) is owned
inline std::string CharacterOwned(int i) {
    return "CharacterOwned_" + std::to_string(i);
}
// skin flags 0..8
inline std::string skin(int n) {
    return "skin" + std::to_string(n);
}

}  // namespace cl::keys

// Names of the settings-store keys with fixed names. Every key holds an integer and reads 0 until
// written; only "TotalCoins" and "NextDay" are ever told apart from a missing key. Keys whose
// names are scene data (character, skin, dress and money keys) are set on the components.
#pragma once

namespace Keys {

// The level "MainScene" plays next: 0..31, or 32 after the last level has been won.
inline constexpr const char* Level = "Level";
// Highest unlocked level, 0..32; only ever raised.
inline constexpr const char* SavedLevel = "SavedLevel";
// 1 once the introductory story has ended or been skipped.
inline constexpr const char* Introduction = "Introduction";
// 1 once any level has been won; hides the onboarding arrows.
inline constexpr const char* TutroilValue = "tutroilValue";
// The coin balance; absent until a live wallet first writes it.
inline constexpr const char* TotalCoins = "TotalCoins";
// The character last chosen on the character screen, 0 or 1.
inline constexpr const char* Player = "Player";
// 0 = music on, 1 = off.
inline constexpr const char* Music = "music";
// 0 = button sounds on, 1 = off.
inline constexpr const char* Sound = "sound";
// Index of the next daily gift in its cycle.
inline constexpr const char* CollectedDay = "CollectedDay";
// Day of the year from which the next daily gift is due; absent until first written.
inline constexpr const char* NextDay = "NextDay";
// Items everyone owns: the first character's first skin, each character's first dress.
inline constexpr const char* Playertexture1 = "Playertexture_1";
inline constexpr const char* Player1Dress1 = "Player_1_Dress_1";
inline constexpr const char* Player2Dress1 = "Player_2_Dress_1";
// Amount of the stand-alone money counter (not the coin wallet).
inline constexpr const char* GameScore = "GameScore";
// The on-screen control layout last chosen.
inline constexpr const char* CNum = "C_Num";
// The car paint last chosen.
inline constexpr const char* Color = "color";

}  // namespace Keys

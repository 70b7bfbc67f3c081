#pragma once
// SoundFiles: the game's music and sound-effect files, each named once. The upper-case
// extensions of some effects are part of their file names.

namespace SoundFiles {

inline constexpr const char* kBgm1 = "sound/bgm1.mp3";
inline constexpr const char* kBgm2 = "sound/bgm2.mp3";

inline constexpr const char* kBoo1 = "sound/boo1.wav";
inline constexpr const char* kBoo2 = "sound/boo2.wav";
inline constexpr const char* kBound = "sound/bound.WAV";
inline constexpr const char* kButton1 = "sound/button1.wav";  // a press that is accepted
inline constexpr const char* kButton2 = "sound/button2.wav";  // a press that is refused
inline constexpr const char* kCheer1 = "sound/cheer1.wav";
inline constexpr const char* kCheer2 = "sound/cheer2.wav";
inline constexpr const char* kCrash = "sound/crash.wav";
inline constexpr const char* kEnd = "sound/end.wav";
inline constexpr const char* kGoal = "sound/goal.WAV";
inline constexpr const char* kHit = "sound/hit.wav";
inline constexpr const char* kKick1 = "sound/kick1.WAV";
inline constexpr const char* kKick2 = "sound/kick2.WAV";
inline constexpr const char* kScream1 = "sound/scream1.wav";
inline constexpr const char* kScream2 = "sound/scream2.wav";
inline constexpr const char* kScream3 = "sound/scream3.wav";
inline constexpr const char* kWhistle = "sound/whistle.WAV";

} // namespace SoundFiles

#pragma once
// DeviceSettings: what the phone would report about itself (the user's preferred language, the
// device family, the screen's scale, the interface orientation) and the window the game gets,
// as settings of the desktop host.
//
// What it does not do on Linux: nothing is detected from the hardware. The defaults are a pad
// at scale 1 in landscape, in the language of the environment; the program's options and the
// tests change them. There is no rotation: the orientation is a fixed setting.

#include <string>

namespace host {

/// The device family, as the phone's user-interface idiom query answers it.
enum class DeviceIdiom : int {
    PHONE = 0,
    PAD = 1,
};

/// The status bar's interface orientation, numbered as the phone numbers it. Any other value can
/// be set (a test does so) and is treated as unknown by whoever reads it.
namespace orientation {
constexpr int kPortrait = 1;
constexpr int kPortraitUpsideDown = 2;
constexpr int kLandscapeRight = 3;
constexpr int kLandscapeLeft = 4;
} // namespace orientation

struct DeviceSettings {
    /// The most preferred language as a locale identifier ("ko_KR.UTF-8", "ja", "en-US").
    std::string preferredLanguage = "en";
    DeviceIdiom idiom = DeviceIdiom::PAD;
    /// Pixels per view point.
    float screenScale = 1.0f;
    int statusBarOrientation = orientation::kLandscapeRight;
    /// The window's size in pixels; fixed once the window is open. 4:3, like the pad.
    int windowWidthPixels = 1024;
    int windowHeightPixels = 768;
};

/// The process's settings, read by the platform layer whenever it needs a value. Starts with the
/// defaults above and the language of the environment; main thread only.
DeviceSettings& deviceSettings();

/// The first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG; "en" when none is
/// set or the value names no language ("C", "POSIX").
std::string preferredLanguageFromEnvironment();

/// The language code of a locale identifier: what comes before the first '_', '-', '.' or '@'
/// ("ko_KR.UTF-8" -> "ko", "pt-BR" -> "pt", "ja" -> "ja").
std::string languageCodeOf(const std::string& localeIdentifier);

} // namespace host

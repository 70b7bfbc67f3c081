/*
 * Turns the command line into LaunchOptions, then the options into the device settings and the
 * wall clock. parseLaunchOptions walks the arguments. It treats --headless and --no-vao as flags,
 * and every other option takes the next argument as its value. Each value is checked by a small
 * parser with fixed ranges, and every number goes through parseWholeNumber, so numbers are plain
 * decimal digits. applyLaunchOptions copies only the values that were given. When no window size
 * was given and the run is not headless, it asks SDL's video for the usable desktop to size a 4:3
 * window.
 */
#include "host/window/LaunchOptions.h"

#include "host/clock/WallClock.h"
#include "host/window/DeviceSettings.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {
// The window a 4:3 pad screen gets when the desktop has room for it.
constexpr int kDefaultWindowWidth = 1024;
// Scaling both sides by one factor, as fitWindowToScreen does, keeps the window 4:3.
constexpr int kDefaultWindowHeight = 768;
// Share of the usable desktop the chosen window may take, leaving room for decorations.
constexpr double kScreenShare = 0.9;
// Sizes the runner and the window accept.
constexpr int kMinWindowSide = 16;
// Both sides of --window must lie in this range, ends included.
constexpr int kMaxWindowSide = 8192;
// The last second --now takes: the end of the year 9999, far from any overflow of the timers
// that add hours to it.
constexpr unsigned long long kLatestNowSeconds = 253402300799ULL;

// Decimal digits only (no sign, no spaces), at most `maximum`.
bool parseWholeNumber(const std::string& text, unsigned long long maximum, unsigned long long& out) {
    char* end = nullptr;
    // strtoull reports overflow only through errno, so errno is cleared first; a leftover ERANGE
    // from an earlier call would otherwise refuse a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull itself skips leading spaces and takes a sign, so the first character must be a
    // digit: " 5" and "-1" are refused, and "12a" fails the end check. An empty text passes the
    // end check, because end then points at the terminating null, so the emptiness test refuses
    // it.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' || errno == ERANGE ||
        value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Decimal digits only, like every other number of the line, from `minimum` (not negative).
bool parseInt(const std::string& text, int minimum, int maximum, int& out) {
    unsigned long long value = 0;
    // The maximum is checked inside parseWholeNumber and the minimum after it: with minimum 1, "0"
    // is refused.
    if (!parseWholeNumber(text, static_cast<unsigned long long>(maximum), value) ||
        value < static_cast<unsigned long long>(minimum)) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseSeed(const std::string& text, std::uint32_t& out) {
    unsigned long long value = 0;
    // Any 32-bit value passes, so the narrowing cast keeps it exactly.
    if (!parseWholeNumber(text, UINT32_MAX, value)) {
        return false;
    }
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool parseNow(const std::string& text, std::int64_t& out) {
    unsigned long long value = 0;
    // The cap keeps the value far below the int64_t limit, so the cast cannot change it.
    if (!parseWholeNumber(text, kLatestNowSeconds, value)) {
        return false;
    }
    out = static_cast<std::int64_t>(value);
    return true;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x': "1024x768" gives 1024 and 768. "1024" has no 'x', and "x768" or
    // "1024x" leave an empty side, which parseInt refuses.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), kMinWindowSide, kMaxWindowSide, width) &&
           parseInt(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, height);
}

// Every item between commas must be a frame: "1," and ",1" are refused.
bool parseFrameList(const std::string& text, std::vector<int>& frames) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        int frame = 0;
        // On the last item comma is npos, so comma - start is a huge count that substr cuts at the
        // end of the text. For "3,10" the items are "3" then "10". For "1," the second item is
        // empty and the whole list is refused.
        if (!parseInt(text.substr(start, comma - start), 1, 1 << 30, frame)) {
            return false;
        }
        // Frames are appended, so a second --capture adds to the first one's frames, and frames
        // read before a bad item stay in the list.
        frames.push_back(frame);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

// Scanning the whole line first lets help win even after a malformed option, and "--frames --help"
// counts as help rather than as a frame count.
bool asksForHelp(int argc, const char* const argv[]) {
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

// The largest 4:3 window up to the default that fits the usable desktop.
void fitWindowToScreen(int& width, int& height) {
    // The default is set before any check, so a failure to start SDL's video or to read the
    // desktop leaves 1024 x 768.
    width = kDefaultWindowWidth;
    height = kDefaultWindowHeight;
    SDL_Rect usable;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return;
    }
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // For a usable desktop of 1280 x 720: fit = min(1, 0.9*1280/1024 = 1.125, 0.9*720/768 =
        // 0.84375) = 0.84375, giving 864 x 648. A large desktop is held at 1, so the window never
        // grows past the default.
        const double fit = std::min({1.0, kScreenShare * usable.w / width, kScreenShare * usable.h / height});
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace

bool parseLaunchOptions(int argc, const char* const argv[], LaunchOptions& options, std::string& error) {
    // A help request sets only showUsage and leaves every other field at its default.
    if (asksForHelp(argc, argv)) {
        options.showUsage = true;
        return true;
    }
    // argv holds only the arguments after the program's name, so the loop starts at 0.
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--no-vao") {
            options.noVertexArrayObjects = true;
            continue;
        }
        // Every other option takes the next argument as its value. An unknown option in last place
        // gets this combined message; an unknown option elsewhere swallows the next argument
        // before it is refused below.
        if (i + 1 >= argc) {
            error = "unknown option " + option + ", or it needs a value";
            return false;
        }
        const std::string value = argv[++i];
        int number = 0;
        bool valid = true;
        // Each branch sets its message while it checks the value. The message is cleared below
        // when the value is good, so on failure `error` describes the option that failed.
        if (option == "--window") {
            valid = parseWindowSize(value, options.windowWidthPixels, options.windowHeightPixels);
            error = "--window takes WIDTHxHEIGHT in pixels, for example 1024x768";
        } else if (option == "--lang") {
            options.language = value;
            valid = value == "ko" || value == "ja" || value == "en";
            error = "--lang takes ko, ja or en";
        } else if (option == "--idiom") {
            options.idiom = value;
            valid = value == "phone" || value == "pad";
            error = "--idiom takes phone or pad";
        } else if (option == "--scale") {
            // A refused value leaves number at 0, so screenScale becomes 0, but the function
            // returns false.
            valid = parseInt(value, 1, 3, number);
            options.screenScale = static_cast<float>(number);
            error = "--scale takes 1, 2 or 3";
        } else if (option == "--frames") {
            valid = parseInt(value, 1, 1 << 30, options.frames);
            error = "--frames takes a number of frames from 1";
        } else if (option == "--capture") {
            valid = parseFrameList(value, options.captureFrames);
            error = "--capture takes frame numbers from 1, separated by commas";
        } else if (option == "--start") {
            options.startScreen = value;
            valid = !value.empty();
            error = "--start takes the name of a screen";
        } else if (option == "--seed") {
            // hasSeed follows the parse, so a refused seed leaves it false.
            options.hasSeed = parseSeed(value, options.seed);
            valid = options.hasSeed;
            error = "--seed takes a whole number from 0 to 4294967295";
        } else if (option == "--now") {
            options.hasNow = parseNow(value, options.nowSeconds);
            valid = options.hasNow;
            error = "--now takes whole seconds since 1970, from 0 to 253402300799";
        } else if (option == "--script") {
            // Any text is taken, even an empty one; nothing here opens the file.
            options.scriptPath = value;
        } else if (option == "--output") {
            options.outputFolder = value;
            valid = !value.empty();
            error = "--output takes a folder name";
        } else {
            valid = false;
            error = "unknown option " + option;
        }
        if (!valid) {
            return false;
        }
        // Clearing after each good option makes a successful parse return an empty error.
        error.clear();
    }
    return true;
}

std::string launchOptionsUsage(const std::string& startScreenNames) {
    // The screen names are pasted in as given, on one indented line.
    return "Options:\n"
           "  --help               this text\n"
           "  --window WxH         window size in pixels (default: 4:3, fitting the screen)\n"
           "  --lang ko|ja|en      the device language (default: from LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
           "  --idiom phone|pad    the device family (default: pad)\n"
           "  --scale 1|2|3        pixels per point (default: 1)\n"
           "  --no-vao             draw without vertex array objects\n"
           "Headless runner (no window on screen, a fixed 60 Hz clock, no waiting):\n"
           "  --headless           run headless and exit after the frames\n"
           "  --frames N           frames to run (default: 120)\n"
           "  --script FILE        events to replay, one a line: '<frame> down|move|up <x> <y>',\n"
           "                       '<frame> back|backspace|return|background|foreground|focus-lost|\n"
           "                       focus-gained|close|capture', '<frame> text <text>'; at most 64 MB\n"
           "                       and 1000000 events\n"
           "  --capture N,M,...    frames to write as PNG files\n"
           "  --output DIR         folder of the PNG files, frame-NNNN.png (default: .)\n"
           "Game:\n"
           "  --start NAME         the first screen instead of the logo, one of:\n"
           "                       " + startScreenNames + "\n"
           "                       ('match' is a developer's match of two sides)\n"
           "  --seed N             seed the random source with N (0 to 4294967295), so a run replays\n"
           "  --now SECONDS        the clock's time in seconds since 1970, fixed for the run, so the\n"
           "                       timers that read it replay\n"
           "Environment:\n"
           "  TURNKICK_RESOURCES   the folder of the generated resources (default: resources/ beside\n"
           "                       the program)\n"
           "  TURNKICK_DATA_DIR    the folder of the save and the services' files (default:\n"
           "                       $XDG_DATA_HOME/turnkick/, or ~/.local/share/turnkick/)\n"
           "  TURNKICK_CACHE_DIR   the folder of the caches (default: $XDG_CACHE_HOME/turnkick/, or\n"
           "                       ~/.cache/turnkick/)\n"
           "  TURNKICK_STORE       how the store answers payments for the run:\n"
           "                       ask|approve|fail|cancel|defer|off\n"
           "  TURNKICK_GAMECENTER  Game Center's player for the run: signed-in|signed-out|offline\n"
           "  TURNKICK_WEB_SERVER  the web server of the title's more-games pop-up, https://HOST\n"
           "  TURNKICK_AUDIO_LOG   a file that gets a line for every music and effect the game plays\n";
}

void applyLaunchOptions(const LaunchOptions& options) {
    DeviceSettings& settings = deviceSettings();
    // Only options that were given overwrite the settings: an empty language or idiom, a scale of
    // 0 or no --now keeps what the settings already hold.
    if (!options.language.empty()) {
        settings.preferredLanguage = options.language;
    }
    if (!options.idiom.empty()) {
        // Any idiom other than "phone" maps to pad; the parser only lets "phone" and "pad"
        // through.
        settings.idiom = options.idiom == "phone" ? DeviceIdiom::PHONE : DeviceIdiom::PAD;
    }
    if (options.screenScale > 0.0f) {
        settings.screenScale = options.screenScale;
    }
    if (options.hasNow) {
        setNowSeconds(options.nowSeconds);
    }
    // A given window size is copied as it is. With none, a windowed run fits a size to the
    // desktop, while a headless run keeps the settings' size and never starts SDL's video.
    if (options.windowWidthPixels > 0) {
        settings.windowWidthPixels = options.windowWidthPixels;
        settings.windowHeightPixels = options.windowHeightPixels;
    } else if (!options.headless) {
        fitWindowToScreen(settings.windowWidthPixels, settings.windowHeightPixels);
    }
}

} // namespace host

#pragma once
// RunnerScript: the plain-text script of a headless run: what a person does at the window, and
// at which frame. One event a line:
//
//   <frame> down <x> <y>     left button pressed at window pixel (x, y), origin top left
//   <frame> move <x> <y>     moved while held
//   <frame> up <x> <y>       released
//   <frame> back             Escape pressed and released (the back key)
//   <frame> backspace
//   <frame> return           the return key (ends the editing of a text field)
//   <frame> text <words...>  typed text (UTF-8), the rest of the line after one space
//   <frame> background | foreground | focus-lost | focus-gained | close
//   <frame> capture          that frame is written as a PNG file
//
// Frames count refreshes from 1; an event at frame N is handled at the start of refresh N.
// Blank lines and lines starting with '#' are skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    enum class Kind {
        DOWN,
        MOVE,
        UP,
        BACK,
        BACKSPACE,
        RETURN,
        TEXT,
        BACKGROUND,
        FOREGROUND,
        FOCUS_LOST,
        FOCUS_GAINED,
        CLOSE,
        CAPTURE,
    };
    int frame = 0;
    Kind kind = Kind::CAPTURE;
    int x = 0;
    int y = 0;
    std::string text;
};

/// The largest script read, and the most events it may hold: far beyond any hand-written or
/// recorded run, they stop a wrong file (a device, a disk image) from filling the memory.
constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{64} << 20;
constexpr std::size_t kMaxScriptEvents = 1000000;

/// The events in the order of the text (which the run keeps within a frame). False, with
/// "line <n>: <what>" in `error` and `events` unchanged, for a line it cannot read or an event
/// past kMaxScriptEvents.
bool parseRunnerScript(const std::string& script, std::vector<ScriptEvent>& events, std::string& error);

/// Reads the script file at `path` line by line, as `parseRunnerScript` reads text. False, with
/// a one-line `error` and `events` unchanged, also when the file cannot be opened (the system's
/// reason), is a folder, or is longer than kMaxScriptBytes.
bool readRunnerScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

} // namespace host

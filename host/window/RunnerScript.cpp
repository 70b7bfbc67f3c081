/*
 * Turns a headless run's script text into ScriptEvent values, one for each line that is neither
 * blank nor a '#' comment. Both entry points hand lines to ScriptLines, which strips a trailing
 * carriage return, skips blank and comment lines, enforces the event cap and passes each remaining
 * line to parseLine. parseLine reads the frame and looks the event name up in kKindNames, then
 * reads a point, reads the rest of the line as text, or checks that nothing is left. The file
 * reader splits fixed-size chunks at newlines itself, so it can stop at kMaxScriptBytes without
 * reading the whole file. The caller's events are only moved out on success.
 */
#include "host/window/RunnerScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace host {

namespace {
// One row of the name table: the word a line uses, the kind it becomes, and whether "<x> <y>" must
// follow it.
struct KindName {
    const char* name;
    ScriptEvent::Kind kind;
    bool takesPoint;
};
// A kind can be parsed only once it has a row here.
constexpr KindName kKindNames[] = {
    {"down", ScriptEvent::Kind::DOWN, true},
    {"move", ScriptEvent::Kind::MOVE, true},
    {"up", ScriptEvent::Kind::UP, true},
    {"back", ScriptEvent::Kind::BACK, false},
    {"backspace", ScriptEvent::Kind::BACKSPACE, false},
    {"return", ScriptEvent::Kind::RETURN, false},
    {"text", ScriptEvent::Kind::TEXT, false},
    {"background", ScriptEvent::Kind::BACKGROUND, false},
    {"foreground", ScriptEvent::Kind::FOREGROUND, false},
    {"focus-lost", ScriptEvent::Kind::FOCUS_LOST, false},
    {"focus-gained", ScriptEvent::Kind::FOCUS_GAINED, false},
    {"close", ScriptEvent::Kind::CLOSE, false},
    {"capture", ScriptEvent::Kind::CAPTURE, false},
};

// Bytes read from a script file at a time.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Exact, case-sensitive match, so "Down" is an unknown event.
const KindName* findKind(const std::string& name) {
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Keeps "not a number" apart from "too big", so the error can quote the value.
enum class NumberRead { OK, NOT_A_NUMBER, OUT_OF_RANGE };

// A whole word that is a decimal integer the window system can carry (32 bits).
NumberRead readInt(const std::string& word, int& out) {
    // Without this check, strtoll would read "" as 0, because end would already point at the
    // terminating NUL.
    if (word.empty()) {
        return NumberRead::NOT_A_NUMBER;
    }
    char* end = nullptr;
    // Cleared so that ERANGE can only come from this call.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    // Any trailing character rejects the whole word: "12px" and "1.5" are NOT_A_NUMBER, while "+3"
    // and "-3" are read.
    if (*end != '\0') {
        return NumberRead::NOT_A_NUMBER;
    }
    // On overflow strtoll clamps and sets ERANGE; a value that fits in long long but not in int,
    // such as 3000000000, is OUT_OF_RANGE too.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return NumberRead::OUT_OF_RANGE;
    }
    out = static_cast<int>(value);
    return NumberRead::OK;
}

// Reads "<x> <y>"; the reason it cannot, or an empty string.
std::string parsePoint(std::istringstream& in, const std::string& name, ScriptEvent& event) {
    std::string words[2];
    int* values[2] = {&event.x, &event.y};
    const char* axes[2] = {"x", "y"};
    // Fewer than two words remain, e.g. "4 down 10".
    if (!(in >> words[0] >> words[1])) {
        return "\"" + name + "\" needs x and y in pixels";
    }
    for (int i = 0; i < 2; ++i) {
        switch (readInt(words[i], *values[i])) {
        case NumberRead::OK:
            break;
        case NumberRead::NOT_A_NUMBER:
            return "\"" + name + "\" needs x and y in pixels";
        case NumberRead::OUT_OF_RANGE:
            // For example, "x out of range (9999999999)".
            return std::string(axes[i]) + " out of range (" + words[i] + ")";
        }
    }
    return "";
}

// Reads one line into `event`; the reason it cannot, or an empty string.
std::string parseLine(const std::string& line, ScriptEvent& event) {
    std::istringstream in(line);
    std::string frame;
    std::string name;
    in >> frame;
    // readInt writes event.frame only on OK.
    const NumberRead frameRead = readInt(frame, event.frame);
    if (frameRead == NumberRead::OUT_OF_RANGE) {
        return "frame out of range (" + frame + ")";
    }
    // Frames count from 1, so "0 back" and "-2 back" are refused.
    if (frameRead != NumberRead::OK || event.frame < 1) {
        return "a frame number from 1 expected";
    }
    if (!(in >> name)) {
        return "an event name expected after the frame";
    }
    const KindName* kind = findKind(name);
    if (kind == nullptr) {
        return "unknown event \"" + name + "\"";
    }
    event.kind = kind->kind;
    if (kind->takesPoint) {
        const std::string problem = parsePoint(in, name, event);
        if (!problem.empty()) {
            return problem;
        }
    }
    // For "5 text  hi", `in >> name` stops at the space after "text"; get() drops that one space,
    // and getline keeps " hi", including its leading space.
    if (event.kind == ScriptEvent::Kind::TEXT) {
        // The rest of the line after the one separating space, spaces included.
        in.get();
        std::getline(in, event.text);
        // Also covers "5 text", where get() reaches the end and nothing is read.
        if (event.text.empty()) {
            return "\"text\" needs the text to type";
        }
        if (event.text.find('\0') != std::string::npos) {
            return "\"text\" cannot type a NUL byte";
        }
        return "";
    }
    // Any word left after a complete event is an error, e.g. "3 back now" or "2 down 1 2 3".
    std::string extra;
    if (in >> extra) {
        return "unexpected \"" + extra + "\" after \"" + name + "\"";
    }
    return "";
}

// Turns a script's lines, in order, into its events.
class ScriptLines {
public:
    /// One line without its newline; false, with the reason in `error`, when it cannot be read.
    bool add(std::string& line, std::string& error) {
        // Counted before the skip checks, so messages carry the file's own 1-based line numbers,
        // comments and blanks included.
        ++number_;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            return true;
        }
        // Checked before parsing, so the error names the first line beyond the cap.
        if (events_.size() == kMaxScriptEvents) {
            error = "line " + std::to_string(number_) + ": more than " + std::to_string(kMaxScriptEvents) +
                    " events, the most a script may hold";
            return false;
        }
        ScriptEvent event;
        const std::string problem = parseLine(line, event);
        if (!problem.empty()) {
            error = "line " + std::to_string(number_) + ": " + problem;
            return false;
        }
        events_.push_back(std::move(event));
        return true;
    }

    // Mutable, so the callers can move the events out.
    std::vector<ScriptEvent>& events() { return events_; }

private:
    std::vector<ScriptEvent> events_;
    int number_ = 0;
};

// Must run right after the failing call, before anything else can change errno.
std::string systemReason() {
    return std::strerror(errno);
}
} // namespace

// std::getline also yields a last line that has no newline, and a trailing newline adds no empty
// line.
bool parseRunnerScript(const std::string& script, std::vector<ScriptEvent>& events, std::string& error) {
    ScriptLines lines;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (!lines.add(line, error)) {
            return false;
        }
    }
    events = std::move(lines.events());
    return true;
}

bool readRunnerScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        error = systemReason();
        return false;
    }
    struct stat status {};
    // A folder may open without error, so fstat tells it apart; if fstat itself fails, reading
    // simply goes on.
    if (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
        error = "a folder, not a script";
        return false;
    }
    ScriptLines lines;
    std::string line;
    std::vector<char> chunk(kReadChunkBytes);
    std::uint64_t total = 0;
    for (std::size_t count; (count = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
        total += count;
        // Checked after each chunk: a file of exactly kMaxScriptBytes passes, while one byte more
        // is refused.
        if (total > kMaxScriptBytes) {
            error = "longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB, the most a script may be";
            return false;
        }
        const char* start = chunk.data();
        const char* const end = chunk.data() + count;
        // A line split across two chunks builds up in `line` and is only handed to ScriptLines
        // once its newline arrives.
        while (const char* newline = static_cast<const char*>(std::memchr(start, '\n', end - start))) {
            line.append(start, newline);
            if (!lines.add(line, error)) {
                return false;
            }
            line.clear();
            start = newline + 1;
        }
        line.append(start, end);
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(file.get()) != 0) {
        error = systemReason();
        return false;
    }
    // The last line, when the file does not end with a newline.
    if (!line.empty() && !lines.add(line, error)) {
        return false;
    }
    events = std::move(lines.events());
    return true;
}

} // namespace host

#include "host/window/RunnerScript.h"

#include <sstream>

namespace host {

namespace {
struct KindName {
    const char* name;
    ScriptEvent::Kind kind;
    bool takesPoint;
};
constexpr KindName kKindNames[] = {
    {"down", ScriptEvent::Kind::DOWN, true},
    {"move", ScriptEvent::Kind::MOVE, true},
    {"up", ScriptEvent::Kind::UP, true},
    {"back", ScriptEvent::Kind::BACK, false},
    {"backspace", ScriptEvent::Kind::BACKSPACE, false},
    {"text", ScriptEvent::Kind::TEXT, false},
    {"background", ScriptEvent::Kind::BACKGROUND, false},
    {"foreground", ScriptEvent::Kind::FOREGROUND, false},
    {"focus-lost", ScriptEvent::Kind::FOCUS_LOST, false},
    {"focus-gained", ScriptEvent::Kind::FOCUS_GAINED, false},
    {"close", ScriptEvent::Kind::CLOSE, false},
    {"capture", ScriptEvent::Kind::CAPTURE, false},
};

const KindName* findKind(const std::string& name) {
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Reads one line into `event`; the reason it cannot, or an empty string.
std::string parseLine(const std::string& line, ScriptEvent& event) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> event.frame) || event.frame < 1) {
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
    if (kind->takesPoint && !(in >> event.x >> event.y)) {
        return "\"" + name + "\" needs x and y in pixels";
    }
    if (event.kind == ScriptEvent::Kind::TEXT) {
        // The rest of the line after the one separating space, spaces included.
        in.get();
        std::getline(in, event.text);
        if (event.text.empty()) {
            return "\"text\" needs the text to type";
        }
        return "";
    }
    std::string extra;
    if (in >> extra) {
        return "unexpected \"" + extra + "\" after \"" + name + "\"";
    }
    return "";
}
} // namespace

bool parseRunnerScript(const std::string& script, std::vector<ScriptEvent>& events, std::string& error) {
    std::vector<ScriptEvent> parsed;
    std::istringstream lines(script);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        ScriptEvent event;
        const std::string problem = parseLine(line, event);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        parsed.push_back(event);
    }
    events = std::move(parsed);
    return true;
}

} // namespace host

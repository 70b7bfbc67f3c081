#include "host/services/GameCenterSettings.h"

#include "engine/foundation/Log.h"
#include "host/services/StoreFile.h"

#include <cstdlib>

namespace host {

namespace {

constexpr const char* kPlayerKey = "player";
constexpr const char* kAliasKey = "alias";

struct StateWord {
    const char* word;
    GameCenterPlayerState state;
};
constexpr StateWord kStateWords[] = {
    {"signed-in", GameCenterPlayerState::SIGNED_IN},
    {"signed-out", GameCenterPlayerState::SIGNED_OUT},
    {"offline", GameCenterPlayerState::OFFLINE},
};

std::string defaultFile() {
    // Built from default settings so that the alias written out is the same one a run without the
    // file would use.
    const GameCenterSettings defaults;
    return "# Game Center stand-in. player: signed-in, signed-out (the game offers the sign-in screen)\n"
           "# or offline (signed in, every report and load fails). alias: the local player's name.\n"
           "# TURNKICK_GAMECENTER=signed-in|signed-out|offline overrides the player line for one run.\n"
           "player = signed-in\n"
           "alias = " +
           defaults.alias + "\n";
}

} // namespace

// The word must match exactly, case included, so "Offline" is unknown and the state is left
// untouched.
bool gameCenterPlayerStateFromWord(const std::string& word, GameCenterPlayerState& state) {
    for (const StateWord& entry : kStateWords) {
        if (word == entry.word) {
            state = entry.state;
            return true;
        }
    }
    return false;
}

GameCenterSettings readGameCenterSettings(const std::string& path) {
    GameCenterSettings settings;
    std::string contents;
    std::string error;
    // readWholeFile gives false with an empty error only when the file is missing; that case
    // writes the default file, while a real read error just logs and keeps the defaults.
    if (readWholeFile(path, contents, error)) {
        for (const SettingLine& line : settingLines(contents)) {
            // The player word is stored into settings by the test itself, and an unknown word
            // leaves the earlier state, so the last valid player line wins; an alias line with an
            // empty value counts as unknown.
            const bool known = (line.key == kPlayerKey && gameCenterPlayerStateFromWord(line.value, settings.playerState)) ||
                               (line.key == kAliasKey && !line.value.empty());
            if (!known) {
                engine::logError("Game Center: %s line %d is not \"player = signed-in|signed-out|offline\" or "
                                 "\"alias = NAME\"; ignored",
                                 path.c_str(), line.lineNumber);
            } else if (line.key == kAliasKey) {
                settings.alias = line.value;
            }
        }
    } else if (!error.empty()) {
        engine::logError("Game Center: cannot read %s (%s); signed in as \"%s\"", path.c_str(), error.c_str(),
                         settings.alias.c_str());
    } else if (!replaceFile(path, defaultFile(), error)) {
        engine::logError("Game Center: cannot write the default settings to %s (%s)", path.c_str(), error.c_str());
    }
    // Checked after the file in every case, read or not, so a valid word here overrides any player
    // line; surrounding spaces are trimmed first.
    if (const char* word = std::getenv(kGameCenterSettingVariable)) {
        if (!gameCenterPlayerStateFromWord(trimmed(word), settings.playerState)) {
            engine::logError("Game Center: %s=%s is none of signed-in, signed-out, offline; ignored",
                             kGameCenterSettingVariable, word);
        }
    }
    return settings;
}

} // namespace host

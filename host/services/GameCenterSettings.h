#pragma once
// GameCenterSettings: how the Game Center stand-in starts, as the player chose it: signed in or
// not (or signed in with no network), and the local player's alias.
//
// The settings file (in the data folder) holds lines "player = signed-in|signed-out|offline" and
// "alias = NAME"; '#' starts a comment. A missing file is written with the defaults (signed in,
// alias "Player") so a player finds what to edit. The environment variable TURNKICK_GAMECENTER,
// set to one of the three player words, wins over the file for one run.

#include <string>

namespace host {

/// How the local player starts a run.
enum class GameCenterPlayerState {
    SIGNED_IN,
    SIGNED_OUT,  // the sign-in screen is offered once a run
    OFFLINE,     // signed in, but every report and load fails as without a network
};

struct GameCenterSettings {
    GameCenterPlayerState playerState = GameCenterPlayerState::SIGNED_IN;
    std::string alias = "Player";
};

/// The environment variable that overrides the file's player state for one run.
constexpr const char* kGameCenterSettingVariable = "TURNKICK_GAMECENTER";

/// The settings from the file at `path`, then from TURNKICK_GAMECENTER. A missing file is
/// written with the defaults first; an unknown word or line is logged with where it stands and
/// ignored.
GameCenterSettings readGameCenterSettings(const std::string& path);

/// The player state a word names; false, leaving `state` unchanged, for an unknown word.
bool gameCenterPlayerStateFromWord(const std::string& word, GameCenterPlayerState& state);

} // namespace host

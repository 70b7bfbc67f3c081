#pragma once
// PvpExchange: the state of the PVP team exchange. It holds the own team's fields and codes, the
// opponent's codes as loaded and the fields decoded from them, and how far the search for an
// opponent has come. The formation screen starts it (uploadOwnCodes) and polls it (step) every
// frame; GameSharing's lookups write the own rank and the opponent's codes; the match and its
// figures read the fields.

#include "game/shell/PvpCodes.h"

#include <cstdint>
#include <string>

/// How far the exchange has come, in the order it passes the values.
enum class PvpSearchState : int32_t {
    CODES_REPORTED = 0,
    OWN_RANK_KNOWN = 1,
    SEARCH_REQUESTED = 2,
    WAITING_FOR_OPPONENT = 3,
    UNIFORM_RECEIVED = 4,
    OPPONENT_READY = 5,
    /// The search stopped without an opponent (signed out, a failed report or load, too few
    /// players, the own player not found, nobody else near the own rank, an opponent's team
    /// code that holds no team). The next uploadOwnCodes starts over.
    ENDED_WITHOUT_OPPONENT = 6,
};

/// Hair of one of the opponent's three featured players; hair is not part of the codes.
struct PvpFeaturedHair {
    int32_t type = 0; // picture number 1..70
    int32_t red = 0;  // tint channels 1..255
    int32_t green = 0;
    int32_t blue = 0;
};

/// A singleton record, every field zero when first asked for and never freed. Main thread only.
class PvpExchange {
public:
    static PvpExchange* getInstance();

    /// Reads and packs the own team (logging both codes), reports the uniform code to board 3
    /// and the team code to board 1, and starts a new search at state 0.
    void uploadOwnCodes();
    /// One poll: 1 becomes 2; 2 starts the opponent search and becomes 3; 4 decodes the
    /// opponent and becomes 5, or 6 when the opponent's team code holds no team. Other states
    /// stay.
    void step();
    /// Points the alias texts at the aliases, decodes the opponent's codes (clamped; a code not
    /// above the marker leaves its fields), logs the colours, then draws the opponent's
    /// formation and the featured players' hair from the shared random source.
    void decodeOpponent();
    /// Stops the search in state 6.
    void endSearch() { searchState = PvpSearchState::ENDED_WITHOUT_OPPONENT; }

    /// Reads the registered team (the PVP slot's keys) into the own team and uniform fields,
    /// each clamped to its code slot: wins, stripes, power, speed and stamina as stored, the
    /// skin from player 0's slider value, the colours from the shirt and trunks fractions times
    /// 255 in single precision.
    void readOwnFields();

    // The local player's side.
    int64_t ownTeamCode = 0;
    int64_t ownUniformCode = 0;
    /// Points at ownAlias's characters once the opponent is decoded; null before. Valid until
    /// ownAlias is next assigned.
    const char* ownAliasText = nullptr;
    int32_t ownRank = 0; // on the team-code leaderboard
    PvpTeamFields ownTeam;
    PvpUniformFields ownUniform;
    int32_t ownFormation = 0; // chosen on the formation screen for the PVP match

    // The opponent, as loaded from the leaderboards and decoded.
    int64_t opponentTeamCode = 0;
    int64_t opponentUniformCode = 0;
    /// Points at opponentAlias's characters once decoded; null before. Valid until
    /// opponentAlias is next assigned.
    const char* opponentAliasText = nullptr;
    int32_t opponentRank = 0;
    PvpTeamFields opponentTeam;
    PvpUniformFields opponentUniform;
    int32_t opponentFormation = 0; // 0..15, drawn when decoded
    PvpFeaturedHair opponentHair[3];

    PvpSearchState searchState = PvpSearchState::CODES_REPORTED;
    /// Counts the searches uploadOwnCodes started; a lookup that answers for an earlier one
    /// writes nothing.
    std::uint64_t searchNumber = 0;
    std::string ownAlias;      // UTF-8
    std::string opponentAlias; // UTF-8

private:
    PvpExchange() = default;
    PvpExchange(const PvpExchange&) = delete;
    PvpExchange& operator=(const PvpExchange&) = delete;
};

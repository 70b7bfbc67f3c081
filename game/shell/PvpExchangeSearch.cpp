// PvpExchange's search: publishing the own codes, the poll that moves the search on, and
// decoding the opponent that GameSharing's lookups found.

#include "game/shell/PvpExchange.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "game/shell/GameSharing.h"

namespace {

constexpr int kTeamCodeBoard = GameSharing::kTeamCodeBoard;
constexpr int kUniformCodeBoard = GameSharing::kUniformCodeBoard;
// The opponent's drawn looks.
constexpr int kLastFormation = 15;
constexpr int kHairTypes = 70;
constexpr int kLowestHairChannel = 1;
constexpr int kHighestHairChannel = 255;

} // namespace

void PvpExchange::uploadOwnCodes() {
    // Raised first, so that any lookup still answering for the previous search writes nothing.
    ++searchNumber;
    searchState = PvpSearchState::CODES_REPORTED;
    // The opponent codes are cleared too, so the opponent of an earlier search cannot be decoded
    // for this one.
    ownTeamCode = 0;
    ownUniformCode = 0;
    opponentTeamCode = 0;
    opponentUniformCode = 0;
    readOwnFields();
    ownTeamCode = packPvpTeamCode(ownTeam);
    engine::log("MYPVPDATA : %lld", static_cast<long long>(ownTeamCode));
    ownUniformCode = packPvpUniformCode(ownUniform);
    engine::log("MY_UNIFORM_DATA : %lld", static_cast<long long>(ownUniformCode));
    // The state stays CODES_REPORTED, which step leaves alone, so the search moves on only once
    // searchState is set to OWN_RANK_KNOWN outside this file.
    GameSharing::submitCode(kUniformCodeBoard, ownUniformCode);
    GameSharing::submitCode(kTeamCodeBoard, ownTeamCode);
}

void PvpExchange::step() {
    switch (searchState) {
    case PvpSearchState::OWN_RANK_KNOWN:
        // OWN_RANK_KNOWN only moves to SEARCH_REQUESTED here, so the search request goes out on
        // the next poll.
        searchState = PvpSearchState::SEARCH_REQUESTED;
        break;
    case PvpSearchState::SEARCH_REQUESTED:
        // Waiting first, so that a search that ends at once stays ended.
        searchState = PvpSearchState::WAITING_FOR_OPPONENT;
        // WAITING_FOR_OPPONENT is likewise left alone by step; the next move needs searchState set
        // to UNIFORM_RECEIVED or ENDED_WITHOUT_OPPONENT outside this file.
        GameSharing::loadOpponent(kTeamCodeBoard);
        break;
    case PvpSearchState::UNIFORM_RECEIVED:
        engine::log("Enemy Rank : %d", opponentRank);
        engine::log("Enemy data : %lld", static_cast<long long>(opponentTeamCode));
        engine::log("Enemy data2 : %lld", static_cast<long long>(opponentUniformCode));
        // Decoded, such a code would leave the last opponent's stats, or none at all, to play.
        if (!holdsPvpFields(opponentTeamCode)) {
            engine::log("PVP: no opponent (the team code %lld holds no team)",
                        static_cast<long long>(opponentTeamCode));
            endSearch();
            break;
        }
        // Decoded before the state becomes OPPONENT_READY, so code reading the fields in that
        // state finds them filled.
        decodeOpponent();
        searchState = PvpSearchState::OPPONENT_READY;
        break;
    // These states wait for a change from outside, or have finished, so a poll does nothing.
    case PvpSearchState::CODES_REPORTED:
    case PvpSearchState::WAITING_FOR_OPPONENT:
    case PvpSearchState::OPPONENT_READY:
    case PvpSearchState::ENDED_WITHOUT_OPPONENT:
        break;
    }
}

void PvpExchange::decodeOpponent() {
    // Reset on every decode, because assigning a new alias may move its characters.
    ownAliasText = ownAlias.c_str();
    opponentAliasText = opponentAlias.c_str();
    decodePvpTeamCode(opponentTeamCode, opponentTeam);
    // The team code was checked in step, but a uniform code not above the marker is not checked:
    // decoding it returns false and keeps the previous uniform.
    decodePvpUniformCode(opponentUniformCode, opponentUniform);
    engine::log("Enemy Shirt : %d %d %d", opponentUniform.shirtRed, opponentUniform.shirtGreen,
                opponentUniform.shirtBlue);
    engine::log("Enemy Pants : %d %d %d", opponentUniform.trunksRed, opponentUniform.trunksGreen,
                opponentUniform.trunksBlue);
    // Formation and hair are not carried in the codes, so each decode draws them again from the
    // shared random source.
    opponentFormation = engine::randomInt(0, kLastFormation);
    for (PvpFeaturedHair& hair : opponentHair) {
        hair.type = engine::randomInt(1, kHairTypes);
        hair.red = engine::randomInt(kLowestHairChannel, kHighestHairChannel);
        hair.green = engine::randomInt(kLowestHairChannel, kHighestHairChannel);
        hair.blue = engine::randomInt(kLowestHairChannel, kHighestHairChannel);
    }
}

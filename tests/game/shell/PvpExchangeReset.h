#pragma once
// The PVP record is one for the whole test program and never freed: a fixture whose test can
// change it puts every field back as first asked for, so that the next test finds the record a
// new run has, in whatever order the tests run.

#include "game/shell/PvpExchange.h"

namespace shelltest {

/// Every field of the record at its first-use value.
inline void resetPvpExchange() {
    PvpExchange& pvp = *PvpExchange::getInstance();
    pvp.ownTeamCode = 0;
    pvp.ownUniformCode = 0;
    pvp.ownAliasText = nullptr;
    pvp.ownRank = 0;
    pvp.ownTeam = PvpTeamFields();
    pvp.ownUniform = PvpUniformFields();
    pvp.ownFormation = 0;
    pvp.opponentTeamCode = 0;
    pvp.opponentUniformCode = 0;
    pvp.opponentAliasText = nullptr;
    pvp.opponentRank = 0;
    pvp.opponentTeam = PvpTeamFields();
    pvp.opponentUniform = PvpUniformFields();
    pvp.opponentFormation = 0;
    for (PvpFeaturedHair& hair : pvp.opponentHair) hair = PvpFeaturedHair();
    pvp.searchState = PvpSearchState::CODES_REPORTED;
    pvp.searchNumber = 0;
    pvp.ownAlias.clear();
    pvp.opponentAlias.clear();
}

} // namespace shelltest

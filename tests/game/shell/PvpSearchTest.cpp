// The PVP exchange's search against the Game Center stand-in, one poll per frame: a whole search
// over the resource's players, the window and the pick as a table, the pick following the order
// lookups answer in, every way the search ends without an opponent, and a peer's codes with
// digits out of range or none at all.

#include "game/shell/PvpExchange.h"

#include "game/shell/PvpSearchWindow.h"
#include "tests/game/shell/PvpFieldsPrinting.h"
#include "tests/game/shell/GameCenterFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using host::GameCenter;

constexpr std::int64_t kMarker = 1000000000000000000;
constexpr int kOwnWins = 5000;

/// A team code with only the wins set, so the wins decide the rank.
std::int64_t codeWithWins(int wins) { return kMarker + static_cast<std::int64_t>(wins) * 100000000000000; }

class PvpSearchTest : public shelltest::GameCenterServicesTest {
protected:
    /// `total` - 1 other players named after their rank ("R1", ...) around the local player,
    /// whose team will rank `ownRank`; each has a uniform code too.
    void seedBoard(int ownRank, int total) {
        std::vector<GameCenter::SeedPlayer> players;
        for (int rank = 1; rank <= total; ++rank) {
            if (rank == ownRank) continue;
            const int wins = rank < ownRank ? kOwnWins + 1000 - rank : kOwnWins - rank;
            players.push_back({"R" + std::to_string(rank),
                               {{shelltest::kTeamCodeBoard, codeWithWins(wins)},
                                {shelltest::kUniformBoard, kMarker + rank}}});
        }
        seedPlayers(players);
        registerTeam(kOwnWins);
    }

    /// Searches with r from the stand-in for rand; the opponent's alias, or "" without one.
    std::string pickWith(int r) {
        host::setStandardRandom([r] { return r; });
        return search() == PvpSearchState::OPPONENT_READY ? PvpExchange::getInstance()->opponentAlias : "";
    }
};

TEST_F(PvpSearchTest, FindsAnOpponentAmongTheResourcesPlayersAndDecodesItsStoredCodes) {
    registerTeam(120);
    PvpExchange* exchange = PvpExchange::getInstance();
    ASSERT_EQ(search(), PvpSearchState::OPPONENT_READY);

    // The opponent's stored codes, digit by digit.
    host::GameCenterScoreQuery everyone;
    everyone.leaderboardID = shelltest::kTeamCodeBoard;
    everyone.rankCount = 1000;
    std::string team;
    std::string opponentID;
    for (const auto& score : gameCenter().scoresNow(everyone).scores) {
        if (score.alias == exchange->opponentAlias) {
            team = std::to_string(score.value);
            opponentID = score.playerID;
            EXPECT_EQ(exchange->opponentRank, score.rank);
        }
    }
    ASSERT_EQ(team.size(), 19u) << exchange->opponentAlias;
    const auto digits = [](const std::string& code, int from, int count) { return std::stoi(code.substr(from, count)); };
    EXPECT_EQ(exchange->opponentTeam, (PvpTeamFields{digits(team, 1, 4), digits(team, 5, 1), digits(team, 6, 1),
                                                     digits(team, 7, 3), digits(team, 10, 3), digits(team, 13, 3),
                                                     digits(team, 16, 3)}));
    everyone.leaderboardID = shelltest::kUniformBoard;
    everyone.playerIDs = {opponentID};
    const std::string uniform = std::to_string(gameCenter().scoresNow(everyone).scores.at(0).value);
    EXPECT_EQ(exchange->opponentUniform,
              (PvpUniformFields{digits(uniform, 1, 3), digits(uniform, 4, 3), digits(uniform, 7, 3),
                                digits(uniform, 10, 3), digits(uniform, 13, 3), digits(uniform, 16, 3)}));
    EXPECT_STREQ(exchange->opponentAliasText, exchange->opponentAlias.c_str());
    EXPECT_STREQ(exchange->ownAliasText, "Player");
    EXPECT_GE(exchange->opponentFormation, 0);
    EXPECT_LE(exchange->opponentFormation, 15);
    for (const PvpFeaturedHair& hair : exchange->opponentHair) {
        EXPECT_TRUE(hair.type >= 1 && hair.type <= 70) << hair.type;
        for (int channel : {hair.red, hair.green, hair.blue}) EXPECT_TRUE(channel >= 1 && channel <= 255) << channel;
    }

    // The own codes, to the last digit, in the file as the next run reads it.
    PlatformServices::close();
    host::GameCenter reopened({data_.path(), {}, &clock_.loop()});
    everyone.playerIDs = {host::GameCenter::kLocalPlayerID};
    EXPECT_EQ(reopened.scoresNow(everyone).scores.at(0).value, exchange->ownUniformCode);
    everyone.leaderboardID = shelltest::kTeamCodeBoard;
    EXPECT_EQ(reopened.scoresNow(everyone).scores.at(0).value, 1012010120095088140);
    EXPECT_NE(fileText().find("\t1012010120095088140\t"), std::string::npos);
}

TEST_F(PvpSearchTest, PicksFromTheWindowAroundTheOwnRank) {
    struct Case {
        int ownRank;
        int total;
        int r;
        PvpSearchWindow window;
        const char* picked;  // the target-th other player of the window, in rank order
    };
    const Case cases[] = {
        {1, 30, 7, {1, 21, 20}, "R9"},
        {5, 100, 30, {1, 25, 24}, "R8"},      // 30 mod 24 = 6: R1..R4, R6, R7, R8
        {100, 150, 45, {80, 120, 40}, "R85"},  // 45 mod 40 = 5
        {30, 30, 3, {10, 30, 20}, "R13"},
        {2, 2, 5, {1, 2, 1}, "R1"},
        {40, 60, 0, {20, 60, 40}, "R20"},    // beyond the first page of 25
    };
    for (const Case& c : cases) {
        const PvpSearchWindow window = pvpSearchWindow(c.ownRank, c.total);
        EXPECT_EQ(window.low, c.window.low) << c.ownRank << " of " << c.total;
        EXPECT_EQ(window.high, c.window.high) << c.ownRank << " of " << c.total;
        EXPECT_EQ(window.size, c.window.size) << c.ownRank << " of " << c.total;
        seedBoard(c.ownRank, c.total);
        EXPECT_EQ(pickWith(c.r), c.picked) << c.ownRank << " of " << c.total;
        EXPECT_EQ(PvpExchange::getInstance()->ownRank, c.ownRank);
        EXPECT_EQ(PvpExchange::getInstance()->opponentRank, std::stoi(c.picked + 1));
    }
    seedBoard(1, 1);
    EXPECT_EQ(pickWith(0), "") << "a total of 1";
    EXPECT_EQ(PvpExchange::getInstance()->searchState, PvpSearchState::ENDED_WITHOUT_OPPONENT);
}

TEST_F(PvpSearchTest, CountsPlayersInTheOrderTheirLookupsAnswerAndNeverPicksTheOwnTeam) {
    seedBoard(5, 100);
    std::set<std::string> picks;
    for (int r = 0; r < 24; ++r) picks.insert(pickWith(r));
    EXPECT_EQ(picks.size(), 24u) << "every other player of the window, once";
    EXPECT_EQ(picks.count("R5"), 0u);
    EXPECT_EQ(picks.count(""), 0u);

    gameCenter().setLookupOrder(GameCenter::LookupOrder::REVERSE);
    EXPECT_EQ(pickWith(30), "R19") << "6th from R25 downwards";
}

TEST_F(PvpSearchTest, EndsWithoutAnOpponentWheneverTheChainStops) {
    struct Case {
        const char* name;
        PvpSearchState armAt;  // the state at which the failure is set up, before that frame's poll
        std::function<void()> arm;
    };
    const Case cases[] = {
        {"signed out", PvpSearchState::CODES_REPORTED,
         [] { gameCenter().setPlayerState(host::GameCenterPlayerState::SIGNED_OUT); }},
        {"offline", PvpSearchState::CODES_REPORTED,
         [] { gameCenter().setPlayerState(host::GameCenterPlayerState::OFFLINE); }},
        {"both code reports fail", PvpSearchState::CODES_REPORTED, [] { gameCenter().failNextReports(2); }},
        {"the own-rank load fails", PvpSearchState::CODES_REPORTED, [] { gameCenter().failNextLoads(1); }},
        {"the opponent search's load fails", PvpSearchState::SEARCH_REQUESTED, [] { gameCenter().failNextLoads(1); }},
        {"the window's load fails", PvpSearchState::WAITING_FOR_OPPONENT, [] { gameCenter().failNextLoads(1); }},
    };
    for (const Case& c : cases) {
        seedBoard(3, 10);
        if (c.armAt == PvpSearchState::CODES_REPORTED) c.arm();
        bool armed = c.armAt == PvpSearchState::CODES_REPORTED;
        testsupport::CapturedLog log;
        const PvpSearchState end = search(30, [&] {
            if (!armed && PvpExchange::getInstance()->searchState == c.armAt) {
                armed = true;
                c.arm();
            }
        });
        EXPECT_EQ(end, PvpSearchState::ENDED_WITHOUT_OPPONENT) << c.name;
        EXPECT_EQ(log.linesContaining("PVP: no opponent"), 1u) << c.name;
        gameCenter().setPlayerState(host::GameCenterPlayerState::SIGNED_IN);
        EXPECT_EQ(search(), PvpSearchState::OPPONENT_READY) << c.name << ": the next search starts over";
    }
}

TEST_F(PvpSearchTest, EndsWithoutAnOpponentWhoseTeamCodeHoldsNoTeam) {
    for (const std::int64_t code : {std::int64_t{42}, kMarker}) {
        seedPlayers({{"Blank", {{shelltest::kTeamCodeBoard, code}, {shelltest::kUniformBoard, kMarker + 1}}}});
        registerTeam(0);
        testsupport::CapturedLog log;
        const PvpSearchState end = search();
        EXPECT_EQ(log.linesContaining("PVP: no opponent (the team code"), 1u) << code; // ends the capture
        EXPECT_EQ(end, PvpSearchState::ENDED_WITHOUT_OPPONENT) << code;
    }
}

TEST_F(PvpSearchTest, DecodesAPeersOutOfRangeDigitsClamped) {
    // Stripes 9, speed and stamina 0, skin 999; every uniform channel 999.
    seedPlayers({{"Odd", {{shelltest::kTeamCodeBoard, 1001299000000000999}, {shelltest::kUniformBoard, 1999999999999999999}}}});
    registerTeam(0);
    ASSERT_EQ(search(), PvpSearchState::OPPONENT_READY);
    PvpExchange* exchange = PvpExchange::getInstance();
    EXPECT_EQ(exchange->opponentTeam, (PvpTeamFields{12, 1, 1, 0, 1, 1, 255}));
    EXPECT_EQ(exchange->opponentUniform, (PvpUniformFields{255, 255, 255, 255, 255, 255}));
}

} // namespace

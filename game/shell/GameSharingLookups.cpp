// GameSharing's PVP lookups: the team code's report and the own rank after it, and the opponent
// search. They write into the PvpExchange record; whenever one stops without an opponent the
// search ends (state 6), so the formation screen never waits for nothing. Every answer checks
// that its search is still the current one.

#include "game/shell/GameSharing.h"

#include "engine/foundation/Log.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/PvpSearchWindow.h"
#include "host/services/StandardRandom.h"

#include <algorithm>
#include <memory>

namespace {

/// The record, when the answer is for its current search; null for an older one.
PvpExchange* exchangeFor(std::uint64_t search) {
    // A callback captures the search number that was current when it started; if a newer search
    // has begun since, the numbers differ and the answer is dropped.
    PvpExchange* exchange = PvpExchange::getInstance();
    return exchange->searchNumber == search ? exchange : nullptr;
}

/// Ends the current search with a log line saying why.
void endSearch(std::uint64_t search, const char* why) {
    // Ending is gated by the same check, so a late failure from an old search never ends a newer
    // one.
    if (PvpExchange* exchange = exchangeFor(search)) {
        engine::log("PVP: no opponent (%s)", why);
        exchange->endSearch();
    }
}

bool isLocal(const std::string& playerID) {
    // Compares by player id with the local player as it is at call time, not by alias.
    return playerID == PlatformServices::gameCenter().localPlayer().playerID;
}

/// Counts a page's player lookups down; the last answer ends the search unless one found what
/// it looked for.
struct LookupTally {
    // One tally is shared through a shared_ptr by all lookup callbacks of a page, because those
    // callbacks outlive the function that starts them.
    std::size_t remaining = 0;
    bool found = false;
};

void takeOpponentUniform(std::uint64_t search, const std::string& opponentID, const host::GameCenterScores& page,
                         const std::optional<host::GameCenterError>& error) {
    PvpExchange* exchange = exchangeFor(search);
    if (exchange == nullptr) return;
    if (error) {
        endSearch(search, "the opponent's uniform cannot be loaded");
        return;
    }
    // Only the first score carrying the opponent's id is taken; later scores are only logged.
    bool taken = false;
    for (const host::GameCenterScore& score : page.scores) {
        engine::log("Data : %lld", static_cast<long long>(score.value));
        if (taken) {
            engine::log("GameCenter Loading END");
            continue;
        }
        engine::log("Score ID : %s", score.alias.c_str());
        engine::log("player ID : %s", exchange->opponentAlias.c_str());
        // By id: an alias may change between two loads.
        if (score.playerID == opponentID) {
            exchange->opponentUniformCode = score.value;
            exchange->searchState = PvpSearchState::UNIFORM_RECEIVED;
            taken = true;
        }
    }
    // A page without the opponent's id, an empty page included, ends the search.
    if (!taken) endSearch(search, "the opponent has no uniform");
}

/// The player at the target is the opponent: its team code, alias and rank, then its uniform.
void pickOpponent(std::uint64_t search, const host::GameCenterScore& score, const std::string& alias,
                  const std::string& uniformBoard) {
    PvpExchange* exchange = exchangeFor(search);
    engine::log("ENEMY ID : %s", alias.c_str());
    // The team code, alias and rank come from the window's score; the uniform follows in a second
    // load of the uniform board, limited to this player's id.
    exchange->opponentAlias = alias;
    exchange->opponentRank = score.rank;
    exchange->opponentTeamCode = score.value;
    engine::log("%s", alias.c_str());
    host::GameCenterScoreQuery query;
    query.leaderboardID = uniformBoard;
    query.playerIDs = {score.playerID};
    PlatformServices::gameCenter().loadScores(
        query, [search, opponentID = score.playerID](const auto& page, const auto& error) {
            takeOpponentUniform(search, opponentID, page, error);
        });
}

/// Looks up the players of the window; the target-th other player to arrive is the opponent.
void pickFromWindow(std::uint64_t search, int r, const std::string& uniformBoard, const host::GameCenterScores& window,
                    const std::optional<host::GameCenterError>& error) {
    if (exchangeFor(search) == nullptr) return;
    if (error) {
        endSearch(search, "the window cannot be loaded");
        return;
    }
    // The local player is left out of the count, so the draw can never pick oneself.
    const auto others = static_cast<int>(std::count_if(window.scores.begin(), window.scores.end(),
                                                       [](const auto& score) { return !isLocal(score.playerID); }));
    if (others == 0) {
        endSearch(search, "nobody else near the own rank");
        return;
    }
    // Example: r = 7 with 3 other players gives target 1, which is the second non-local player
    // whose lookup answers.
    const int target = r % others;
    auto tally = std::make_shared<LookupTally>();
    // Counts every score on the window, the local player's included, so the search can end only
    // after every lookup has answered.
    tally->remaining = window.scores.size();
    // The position among the others follows the order of arrival, not window order, so the pick
    // depends on which answers come first.
    auto counter = std::make_shared<int>(0);
    for (const host::GameCenterScore& score : window.scores) {
        PlatformServices::gameCenter().loadPlayer(
            score.playerID, [search, target, uniformBoard, score, tally, counter](const auto& player, const auto&) {
                if (exchangeFor(search) == nullptr) return;
                --tally->remaining;
                // A lookup that answers without a player does not advance the counter; if the
                // target is then never reached, the last answer ends the search.
                if (player && !isLocal(player->playerID)) {
                    if (*counter == target) {
                        tally->found = true;
                        pickOpponent(search, score, player->alias, uniformBoard);
                    }
                    ++*counter;
                }
                if (tally->remaining == 0 && !tally->found) endSearch(search, "the picked player did not answer");
            });
    }
}

} // namespace

void GameSharing::submitCode(int board, std::int64_t value) {
    const std::string* identifier = leaderboardIdentifier(board);
    // A board without an identifier is ignored silently, and no search is ended.
    if (identifier == nullptr) return;
    PvpExchange* exchange = PvpExchange::getInstance();
    // The number is read before any asynchronous work, so every later answer can be matched to
    // this search.
    const std::uint64_t search = exchange->searchNumber;
    host::GameCenter& gameCenter = PlatformServices::gameCenter();
    if (!gameCenter.isAuthenticated()) {
        installAuthenticateHandler();
        if (board == kTeamCodeBoard) endSearch(search, "not signed in");
        return;
    }
    // Every board is reported, but only board 1 goes on to the own-rank lookup, or ends the search
    // when the report failed.
    reportScore(*identifier, value, [board, search](bool reported) {
        if (board != kTeamCodeBoard) return;
        if (reported) {
            lookUpOwnRank(search);
        } else {
            endSearch(search, "the team code was not reported");
        }
    });
    // The own alias is written as soon as the report starts, before its answer arrives.
    exchange->ownAlias = gameCenter.localPlayer().alias;
}

void GameSharing::lookUpOwnRank(std::uint64_t search) {
    host::GameCenterScoreQuery query;
    // Reached only from submitCode's completion for board 1, whose identifier that call had
    // already found.
    query.leaderboardID = *leaderboardIdentifier(kTeamCodeBoard);
    PlatformServices::gameCenter().loadScores(query, [search](const host::GameCenterScores& page, const auto& error) {
        if (exchangeFor(search) == nullptr) return;
        if (error) {
            endSearch(search, "the own rank cannot be loaded");
            return;
        }
        // Shared by both paths: it stores the own rank and moves the record to OWN_RANK_KNOWN.
        const auto found = [search](const std::string& alias, int rank) {
            PvpExchange* exchange = exchangeFor(search);
            engine::log("MY ID : %s", alias.c_str());
            exchange->ownRank = rank;
            exchange->searchState = PvpSearchState::OWN_RANK_KNOWN;
        };
        const bool onPage = std::any_of(page.scores.begin(), page.scores.end(),
                                        [](const auto& score) { return isLocal(score.playerID); });
        if (!onPage) {
            // Beyond the first page: the load still tells the local player's own score.
            if (page.localPlayerScore) {
                found(page.localPlayerScore->alias, page.localPlayerScore->rank);
            } else {
                endSearch(search, "the own team code is not on the leaderboard");
            }
            return;
        }
        // When the local player is on the page, every player on it is looked up, and the alias is
        // taken from the local player's lookup.
        auto tally = std::make_shared<LookupTally>();
        tally->remaining = page.scores.size();
        for (const host::GameCenterScore& score : page.scores) {
            PlatformServices::gameCenter().loadPlayer(
                score.playerID, [search, score, tally, found](const auto& player, const auto&) {
                    if (exchangeFor(search) == nullptr) return;
                    --tally->remaining;
                    if (player && isLocal(score.playerID)) {
                        tally->found = true;
                        found(player->alias, score.rank);
                    }
                    if (tally->remaining == 0 && !tally->found) endSearch(search, "the own player did not answer");
                });
        }
    });
}

void GameSharing::loadOpponent(int board) {
    PvpExchange* exchange = PvpExchange::getInstance();
    const std::uint64_t search = exchange->searchNumber;
    const std::string* identifier = leaderboardIdentifier(board);
    const std::string* uniformBoard = leaderboardIdentifier(kUniformCodeBoard);
    if (identifier == nullptr || uniformBoard == nullptr) {
        endSearch(search, "no leaderboard to search");
        return;
    }
    if (!PlatformServices::gameCenter().isAuthenticated()) {
        installAuthenticateHandler();
        endSearch(search, "not signed in");
        return;
    }
    host::GameCenterScoreQuery query;
    query.leaderboardID = *identifier;
    PlatformServices::gameCenter().loadScores(
        query, [search, identifier = *identifier, uniformBoard = *uniformBoard](const host::GameCenterScores& page,
                                                                                const auto& error) {
            if (exchangeFor(search) == nullptr) return;
            if (error) {
                endSearch(search, "the leaderboard cannot be loaded");
                return;
            }
            // When the load carries no score for the local player, rank 0 goes into the window
            // computation.
            const int ownRank = page.localPlayerScore ? page.localPlayerScore->rank : 0;
            // Drawn once for each answer, before the size check.
            const int r = host::standardRandom();
            // Under two ranked players, or with an empty page, there is nobody to pick, so the
            // search ends.
            if (page.maxRange < 2 || page.scores.empty()) {
                endSearch(search, "fewer than 2 players");
                return;
            }
            // The window is used as an inclusive range; for example, low 40 and high 60 give
            // firstRank 40 and rankCount 21.
            const PvpSearchWindow window = pvpSearchWindow(ownRank, page.maxRange);
            host::GameCenterScoreQuery ranks;
            ranks.leaderboardID = identifier;
            ranks.firstRank = window.low;
            ranks.rankCount = window.high - window.low + 1;
            PlatformServices::gameCenter().loadScores(
                ranks, [search, r, uniformBoard](const host::GameCenterScores& scores, const auto& error) {
                    pickFromWindow(search, r, uniformBoard, scores, error);
                });
        });
}

// The Game Center stand-in on a team-code leaderboard of 10,000 players, in a fresh temporary
// folder: the default page load (ranks 1..25 with the local score and the total), the load of a
// search window (41 ranks around the local player), and a whole PVP search from uploadOwnCodes
// to the decoded opponent, its answers delivered by running the main run loop at once instead
// of once a frame. Goal: each load under 2 ms (a frame is 16.7 ms).

#include "bench/QuietStandardOutput.h"
#include "bench/ScratchFolder.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "game/shell/GameSharing.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/PvpExchange.h"
#include "host/services/GameCenter.h"
#include "host/window/RunLoop.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 10000;
constexpr int kRepetitions = 9;
constexpr std::int64_t kMarker = 1000000000000000000;
const std::string kTeamBoard = "com.turnkick.game.leaderboard.pvp_team_code";
const std::string kUniformBoard = "com.turnkick.game.leaderboard.pvp_uniform_code";

/// A data folder whose Game Center file holds 10,000 other players with both PVP codes, their
/// wins spread over the ranks, and the game's services opened on it.
class CrowdedFolder {
public:
    CrowdedFolder() {
        setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
        setenv("TURNKICK_DATA_DIR", folder_.path().c_str(), 1);
        setenv("TURNKICK_CACHE_DIR", folder_.path().c_str(), 1);
        unsetenv(host::kGameCenterSettingVariable);
        closeServices();
        std::vector<host::GameCenter::SeedPlayer> players;
        for (int i = 0; i < kPlayers; ++i) {
            const std::int64_t wins = 9999 - i % 9999;
            players.push_back({"Player " + std::to_string(i),
                               {{kTeamBoard, kMarker + wins * 100000000000000 + 120095088140},
                                {kUniformBoard, kMarker + i}}});
        }
        { host::GameCenter seeded({folder_.path(), players, nullptr}); }
        // The local team ranks near the middle.
        engine::UserDefault::getInstance()->setIntegerForKey("PVPWin", 5000);
        GameSharing::initGameSharing();
        drain();
    }
    ~CrowdedFolder() { closeServices(); }

    /// Runs the main loop until no answer is left.
    static void drain() {
        while (host::RunLoop::main().getPendingCallCount() > 0) host::RunLoop::main().refresh();
    }

private:
    static void closeServices() {
        GameSharing::reset();
        PlatformServices::close();
        engine::UserDefault::destroyInstance();
        engine::DefaultsStore::setStandard(nullptr);
        host::RunLoop::main().cancelAll();
    }

    benchsupport::ScratchFolder folder_;
};

void loadAndAnswer(benchmark::State& state, int firstRank, int rankCount) {
    const CrowdedFolder folder;
    host::GameCenter& gameCenter = PlatformServices::gameCenter();
    host::GameCenterScoreQuery query;
    query.leaderboardID = kTeamBoard;
    query.firstRank = firstRank;
    query.rankCount = rankCount;
    std::size_t answered = 0;
    for (auto _ : state) {
        gameCenter.loadScores(query, [&](const host::GameCenterScores& scores, const auto&) {
            answered = scores.scores.size();
        });
        CrowdedFolder::drain();
    }
    if (answered != static_cast<std::size_t>(rankCount)) state.SkipWithError("a short page");
}

void BM_GameCenterPageLoad(benchmark::State& state) { loadAndAnswer(state, 1, 25); }
BENCHMARK(BM_GameCenterPageLoad)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_GameCenterWindowLoad(benchmark::State& state) { loadAndAnswer(state, 4980, 41); }
BENCHMARK(BM_GameCenterWindowLoad)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_PvpWholeSearch(benchmark::State& state) {
    const CrowdedFolder folder;
    const benchsupport::QuietStandardOutput quiet;
    PvpExchange* exchange = PvpExchange::getInstance();
    for (auto _ : state) {
        exchange->uploadOwnCodes();
        for (int poll = 0; poll < 100 && exchange->searchState != PvpSearchState::OPPONENT_READY; ++poll) {
            exchange->step();
            host::RunLoop::main().refresh();
        }
        if (exchange->searchState != PvpSearchState::OPPONENT_READY) state.SkipWithError("no opponent");
    }
}
BENCHMARK(BM_PvpWholeSearch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace

// The Game Center stand-in: leaderboards ranked as the platform ranks them, exact 19-digit codes
// through the file, the three kinds of score load, the sign-in offer and the player's settings,
// failures the tests ask for, the order lookups answer in, and a file with lines it cannot read.

#include "host/services/GameCenter.h"

#include "host/services/StoreFile.h"
#include "tests/host/services/VirtualRunLoop.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::GameCenter;
using host::GameCenterError;
using host::GameCenterPlayerState;
using host::GameCenterScoreQuery;
using host::GameCenterScores;

constexpr const char* kBoard = "board.a";
// The value needs 61 bits, so a round trip through a double would change it; reading it back
// exactly shows the file keeps it whole.
constexpr std::int64_t kBigCode = 1999999999999999999;  // beyond a double's 53 bits

// Builds a score query; the defaults ask for ranks 1 to 25 of the board among all players.
GameCenterScoreQuery query(const std::string& board, int firstRank = 1, int rankCount = 25,
                           std::vector<std::string> players = {}) {
    GameCenterScoreQuery q;
    q.leaderboardID = board;
    q.firstRank = firstRank;
    q.rankCount = rankCount;
    q.playerIDs = std::move(players);
    return q;
}

class GameCenterTest : public ::testing::Test {
protected:
    // Each instance shares the folder and the virtual loop, so a later open reads what an earlier
    // one wrote and its callbacks run only on clock_.pass().
    std::unique_ptr<GameCenter> open(std::vector<GameCenter::SeedPlayer> seeds = {}) {
        return std::make_unique<GameCenter>(GameCenter::Setup{folder_.path(), std::move(seeds), &clock_.loop()});
    }

    /// Reports one score and runs the pass that answers; true when it was kept without error.
    bool report(GameCenter& gameCenter, const std::string& board, std::int64_t value) {
        // Starts as an error so that a report that never answers also counts as a failure; the
        // callback replaces it with its argument, which is empty on success.
        std::optional<GameCenterError> answer = GameCenterError{};
        host::GameCenterScore score;
        score.leaderboardID = board;
        score.value = value;
        gameCenter.reportScores({score}, [&](const auto& error) { answer = error; });
        clock_.pass();
        return !answer.has_value();
    }

    GameCenterScores load(GameCenter& gameCenter, const GameCenterScoreQuery& query,
                          std::optional<GameCenterError>* error = nullptr) {
        GameCenterScores answer;
        bool answered = false;
        // The callback must not have run by the time loadScores returns, and must have run once
        // the loop has passed.
        gameCenter.loadScores(query, [&](const GameCenterScores& scores, const auto& failure) {
            answer = scores;
            answered = true;
            if (error != nullptr) *error = failure;
        });
        EXPECT_FALSE(answered) << "never inside the call";
        clock_.pass();
        EXPECT_TRUE(answered);
        return answer;
    }

    // Writes each score as alias#rank so whole rankings compare as one vector.
    static std::vector<std::string> aliasesOf(const GameCenterScores& scores) {
        std::vector<std::string> aliases;
        for (const auto& score : scores.scores) aliases.push_back(score.alias + "#" + std::to_string(score.rank));
        return aliases;
    }

    testsupport::TempDir folder_;
    // Clears the setting override for each test, so the caller's environment cannot change the
    // player state.
    testsupport::ScopedEnv noOverride_{host::kGameCenterSettingVariable, std::nullopt};
    host::RunLoop loop_;
    // Drives loop_, so it is declared after it: built after the loop and destroyed before it.
    servicestest::VirtualRunLoop clock_{loop_};
};

TEST_F(GameCenterTest, RanksBestScoresHigherFirstTiesByTheEarlierReportAndKeepsCodesExactThroughTheFile) {
    // The seeds report in order, so Ann's 50 comes before Cid's.
    auto gameCenter = open({{"Ann", {{kBoard, 50}}}, {"Bob", {{kBoard, 70}}}, {"Cid", {{kBoard, 50}}}});
    EXPECT_TRUE(report(*gameCenter, kBoard, 50));  // ties Ann and Cid, reported after them
    // Bob's 70 is best; the three 50s keep report order, which puts the local Player 4th.
    EXPECT_EQ(aliasesOf(load(*gameCenter, query(kBoard))),
              (std::vector<std::string>{"Bob#1", "Ann#2", "Cid#3", "Player#4"}));
    EXPECT_TRUE(report(*gameCenter, kBoard, 40));  // not a better score: kept as it was
    EXPECT_TRUE(report(*gameCenter, "board.codes", kBigCode));
    // Destroying the first instance leaves the file as the only source for the next open.
    gameCenter.reset();

    auto reopened = open();
    EXPECT_EQ(aliasesOf(load(*reopened, query(kBoard))), (std::vector<std::string>{"Bob#1", "Ann#2", "Cid#3", "Player#4"}));
    EXPECT_EQ(load(*reopened, query("board.codes")).scores.at(0).value, kBigCode);
    // The three seeds and the local player.
    EXPECT_EQ(reopened->getPlayerCount(), 4u);
    // 71 beats Bob's 70, so the local player moves to rank 1.
    EXPECT_TRUE(report(*reopened, kBoard, 71));
    EXPECT_EQ(aliasesOf(load(*reopened, query(kBoard))).front(), "Player#1");
}

TEST_F(GameCenterTest, LoadsARangeOrGivenPlayersWithTheLocalScoreAndTheTotal) {
    std::vector<GameCenter::SeedPlayer> seeds;
    // Seeds P1 to P40 score 1000 down to 961, one less each.
    for (int i = 0; i < 40; ++i) seeds.push_back({"P" + std::to_string(i + 1), {{kBoard, 1000 - i}}});
    auto gameCenter = open(seeds);
    report(*gameCenter, kBoard, 1000 - 30);  // ranks 32nd, after P31 who reported first

    // The default page holds 25 scores, maxRange counts all 41 entries, and the local score comes
    // with its rank 32 although it falls outside the page.
    const GameCenterScores page = load(*gameCenter, query(kBoard));
    EXPECT_EQ(page.scores.size(), 25u);
    EXPECT_EQ(page.maxRange, 41);
    ASSERT_TRUE(page.localPlayerScore.has_value());
    EXPECT_EQ(page.localPlayerScore->rank, 32);

    GameCenterScoreQuery range = query(kBoard, 30, 4);
    // Ranks 30 to 33: the local 970 ties P31's and follows it, pushing P32 to rank 33.
    EXPECT_EQ(aliasesOf(load(*gameCenter, range)), (std::vector<std::string>{"P30#30", "P31#31", "Player#32", "P32#33"}));
    range.firstRank = 40;
    // From rank 40 only ranks 40 and 41 exist, so 2 scores come back although 4 were asked.
    EXPECT_EQ(aliasesOf(load(*gameCenter, range)), (std::vector<std::string>{"P39#40", "P40#41"}));

    // G:1 is the local player at rank 32 and G:1003 the third seed, P3; the unknown G:nobody is
    // left out, and P3 comes first by rank.
    const GameCenterScoreQuery players = query(kBoard, 1, 25, {"G:1", "G:1003", "G:nobody"});
    EXPECT_EQ(aliasesOf(load(*gameCenter, players)), (std::vector<std::string>{"P3#3", "Player#32"}));
    // A board nobody has reported to gives an empty list.
    EXPECT_TRUE(load(*gameCenter, query("board.empty")).scores.empty());
}

TEST_F(GameCenterTest, WritesDefaultSettingsAndTakesThePlayersChoiceOrTheEnvironment) {
    {
        // With no settings file the player starts signed in as "Player", and the default settings
        // are written out.
        auto gameCenter = open();
        EXPECT_TRUE(gameCenter->isAuthenticated());
        EXPECT_EQ(gameCenter->localPlayer().alias, "Player");
    }
    std::string settings;
    std::string error;
    ASSERT_TRUE(host::readWholeFile(folder_.file(GameCenter::kSettingsFileName), settings, error));
    EXPECT_NE(settings.find("player = signed-in\n"), std::string::npos);

    folder_.write(GameCenter::kSettingsFileName, "player = signed-out\nalias = Dana\nshoe = 3\n");
    testsupport::CapturedLog log;
    auto changed = open();
    EXPECT_EQ(log.linesContaining("line 3"), 1u);
    EXPECT_FALSE(changed->isAuthenticated());
    EXPECT_EQ(changed->localPlayer().alias, "Dana");
    // scoresNow answers at once, without a pass of the loop.
    EXPECT_EQ(aliasesOf(changed->scoresNow(query(kBoard))).size(), 0u);
    changed.reset();

    // The variable sets the state here: offline, which still counts as authenticated.
    testsupport::ScopedEnv offline(host::kGameCenterSettingVariable, std::string("offline"));
    auto environment = open();
    EXPECT_EQ(environment->getPlayerState(), GameCenterPlayerState::OFFLINE);
    EXPECT_TRUE(environment->isAuthenticated());
}

TEST_F(GameCenterTest, FailsReportsAndLoadsSignedOutOfflineOrWhenAsked) {
    auto gameCenter = open({{"Ann", {{kBoard, 5}}}});
    struct Case {
        const char* name;
        GameCenterPlayerState state;
        int failReports;
        int failLoads;
        std::optional<GameCenterError::Code> expected;
    };
    // Each case checks that an achievement report and a score load fail with the same code or both
    // succeed, and that the file changes exactly when they succeed.
    const Case cases[] = {
        {"signed out", GameCenterPlayerState::SIGNED_OUT, 0, 0, GameCenterError::Code::NOT_AUTHENTICATED},
        {"offline", GameCenterPlayerState::OFFLINE, 0, 0, GameCenterError::Code::NETWORK},
        {"asked to fail", GameCenterPlayerState::SIGNED_IN, 1, 1, GameCenterError::Code::FAILED},
        {"then fine", GameCenterPlayerState::SIGNED_IN, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        gameCenter->setPlayerState(c.state);
        gameCenter->failNextReports(c.failReports);
        gameCenter->failNextLoads(c.failLoads);
        std::string before;
        std::string error;
        host::readWholeFile(gameCenter->path(), before, error);
        std::optional<GameCenterError> reported;
        // An achievement at 100 percent; only the last case keeps it, which the check after the
        // loop reads back.
        gameCenter->reportAchievements({{"ach.x", 100.0, false}}, [&](const auto& e) { reported = e; });
        std::optional<GameCenterError> loaded;
        load(*gameCenter, query(kBoard), &loaded);
        EXPECT_EQ(reported ? std::optional(reported->code) : std::nullopt, c.expected) << c.name;
        EXPECT_EQ(loaded ? std::optional(loaded->code) : std::nullopt, c.expected) << c.name;
        std::string after;
        host::readWholeFile(gameCenter->path(), after, error);
        EXPECT_EQ(before == after, c.expected.has_value()) << c.name << ": the file changes only on success";
    }
    EXPECT_EQ(gameCenter->achievementPercentages().at("ach.x"), 100.0);
}

TEST_F(GameCenterTest, OffersTheSignInOnceARunAndTellsTheHandlerOfEveryChange) {
    folder_.write(GameCenter::kSettingsFileName, "player = signed-out\nalias = Dana\n");
    auto gameCenter = open();
    std::vector<std::string> heard;
    const auto handler = [&](const std::optional<GameCenter::SignInOffer>& offer,
                             const std::optional<GameCenterError>& error) {
        heard.push_back(offer ? "offer " + offer->alias : error ? "error" : "signed in");
    };
    // Three handlers set in one run: only the first hears the sign-in offer, with the alias from
    // the settings, and each later one hears an error.
    for (int i = 0; i < 3; ++i) gameCenter->setAuthenticateHandler(handler);
    EXPECT_TRUE(heard.empty()) << "later, not inside the call";
    clock_.pass();
    EXPECT_EQ(heard, (std::vector<std::string>{"offer Dana", "error", "error"}));

    heard.clear();
    // signIn answers on the next pass with neither offer nor error, and after it the player can
    // report scores.
    gameCenter->signIn();
    clock_.pass();
    EXPECT_EQ(heard, std::vector<std::string>{"signed in"});
    EXPECT_TRUE(report(*gameCenter, kBoard, 3));
}

TEST_F(GameCenterTest, AnswersTheLookupsOfOnePassInTheChosenOrder) {
    std::vector<GameCenter::SeedPlayer> seeds;
    // Six seeds without scores take the IDs G:1001 to G:1006 in order, as the first lookup shows.
    for (const char* alias : {"A", "B", "C", "D", "E", "F"}) seeds.push_back({alias, {}});
    auto gameCenter = open(seeds);
    const auto lookUpAll = [&] {
        std::string order;
        for (int n = 1001; n <= 1006; ++n) {
            gameCenter->loadPlayer("G:" + std::to_string(n), [&](const auto& player, const auto&) { order += player->alias; });
        }
        // An unknown ID must answer with no player and UNKNOWN_PLAYER; any other answer writes
        // "!".
        gameCenter->loadPlayer("G:none", [&](const auto& player, const auto& error) {
            order += !player && error && error->code == GameCenterError::Code::UNKNOWN_PLAYER ? "?" : "!";
        });
        clock_.pass();
        return order;
    };
    EXPECT_EQ(lookUpAll(), "ABCDEF?");
    // REVERSE answers the pass's lookups last-asked first, the unknown one included.
    gameCenter->setLookupOrder(GameCenter::LookupOrder::REVERSE);
    EXPECT_EQ(lookUpAll(), "?FEDCBA");
    // SHUFFLED with seed 7 must give the same order each time it is set with 7, and an order
    // unlike the one asked.
    gameCenter->setLookupOrder(GameCenter::LookupOrder::SHUFFLED, 7);
    const std::string shuffled = lookUpAll();
    gameCenter->setLookupOrder(GameCenter::LookupOrder::SHUFFLED, 7);
    EXPECT_EQ(lookUpAll(), shuffled) << "a seed replays its order";
    EXPECT_NE(shuffled, "ABCDEF?");
}

TEST_F(GameCenterTest, KeepsEveryRecordThatReadsAndSetsAsideOnlyAFileWithNone) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<int> leftOut;  // the line numbers logged
        bool setAside;
        std::vector<std::string> board;  // after opening with the seed Ann
        std::size_t players;
        std::size_t achievements;
    };
    // Where any record reads, the file's players take the place of the seeds, so Ann is absent;
    // where none reads, the file is set aside and the seed Ann is used.
    const Case cases[] = {
        {"bad lines among records",
         "# written by an older run\n"
         "local\tG:1\tOld\n"
         "player\tG:1001\tBea\n"
         "score\tboard.a\tG:1001\t70\t1\n"
         "score\tboard.a\tG:1\tnot a number\t2\n"
         "achievement\tach.one\t100\n"
         "garbage\n"
         "score\tboard.a\tG:1\t50\t3\n",
         {5, 7}, false, {"Bea#1", "Player#2"}, 2, 1},
        {"records but no local player", "player\tG:1001\tBea\nscore\tboard.a\tG:1001\t70\t1\n", {}, false,
         {"Bea#1"}, 2, 0},
        {"nothing that reads", "local\tG:1\nscore\tboard.a\n", {1, 2}, true, {"Ann#1"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        folder.write(GameCenter::kFileName, c.file);
        const auto openHere = [&] {
            return std::make_unique<GameCenter>(
                GameCenter::Setup{folder.path(), {{"Ann", {{kBoard, 9}}}}, &clock_.loop()});
        };
        testsupport::CapturedLog log;
        auto gameCenter = openHere();
        log.text();
        for (int line : c.leftOut) {
            EXPECT_EQ(log.linesContaining(" line " + std::to_string(line) + " is not a record"), 1u) << line;
        }
        // The file set aside keeps its name with kUnreadableSuffix added, and exists only in the
        // last case.
        const std::string aside = folder.file(std::string(GameCenter::kFileName) + GameCenter::kUnreadableSuffix);
        EXPECT_EQ(std::filesystem::exists(aside), c.setAside);
        EXPECT_EQ(aliasesOf(gameCenter->scoresNow(query(kBoard))), c.board);
        // The local player keeps kLocalPlayerID in each case, also where the file names no local
        // player.
        EXPECT_EQ(gameCenter->localPlayer().playerID, GameCenter::kLocalPlayerID);
        // A successful report writes the file again, now with every record read at open plus this
        // score.
        report(*gameCenter, "board.b", 1);
        gameCenter.reset();

        // Written out again, with every record that was read.
        auto reopened = openHere();
        EXPECT_EQ(aliasesOf(reopened->scoresNow(query(kBoard))), c.board);
        // The counts match the first open: the lines left out stay out and no seed is added on
        // reopening.
        EXPECT_EQ(reopened->getPlayerCount(), c.players);
        EXPECT_EQ(reopened->achievementPercentages().size(), c.achievements);
    }
}

} // namespace

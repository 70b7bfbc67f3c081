// GameSharing's Game Center half over the stand-in: the index checks, the seasons achievement in
// the stand-in's file, the review page, and a signed-out player: what still reaches the
// platform, the sign-in screen offered once, and signing in through it.

#include "game/shell/GameSharing.h"

#include "engine/platform/PlatformOverlay.h"
#include "game/shell/GameCenterListScreen.h"
#include "game/shell/GameCenterSignInScreen.h"
#include "game/shell/GameDataManager.h"
#include "host/window/UrlOpener.h"
#include "tests/game/shell/GameCenterFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using host::GameCenterPlayerState;

const std::string kAchievementPrefix = "com.turnkick.game.achievement.";

class GameSharingTest : public shelltest::GameCenterServicesTest {
protected:
    /// The local player's score on the leaderboard, or -1.
    static std::int64_t localScore(const std::string& board) {
        // The query names only the board. localPlayerScore is empty when the local player has no
        // score on it, and that case gives -1.
        host::GameCenterScoreQuery query;
        query.leaderboardID = board;
        const auto page = gameCenter().scoresNow(query);
        return page.localPlayerScore ? page.localPlayerScore->value : -1;
    }
    // A missing achievement reads as 0.0, the same as one reported at 0%.
    static double percentOf(const std::string& achievement) {
        const auto& all = gameCenter().achievementPercentages();
        const auto found = all.find(kAchievementPrefix + achievement);
        return found != all.end() ? found->second : 0.0;
    }
};

TEST_F(GameSharingTest, IgnoresBoardsAndAchievementsOutsideItsIdentifiers) {
    ASSERT_EQ(GameSharing::getLeaderboardCount(), 4);
    ASSERT_EQ(GameSharing::getAchievementCount(), 17);
    struct Case {
        int index;
        bool reported;
    };
    // A case reaches submitScore only when its index is below 4, and reaches unlockAchievement
    // unless it is 3 or 4. So -1 makes both calls and changes nothing, 4 makes no call at all, 3
    // only submits the score, 17 only unlocks, and 16 only unlocks and changes the file.
    const Case cases[] = {{-1, false}, {4, false}, {3, true}, {17, false}, {16, true}};
    for (const Case& c : cases) {
        const std::string before = fileText();
        if (c.index < 4) GameSharing::submitScore(5, c.index);
        if (c.index != 3 && c.index != 4) GameSharing::unlockAchievement(c.index);
        // The file is compared after a clock pass, so that a report has had time to reach it.
        clock_.pass();
        EXPECT_EQ(fileText() != before, c.reported) << c.index;
    }
    // Case 3 placed 5 on the uniform board and case 16 completed pvp_wins_100, so board 3 and
    // achievement 16 are those identifiers.
    EXPECT_EQ(localScore(shelltest::kUniformBoard), 5);
    EXPECT_EQ(percentOf("pvp_wins_100"), 100.0);

    // Sixteen achievement identifiers: the 100th PVP win's achievement is dropped.
    std::string ids = "<plist><dict><key>Achievements</key><array>";
    for (int i = 0; i < 16; ++i) ids += "<string>ach." + std::to_string(i) + "</string>";
    ids += "</array><key>Leaderboards</key><array><string>board.0</string></array></dict></plist>";
    // After the new identifiers are read there are 16 achievements and one board. Achievement 16
    // and board 1 are then out of range, and the file stays as it was.
    GameSharing::readIdentifiers(data_.write("ids16.plist", ids));
    EXPECT_EQ(GameSharing::getAchievementCount(), 16);
    const std::string before = fileText();
    GameSharing::unlockAchievement(16);
    GameSharing::submitScore(9, 1);
    clock_.pass();
    EXPECT_EQ(fileText(), before);
}

TEST_F(GameSharingTest, TheFirstSeasonLeavesItsAchievementCompleteInTheFile) {
    GameDataManager::getInstance()->setYearEnd(1);
    clock_.pass();
    PlatformServices::close();
    host::GameCenter reopened({data_.path(), {}, &clock_.loop()});
    EXPECT_EQ(reopened.achievementPercentages().at(kAchievementPrefix + "season_1"), 100.0);
    EXPECT_EQ(reopened.achievementPercentages().count(kAchievementPrefix + "season_3"), 0u);
}

TEST_F(GameSharingTest, OpensTheReviewPagesAddressThroughTheUrlLauncher) {
    std::vector<std::string> opened;
    host::setUrlLauncher([&](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.back());
        return true;
    });
    // This first call comes before any address is set, so it uses kDefaultReviewAddress.
    GameSharing::openReviewPage();
    GameSharing::setReviewAddress("https://reviews.example/turnkick?page=1");
    GameSharing::openReviewPage();
    // Clearing the launcher stops later tests from writing into the local vector opened, which the
    // lambda captures.
    host::setUrlLauncher(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{GameSharing::kDefaultReviewAddress,
                                                "https://reviews.example/turnkick?page=1"}));
}

TEST_F(GameSharingTest, SignedOutReportsNothingOffersTheSignInOnceAndSigningInThroughItWorks) {
    // The registered team is what the MYPVPDATA and MY_UNIFORM_DATA lines below are logged from.
    registerTeam(7);
    // After the player is set to signed out, one clock pass lets the handler present the sign-in
    // screen.
    gameCenter().setPlayerState(GameCenterPlayerState::SIGNED_OUT);
    clock_.pass();
    auto* signIn = dynamic_cast<GameCenterSignInScreen*>(engine::PlatformOverlay::getInstance()->getPresentedScreen());
    ASSERT_NE(signIn, nullptr);

    const std::string before = fileText();
    testsupport::CapturedLog log;
    // A signed-out player's search still runs to its end, but it finds no opponent.
    EXPECT_EQ(search(), PvpSearchState::ENDED_WITHOUT_OPPONENT);
    GameSharing::showLeaderboard(0);
    GameSharing::showAchievements();
    GameSharing::submitScore(30, 0);
    // Three passes give the submitted score time to be handed over and to fail with "Error".
    clock_.runPasses(3);
    const std::string& text = log.text();
    EXPECT_NE(text.find("MYPVPDATA : 1000710120095088140\n"), std::string::npos);
    EXPECT_NE(text.find("MY_UNIFORM_DATA : 1255000127025063229\n"), std::string::npos);
    EXPECT_NE(text.find("Open Leaderboard UI\n"), std::string::npos);
    EXPECT_NE(text.find("\nError\n"), std::string::npos) << "the score was handed over and failed";
    // While the sign-in screen is up, showLeaderboard and showAchievements ask for no other
    // screen, so the same screen stays presented.
    EXPECT_EQ(log.linesContaining("cannot be shown"), 0u) << "no second screen was asked for";
    EXPECT_EQ(engine::PlatformOverlay::getInstance()->getPresentedScreen(), signIn);
    EXPECT_EQ(GameCenterScreens::getLast(), signIn);
    EXPECT_EQ(fileText(), before);

    // Pressing the button dismisses the screen at once, before any clock pass.
    signIn->press(GameCenterSignInScreen::SIGN_IN);
    EXPECT_EQ(engine::PlatformOverlay::getInstance()->getPresentedScreen(), nullptr);
    clock_.pass();  // the handler hears "signed in": nothing to present
    EXPECT_EQ(engine::PlatformOverlay::getInstance()->getPresentedScreen(), nullptr);
    GameSharing::submitScore(30, 0);
    clock_.pass();
    // The same submitScore(30, 0) that failed while signed out now reaches the board, which is
    // league_progress for index 0.
    EXPECT_EQ(localScore("com.turnkick.game.leaderboard.league_progress"), 30);
    GameSharing::showLeaderboard(2);
    auto* board = dynamic_cast<GameCenterListScreen*>(engine::PlatformOverlay::getInstance()->getPresentedScreen());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getContent().title, "Leaderboard: League Progress") << "the default, whichever board";
}

} // namespace

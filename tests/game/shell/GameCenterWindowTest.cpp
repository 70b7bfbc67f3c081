// The Game Center screens in a headless window: the sign-in offered to a signed-out player and
// taken by a tap, the leaderboard with the local player's row marked, the completion banner and
// the achievement list, each closed by its Done button; frames of each are kept.

#include "engine/platform/PlatformOverlay.h"
#include "game/shell/AchievementBanner.h"
#include "game/shell/GameCenterListScreen.h"
#include "game/shell/GameCenterScreens.h"
#include "game/shell/GameCenterSignInScreen.h"
#include "game/shell/GameSharing.h"
#include "game/shell/PlatformServices.h"
#include "host/services/GameCenter.h"
#include "tests/game/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::PlatformOverlay;
using engine::Vec2;

class GameCenterWindowTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        GameSharing::initGameSharing();
        appHost->stepRefreshes(2);
    }
    void TearDown() override {
        GameSharing::reset();
        ShellWindowTest::TearDown();
    }

    static Vec2 designOf(const engine::Rect& viewRect) {
        return Vec2(viewRect.getMidX(), viewRect.getMidY()) * shelltest::kDesignPerPixel;
    }
    static engine::PlatformScreen* presented() { return PlatformOverlay::getInstance()->getPresentedScreen(); }

    testsupport::ScopedEnv noGameCenterOverride{host::kGameCenterSettingVariable, std::nullopt};
};

TEST_F(GameCenterWindowTest, ASignedOutPlayerSignsInWithATapOnTheOfferedScreen) {
    EXPECT_EQ(presented(), nullptr) << "signed in by default: nothing offered";
    PlatformServices::gameCenter().setPlayerState(host::GameCenterPlayerState::SIGNED_OUT);
    appHost->stepRefreshes(2);
    auto* signIn = dynamic_cast<GameCenterSignInScreen*>(presented());
    ASSERT_NE(signIn, nullptr);
    const host::FramePixels frame = nextFrame();
    keep(frame, "gamecenter-sign-in.png");
    const Rgb button = at(frame, designOf(signIn->getButtonFrame(GameCenterSignInScreen::SIGN_IN)) + Vec2(0, -18));
    EXPECT_EQ(button.r, 62);
    EXPECT_EQ(button.g, 74);
    EXPECT_EQ(button.b, 108);

    tap(designOf(signIn->getButtonFrame(GameCenterSignInScreen::SIGN_IN)));
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(PlatformServices::gameCenter().isAuthenticated());
}

TEST_F(GameCenterWindowTest, TheLeaderboardMarksTheLocalPlayerAndClosesWithDone) {
    GameSharing::submitScore(950, 0);
    appHost->stepRefreshes(2);
    GameSharing::showLeaderboard(0);
    auto* board = dynamic_cast<GameCenterListScreen*>(presented());
    ASSERT_NE(board, nullptr);
    const GameCenterListContent& content = board->getContent();
    int marked = 0;
    for (const GameCenterListRow& row : content.rows) marked += row.marked && row.middle == "Player" ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(content.rows.size(), 25u);
    const host::FramePixels frame = nextFrame();
    keep(frame, "gamecenter-leaderboard.png");
    const Rgb bar = at(frame, Vec2(200, 950));
    EXPECT_EQ(bar.r, 34);
    EXPECT_EQ(bar.g, 44);
    EXPECT_EQ(bar.b, 68);

    tap(designOf(board->getDoneFrame()));
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(GameCenterWindowTest, ACompletedAchievementShowsItsBannerAndTheListMarksIt) {
    GameSharing::unlockAchievement(3);
    appHost->stepRefreshes(2);
    ASSERT_NE(AchievementBanner::getShown(), nullptr);
    keep(nextFrame(), "gamecenter-banner.png");
    GameSharing::unlockAchievement(3);  // complete already: no second banner
    appHost->stepRefreshes(static_cast<int>(AchievementBanner::kShownSeconds * 60) + 2);
    EXPECT_EQ(AchievementBanner::getShown(), nullptr);

    GameSharing::showAchievements();
    auto* list = dynamic_cast<GameCenterListScreen*>(presented());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getContent().rows.size(), 17u);
    EXPECT_TRUE(list->getContent().rows[3].marked);
    EXPECT_EQ(list->getContent().rows[3].middle, "League 1 Champion");
    EXPECT_FALSE(list->getContent().rows[4].marked);
    keep(nextFrame(), "gamecenter-achievements.png");
    tap(designOf(list->getDoneFrame()));
    EXPECT_EQ(presented(), nullptr);
}

} // namespace

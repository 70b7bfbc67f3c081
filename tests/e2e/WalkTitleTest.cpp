// The walk of the title of a campaign in progress, through the window only: its pop-ups opened
// by their buttons (or Escape, for the quit pop-up) and closed by Escape, the retirement road
// through the closing story to the registration and the reward, and the three exhibition modes
// through the team selection (with its lock pop-up) to the formation screen and back.

#include "game/screens/FormationScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SelectScene.h"
#include "tests/e2e/WalkWindow.h"

namespace {

using walk::kMiddle;
using walk::SavedWalkTest;

constexpr int kMostStoryTaps = 20;

TEST_P(SavedWalkTest, TheTitlesPopUpsOpenFromTheMainViewAndEscapeClosesEach) {
    prepareCareer();
    openTitle();
    keep("title");

    struct PopUp {
        const char* name;
        const char* button; // null: Escape opens it
        const char* shown;  // a picture only the pop-up draws
    };
    const PopUp popUps[] = {
        {"title-options", "ui/b_options.png", "ui/options_table.png"},
        {"title-quit", nullptr, "ui/quit.png"},
        {"title-exhibition", "ui/b_exhibition.png", "ui/tittle_exhibition.png"},
        {"title-retirement", "ui/b_retire.png", "ui/pb_cancel.png"},
        {"title-shop", "ui/goldplus.png", "ui/b_buy.png"},
    };
    for (const PopUp& popUp : popUps) {
        SCOPED_TRACE(popUp.name);
        if (popUp.button != nullptr) {
            tap(popUp.button);
        } else {
            back();
        }
        ASSERT_TRUE(shows(popUp.shown));
        keep(popUp.name);
        back();
        EXPECT_FALSE(shows(popUp.shown));
        EXPECT_TRUE(shows("ui/b_continuegame.png"));
        EXPECT_NE(running<TitleScene>(), nullptr);
    }
}

TEST_P(SavedWalkTest, RetiringGoesThroughTheClosingStoryToTheRegistrationAndTheRewardOnTheTitle) {
    prepareCareer();
    openTitle();
    tap("ui/b_retire.png");
    tap("ui/pb_ok.png");
    ASSERT_TRUE(arrives<OpeningScene>());
    keep("story-retirement");
    for (int taps = 0; taps < kMostStoryTaps && running<TitleScene>() == nullptr; ++taps) {
        tapAt(kMiddle);
        frames(30);
    }
    ASSERT_TRUE(arrives<TitleScene>());
    ASSERT_TRUE(shows("ui/regist_table.png"));
    keep("title-registration");

    // Escape cancels the registration; the reward follows and Escape closes it too.
    back();
    EXPECT_FALSE(shows("ui/regist_table.png"));
    ASSERT_TRUE(shows("ui/pb_ok.png"));
    keep("title-reward");
    back();
    EXPECT_FALSE(shows("ui/pb_ok.png"));
    EXPECT_TRUE(shows("ui/b_newcampaign.png"));
    EXPECT_EQ(saved("EventType").asInt(), 1);
}

TEST_P(SavedWalkTest, EachExhibitionModeLeadsThroughItsPicksToTheFormationScreenAndEscapeBackToTheTitle) {
    prepareCareer();
    openTitle();

    // 1P vs CPU: the second tier is locked (the career reached the first); its card explains
    // why in a pop-up closed by its own button.
    tap("ui/b_exhibition.png");
    tap("ui/b_1vc.png");
    ASSERT_TRUE(arrives<SelectScene>());
    keep("select-1p-vs-cpu");
    tap("ui/b_arrow2.png");
    tap("ui/exb_teamselect_lock.png");
    ASSERT_TRUE(shows("ui/popup_table.png"));
    keep("select-lock");
    tap("ui/pb_ok.png");
    EXPECT_FALSE(shows("ui/popup_table.png"));
    tap("ui/b_arrow.png");
    tap("ui/exb_teamselect.png");
    ASSERT_TRUE(arrives<FormationScene>());
    keep("formation-1p-vs-cpu");
    back();
    ASSERT_TRUE(arrives<TitleScene>());

    // 1P vs 2P: two picks in a row.
    tap("ui/b_exhibition.png");
    tap("ui/b_1v2.png");
    ASSERT_TRUE(arrives<SelectScene>());
    tap("ui/exb_teamselect.png");
    keep("select-1p-vs-2p");
    tap("ui/exb_teamselect.png");
    ASSERT_TRUE(arrives<FormationScene>());
    keep("formation-1p-vs-2p");
    back();
    ASSERT_TRUE(arrives<TitleScene>());

    // PVP, open to the registered career team, searches the stand-in for an opponent.
    tap("ui/b_exhibition.png");
    tap("ui/b_pvp.png");
    ASSERT_TRUE(arrives<FormationScene>());
    frames(120);
    keep("formation-pvp");
    back();
    ASSERT_TRUE(arrives<TitleScene>());
    expectLogged({"Save: PVPFormationType = 40", "Save: EnemyType = 80"});
}

TEST_P(SavedWalkTest, TheMoreGamesPagePaysItsDueRewardOnceAndEscapeClosesIt) {
    // The reward fell due long ago.
    prepareCareer({{"isMoreReward", true}, {"MoreRewardTime", "0.000000"}, {"Zell", 0}});
    openTitle();
    ASSERT_TRUE(shows("ui/moregame_reward.png"));
    keep("title-reward-icon");
    tap("ui/b_moregame.png");
    ASSERT_TRUE(shows("webview/blackbar.png"));
    EXPECT_FALSE(shows("ui/moregame_reward.png"));
    EXPECT_EQ(saved("Zell").asInt(), 1);
    keep("title-web-page");
    back();
    EXPECT_FALSE(shows("webview/blackbar.png"));
    EXPECT_NE(running<TitleScene>(), nullptr);

    // Open again from its button, closed by its own close button: nothing more is paid.
    tap("ui/b_moregame.png");
    tap("webview/button_x.png");
    EXPECT_FALSE(shows("webview/blackbar.png"));
    EXPECT_EQ(saved("Zell").asInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedWalkTest, ::testing::ValuesIn(walk::bothSaves()), walk::saveName);

} // namespace

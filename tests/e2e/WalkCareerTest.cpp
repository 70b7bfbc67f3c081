// The walk of the screens a career's state opens, each from a prepared save and through the
// window only: the hub's review request and promotion, the ending after the last league, and the
// ceremony of a won league (which only a won final opens: the runner's start name stands in for
// the match the career walk wins).

#include "game/screens/EndingScene.h"
#include "game/screens/GameAfterScene.h"
#include "tests/e2e/WalkWindow.h"

namespace {

using walk::SavedWalkTest;

// The colour pop-up's first name box (its table centred on the 1280 x 960 design space).
const engine::Vec2 kNameBox(832, 556);
constexpr int kEndingFadeFrames = 70;
constexpr int kEndingCreditsFrames = 130;
// The promotion's figure dances for 180 frames, then the pop-up closes itself.
constexpr int kPromotionFrames = 200;

TEST_P(SavedWalkTest, AWonFinalWithTheThirdLeagueOpenBringsTheReviewRequestWhichEscapeCloses) {
    // Back from the match: the month's banner is due, and the request follows it.
    prepareCareer({{"UnlockLeague", 3}, {"LeagueResult", 1}, {"isReview", false}, {"Date", 3}, {"MonthCheck", 0}});
    continueToHub();
    ASSERT_TRUE(appears("ui/pb_cancel.png"));
    keep("hub-review");
    back();
    EXPECT_FALSE(shows("ui/pb_cancel.png"));
    EXPECT_NE(running<ManagerScene>(), nullptr);
}

TEST_P(SavedWalkTest, ASpecialTrainingThatLiftsTheTeamToTheNextTierShowsThePromotionUntilItEnds) {
    // 260 is the first tier's top; a special training only adds.
    prepareCareer({{"POW", 90}, {"SPEED", 85}, {"STEMINA", 85}, {"Tier", 1}, {"Zell", 10}});
    continueToHub();
    tap("ui/b_sptraining.png");
    tap("ui/pb_ok.png");
    ASSERT_TRUE(appears("char/char_ceremony1.png"));
    keep("hub-promotion");
    EXPECT_EQ(saved("Tier").asInt(), 2);
    frames(kPromotionFrames);
    EXPECT_FALSE(shows("char/char_ceremony1.png"));
    // The main view takes presses again: Escape leaves for the title.
    back();
    ASSERT_TRUE(arrives<TitleScene>());
}

TEST_P(SavedWalkTest, TheLastLeagueWonOpensTheEndingWhoseOkLeadsToTheTitlesRegistration) {
    prepareCareer({{"UnlockLeague", 9}});
    continueToHub();
    ASSERT_TRUE(arrives<EndingScene>());
    // The pictures fade in for a second; a tap then rolls the credits, and two seconds later
    // the OK button shows.
    frames(kEndingFadeFrames);
    tapAt(walk::kMiddle);
    frames(kEndingCreditsFrames);
    keep("ending");
    tap("ui/ib_ok.png");
    ASSERT_TRUE(arrives<TitleScene>());
    EXPECT_TRUE(shows("ui/regist_table.png"));
    EXPECT_EQ(saved("EventType").asInt(), 4);
}

TEST_P(SavedWalkTest, TheCeremonyOfAWonLeagueShowsItsOkWhichLeadsToTheHub) {
    prepareCareer({{"selectLeague", 1}, {"isLeague", true}, {"LeagueResult", 1}, {"UnlockLeague", 1}, {"BGType", 1}});
    launch("ceremony");
    ASSERT_NE(running<GameAfterScene>(), nullptr);
    ASSERT_TRUE(appears("ui/ib_ok.png"));
    keep("ceremony-won");
    tap("ui/ib_ok.png");
    ASSERT_TRUE(arrives<ManagerScene>());
}

TEST_P(SavedWalkTest, TheColourPopUpTakesTypedNamesAppliesThemForOnePremiumAndEscapeCloses) {
    prepareCareer({{"Zell", 5}});
    continueToHub();
    tap("ui/b_colorsetting.png");
    ASSERT_TRUE(shows("ui/colorsettingtable.png"));
    keep("hub-colours");
    back();
    EXPECT_FALSE(shows("ui/colorsettingtable.png"));

    // The name tab's boxes take the typed text; OK saves both lines.
    tap("ui/b_colorsetting.png");
    tap("ui/b_name_off.png");
    ASSERT_TRUE(shows("ui/text_teamname.png"));
    tapAt(kNameBox);
    type("Walker");
    window->injector().returnKey();
    frames(1);
    keep("hub-colours-names");
    tap("ui/pb_ok.png");
    EXPECT_FALSE(shows("ui/colorsettingtable.png"));
    EXPECT_EQ(saved("Name").asString(), "Walker");
    EXPECT_EQ(saved("Zell").asInt(), 4);
}

} // namespace

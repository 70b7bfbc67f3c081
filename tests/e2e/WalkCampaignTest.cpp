// The walk of the first start, through the window only: logo, intro, the title with its touch
// guide, the opening story, the campaign's team selection with its shop, and the hub with its
// training, left by Escape back to the title.

#include "game/screens/IntroScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/LogoScene.h"
#include "tests/e2e/WalkWindow.h"

namespace {

using walk::kMiddle;
using walk::WalkTest;

// Taps the story takes at most before the team selection: one per line of its dialogue.
constexpr int kMostStoryTaps = 20;

TEST_F(WalkTest, TheFirstStartGoesThroughTheStoryAndTheCampaignPickToTheHubAndBackToTheTitle) {
    launch();
    ASSERT_NE(running<LogoScene>(), nullptr);
    ASSERT_TRUE(arrives<IntroScene>());
    keep("intro");
    tapAt(kMiddle);
    ASSERT_TRUE(arrives<TitleScene>());
    EXPECT_TRUE(shows("tutorial/tuto_touch1.png") || shows("tutorial/tuto_touch2.png"));
    keep("title-first-visit");

    tap("ui/b_newcampaign.png");
    ASSERT_TRUE(arrives<OpeningScene>());
    keep("story-opening");
    for (int taps = 0; taps < kMostStoryTaps && running<SelectScene>() == nullptr; ++taps) {
        tapAt(kMiddle);
        frames(30);
    }
    ASSERT_TRUE(arrives<SelectScene>()) << "the story did not end in " << kMostStoryTaps << " taps";
    keep("select-campaign");

    // The bar's gold plus opens the shop over the cards; Escape closes it and nothing else.
    tap("ui/goldplus.png");
    ASSERT_TRUE(shows("ui/b_buy.png"));
    keep("select-campaign-shop");
    back();
    EXPECT_FALSE(shows("ui/b_buy.png"));
    EXPECT_NE(running<SelectScene>(), nullptr);

    tap("ui/b_teamselect1.png"); // a free first-tier team
    ASSERT_TRUE(arrives<ManagerScene>());
    EXPECT_TRUE(saved("isContinue").asBool());
    keep("hub");

    // A training's pop-up opens from its button and Escape closes it.
    tap("ui/b_training.png");
    ASSERT_TRUE(shows("ui/pb_cancel.png"));
    keep("hub-training");
    back();
    EXPECT_FALSE(shows("ui/pb_cancel.png"));

    back();
    ASSERT_TRUE(arrives<TitleScene>());
    EXPECT_TRUE(shows("ui/b_continuegame.png"));
    keep("title-continue");
}

} // namespace

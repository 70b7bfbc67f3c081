// The title screen: the first visit's guide, the campaign button's roads, the quit pop-up and
// the shop on the back key, the restart after a cloud restore, and its frames in three languages.

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/screens/FormationScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/InAppManager.h"
#include "game/shell/LogoScene.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Every test in this fixture builds on the screen harness, which records played effects and drives
// taps, back presses and frames; the helpers below fix the saved flags that decide which state the
// title opens in.
class TitleSceneTest : public screentest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // A restore flag of 1 makes the title restart at the logo after some frames (see the cloud
        // restore test), so each test starts from 0.
        CloudKeyTable::getInstance()->setDone(0);
    }
    void TearDown() override {
        // Closing the shop here leaves the closed flag at 1, which the tests read as "no shop is
        // open".
        InAppManager::getInstance()->closeShop();
        CloudKeyTable::getInstance()->setDone(0);
        ScreenHarness::TearDown();
    }

    /// A title of a player who has started a campaign before, effects on.
    TitleScene* openVisited(bool campaignRunning = false) {
        // With the guide flag set, the title opens past the touch guide, so the main menu answers
        // taps.
        saveBool(SaveKeys::kIsTitleTuto, true);
        // The continue flag decides whether the retire button shows and whether the campaign
        // button goes to the hub or to the opening story.
        saveBool(SaveKeys::kIsContinue, campaignRunning);
        GameDataManager::getInstance()->setFxOn(true);
        return openScreen<TitleScene>(&TitleScene::createScene);
    }


    // Each recorded effect that is the button click adds one, since the comparison counts as 0 or
    // 1; other sounds are ignored.
    int clicks() const {
        int count = 0;
        for (const std::string& file : effectsPlayed()) {
            count += file == SoundFiles::kButton1;
        }
        return count;
    }
};

// Without the guide flag the title opens in the touch-guide state, where the campaign button is
// the only control that acts.
TEST_F(TitleSceneTest, AFirstVisitAnimatesTheGuideAndOnlyTheCampaignButtonActs) {
    GameDataManager::getInstance()->setFxOn(true);
    TitleScene* title = openScreen<TitleScene>(&TitleScene::createScene);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->popupState, TitleScene::TOUCH_GUIDE);
    ASSERT_NE(title->touchGuide, nullptr);
    const engine::Texture2D* firstPicture = title->touchGuide->getTexture();
    // Sixteen frames are enough for the hand's picture to change at least once.
    stepFrames(16);
    EXPECT_NE(title->touchGuide->getTexture(), firstPicture) << "the hand moves at 0.25 s a picture";
    EXPECT_FALSE(title->retireButton->isVisible());
    EXPECT_FALSE(title->exhibitionButton->isEnabled());

    // Plus buttons, options, Game Center and more games do nothing; back only clicks.
    for (const engine::Node* button : {static_cast<const engine::Node*>(title->frame.bar().goldPlus),
                                       static_cast<const engine::Node*>(title->leaderboardButton)}) {
        tap(centreOf(button));
    }
    // The plus and leaderboard taps leave the closed flag at 1, so neither of them opened the
    // shop.
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1) << "no shop";
    pressBackKey();
    // Only the back press made a sound; the taps before it were silent.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(title->popupState, TitleScene::TOUCH_GUIDE);
    EXPECT_EQ(title->layerPopup->getChildrenCount(), 0u) << "no quit pop-up";

    tap(centreOf(title->campaignButton));
    stepFrames(1);
    EXPECT_TRUE(runs<OpeningScene>());
    // Leaving through the campaign button stores the guide flag, so the next title opens past the
    // guide.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsTitleTuto.name()));
}

TEST_F(TitleSceneTest, TheCampaignButtonContinuesInTheHubOrStartsTheOpeningStory) {
    struct Case {
        bool campaignRunning;
        bool startedBefore;
        bool hub;
        int eventType; // -1: not written
    };
    // Traced: a running campaign goes to the hub and leaves the event type at the -1 written
    // before; a new player gets the opening with event type 0; a player who started before but has
    // no running campaign gets the opening with event type 1.
    const Case cases[] = {{true, true, true, -1}, {false, false, false, 0}, {false, true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isContinue " << c.campaignRunning << ", isFirst " << c.startedBefore);
        // Event type and select type are rewritten before each case, so a value left by the
        // previous case cannot make the checks pass.
        saveInt(SaveKeys::kEventType, -1);
        saveInt(SaveKeys::kSelectType, 3);
        saveBool(SaveKeys::kIsFirst, c.startedBefore);
        TitleScene* title = openVisited(c.campaignRunning);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->retireButton->isVisible(), c.campaignRunning);
        tap(centreOf(title->campaignButton));
        stepFrames(1);
        EXPECT_EQ(runs<ManagerScene>(), c.hub);
        EXPECT_EQ(runs<OpeningScene>(), !c.hub);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kEventType.name()), c.eventType);
        // In all three routes the select type is reset from 3 to 0.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kSelectType.name()), 0);
    }
}

TEST_F(TitleSceneTest, TheBackKeyOpensAndClosesTheQuitPopUpAndClosesOnlyAnOpenShop) {
    TitleScene* title = openVisited();
    ASSERT_NE(title, nullptr);
    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::QUIT_POPUP);
    EXPECT_EQ(title->layerPopup->getChildrenCount(), 1u) << "the quit table";
    EXPECT_FALSE(title->mainMenu->isEnabled());
    // With the main menu disabled under the quit pop-up, a tap on the campaign button changes no
    // screen.
    tap(centreOf(title->campaignButton));
    EXPECT_TRUE(runs<TitleScene>()) << "the main menu is off under the pop-up";

    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
    EXPECT_EQ(title->layerPopup->getChildrenCount(), 0u);
    EXPECT_TRUE(title->mainMenu->isEnabled());

    // The zell plus button opens the shop, which sets the closed flag to 0.
    tap(centreOf(title->frame.bar().zellPlus));
    ASSERT_EQ(InAppManager::getInstance()->getClosedFlag(), 0) << "the plus button opens the shop";
    pressBackKey();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    // When the shop is open, the back key closes only the shop and leaves the title's own state
    // unchanged.
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW) << "the shop alone closes";
    // Three clicks in all for this test's three back presses and two taps.
    EXPECT_EQ(clicks(), 3);
}

TEST_F(TitleSceneTest, WithTheEffectsOffTheButtonsActSilently) {
    saveBool(SaveKeys::kIsTitleTuto, true);
    // With effects off, the back key and campaign routes still work; only the sounds are missing.
    GameDataManager::getInstance()->setFxOn(false);
    TitleScene* title = openScreen<TitleScene>(&TitleScene::createScene);
    ASSERT_NE(title, nullptr);
    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::QUIT_POPUP);
    pressBackKey();
    tap(centreOf(title->campaignButton));
    stepFrames(1);
    EXPECT_TRUE(runs<OpeningScene>());
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(TitleSceneTest, AFinishedCloudRestoreRestartsAtTheLogoExceptOnACareerEndVisit) {
    TitleScene* title = openVisited();
    ASSERT_NE(title, nullptr);
    // The restore flag is set ten frames after opening, and the 32 frames after that reach the
    // logo, which resets the flag to 0.
    stepFrames(10);
    CloudKeyTable::getInstance()->setDone(1);
    stepFrames(31);
    stepFrames(1);
    EXPECT_NE(running<LogoScene>(), nullptr);
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0);

    // Event type 2 opens the title in team registration. There a finished restore does nothing for
    // 90 frames, and the flag stays set.
    saveInt(SaveKeys::kEventType, 2);
    title = openScreen<TitleScene>(&TitleScene::createScene);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->popupState, TitleScene::TEAM_REGISTRATION);
    CloudKeyTable::getInstance()->setDone(1);
    stepFrames(90);
    EXPECT_TRUE(runs<TitleScene>());
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 1) << "left for the next normal visit";
}

TEST_F(TitleSceneTest, TheLocalisedPicturesDifferByLanguage) {
    // A date value of 12 makes the bar show "Dec.", and the check below expects that month in each
    // of the three languages.
    saveInt(SaveKeys::kDate, 12);
    saveInt(SaveKeys::kWin, 4);
    GameDataManager::getInstance()->setGold(2500);
    struct Shown {
        std::string language;
        long campaign;
        long exhibition;
    };
    // The sum of the colours of a grid of points over a node.
    const auto signature = [this](const host::FramePixels& pixels, const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        long sum = 0;
        // The grid runs over 23 by 7 interior points, so it avoids the node's edges. Weighting
        // red, green and blue by 1, 3 and 7 makes two pictures whose colours are only swapped give
        // different sums.
        for (int i = 1; i < 24; ++i) {
            for (int j = 1; j < 8; ++j) {
                const Vec2 point = node->convertToWorldSpace(Vec2(size.width * i / 24, size.height * j / 8));
                const std::array<std::uint8_t, 4> p = pixelAt(pixels, point);
                sum += p[0] + 3 * p[1] + 7 * p[2];
            }
        }
        return sum;
    };
    std::vector<Shown> shown;
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        TitleScene* title = openVisited(true);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->frame.bar().month->getString(), "Dec.");
        stepFrames(2);
        const host::FramePixels pixels = frame();
        // The frame is saved under a name for each language so the three pictures can be compared
        // by eye.
        keepFrame(std::string("title-") + language + ".png");
        shown.push_back({language, signature(pixels, title->campaignButton), signature(pixels, title->exhibitionButton)});
    }
    // Three languages give three pairs. Each pair must differ on both buttons, so no language may
    // fall back to another's picture.
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            EXPECT_NE(shown[a].campaign, shown[b].campaign) << shown[a].language << " and " << shown[b].language;
            EXPECT_NE(shown[a].exhibition, shown[b].exhibition) << shown[a].language << " and " << shown[b].language;
        }
    }
}

TEST_F(TitleSceneTest, TheExhibitionModesWriteTheirMatchTypeAndOpenTheirScreen) {
    struct Case {
        int mode;
        int selectType;
        bool formation;
    };
    // Modes number from 1, so mode - 1 picks the button below. PVP writes select type 3 and opens
    // the formation screen; the two player-vs modes write 2 and 1 and open the select screen.
    const Case cases[] = {{TitleScene::PVP_MODE, 3, true},
                          {TitleScene::ONE_PLAYER_VS_CPU_MODE, 2, false},
                          {TitleScene::ONE_PLAYER_VS_TWO_MODE, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // With the PVP check set, the PVP button is enabled.
        saveBool(SaveKeys::kPvpCheck, true);
        saveInt(SaveKeys::kSelectType, 0);
        TitleScene* title = openVisited();
        ASSERT_NE(title, nullptr);
        tap(centreOf(title->exhibitionButton));
        ASSERT_EQ(title->popupState, TitleScene::EXHIBITION_MENU);
        const engine::MenuItem* buttons[] = {title->pvpButton, title->onePlayerVsCpuButton,
                                             title->onePlayerVsTwoButton};
        tap(centreOf(buttons[c.mode - 1]));
        stepFrames(1);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kSelectType.name()), c.selectType);
        EXPECT_EQ(runs<FormationScene>(), c.formation);
        EXPECT_EQ(runs<SelectScene>(), !c.formation);
    }
}

TEST_F(TitleSceneTest, TheExhibitionMenuLocksPvpWithoutATeamAndClosesAfterTheShop) {
    // Without the PVP check, the PVP button shows locked and disabled, and a tap on it keeps the
    // title and select type 0.
    saveBool(SaveKeys::kPvpCheck, false);
    saveInt(SaveKeys::kSelectType, 0);
    TitleScene* title = openVisited();
    ASSERT_NE(title, nullptr);
    tap(centreOf(title->exhibitionButton));
    ASSERT_EQ(title->popupState, TitleScene::EXHIBITION_MENU);
    EXPECT_FALSE(title->mainMenu->isVisible());
    EXPECT_FALSE(title->mainMenu->isEnabled());
    ASSERT_NE(title->exhibitionHeading, nullptr);
    EXPECT_FALSE(title->pvpButton->isEnabled()) << "the lock picture, no reaction";
    tap(centreOf(title->pvpButton));
    stepFrames(1);
    EXPECT_TRUE(runs<TitleScene>());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kSelectType.name()), 0);
    // Mode 4 matches no case, so the menu stays open.
    title->onExhibitionMode(4);
    EXPECT_EQ(title->popupState, TitleScene::EXHIBITION_MENU) << "an unknown mode only clicks";

    tap(centreOf(title->frame.bar().goldPlus));
    ASSERT_EQ(InAppManager::getInstance()->getClosedFlag(), 0) << "the plus buttons work over the menu";
    // The first back press closes only the shop; the second closes the menu, frees its heading and
    // brings the main menu back, visible and enabled.
    pressBackKey();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    EXPECT_EQ(title->popupState, TitleScene::EXHIBITION_MENU) << "the shop closes first";
    stepFrames(1);
    keepFrame("title-exhibition-locked.png");

    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
    EXPECT_EQ(title->exhibitionHeading, nullptr);
    EXPECT_FALSE(title->exhibitionMenu->isVisible());
    EXPECT_TRUE(title->mainMenu->isVisible());
    EXPECT_TRUE(title->mainMenu->isEnabled());

    // Registered now: the next opening offers PVP.
    saveBool(SaveKeys::kPvpCheck, true);
    tap(centreOf(title->exhibitionButton));
    EXPECT_TRUE(title->pvpButton->isEnabled());
}

} // namespace

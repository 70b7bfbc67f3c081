// The title's web pop-up and the more-games reward: the hidden page built with every title, its
// opening and closing (the close button, the back key before the quit pop-up), the page's
// address from the web server setting, the reward timer on the host's clock (started on the
// first title, due from the stored second, paid once per due time), and the reward icon under
// the exhibition menu.

#include "engine/platform/PlatformFolders.h"
#include "engine/platform/WebPanel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WebView.h"
#include "engine/ui/WebViewImpl.h"
#include "game/screens/RewardTimer.h"
#include "game/screens/TitleScene.h"
#include "game/screens/WebviewManager.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SoundFiles.h"
#include "host/clock/WallClock.h"
#include "host/services/WebServerSettings.h"
#include "host/window/UrlOpener.h"
#include "tests/game/screens/ScreenHarness.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A moment of the host clock, and the due time ten hours on.
constexpr std::int64_t kFirstVisit = 1'700'000'000;
constexpr std::int64_t kDue = kFirstVisit + kMoreGamesRewardSeconds;

class TitleWebPopupTest : public screentest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        host::setNowSeconds(kFirstVisit);
        host::setUrlLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
    }
    void TearDown() override {
        InAppManager::getInstance()->closeShop();
        host::setUrlLauncher(nullptr);
        host::setNowSeconds(std::nullopt);
        ScreenHarness::TearDown();
    }

    /// A title of a player past the touch guide, effects on, at the clock's second `now`.
    TitleScene* openTitleAt(std::int64_t now) {
        host::setNowSeconds(now);
        saveBool(SaveKeys::kIsTitleTuto, true);
        GameDataManager::getInstance()->setFxOn(true);
        return openScreen<TitleScene>(&TitleScene::createScene);
    }
    /// The timer as a collection at `due` - 36000 s left it.
    static void startedTimer(std::int64_t due) {
        saveBool(SaveKeys::kIsMoreReward, true);
        saveString(SaveKeys::kMoreRewardTime, rewardTimeText(due));
    }

    static std::string storedDueTime() {
        return engine::UserDefault::getInstance()->getStringForKey(SaveKeys::kMoreRewardTime.name());
    }
    static engine::Node* moreGamesButton(TitleScene* title) { return title->mainMenu->getChildren().at(5); }
    static WebviewManager* web() { return WebviewManager::getInstance(); }
    static engine::WebPanel* panel() { return web()->webView->getImpl()->getWrapper().getPanel(); }
    /// The pop-up's three nodes, each shown (or each hidden) together.
    static bool popupShows() {
        const bool shown = web()->webView->isVisible();
        EXPECT_EQ(web()->topBar->isVisible(), shown);
        EXPECT_EQ(web()->closeMenu->isVisible(), shown);
        return shown;
    }
    int clicks() const {
        int count = 0;
        for (const std::string& file : effectsPlayed()) count += file == SoundFiles::kButton1;
        return count;
    }

    std::vector<std::vector<std::string>> launched;
};

TEST_F(TitleWebPopupTest, TheFirstTitleStartsTheTimerAndTheIconShowsFromTheDueSecondOrOnAnUnreadableTime) {
    TitleScene* title = openTitleAt(kFirstVisit);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsMoreReward.name()));
    EXPECT_EQ(storedDueTime(), "1700036000.000000");
    EXPECT_FALSE(web()->rewardDue);
    EXPECT_EQ(web()->rewardIcon, nullptr);

    struct Case {
        std::int64_t now;
        const char* stored;  // null: as the first title left it
        bool due;
    };
    const Case cases[] = {{kDue - 1, nullptr, false}, {kDue, nullptr, true}, {kFirstVisit, "", true},
                          {kFirstVisit, "soon", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.now << " stored " << (c.stored ? c.stored : "(kept)"));
        if (c.stored) saveString(SaveKeys::kMoreRewardTime, c.stored);
        title = openTitleAt(c.now);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(web()->rewardDue, c.due);
        ASSERT_EQ(web()->rewardIcon != nullptr, c.due);
        if (c.stored == nullptr) {
            EXPECT_EQ(storedDueTime(), "1700036000.000000") << "a check writes nothing";
        }
        if (!c.due) {
            continue;
        }
        const engine::Sprite* icon = web()->rewardIcon;
        EXPECT_EQ(icon->getParent(), title);
        EXPECT_EQ(icon->getLocalZOrder(), 3);
        EXPECT_EQ(icon->getPosition(), Vec2(1108, 116));
        EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(icon->getScale(), 2.0f);
        // The actions start with the next frame.
        stepFrames(16);
        EXPECT_NEAR(icon->getPositionY(), 126, 0.01f) << "up 10 points in a quarter of a second";
        stepFrames(15);
        EXPECT_NEAR(icon->getPositionY(), 116, 0.01f) << "and down again";
    }
}

TEST_F(TitleWebPopupTest, OpeningWhileDuePaysOneOnceAndWaitsTenHoursFromThatMoment) {
    startedTimer(kDue);
    saveInt(SaveKeys::kZell, 7);
    TitleScene* title = openTitleAt(kDue);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(web()->rewardDue);
    engine::Sprite* icon = web()->rewardIcon;

    host::setNowSeconds(kDue + 500);  // the player looked at the icon a while
    tap(centreOf(moreGamesButton(title)));
    EXPECT_TRUE(popupShows());
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 8);
    EXPECT_EQ(storedDueTime(), rewardTimeText(kDue + 500 + kMoreGamesRewardSeconds));
    EXPECT_FALSE(web()->rewardDue);
    EXPECT_EQ(web()->rewardIcon, nullptr);
    EXPECT_FALSE(title->getChildren().contains(icon));

    pressBackKey();
    tap(centreOf(moreGamesButton(title)));
    pressBackKey();
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 8) << "once per due time";
    title = openTitleAt(kDue + 600);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(web()->rewardDue);
    tap(centreOf(moreGamesButton(title)));
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 8);
    EXPECT_EQ(storedDueTime(), rewardTimeText(kDue + 500 + kMoreGamesRewardSeconds));
}

TEST_F(TitleWebPopupTest, ThePageShowsOverTheTitleAndTheBackKeyClosesItBeforeOpeningTheQuitPopUp) {
    TitleScene* title = openTitleAt(kFirstVisit);
    ASSERT_NE(title, nullptr);
    for (const engine::Node* node : {static_cast<const engine::Node*>(web()->webView),
                                     static_cast<const engine::Node*>(web()->topBar),
                                     static_cast<const engine::Node*>(web()->closeMenu)}) {
        EXPECT_EQ(node->getParent(), title);
        EXPECT_EQ(node->getLocalZOrder(), 2000);
    }
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(web()->pageClosed, 1);
    // The page fills the screen below the bar, whose close button sits in the top right corner.
    EXPECT_TRUE(web()->webView->getContentSize().equals(engine::Size(1280, 896)));
    EXPECT_EQ(web()->closeButton->convertToWorldSpace(Vec2(64, 64)), Vec2(1280, 960));
    EXPECT_NEAR(web()->topBar->getBoundingBox().size.width, 1280, 0.01f);

    tap(centreOf(moreGamesButton(title)));
    EXPECT_TRUE(popupShows());
    EXPECT_EQ(web()->pageClosed, 0);
    EXPECT_EQ(clicks(), 0) << "more games opens without a click";
    // The bar's plus buttons lie under the page's bar, which takes no touch.
    title->onGoldPlus();
    title->onZellPlus();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1) << "no shop opens unseen under the page";

    pressBackKey();
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
    EXPECT_EQ(title->layerPopup->getChildrenCount(), 0u) << "no quit pop-up yet";
    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::QUIT_POPUP);
    EXPECT_EQ(clicks(), 2);

    // In a pop-up the button does nothing; back on the main view, the close button closes.
    title->onMoreGames();
    EXPECT_FALSE(popupShows());
    pressBackKey();
    tap(centreOf(moreGamesButton(title)));
    ASSERT_TRUE(popupShows());
    tap(centreOf(web()->closeButton));
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(web()->pageClosed, 1);
    EXPECT_TRUE(launched.empty());
}

TEST_F(TitleWebPopupTest, ThePageIsTheSettingsAddressAndEachOpeningStartsFromIt) {
    const testsupport::ScopedEnv noOverride(host::kWebServerSettingVariable, std::nullopt);
    std::ofstream(engine::dataFolder() + host::kWebServerSettingsFileName) << "address = https://games.example.test/\n";
    TitleScene* title = openTitleAt(kFirstVisit);
    ASSERT_NE(title, nullptr);
    const std::string page = "https://games.example.test/popup/whatsnew.html";
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getAddress(), page);

    tap(centreOf(moreGamesButton(title)));
    stepFrame();  // lays the panel over the web view
    panel()->navigate("https://games.example.test/other.html");
    // A click on the page hands its address to the browser opener, which the test records.
    const Vec2 inside(panel()->getFrame().getMidX(), panel()->getFrame().getMidY());
    panel()->touch(engine::EventTouch::EventCode::BEGAN, inside);
    panel()->touch(engine::EventTouch::EventCode::ENDED, inside);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://games.example.test/other.html"}}));

    pressBackKey();
    tap(centreOf(moreGamesButton(title)));
    EXPECT_EQ(panel()->getAddress(), page);

    const testsupport::ScopedEnv override(host::kWebServerSettingVariable, std::string("http://localhost:8000"));
    title = openTitleAt(kFirstVisit);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(panel()->getAddress(), "http://localhost:8000/popup/whatsnew.html");
}

TEST_F(TitleWebPopupTest, TheExhibitionMenuHidesTheRewardIconAndClosingItShowsItAgain) {
    startedTimer(kDue);
    TitleScene* title = openTitleAt(kDue);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(web()->rewardIcon, nullptr);
    tap(centreOf(title->exhibitionButton));
    ASSERT_EQ(title->popupState, TitleScene::EXHIBITION_MENU);
    EXPECT_FALSE(web()->rewardIcon->isVisible());
    title->onMoreGames();
    EXPECT_FALSE(popupShows()) << "more games acts only on the main view";
    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
    EXPECT_TRUE(web()->rewardIcon->isVisible());
    stepFrames(1);
    keepFrame("title-reward-icon.png");
}

} // namespace

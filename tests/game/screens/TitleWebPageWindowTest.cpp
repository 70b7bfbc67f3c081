// The what's-new page in the whole program's stack, headless, on a 640 x 480 window (one pixel
// is two design points): the title with its reward icon, the page opened by a click on the
// more-games button with its bar and close button, a click on the page handed to the browser
// opener (recorded, nothing started), and the close button. Frames are kept under the test
// home's "frames/screens" folder.

#include "engine/foundation/UserDefault.h"
#include "game/screens/RewardTimer.h"
#include "game/screens/TitleScene.h"
#include "game/screens/WebviewManager.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"
#include "host/clock/WallClock.h"
#include "host/services/WebServerSettings.h"
#include "host/window/UrlOpener.h"
#include "tests/game/shell/AppDelegateFixture.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDue = 1'700'036'000;
const engine::Color3B kPanelColour(246, 246, 246);

class TitleWebPageWindowTest : public shelltest::AppDelegateTest {
protected:
    void SetUp() override {
        host::setNowSeconds(kDue);
        host::setUrlLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
    }
    void TearDown() override {
        AppDelegateTest::TearDown();
        host::setUrlLauncher(nullptr);
        host::setNowSeconds(std::nullopt);
    }

    /// Clicks the window at a pixel (origin top left) and runs a refresh for it.
    void click(int x, int y) {
        window->injector().mouseDown(x, y);
        window->injector().mouseUp(x, y);
        window->stepRefreshes(1);
    }
    host::FramePixels keepFrame(const std::string& name) {
        const host::FramePixels frame = window.nextFrame();
        testsupport::HeadlessWindow::keep(frame, "screens/" + name);
        return frame;
    }
    static bool isPanel(const host::FramePixels& frame, int x, int y) {
        const std::uint8_t* p = frame.at(x, y);
        return p[0] == kPanelColour.r && p[1] == kPanelColour.g && p[2] == kPanelColour.b;
    }

    std::vector<std::vector<std::string>> launched;
    testsupport::ScopedEnv server{host::kWebServerSettingVariable, std::string("https://games.example.test")};
};

TEST_F(TitleWebPageWindowTest, TheMoreGamesButtonShowsThePageWhoseClickGoesToTheBrowserAndTheCrossClosesIt) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SaveKeys::kIsTitleTuto.name(), true);
    store->setBoolForKey(SaveKeys::kIsMoreReward.name(), true);
    store->setStringForKey(SaveKeys::kMoreRewardTime.name(), rewardTimeText(kDue).c_str());
    application.setStartScreen("title");
    launch();
    ASSERT_NE(runningLayer<TitleScene>(), nullptr);
    ASSERT_NE(WebviewManager::getInstance()->rewardIcon, nullptr);
    const int zellBefore = GameDataManager::getInstance()->getZell();

    const host::FramePixels title = keepFrame("title-web-icon.png");
    // The icon's coin stands on (1108, 116) in design points: pixels (554, 422) and up.
    EXPECT_FALSE(isPanel(title, 320, 240));
    const std::uint8_t* coin = title.at(554, 412);
    EXPECT_GT(coin[0], coin[2] + 60) << "a gold coin above the more-games button";

    click(554, 452);  // the more-games button
    const host::FramePixels page = keepFrame("title-web-page.png");
    for (const auto& [x, y] : {std::pair{1, 33}, {638, 33}, {320, 240}, {1, 478}, {638, 478}}) {
        EXPECT_TRUE(isPanel(page, x, y)) << x << ", " << y;
    }
    EXPECT_LT(page.at(100, 16)[0], 60) << "the black bar over the main bar";
    EXPECT_FALSE(isPanel(page, 320, 31));
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), zellBefore + 1);

    click(320, 300);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://games.example.test/popup/whatsnew.html"}));
    EXPECT_EQ(runningLayer<TitleScene>()->popupState, TitleScene::MAIN_VIEW) << "the title under it heard nothing";

    click(624, 16);  // the close button
    const host::FramePixels closed = keepFrame("title-web-closed.png");
    EXPECT_FALSE(isPanel(closed, 320, 240));
    EXPECT_EQ(WebviewManager::getInstance()->pageClosed, 1);
    EXPECT_EQ(launched.size(), 1u);
}

} // namespace

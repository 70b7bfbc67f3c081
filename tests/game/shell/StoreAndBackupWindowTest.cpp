// The store purchase and the cloud backup in a headless window: a purchase started from the
// shop's buy button, with the payment sheet drawn over the progress alert and chosen by a tap, and
// the backup's delayed steps running on while the director is paused.

#include "engine/foundation/Director.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/PlatformOverlay.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/InAppManager.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/shell/StorePaymentSheet.h"
#include "tests/game/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AlertView;
using engine::PlatformOverlay;
using engine::Vec2;

/// The messages of the alerts up, bottom to top.
std::vector<std::string> visibleAlerts() {
    std::vector<std::string> messages;
    for (const AlertView* alert : PlatformOverlay::getInstance()->getVisibleAlerts()) {
        messages.push_back(alert->getMessage());
    }
    return messages;
}

class StoreAndBackupWindowTest : public shelltest::ShellWindowTest {
protected:
    /// A view point of the overlay (the window's pixels, from the bottom left) in design points.
    static Vec2 designOf(const engine::Rect& viewRect) {
        return Vec2(viewRect.getMidX(), viewRect.getMidY()) * shelltest::kDesignPerPixel;
    }
};

TEST_F(StoreAndBackupWindowTest, ABuyButtonOfThePremiumTabShowsThePaymentSheetOverTheProgressAlert) {
    GameDataManager::getInstance()->setZell(20);
    InAppManager* shop = InAppManager::getInstance();
    shop->showShop(shelltest::runningScreen(), 100, 2);
    nextFrame();
    tap(centreOf(shop->getRow(1).buy));
    appHost->stepRefreshes(3);
    StorePaymentSheet* sheet = StorePaymentSheet::getShown();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(visibleAlerts(), std::vector<std::string>{"Purchase in progress.."});
    const host::FramePixels asking = nextFrame();
    keep(asking, "store-payment-sheet.png");
    // The sheet's Buy button is drawn over everything: its colour, not the progress alert's.
    const Rgb buy = at(asking, designOf(sheet->getButtonFrame(StorePaymentSheet::Choice::BUY)) + Vec2(-40, 0));
    EXPECT_EQ(buy.r, 62);
    EXPECT_EQ(buy.g, 74);
    EXPECT_EQ(buy.b, 108);

    // Taps reach the sheet, not the alert below it or the shop.
    tap(designOf(sheet->getButtonFrame(StorePaymentSheet::Choice::BUY)));
    EXPECT_EQ(StorePaymentSheet::getShown(), nullptr);
    EXPECT_EQ(shop->getClosedFlag(), 0);
    appHost->stepRefreshes(61);
    EXPECT_EQ(visibleAlerts(), std::vector<std::string>{"Thank you!\n\n80 zells Purchaged"});
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 100);
    keep(nextFrame(), "store-thank-you.png");

    AlertView* thanks = PlatformOverlay::getInstance()->getVisibleAlerts().front();
    tap(designOf(PlatformOverlay::getInstance()->getButtonFrame(thanks, 0)));
    EXPECT_TRUE(visibleAlerts().empty());
    EXPECT_EQ(shop->getClosedFlag(), 0) << "the shop stays open under it all";
    shop->closeShop();
}

TEST_F(StoreAndBackupWindowTest, TheBackupsDelayedStepsRunWhileTheDirectorIsPaused) {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    GameSharing::cloudSave();
    appHost->stepRefreshes(59);
    EXPECT_EQ(visibleAlerts(), std::vector<std::string>{"Saving GameData.."});
    appHost->stepRefreshes(1);
    EXPECT_EQ(visibleAlerts(), std::vector<std::string>{"Save Complete!"});
    PlatformOverlay::getInstance()->getVisibleAlerts().front()->pressButton(0);

    GameSharing::cloudLoad();
    keep(nextFrame(), "backup-loading-paused.png");
    appHost->stepRefreshes(130);
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(visibleAlerts(), std::vector<std::string>{"Load Complete!"});
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 1);
    director->resume();
}

} // namespace

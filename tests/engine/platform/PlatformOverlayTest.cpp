// The platform overlay without drawing: the alert stack and its log, buttons, the one platform
// screen, and input that reaches only the overlay while anything is up.

#include "engine/platform/PlatformOverlay.h"

#include "engine/platform/AlertView.h"
#include "tests/engine/platform/GLViewFixture.h"
#include "tests/engine/platform/PlatformOverlayFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::AlertLogEntry;
using engine::AlertView;
using engine::PlatformOverlay;
using overlaytest::Finger;
using overlaytest::Heard;
using overlaytest::RecordingScreen;

using Kind = AlertLogEntry::Kind;
using Alerts = std::vector<AlertView*>;

/// A 1024 x 768 window fitted to 1280 x 960 (so a view point is a pixel, and 1.25 design
/// points), with the game listening to touches and the back key.
class PlatformOverlayTest : public platformtest::GLViewTest {
protected:
    void SetUp() override {
        makeView(1024, 768);
        view->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);
        overlaytest::listenAsTheGame(&game);
        overlay = PlatformOverlay::getInstance();
    }

    /// What the game heard since the last call.
    Heard heardByGame() {
        Heard heard = game;
        game.clear();
        return heard;
    }

    static AlertView* progressAlert() {
        return AlertView::create("Purchase in progress..", {}, AlertView::Spinner::LARGE_WHITE);
    }
    static AlertView* okAlert(const std::string& message) { return AlertView::create(message, {"OK"}); }

    PlatformOverlay* overlay = nullptr;
    Finger finger{nullptr, 7};
    Heard game;
};

TEST_F(PlatformOverlayTest, AThankYouShownOverAProgressAlertStaysOnTopWhenTheProgressOneCloses) {
    AlertView* progress = progressAlert();
    AlertView* thanks = okAlert("Thank you!\n\n80 zells Purchaged");
    // The callers' idiom: dismiss, then show. The dismissal of an alert not shown does nothing.
    progress->dismissWithButtonIndex(0, true);
    progress->show();
    progress->show();
    thanks->show();
    EXPECT_EQ(overlay->getVisibleAlerts(), (Alerts{progress, thanks}));

    progress->dismissWithButtonIndex(0, false);
    EXPECT_EQ(overlay->getVisibleAlerts(), (Alerts{thanks}));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(overlay->isModal());

    const std::vector<AlertLogEntry>& log = overlay->getAlertLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, Kind::SHOWN);
    EXPECT_EQ(log[0].message, "Purchase in progress..");
    EXPECT_TRUE(log[0].buttonTitles.empty());
    EXPECT_TRUE(log[0].spinner);
    EXPECT_EQ(log[1].kind, Kind::SHOWN);
    EXPECT_EQ(log[1].buttonTitles, (std::vector<std::string>{"OK"}));
    EXPECT_FALSE(log[1].spinner);
    EXPECT_EQ(log[2].kind, Kind::DISMISSED);
    EXPECT_EQ(log[2].message, "Purchase in progress..");
    EXPECT_EQ(log[2].buttonIndex, 0);
}

TEST_F(PlatformOverlayTest, OkClosesItsOwnAlertButAnAlertWithoutButtonsClosesOnlyFromCode) {
    AlertView* progress = progressAlert();
    AlertView* failed = okAlert("IAP Fail");
    std::vector<int> pressed;
    failed->setButtonCallback([&pressed, failed](AlertView* alert, int index) {
        EXPECT_EQ(alert, failed);
        EXPECT_FALSE(alert->isVisible());
        pressed.push_back(index);
    });
    progress->show();
    failed->show();

    failed->pressButton(1);  // no such button
    failed->pressButton(0);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
    EXPECT_EQ(overlay->getVisibleAlerts(), (Alerts{progress}));
    EXPECT_EQ(overlay->getAlertLog().back().kind, Kind::DISMISSED);
    EXPECT_EQ(overlay->getAlertLog().back().message, "IAP Fail");

    progress->pressButton(0);
    overlaytest::pressBackKey();
    EXPECT_TRUE(progress->isVisible());
    progress->dismissWithButtonIndex(0, true);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(overlay->isModal());
}

TEST_F(PlatformOverlayTest, AButtonCallbackMayReleaseItsAlertAndShowTheNext) {
    // Held by nobody but the overlay, as a caller that shows and forgets it.
    AlertView* saved = okAlert("Save Complete!");
    AlertView* next = okAlert("Load Complete!");
    next->retain();
    saved->setButtonCallback([next](AlertView*, int) { next->show(); });
    saved->show();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    saved->pressButton(0);
    EXPECT_EQ(overlay->getVisibleAlerts(), (Alerts{next}));
    next->release();
}

TEST_F(PlatformOverlayTest, WhileAnAlertIsUpTouchesAndTheBackKeyReachNothingInTheGame) {
    finger.view = view;
    finger.tap(500, 400);
    overlaytest::pressBackKey();
    EXPECT_EQ(heardByGame(), (Heard{"touch began", "touch ended", "back pressed", "back released"}));

    AlertView* progress = progressAlert();
    progress->show();
    finger.down(500, 400);
    finger.move(510, 410);
    finger.up(510, 410);
    overlaytest::pressBackKey();
    EXPECT_TRUE(heardByGame().empty());

    progress->dismissWithButtonIndex(0, false);
    finger.tap(500, 400);
    overlaytest::pressBackKey();
    EXPECT_EQ(heardByGame(), (Heard{"touch began", "touch ended", "back pressed", "back released"}));
}

TEST_F(PlatformOverlayTest, FingersKeepTheirSideWhenAnAlertComesOrGoes) {
    finger.view = view;
    // Down on the game when an alert comes up: the game hears it cancelled, and nothing more.
    finger.down(500, 400);
    AlertView* progress = progressAlert();
    progress->show();
    finger.move(520, 400);
    finger.up(520, 400);
    EXPECT_EQ(heardByGame(), (Heard{"touch began", "touch cancelled"}));

    // Down on the alert when it goes: the rest of that touch is still the overlay's.
    finger.down(500, 400);
    progress->dismissWithButtonIndex(0, false);
    finger.move(520, 400);
    finger.up(520, 400);
    EXPECT_TRUE(heardByGame().empty());
    finger.tap(500, 400);
    EXPECT_EQ(heardByGame(), (Heard{"touch began", "touch ended"}));
}

TEST_F(PlatformOverlayTest, OneScreenAtATimeTakesTheInputUnlessAnAlertLiesOverIt) {
    finger.view = view;
    RecordingScreen signIn;
    RecordingScreen leaderboard;
    EXPECT_TRUE(overlay->presentScreen(&signIn));
    EXPECT_FALSE(overlay->presentScreen(&leaderboard));
    EXPECT_EQ(overlay->getPresentedScreen(), &signIn);

    // Surface pixels from the top left become view points from the bottom left.
    finger.down(100, 700);
    finger.up(110, 690);
    overlaytest::pressBackKey();
    EXPECT_EQ(signIn.heard, (Heard{"began (100, 68)", "ended (110, 78)", "back"}));

    AlertView* alert = okAlert("Load Fail. Not Find SaveData");
    alert->show();
    finger.tap(100, 700);
    overlaytest::pressBackKey();
    EXPECT_EQ(signIn.heard.size(), 3u);
    alert->dismissWithButtonIndex(0, false);

    overlay->dismissScreen(&leaderboard);
    EXPECT_EQ(overlay->getPresentedScreen(), &signIn);
    EXPECT_TRUE(heardByGame().empty());
    overlay->dismissScreen(&signIn);
    EXPECT_FALSE(overlay->isModal());
    EXPECT_TRUE(overlay->presentScreen(&leaderboard));
}

TEST_F(PlatformOverlayTest, AScreenOverTheAlertsTakesTheInputWhileAButtonlessAlertWaitsBelow) {
    finger.view = view;
    AlertView* progress = progressAlert();
    progress->show();
    RecordingScreen paymentSheet;
    EXPECT_TRUE(overlay->presentScreen(&paymentSheet, PlatformOverlay::ScreenLevel::OVER_ALERTS));
    finger.tap(100, 700);
    overlaytest::pressBackKey();
    EXPECT_EQ(paymentSheet.heard, (Heard{"began (100, 68)", "ended (100, 68)", "back"}));

    // An alert that comes while it is up lies below it too.
    AlertView* thanks = okAlert("Thank you!");
    thanks->show();
    finger.tap(100, 700);
    EXPECT_EQ(paymentSheet.heard.size(), 5u);
    EXPECT_TRUE(thanks->isVisible());

    overlay->dismissScreen(&paymentSheet);
    EXPECT_TRUE(overlay->isModal());
    EXPECT_TRUE(heardByGame().empty());
    thanks->dismissWithButtonIndex(0, false);
    progress->dismissWithButtonIndex(0, false);
    EXPECT_FALSE(overlay->isModal());
}

TEST_F(PlatformOverlayTest, AScreenDestroyedWhilePresentedGoesAway) {
    auto screen = std::make_unique<RecordingScreen>();
    overlay->presentScreen(screen.get());
    screen.reset();
    EXPECT_EQ(overlay->getPresentedScreen(), nullptr);
    EXPECT_FALSE(overlay->isModal());
}

TEST_F(PlatformOverlayTest, TheDirectorsEndTakesEveryAlertDown) {
    AlertView* kept = okAlert("Save Complete!");
    kept->retain();
    kept->show();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop();
    EXPECT_EQ(PlatformOverlay::getInstanceIfCreated(), nullptr);
    EXPECT_FALSE(kept->isVisible());
    kept->release();
}

} // namespace

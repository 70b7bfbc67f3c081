// The title's options pop-up: toggles showing the stored settings, the backup caption in its own
// box, what each press writes and plays, the cloud backup's buttons over the cloud store
// stand-in, and its closing and gating.

#include "engine/foundation/Director.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "game/screens/TitleScene.h"
#include "game/shell/CloudDataManager.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/GameSharing.h"
#include "game/shell/InAppManager.h"
#include "game/shell/LogoScene.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/ScreenHarness.h"
#include "tests/host/services/VirtualRunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fixture for the title's options pop-up. Every test starts and ends with no cloud backup, no
// platform services, a cleared done flag and no alert overlay, and runs frames and the virtual run
// loop in lockstep.
class TitleOptionsTest : public screentest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // Dropping the backup here as well as in TearDown keeps a backup, alert or done flag from
        // any earlier test out of this one; the failed-load test relies on there being no backup.
        dropBackup();
    }
    void TearDown() override {
        // Closes a shop a test left open, as the back-key test does.
        InAppManager::getInstance()->closeShop();
        dropBackup();
        ScreenHarness::TearDown();
    }
    static void dropBackup() {
        CloudDataManager::purgeSharedInstance();
        PlatformServices::close();
        CloudKeyTable::getInstance()->setDone(0);
        engine::PlatformOverlay::destroyInstance();
    }

    TitleScene* openTitle(bool fx, bool sound, bool effect) {
        // Marks the touch guide as seen, so the options button is not ignored as it is on a first
        // visit.
        saveBool(SaveKeys::kIsTitleTuto, true);
        GameDataManager* data = GameDataManager::getInstance();
        data->setFxOn(fx);
        data->setSoundOn(sound);
        data->setEffectOn(effect);
        TitleScene* title = openScreen<TitleScene>(&TitleScene::createScene);
        if (title != nullptr) {
            // The options button is the third child of the main menu; tapping it with the effects
            // on plays one click.
            tap(centreOf(optionsButton(title)));
        }
        return title;
    }
    static engine::Node* optionsButton(TitleScene* title) { return title->mainMenu->getChildren().at(2); }
    /// The pop-up's buttons after the toggles: 0 close, 1 save, 2 load.
    static engine::Node* tableButton(TitleScene* title, int index) {
        // The three toggles are the first children of their menu, so the buttons start at child 3.
        return title->fxToggle->getParent()->getChildren().at(3 + index);
    }
    /// Whether the toggle shows `picture`.
    static bool shows(const engine::MenuItemToggle* toggle, const std::string& picture) {
        // The toggle's first child is taken as the item shown, and its normal image is compared by
        // texture identity with what the cache returns for `picture`.
        const auto* item = dynamic_cast<const engine::MenuItemImage*>(toggle->getChildren().at(0));
        const auto* image = item ? dynamic_cast<const engine::Sprite*>(item->getNormalImage()) : nullptr;
        return image != nullptr &&
               image->getTexture() == engine::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    int clicks() const {
        int count = 0;
        for (const std::string& file : effectsPlayed()) count += file == SoundFiles::kButton1;
        return count;
    }
    // Only SHOWN entries of the overlay's log count; without an overlay the list is empty, which
    // is why destroying the overlay clears earlier alerts.
    std::vector<std::string> alertsShown() const {
        std::vector<std::string> shown;
        if (const engine::PlatformOverlay* overlay = engine::PlatformOverlay::getInstanceIfCreated()) {
            for (const engine::AlertLogEntry& entry : overlay->getAlertLog()) {
                if (entry.kind == engine::AlertLogEntry::Kind::SHOWN) shown.push_back(entry.message);
            }
        }
        return shown;
    }
    bool alertShown(const std::string& message) const {
        for (const std::string& shown : alertsShown()) {
            if (shown == message) return true;
        }
        return false;
    }
    /// Frames of the director and passes of the main run loop together, as the host runs them.
    void run(int frames) {
        // Each step passes the virtual run loop once and then draws one frame, so the step counts
        // the cloud tests wait for cover both.
        for (int i = 0; i < frames; ++i) {
            clock_.pass();
            stepFrame();
        }
    }

    servicestest::VirtualRunLoop clock_;
};

TEST_F(TitleOptionsTest, EachToggleShowsTheStoredValue) {
    struct Case {
        bool fx, sound, effect;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "FX " << c.fx << " SOUND " << c.sound << " EFFECT " << c.effect);
        TitleScene* title = openTitle(c.fx, c.sound, c.effect);
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->popupState, TitleScene::OPTIONS);
        EXPECT_FALSE(title->mainMenu->isEnabled());
        EXPECT_TRUE(shows(title->fxToggle, c.fx ? "ui/b_fx_on.png" : "ui/b_fx_off.png"));
        EXPECT_TRUE(shows(title->bgmToggle, c.sound ? "ui/b_bgm_on.png" : "ui/b_bgm_off.png"));
        EXPECT_TRUE(shows(title->effectToggle, c.effect ? "ui/b_sfx_on.png" : "ui/b_sfx_off.png"));
    }
}

TEST_F(TitleOptionsTest, TheBackupCaptionStandsInItsBoxWellApartFromTheSwitchesCaptions) {
    // Lettering and box edges are dark on the table's cream.
    const auto isDark = [](const std::uint8_t* pixel) { return pixel[0] < 150; };
    // The caption's top and the switches' captions' foot are further apart than a line of them.
    constexpr int kApartRows = 12;
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        TitleScene* title = openTitle(true, true, true);
        ASSERT_NE(title, nullptr);
        // The bare table: its pictures and captions without the buttons over them.
        title->fxToggle->getParent()->setVisible(false);
        stepFrame();
        const host::FramePixels pixels = frame();
        const screentest::FrameRect save = screentest::frameRectOf(tableButton(title, 1));
        const screentest::FrameRect load = screentest::frameRectOf(tableButton(title, 2));
        const screentest::FrameRect firstSwitch = screentest::frameRectOf(title->fxToggle);
        const screentest::FrameRect lastSwitch = screentest::frameRectOf(title->effectToggle);
        ASSERT_FALSE(save.empty() || load.empty() || firstSwitch.empty() || lastSwitch.empty()) << language;

        // The backup box: its edges found from under the buttons outwards, sideways along the
        // buttons' feet, where no caption stands.
        const int middleRow = (save.y0 + save.y1) / 2;
        const int footRow = save.y1 - 3;
        const int saveColumn = (save.x0 + save.x1) / 2;
        // Steps from a start point until it meets a dark pixel or comes one pixel short of the
        // frame's border. It returns the coordinate along the moving axis: x for a sideways walk,
        // y for an upward or downward one.
        const auto walk = [&](int x, int y, int dx, int dy) {
            while (x > 0 && y > 0 && x < matchtest::kFrameWidth - 1 && y < matchtest::kFrameHeight - 1 &&
                   !isDark(pixels.at(x, y))) {
                x += dx;
                y += dy;
            }
            return dx != 0 ? x : y;
        };
        // The left edge comes from the save button's centre and the right from the load button's,
        // so the box is taken to span both buttons.
        const int left = walk(saveColumn, footRow, -1, 0);
        const int right = walk((load.x0 + load.x1) / 2, footRow, 1, 0);
        const int top = walk(saveColumn, middleRow, 0, -1);
        const int bottom = walk(saveColumn, middleRow, 0, 1);
        // Inside the box, clear of its edge and of the shade under its top.
        constexpr int kEdge = 3;
        // The box's far ends are exclusive, hence the +1: edges found at 100 and 200 give columns
        // 103 to 197 inclusive.
        const screentest::FrameRect box{left + kEdge, top + kEdge, right - kEdge + 1, bottom - kEdge + 1};
        int captionPixels = 0;
        // captionTop starts at the box's end so that any dark pixel lowers it; with no caption it
        // stays there and the count check fails.
        int captionTop = box.y1;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                if (isDark(pixels.at(x, y))) {
                    ++captionPixels;
                    captionTop = std::min(captionTop, y);
                }
            }
        }
        EXPECT_GE(captionPixels, 20) << language << ": no caption inside the backup box";

        // The lowest row of the switches' captions, between the switches and the box.
        int switchCaptionFoot = firstSwitch.y1;
        // Rows run downward from the switches' lower edge to the box's top, across the width from
        // the first switch to the last; the last dark row found is the captions' foot.
        for (int y = firstSwitch.y1; y < top; ++y) {
            for (int x = firstSwitch.x0; x < lastSwitch.x1; ++x) {
                if (isDark(pixels.at(x, y))) switchCaptionFoot = y;
            }
        }
        EXPECT_GT(captionTop - switchCaptionFoot, kApartRows) << language;
    }
}

// Opened with fx off and sound and effect on, so no click plays on opening. Fx coming on clicks
// once and fx going off does not. A bgm toggle off then on stops and replays kBgm1, and every
// press writes its setting at once.
TEST_F(TitleOptionsTest, TogglesWriteAtOnceClickOnlyWhenEffectsComeOnAndRestartTheMusic) {
    TitleScene* title = openTitle(false, true, true);
    ASSERT_NE(title, nullptr);
    GameDataManager* data = GameDataManager::getInstance();
    EXPECT_TRUE(effectsPlayed().empty()) << "opened silently with the effects off";

    tap(centreOf(title->fxToggle));
    EXPECT_TRUE(data->isFxOn());
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(shows(title->fxToggle, "ui/b_fx_on.png"));
    tap(centreOf(title->fxToggle));
    EXPECT_FALSE(data->isFxOn());
    EXPECT_EQ(clicks(), 1) << "no click when the effects go off";

    audio.calls.clear();
    tap(centreOf(title->bgmToggle));
    EXPECT_FALSE(data->isSoundOn());
    tap(centreOf(title->bgmToggle));
    EXPECT_TRUE(data->isSoundOn());
    const std::vector<audiotest::AudioCall> expected = {{"stopBackgroundMusic", ""},
                                                        {"playBackgroundMusic", SoundFiles::kBgm1, true}};
    EXPECT_EQ(audio.calls, expected);

    tap(centreOf(title->effectToggle));
    EXPECT_FALSE(data->isEffectOn());
    tap(centreOf(title->effectToggle));
    EXPECT_TRUE(data->isEffectOn());
    EXPECT_EQ(title->popupState, TitleScene::OPTIONS) << "the pop-up stays open";
    keepFrame("title-options.png");
}

// 150 run steps are left for the save to report; the completion alert is checked, and no sound
// plays since fx is off.
TEST_F(TitleOptionsTest, WithTheEffectsOffSaveStartsSilently) {
    TitleScene* title = openTitle(false, true, true);
    ASSERT_NE(title, nullptr);
    tap(centreOf(tableButton(title, 1)));
    run(150);
    EXPECT_TRUE(alertShown("Save Complete!"));
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(TitleOptionsTest, WithTheEffectsOffACompletedLoadRestartsAtTheLogoWithinHalfASecondOfTheFlag) {
    // A backup in the cloud, its alerts gone.
    GameSharing::cloudSave();
    run(150);
    // Destroying the overlay drops the save's alert from the log before the load itself starts.
    engine::PlatformOverlay::destroyInstance();

    TitleScene* title = openTitle(false, true, true);
    ASSERT_NE(title, nullptr);
    tap(centreOf(tableButton(title, 2)));
    // Waits up to 300 steps for the load's alert, stopping at the first step it appears, so the
    // count below starts from it.
    for (int frames = 0; frames < 300 && !alertShown("Load Complete!"); ++frames) run(1);
    ASSERT_TRUE(alertShown("Load Complete!"));
    // The flag rises a second after the alert; the title's half-second refresh takes it.
    int after = 0;
    // The bounds read the second before the flag as 60 steps and the half-second refresh as at
    // most 31 more.
    for (; after < 180 && !runs<LogoScene>(); ++after) run(1);
    EXPECT_TRUE(runs<LogoScene>());
    EXPECT_GE(after, 60) << "not before the flag";
    EXPECT_LE(after, 60 + 31) << "the logo within half a second of the flag";
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0) << "taken by the title";
    EXPECT_TRUE(effectsPlayed().empty());
}

// No backup exists, so the load fails with its alert, the done flag stays 0, and the title and its
// pop-up remain. With fx on, the options and load presses each click.
TEST_F(TitleOptionsTest, AFailedLoadLeavesTheTitleAsItIs) {
    TitleScene* title = openTitle(true, true, true);
    ASSERT_NE(title, nullptr);
    tap(centreOf(tableButton(title, 2)));
    run(240);
    EXPECT_TRUE(alertShown("Load Fail. Not Find SaveData"));
    EXPECT_EQ(running<TitleScene>(), title);
    EXPECT_EQ(title->popupState, TitleScene::OPTIONS);
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0);
    EXPECT_EQ(clicks(), 2) << "the options button and the load";
}

// The first back goes to the open shop, which reports a closed flag of 1 while the options stay.
// Only the second back closes the pop-up, empties its layer and re-enables the main menu.
TEST_F(TitleOptionsTest, BackClosesTheShopFirstThenThePopUp) {
    TitleScene* title = openTitle(true, true, true);
    ASSERT_NE(title, nullptr);
    InAppManager::getInstance()->showShop(title, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    pressBackKey();
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
    EXPECT_EQ(title->popupState, TitleScene::OPTIONS);
    pressBackKey();
    EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
    EXPECT_EQ(title->layerOptions->getChildrenCount(), 0u);
    EXPECT_TRUE(title->mainMenu->isEnabled());
}

// With the touch guide unseen, or with the quit pop-up or exhibition menu set as the state,
// showOptions leaves the state and the options layer untouched, and no click plays.
TEST_F(TitleOptionsTest, TheOptionsButtonDoesNothingWhileAnotherViewIsOpen) {
    // The touch guide of a first visit.
    GameDataManager::getInstance()->setFxOn(true);
    TitleScene* title = openScreen<TitleScene>(&TitleScene::createScene);
    ASSERT_NE(title, nullptr);
    tap(centreOf(optionsButton(title)));
    EXPECT_EQ(title->popupState, TitleScene::TOUCH_GUIDE);
    EXPECT_EQ(title->layerOptions->getChildrenCount(), 0u);

    // The quit pop-up and the exhibition menu.
    saveBool(SaveKeys::kIsTitleTuto, true);
    for (const TitleScene::PopupState open : {TitleScene::QUIT_POPUP, TitleScene::EXHIBITION_MENU}) {
        title = openScreen<TitleScene>(&TitleScene::createScene);
        ASSERT_NE(title, nullptr);
        title->popupState = open;
        title->showOptions();
        EXPECT_EQ(title->popupState, open);
        EXPECT_EQ(title->layerOptions->getChildrenCount(), 0u);
    }
    EXPECT_EQ(clicks(), 0);
}

} // namespace

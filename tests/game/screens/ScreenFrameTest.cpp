// The common screen frame on a small framed screen: the bar's record, the half-second refresh
// of the amounts, the drifting background, the clean-up when the screen leaves, the button
// sounds, the shop's precedence in a close handler, and the localised pictures.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

/// The least framed screen: a background layer, a menu layer with the main bar, the refresh.
class FramedTestScreen : public engine::Layer {
public:
    // openFramed hands this to the harness's openScreen, which looks for the FramedTestScreen
    // among the returned scene's children, so sceneOf must place the screen directly in the scene.
    static engine::Scene* createScene() { return ScreenFrame::sceneOf<FramedTestScreen>(); }
    static FramedTestScreen* create() { return ScreenFrame::createScreen<FramedTestScreen>(); }

    // The background layer sits at z 0 under the menu layer at z 1. The record is read from the
    // store once here, so the bar's month and wins keep those values while only the amounts are
    // refreshed later.
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        engine::Layer* background = engine::Layer::create();
        engine::Layer* menu = engine::Layer::create();
        addChild(background, 0);
        addChild(menu, 1);
        frame.loadRecord();
        frame.setupBackground(background);
        // The two callbacks only count presses; the plus-buttons test taps each bar button once
        // and expects each count to be 1.
        frame.buildMainBar(menu, 0, [this] { ++goldPresses; }, [this] { ++zellPresses; });
        // One direct call shows the amounts at once and arms the repeating refresh.
        refreshAmounts();
        return true;
    }

    // Each run re-arms itself after kRefreshSeconds, so the loop lasts as long as the screen. Only
    // cleanUp in onExit stops it, which the leaving test checks by counting running actions.
    void refreshAmounts() {
        frame.showAmounts();
        ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
    }

    // cleanUp runs before the base onExit. After the screen is replaced, the leaving test expects
    // an empty texture cache and the idle action count.
    void onExit() override {
        ScreenFrame::cleanUp(this);
        Layer::onExit();
    }

    ScreenFrame frame;
    int goldPresses = 0;
    int zellPresses = 0;
};

class ScreenFrameTest : public screentest::ScreenHarness {
protected:
    // Returns null with a recorded failure when the opened scene holds no FramedTestScreen.
    FramedTestScreen* openFramed() { return openScreen<FramedTestScreen>(&FramedTestScreen::createScene); }
};

TEST_F(ScreenFrameTest, TheRecordShowsTheClampedMonthTheRecordAndTheAmounts) {
    struct Case {
        int date;
        const char* month;
    };
    // Dates are zero-based month indices clamped to 0..11. For example, -1 and 0 give "Jan.", 4
    // gives "May", and 11, 12 and 400 give "Dec.".
    const Case cases[] = {{12, "Dec."}, {-1, "Jan."}, {0, "Jan."}, {4, "May"}, {11, "Dec."}, {400, "Dec."}};
    saveInt(SaveKeys::kWin, 7);
    saveInt(SaveKeys::kLose, 3);
    GameDataManager::getInstance()->setGold(1234);
    GameDataManager::getInstance()->setZell(56);
    for (const Case& c : cases) {
        saveInt(SaveKeys::kDate, c.date);
        // A fresh frame for each case makes loadRecord read the date just saved, not one already
        // loaded.
        ScreenFrame frame;
        frame.loadRecord();
        EXPECT_EQ(frame.record().monthText, c.month) << "Date " << c.date;
        EXPECT_EQ(frame.record().winsText, "Win: 7");
        EXPECT_EQ(frame.record().lossesText, "Lose: 3");
        EXPECT_EQ(frame.record().goldText, "1234");
        EXPECT_EQ(frame.record().zellText, "56");
    }
}

TEST_F(ScreenFrameTest, AmountsChangedElsewhereShowWithinHalfASecondAndTheRecordStays) {
    // Date 2 is the third month, so the bar opens showing "Mar.".
    saveInt(SaveKeys::kDate, 2);
    saveInt(SaveKeys::kWin, 1);
    GameDataManager::getInstance()->setGold(100);
    FramedTestScreen* screen = openFramed();
    ASSERT_NE(screen, nullptr);
    const ScreenFrame::Bar& bar = screen->frame.bar();
    EXPECT_EQ(bar.gold->getString(), "100");
    EXPECT_EQ(bar.month->getString(), "Mar.");

    // Everything changes in the store after init. Only gold and zell should reach the bar, because
    // the record was read once in init.
    GameDataManager::getInstance()->setGold(900);
    GameDataManager::getInstance()->setZell(12);
    saveInt(SaveKeys::kWin, 5);
    saveInt(SaveKeys::kDate, 6);
    // Half a second, and the frame of the delay's first tick, which counts no time.
    stepFrames(31);
    EXPECT_EQ(bar.gold->getString(), "900");
    EXPECT_EQ(bar.zell->getString(), "12");
    EXPECT_EQ(bar.wins->getString(), "Win: 1") << "only the amounts follow the store";
    EXPECT_EQ(bar.month->getString(), "Mar.");
}

// The drift covers 40 points per half second on both axes, which is 80 points a second down and to
// the left. After one second each tile jumps back to its home.
TEST_F(ScreenFrameTest, TheTilesDriftFromHomeAndSnapBackEverySecond) {
    FramedTestScreen* screen = openFramed();
    ASSERT_NE(screen, nullptr);
    const ScreenFrame& frame = screen->frame;
    const engine::Sprite* tile = frame.backgroundTiles()[3];
    const Vec2 home = frame.tileHome(3);
    // Tile 3's home has a greater x than tile 2's and a greater y than tile 1's.
    EXPECT_GT(home.x, frame.tileHome(2).x);
    EXPECT_GT(home.y, frame.tileHome(1).y);
    // Half a second into the drift (its first tick, the frame after the switch, counts no time).
    stepFrames(31);
    EXPECT_NEAR(tile->getPosition().x, home.x - 40, 0.01f);
    EXPECT_NEAR(tile->getPosition().y, home.y - 40, 0.01f);
    // 61 frames in total: 60 of them count time, one full second, so the offset reaches -80.
    stepFrames(30);
    EXPECT_NEAR(tile->getPosition().x, home.x - 80, 0.01f);
    // The next frame starts a new second, and the tile is back at home.
    stepFrames(1);
    EXPECT_NEAR(tile->getPosition().x, home.x, 0.01f) << "back home after each second";

    // A screen built again starts its tiles at home.
    screen = openFramed();
    ASSERT_NE(screen, nullptr);
    // The 1.5-point tolerance covers the one frame openScreen runs: 80 points a second over 1/60 s
    // is about 1.33.
    EXPECT_NEAR(screen->frame.backgroundTiles()[3]->getPosition().x, screen->frame.tileHome(3).x, 1.5f);
}

TEST_F(ScreenFrameTest, LeavingEmptiesTheTextureCacheAndStopsTheScreensLoops) {
    // A plain scene first gives the action count of an idle director as the baseline.
    openScreen<engine::Scene>(&engine::Scene::create);
    const int idle = runningActions();
    ASSERT_NE(openFramed(), nullptr);
    EXPECT_FALSE(cachedTextures().empty());
    // The refresh delay and the tile drift of the framed screen raise the count above the
    // baseline.
    EXPECT_GT(runningActions(), idle);

    openScreen<engine::Scene>(&engine::Scene::create);
    EXPECT_TRUE(cachedTextures().empty());
    EXPECT_EQ(runningActions(), idle);
}

TEST_F(ScreenFrameTest, ButtonSoundsPlayOnlyWithTheEffectsOn) {
    GameDataManager::getInstance()->setFxOn(true);
    ScreenFrame::playClick();
    ScreenFrame::playRefusal();
    const std::vector<audiotest::AudioCall> played = audio.callsOf("playEffect");
    // The click plays kButton1 and the refusal plays kButton2, each once, in call order.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], (audiotest::AudioCall{"playEffect", SoundFiles::kButton1, false, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(played[1].file, SoundFiles::kButton2);

    GameDataManager::getInstance()->setFxOn(false);
    ScreenFrame::playClick();
    ScreenFrame::playRefusal();
    // With effects off, both calls play nothing, so the count stays at the two from before.
    EXPECT_EQ(audio.callsOf("playEffect").size(), 2u);
}

TEST_F(ScreenFrameTest, ThePlusButtonsCallTheScreenAndACloseHandlerClosesAnOpenShopFirst) {
    FramedTestScreen* screen = openFramed();
    ASSERT_NE(screen, nullptr);
    tap(centreOf(screen->frame.bar().goldPlus));
    tap(centreOf(screen->frame.bar().zellPlus));
    EXPECT_EQ(screen->goldPresses, 1);
    EXPECT_EQ(screen->zellPresses, 1);

    // With no shop shown, it reports false; once a shop is open, it closes it, reports true and
    // sets the closed flag.
    EXPECT_FALSE(ScreenFrame::closeShopIfOpen()) << "no shop open";
    InAppManager::getInstance()->showShop(screen, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    EXPECT_TRUE(ScreenFrame::closeShopIfOpen());
    EXPECT_EQ(InAppManager::getInstance()->getClosedFlag(), 1);
}

TEST_F(ScreenFrameTest, LocalisedPicturesAndTextsFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* path;
        const char* text;
    };
    // "ko" and "ja" read pictures from the png_kor and png_jpn folders. Any other language, here
    // "fr", uses the plain path, and localizedText picks its third (English) argument.
    const Case cases[] = {
        {"ko", "png_kor/ui/b_retire.png", "ko"},
        {"ja", "png_jpn/ui/b_retire.png", "ja"},
        {"en", "ui/b_retire.png", "en"},
        {"fr", "ui/b_retire.png", "en"},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(ScreenFrame::localizedPath("ui/b_retire.png"), c.path);
        EXPECT_STREQ(ScreenFrame::localizedText("ko", "ja", "en"), c.text);
        // The sprite's texture must be the one cached under the localised path, so localizedSprite
        // loads that exact file.
        engine::Sprite* sprite = ScreenFrame::localizedSprite("ui/b_retire.png");
        EXPECT_EQ(sprite->getTexture(),
                  engine::Director::getInstance()->getTextureCache()->getTextureForKey(c.path))
            << c.language;
    }
}

TEST_F(ScreenFrameTest, AMissingPictureLeavesAnEmptySprite) {
    // A missing file still yields a sprite, with zero content width.
    engine::Sprite* sprite = ScreenFrame::sprite("ui/no-such-picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 0);
}

} // namespace

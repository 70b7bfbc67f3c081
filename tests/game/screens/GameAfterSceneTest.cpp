// The league-end ceremony: the achievement and the prize at 4 s, the confetti, the night posts,
// the bubble's lines within the bubble, the defeat's timing, the three ways OK leads, a camera
// that does not pile up actions, and dust in each winner's own stride.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/EndingScene.h"
#include "game/match/Player.h"
#include "game/screens/GameAfterScene.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;

class GameAfterSceneTest : public screentest::ScreenHarness {
protected:
    GameAfterScene* openCeremony(int result, int league, int unlockLeague, int stadium = 2) {
        saveInt(SaveKeys::kLeagueResult, result);
        saveInt(SaveKeys::kSelectLeague, league);
        saveInt(SaveKeys::kUnlockLeague, unlockLeague);
        saveInt(SaveKeys::kBgType, stadium);
        saveInt(SaveKeys::kFormationType, 1);
        saveFloat(SaveKeys::kMyColor.name(1, 2), 1.0f);
        saveInt(SaveKeys::kPow, 90);
        saveInt(SaveKeys::kSpeed, 100);
        saveInt(SaveKeys::kStamina, 80);
        for (int k = 0; k < 11; ++k) GameDataManager::getInstance()->setSkinColor(k, 120);
        return openScreen<GameAfterScene>(&GameAfterScene::createScene);
    }
    static int confettiLeft(const GameAfterScene* screen) {
        const auto& children = screen->layerOverlay->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [](const engine::Node* node) { return node->getLocalZOrder() == 2; }));
    }
    static int readInt(const SaveKey& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }
};

TEST_F(GameAfterSceneTest, AWonFinalUnlocksItsAchievementAndPaysThePrizeAtFourSeconds) {
    GameDataManager::getInstance()->setGold(100);
    GameAfterScene* screen = openCeremony(1, 3, 4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(achievements, std::vector<int>{6});
    EXPECT_EQ(screen->players.size(), 11u);
    EXPECT_EQ(confettiLeft(screen), 180);
    stepSeconds(1.5f);
    keepFrame("ceremony-won.png");
    stepSeconds(2.3f);
    EXPECT_EQ(GameDataManager::getInstance()->getGold(), 100);
    EXPECT_EQ(screen->prizeLabel, nullptr);
    stepSeconds(0.3f);
    EXPECT_EQ(GameDataManager::getInstance()->getGold(), 1600);
    ASSERT_NE(screen->prizeLabel, nullptr);
    EXPECT_EQ(screen->prizeLabel->getString(), "#1500");
    EXPECT_NE(screen->okButton, nullptr);
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        stepFrame();
        largest = std::max(largest, screen->prizeLabel->getScale());
    }
    EXPECT_NEAR(largest, 5, 0.01f);
    EXPECT_FLOAT_EQ(screen->prizeLabel->getScale(), 4);
    stepSeconds(1);
    EXPECT_EQ(confettiLeft(screen), 0);
}

TEST_F(GameAfterSceneTest, NightStadiumsShowTheNightPosts) {
    for (const auto& [stadium, picture] :
         {std::pair{4, "test/goalpost1.png"}, std::pair{5, "test/goalpost1n.png"}, std::pair{8, "test/goalpost1n.png"}}) {
        GameAfterScene* screen = openCeremony(2, 0, 1, stadium);
        ASSERT_NE(screen, nullptr);
        // Once the black cover has faded, the camera turned to the right goal's first post.
        stepSeconds(1.1f);
        screen->layerWorld->stopAllActions();
        const Vec2 post = screen->goalPosts[0]->getPosition();
        screen->layerWorld->setPosition(Vec2(600, 300) - post);
        stepFrame();
        EXPECT_TRUE(showsTexel(frame(), picture, Vec2(600, 300), GameAfterScene::kWorldScale, 1, 44, 6)) << stadium;
    }
}

TEST_F(GameAfterSceneTest, TheBubbleNamesTheNextLeagueUntilAllAreWon) {
    GameAfterScene* screen = openCeremony(1, 8, 9);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nextLine, screen->victoryLine);
    EXPECT_EQ(screen->bubbleLabel->getString(), "We are Victory!");

    screen = openCeremony(1, 2, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nextLine, std::string("Next is ") + GameContent::leagueName(3).english);
}

TEST_F(GameAfterSceneTest, TheSpokenLineStaysInsideTheBubbleInEveryLanguage) {
    // The bubble is 200 pixels wide with rounded ends; its line is drawn at the bubble's scale.
    const auto checkBubble = [](const GameAfterScene* screen, const char* language) {
        if (screen->bubbleLabel == nullptr) {
            ADD_FAILURE() << language << ": no bubble";
            return false;
        }
        EXPECT_LE(screen->bubbleLabel->getContentSize().width, 176)
            << language << " " << screen->bubbleLabel->getString();
        return screen->bubbleLabel->getTTFConfig().fontSize < 15;
    };
    int shrunk = 0;
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        // Each opening draws the victory line or the next league's anew (the last leagues have the
        // longest names), and a defeat one of its three lines.
        for (int league = 5; league < 8; ++league) {
            GameAfterScene* screen = openCeremony(1, league, league + 1);
            ASSERT_NE(screen, nullptr);
            shrunk += checkBubble(screen, language);
        }
        for (int opening = 0; opening < 2; ++opening) {
            GameAfterScene* screen = openCeremony(2, 0, 1);
            ASSERT_NE(screen, nullptr);
            stepSeconds(1.1f);
            shrunk += checkBubble(screen, language);
        }
    }
    EXPECT_GT(shrunk, 0) << "some line is wider than the bubble at its own size";
}

TEST_F(GameAfterSceneTest, ADefeatSpeaksAtOneSecondAndOffersOkAtThree) {
    GameAfterScene* screen = openCeremony(2, 4, 4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->players.size(), 1u);
    EXPECT_TRUE(achievements.empty());
    stepSeconds(0.9f);
    EXPECT_EQ(screen->bubble, nullptr);
    stepSeconds(0.2f);
    ASSERT_NE(screen->bubbleLabel, nullptr);
    EXPECT_NE(std::find(screen->defeatLines.begin(), screen->defeatLines.end(), screen->bubbleLabel->getString()),
              screen->defeatLines.end());
    keepFrame("ceremony-lost.png");
    stepSeconds(1.8f);
    EXPECT_EQ(screen->okButton, nullptr);
    stepSeconds(0.2f);
    EXPECT_NE(screen->okButton, nullptr);
}

TEST_F(GameAfterSceneTest, OkLeadsToTheEndingTheClosingStoryOrTheHubOnce) {
    struct Case {
        int unlock;
        int date;
        int eventType;  // -1: nothing written
        int retireType; // -1: nothing written
        bool ending;
    };
    const Case cases[] = {{9, 5, 4, -1, true}, {6, 12, 2, 2, false}, {6, 7, -1, -1, false}};
    setSound(false, true, false);
    for (const Case& c : cases) {
        saveInt(SaveKeys::kDate, c.date);
        saveInt(SaveKeys::kEventType, -1);
        saveInt(SaveKeys::kRetireType, -1);
        saveBool(SaveKeys::kIsContinue, true);
        GameAfterScene* screen = openCeremony(1, 5, c.unlock);
        ASSERT_NE(screen, nullptr);
        audio.calls.clear();
        screen->onOk();
        screen->onOk();
        EXPECT_EQ(effectsPlayed().size(), 1u) << c.unlock << " " << c.date;
        EXPECT_EQ(readInt(SaveKeys::kEventType), c.eventType) << c.unlock << " " << c.date;
        EXPECT_EQ(readInt(SaveKeys::kRetireType), c.retireType) << c.unlock << " " << c.date;
        const bool careerOver = c.eventType >= 0;
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsContinue.name()), !careerOver);
        EXPECT_EQ(readInt(SaveKeys::kUnlockLeague), careerOver ? 0 : c.unlock);
        EXPECT_EQ(readInt(SaveKeys::kDate), careerOver ? 0 : c.date);
        stepFrames(2);
        EXPECT_FALSE(runs<GameAfterScene>());
        EXPECT_EQ(runs<EndingScene>(), c.ending);
    }
}

TEST_F(GameAfterSceneTest, EachWinnerRaisesDustInTheRhythmOfItsOwnStride) {
    GameAfterScene* screen = openCeremony(1, 1, 2);
    ASSERT_NE(screen, nullptr);
    // Two runners, one showing a running picture for 4 updates and one for 5, far apart; the
    // others raise no dust here.
    for (const auto& figure : screen->players) {
        figure->runFrameTicks = 0;
    }
    Player& shortStride = *screen->players[3];
    Player& longStride = *screen->players[4];
    shortStride.runFrameTicks = 4;
    longStride.runFrameTicks = 5;
    shortStride.body->setPosition(2000, 1200);
    longStride.body->setPosition(4000, 2400);
    ASSERT_LT(shortStride.frameCounter, 12);

    // A puff made this frame stands 10 points behind and 10 above where its runner is now.
    const auto puffedThisFrame = [screen](const Player& runner) {
        const engine::Texture2D* dust =
            engine::Director::getInstance()->getTextureCache()->getTextureForKey("eff/dust.png");
        const Vec2 foot = runner.body->getPosition();
        for (const engine::Node* node : screen->layerWorld->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            const Vec2 offset = node->getPosition() - foot;
            if (sprite != nullptr && sprite->getTexture() == dust && std::abs(std::abs(offset.x) - 10) < 0.01f &&
                std::abs(offset.y - 10) < 0.01f) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> shortPuffs;
    std::vector<int> longPuffs;
    while (shortStride.frameCounter < 60) {
        stepFrame();
        if (puffedThisFrame(shortStride)) shortPuffs.push_back(shortStride.frameCounter);
        if (puffedThisFrame(longStride)) longPuffs.push_back(longStride.frameCounter);
    }
    // The counter goes up 2 an update; dust comes on the first ticks of a picture, late in the
    // 18-count cycle.
    EXPECT_EQ(shortPuffs, (std::vector<int>{12, 16, 32, 48, 52}));
    EXPECT_EQ(longPuffs, (std::vector<int>{16, 30, 50}));
}

TEST_F(GameAfterSceneTest, TheWinnersRunAfterTheTargetAndTheCameraFollowsWithoutPilingUpActions) {
    GameAfterScene* screen = openCeremony(1, 1, 2);
    ASSERT_NE(screen, nullptr);
    const Vec2 start = screen->players[4]->body->getPosition();
    stepSeconds(2);
    // The target starts at the top right corner and runs down the right side.
    const Vec2 now = screen->players[4]->body->getPosition();
    EXPECT_GT(now.x, start.x);
    EXPECT_TRUE(screen->players[4]->body->isFlippedX());
    // The marker and the camera follow the trophy holder a step behind.
    const Vec2 marker = screen->ballMarker->getPosition();
    EXPECT_LT(marker.distance(screen->players[0]->body->getPosition() + Vec2(0, 200)), 10);
    EXPECT_LT(screen->layerWorld->getPosition().distance(Vec2(640, 480) - marker), 10);
    // 612 frames apart the figures' pictures, and so their dust, are in the same phase.
    stepFrames(479);
    const int before = runningActions();
    stepFrames(612);
    EXPECT_LE(runningActions(), before);
    EXPECT_TRUE(runs<GameAfterScene>());
}

} // namespace

// The hub's trainings: the pop-up's before and after values, paying and the doubling price, the
// result's faster animation and its close a second after OK, the promotion pop-up and its
// ceremony, the stored tier the hub announces, and the stat bounds.

#include "engine/scene/Menu.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace hubtest {
namespace {

using engine::Vec2;

// These are indexes of the training buttons: the special POW training is 0, and the normal POW,
// speed and stamina trainings are 1, 3 and 5. The tables here list six kinds in all.
constexpr int kPowSpecial = 0;
constexpr int kPowNormal = 1;
constexpr int kSpeedNormal = 3;
constexpr int kStaminaNormal = 5;

// Adds helpers for the training pop-up to the hub fixture. They read the hub's menu and labels
// directly.
class TrainingTest : public HubTest {
protected:
    /// Opens the pop-up of the kind through its button.
    void openTraining(int kind) { tap(centreOf(trainingButton(kind))); }

    /// The pop-up's OK and cancel buttons.
    engine::MenuItem* okButton() const { return button(1); }
    // The OK and cancel buttons are items 1 and 0 of the training menu.
    engine::MenuItem* cancelButton() const { return button(0); }

    // The first three texts are the stats before the training and the next three the stats after
    // it, in the order POW, speed, stamina.
    std::vector<std::string> statTexts() const {
        std::vector<std::string> texts;
        for (const engine::Label* label : hub->statLabels) {
            texts.push_back(label->getString());
        }
        return texts;
    }

    /// Frames until the training picture shows another picture (at most 30).
    int framesToNextPicture() {
        const engine::Texture2D* shown = hub->trainingPicture->getTexture();
        for (int frames = 1; frames <= 30; ++frames) {
            stepFrame();
            if (hub->trainingPicture->getTexture() != shown) {
                return frames;
            }
        }
        return 0;
    }

private:
    engine::MenuItem* button(int index) const {
        // The cast gives null if the child is not a menu item, and at() throws past the end.
        return dynamic_cast<engine::MenuItem*>(hub->trainingMenu->getChildren().at(index));
    }
};

TEST_F(TrainingTest, ThePopUpShowsTheStatsBeforeAndAfterInTheirColours) {
    struct Case {
        int kind;
        std::vector<std::string> texts;
        engine::Color3B afterColours[3];
    };
    const engine::Color3B green(128, 255, 128);
    const engine::Color3B red(255, 51, 51);
    const engine::Color3B white = engine::Color3B::WHITE;
    // A normal training gives +3 to its own stat and -1 to the other two. The special POW training
    // gives +1 to POW only. Gains show green, losses red, and unchanged stats white.
    const Case cases[] = {
        {kPowNormal, {"100", "90", "80", "103", "89", "79"}, {green, red, red}},
        {kStaminaNormal, {"100", "90", "80", "99", "89", "83"}, {red, red, green}},
        {kPowSpecial, {"100", "90", "80", "101", "90", "80"}, {green, white, white}},
    };
    // Gold is plentiful but zell is not set, which is why the special training's OK is expected to
    // be disabled.
    GameDataManager::getInstance()->setGold(100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(openHub(), nullptr);
        openTraining(c.kind);
        ASSERT_EQ(hub->popupState, ManagerScene::TRAINING_POPUP);
        EXPECT_EQ(statTexts(), c.texts);
        for (int stat = 0; stat < 3; ++stat) {
            EXPECT_EQ(hub->statLabels[stat]->getColor(), white);
            EXPECT_EQ(hub->statLabels[3 + stat]->getColor(), c.afterColours[stat]) << stat;
        }
        EXPECT_EQ(okButton()->isEnabled(), c.kind != kPowSpecial) << "no premium currency for a special training";
        // Cancel closes the pop-up, empties its layer and re-enables the training's button.
        tap(centreOf(cancelButton()));
        EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
        EXPECT_EQ(hub->layerTrainingPopup->getChildrenCount(), 0u);
        EXPECT_TRUE(trainingButton(c.kind)->isEnabled());
    }
    stepFrames(1);
    keepFrame("hub-training.png");
}

TEST_F(TrainingTest, PayingExactlyThePriceLeavesNothingAndThePriceDoublesWithinTheTier) {
    // 100+90+80 = 270 is tier 2, priced at 500 gold, so paying the exact price leaves 0. The new
    // stats 103/89/79 total 271, still tier 2, so the next normal price doubles to 1000.
    GameDataManager::getInstance()->setGold(500);
    GameDataManager::getInstance()->setZell(1);
    ASSERT_NE(openHub(), nullptr);
    openTraining(kPowNormal);
    tap(centreOf(okButton()));
    EXPECT_EQ(GameDataManager::getInstance()->getGold(), 0);
    EXPECT_EQ(hub->pow, 103);
    EXPECT_EQ(hub->buyCount, 1);
    // Behind the pop-up the hub shows the new values at once.
    EXPECT_EQ(hub->powLabel->getString(), "PW 103");
    EXPECT_EQ(hub->speedLabel->getString(), "SPD 89");
    EXPECT_EQ(hub->tierLabel->getString(), "Tier 2");
    // The doubled price is read from the speed button, so all normal trainings share one purchase
    // count.
    EXPECT_EQ(trainingButtonPrice(kSpeedNormal), "1000");
    EXPECT_EQ(hub->frame.bar().gold->getString(), "0");
    EXPECT_EQ(savedInt(SaveKeys::kPow), 100) << "stats reach the store when the hub is left";
    // 61 frames is how long the result takes to close after OK.
    stepFrames(61);

    const char* zellPrices[] = {"2", "4", "8"};
    for (const char* next : zellPrices) {
        // Before each purchase the loop adds exactly the current zell price: 1+1, pay 1; 1+2, pay
        // 2; 1+4, pay 4. Zell therefore ends at 1, and the price goes 2, 4, 8.
        GameDataManager::getInstance()->setZell(GameDataManager::getInstance()->getZell() + hub->zellPrice);
        openTraining(kPowSpecial);
        tap(centreOf(okButton()));
        EXPECT_EQ(trainingButtonPrice(kPowSpecial), next);
        stepFrames(61);
    }
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 1) << "1 + 2 + 4 paid from what was added";
    EXPECT_EQ(hub->buyCount2, 3);
}

TEST_F(TrainingTest, TheResultPlaysFasterAndClosesOneSecondAfterOk) {
    struct Case {
        int kind;
        int rate; // times the pop-up's rate
    };
    GameDataManager::getInstance()->setGold(100000);
    GameDataManager::getInstance()->setZell(100);
    // The result animation runs twice as fast as the pop-up's after a normal training and three
    // times as fast after a special one.
    for (const Case& c : {Case{kPowNormal, 2}, Case{kPowSpecial, 3}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(openHub(), nullptr);
        openTraining(c.kind);
        // The pop-up's own frames per picture are measured first. For example, 12 frames there
        // allows 6 or 7 after a normal training, since the bounds are openingFrames / rate and
        // that plus 1.
        const int openingFrames = framesToNextPicture();
        touchBegan(1, centreOf(okButton()));
        touchEnded(1, centreOf(okButton()));
        EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT);
        EXPECT_FALSE(hub->trainingMenu->isEnabled());
        // OK restarts the animation from its first picture and disables the menu.
        EXPECT_TRUE(shows(hub->trainingPicture, "training/img_pw1.png")) << "the animation starts again";
        stepFrame(); // the frame that handles the OK
        const int resultFrames = framesToNextPicture();
        EXPECT_GE(resultFrames, openingFrames / c.rate) << openingFrames << " then " << resultFrames;
        EXPECT_LE(resultFrames, openingFrames / c.rate + 1) << openingFrames << " then " << resultFrames;
        if (c.kind == kPowNormal) {
            keepFrame("hub-training-result.png");
        }

        pressBackKey();
        // The back key does not cut the result short. The handling frame, resultFrames and 60 -
        // resultFrames add up to 61 frames after OK, and the close comes on the 61st.
        stepFrames(60 - resultFrames);
        EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT) << "still open 60 frames after OK";
        EXPECT_GT(hub->layerTrainingPopup->getChildrenCount(), 0u);
        stepFrame();
        EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW) << "closed at the 61st";
        EXPECT_EQ(hub->layerTrainingPopup->getChildrenCount(), 0u);
        // Closing also drops the animation and re-enables the start button.
        EXPECT_EQ(hub->trainingAnimation, nullptr);
        EXPECT_TRUE(hub->startButton->isEnabled());
    }
}

TEST_F(TrainingTest, ANewTierIsAnnouncedForExactly180Calls) {
    struct Case {
        const char* language;
        const char* heading;
        const char* message;
    };
    const Case cases[] = {
        {"en", "Congratulations.", "'Kickers'has been promoted to Tier3."},
        {"ko", "축하합니다.", "'Kickers'이 Tier3로 승급하였습니다."},
        {"ja", "おめでとう。", "'Kickers'が Tier3に 昇級しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        // +3/-1/-1 turns 275 into 276, which is tier 3.
        setStats(100, 90, 85); // 275, the top of tier 2
        saveInt(SaveKeys::kTier, 2);
        GameDataManager::getInstance()->setGold(500);
        ASSERT_NE(openHub(), nullptr);
        openTraining(kPowNormal);
        tap(centreOf(okButton())); // and the frame that handles it
        EXPECT_EQ(hub->tier, 3);
        // When the result's time is up with a pending promotion, the state stays on the result and
        // the ceremony is built in place of the close.
        stepFrames(60);
        ASSERT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT);
        ASSERT_EQ(hub->ceremonyBody, nullptr);
        stepFrame();
        EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT) << "the ceremony follows the result";
        EXPECT_EQ(hub->announcedTier, 3);
        ASSERT_NE(hub->ceremonyBody, nullptr);
        std::vector<std::string> texts;
        // The callback collects every label in the pop-up's layer. Only the heading and the
        // message with the team name and tier may be found.
        hub->layerTrainingPopup->enumerateChildren("//.*", [&texts](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) {
                texts.push_back(label->getString());
            }
            return false;
        });
        EXPECT_EQ(texts, (std::vector<std::string>{c.heading, c.message}));
        // One call a frame; the counter grows by 2 until the 180th call ends the ceremony.
        int lastCounter = 0;
        // The loop runs at least once. lastCounter holds the value before each step, so when the
        // counter drops to 0 it holds the 180th call's starting value, 2 × 179 = 358. More than
        // 400 frames fails the test.
        for (int frames = 1; hub->promotionCounter != 0 || frames == 1; ++frames) {
            lastCounter = hub->promotionCounter;
            stepFrame();
            ASSERT_LT(frames, 400);
            // At frame 40, in the middle of the ceremony, the back key is ignored and the start
            // button stays disabled.
            if (frames == 40) {
                pressBackKey();
                EXPECT_FALSE(hub->startButton->isEnabled()) << "nothing reacts during the ceremony";
                EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT);
                if (std::string(c.language) == "en") {
                    keepFrame("hub-promotion.png");
                }
            }
        }
        EXPECT_EQ(lastCounter, 2 * 179) << "ended at the 180th call";
        EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
        EXPECT_EQ(hub->layerTrainingPopup->getChildrenCount(), 0u);
        EXPECT_TRUE(hub->startButton->isEnabled());
        EXPECT_TRUE(runs<ManagerScene>());
    }
}

TEST_F(TrainingTest, AStoredTierThatDisagreesIsAnnouncedAtTheFirstTrainingOnly) {
    // Opening the hub corrects the stored tier from 1 to 2 but shows no ceremony.
    saveInt(SaveKeys::kTier, 1); // the team's total, 270, is tier 2
    GameDataManager::getInstance()->setZell(10);
    ASSERT_NE(openHub(), nullptr);
    EXPECT_EQ(savedInt(SaveKeys::kTier), 2) << "rewritten at once, without a promotion";
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    // The special training lifts the total from 270 to 271, still tier 2. It is announced anyway
    // because the announced tier differs from the hub's.
    openTraining(kPowSpecial);
    tap(centreOf(okButton()));
    stepFrames(61);
    EXPECT_NE(hub->ceremonyBody, nullptr);
    EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_RESULT) << "tier 2 announced though the training kept it";
    // 180 frames are enough for the ceremony's 180 calls, so the next training starts from the
    // main view.
    stepFrames(180);
    openTraining(kPowSpecial);
    tap(centreOf(okButton()));
    stepFrames(61);
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW) << "announced once";
}

TEST_F(TrainingTest, TheStatBoundsLockTrainingsAndALockedPressChangesNothing) {
    struct Case {
        int pow, speed, stamina;
        std::vector<bool> open; // by kind
    };
    // Each row lists, by kind, which trainings are open for those stats. POW at 999 locks both POW
    // trainings, 0 and 1.
    const Case cases[] = {
        {20, 90, 80, {true, true, true, false, true, false}},
        {20, 25, 80, {true, true, true, true, true, false}},
        {100, 90, 80, {true, true, true, true, true, true}},
        {999, 90, 80, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pow << "/" << c.speed << "/" << c.stamina);
        setStats(c.pow, c.speed, c.stamina);
        ASSERT_NE(openHub(), nullptr);
        for (int kind = 0; kind < kTrainingKindCount; ++kind) {
            EXPECT_EQ(trainingButton(kind)->isEnabled(), c.open[kind]) << kind;
            // A locked training looks locked: the button is dimmed, not drawn as an open one.
            EXPECT_EQ(trainingButton(kind)->getColor() == engine::Color3B::WHITE, c.open[kind]) << kind;
        }
    }

    // POW at the ceiling: both its trainings, reached all the same, are refused and cost nothing.
    setStats(999, 90, 80);
    // showTraining below opens the pop-ups directly, since their buttons are locked.
    ASSERT_NE(openHub(), nullptr);
    GameDataManager::getInstance()->setZell(5);
    GameDataManager::getInstance()->setGold(10000);
    for (int kind : {kPowSpecial, kPowNormal}) {
        SCOPED_TRACE(kind);
        hub->showTraining(kind);
        audio.calls.clear();
        tap(centreOf(okButton()));
        // A refused OK plays only the second button sound. It changes no stat, currency or count,
        // and leaves the pop-up open.
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{SoundFiles::kButton2});
        EXPECT_EQ((TeamStatValues{hub->pow, hub->speed, hub->stamina}), (TeamStatValues{999, 90, 80}));
        EXPECT_EQ(GameDataManager::getInstance()->getZell(), 5);
        EXPECT_EQ(GameDataManager::getInstance()->getGold(), 10000);
        EXPECT_EQ(hub->buyCount, 0);
        EXPECT_EQ(hub->buyCount2, 0);
        EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_POPUP);
        // The pop-up is closed so the next kind's pop-up opens from the main view.
        hub->closePopup();
    }

    // A gain stops at 999.
    setStats(998, 90, 80);
    // 998 + 3 stops at 999, while speed still loses its 1.
    GameDataManager::getInstance()->setGold(10000);
    ASSERT_NE(openHub(), nullptr);
    openTraining(kPowNormal);
    tap(centreOf(okButton()));
    EXPECT_EQ(hub->pow, 999);
    EXPECT_EQ(hub->speed, 89);
}

// An edited save with a stat at the int's top: the others still train, and the stat total stops
// at the top instead of wrapping (the sanitizer build reports a wrap).
TEST_F(TrainingTest, AStatAtTheIntsTopLeavesTheTotalThere) {
    // The stamina training gives INT_MAX-1, 99 and 23. The total stays at the int's top, which the
    // hub ranks as tier 10.
    setStats(INT_MAX, 100, 20);
    GameDataManager::getInstance()->setGold(10000);
    ASSERT_NE(openHub(), nullptr);
    openTraining(kStaminaNormal);
    tap(centreOf(okButton()));
    EXPECT_EQ((TeamStatValues{hub->pow, hub->speed, hub->stamina}), (TeamStatValues{INT_MAX - 1, 99, 23}));
    EXPECT_EQ(hub->tier, 10);
    EXPECT_EQ(hub->tierLabel->getString(), "Tier 10");
}

} // namespace
} // namespace hubtest

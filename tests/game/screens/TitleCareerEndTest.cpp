// The title's career-end road: retirement, the PVP registration and the reward pop-up.

#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Fixture for title visits after a career ends; it writes the save keys the title reads and walks
// the label tree of its layers.
class TitleCareerEndTest : public screentest::ScreenHarness {
protected:
    // Clears the score observer before the harness goes, since the one set in the registration
    // test captures that test's local vector by reference.
    void TearDown() override {
        GameSharing::setScoreObserver(nullptr);
        ScreenHarness::TearDown();
    }

    static engine::UserDefault* save() { return engine::UserDefault::getInstance(); }

    /// A title visited after a career with stat total `total` ended.
    TitleScene* openCareerEnd(int total, int eventType, int retireType, int zell) {
        // Marks the touch guide as seen so the title opens on the registration pop-up rather than
        // the first-visit guide.
        saveBool(SaveKeys::kIsTitleTuto, true);
        saveInt(SaveKeys::kEventType, eventType);
        saveInt(SaveKeys::kRetireType, retireType);
        // The three stats add up to `total`: 300 gives pow 100 with speed and stamina 100 each,
        // which is the pow the registration copies.
        saveInt(SaveKeys::kPow, total - 200);
        saveInt(SaveKeys::kSpeed, 100);
        saveInt(SaveKeys::kStamina, 100);
        GameDataManager::getInstance()->setZell(zell);
        return openScreen<TitleScene>(&TitleScene::createScene);
    }

    // Walks depth first, each label before its own children, so the texts come in the tree's
    // order, the order in which the cases list the pop-up lines.
    static void collectTexts(const engine::Node* node, std::vector<std::string>& texts) {
        for (const engine::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
            collectTexts(child, texts);
        }
    }
    static std::vector<std::string> textsUnder(const engine::Node* node) {
        std::vector<std::string> texts;
        collectTexts(node, texts);
        return texts;
    }

    // The same walk yielding the labels themselves, so a test can hide them.
    static void collectLabels(engine::Node* node, std::vector<engine::Label*>& labels) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                labels.push_back(label);
            }
            collectLabels(child, labels);
        }
    }
};

// Every visit opens on the registration. Cancelling it with back pays the reward into a wallet of
// 7, resets the event type to 1 and disables the main menu; a second back returns to the main view
// with the bar showing the new amount. Retirement (event 2) pays by retire type, 6 or 13 at total
// 300, while a total of 259 pays nothing and shows the too-low lines. The ending (event 4) pays
// 420 at 400 and still lists a 0 reward at 260.
TEST_F(TitleCareerEndTest, TheRewardFollowsTheRegistrationOnceAndByLanguage) {
    struct Case {
        const char* language;
        int total;
        int eventType;
        int retireType;
        int reward;
        std::vector<std::string> lines; // the pop-up's texts in order
    };
    const Case cases[] = {
        {"en", 300, 2, 1, 6, {"You have received a retirement reward for", "your team's total career stat 300", "@6"}},
        {"en", 300, 2, 2, 13, {"You have received a retirement reward for", "your team's total career stat 300", "@13"}},
        {"en", 260, 2, 1, 1, {"You have received a retirement reward for", "your team's total career stat 260", "@1"}},
        {"en", 260, 2, 2, 2, {"You have received a retirement reward for", "your team's total career stat 260", "@2"}},
        {"en", 259, 2, 2, 0, {"Your team's stats are too low to", "receive a retirement reward."}},
        {"en", 400, 4, 0, 420, {"You have received a ending reward for", "your team's total career stat 400", "@420"}},
        {"en", 260, 4, 0, 0, {"You have received a ending reward for", "your team's total career stat 260", "@0"}},
        {"ja", 400, 4, 0, 420, {"You have received a ending reward for", "your team's total career stat 400", "@420"}},
        {"ja", 300, 2, 2, 13, {"チームパワー300チームで引退して", "以下のような引退報酬を受けました", "@13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " S " << c.total << " event " << c.eventType << " retire "
                                        << c.retireType);
        setLanguage(c.language);
        TitleScene* title = openCareerEnd(c.total, c.eventType, c.retireType, 7);
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->popupState, TitleScene::TEAM_REGISTRATION);
        pressBackKey(); // cancel
        ASSERT_EQ(title->popupState, TitleScene::RETIRE_REWARD);
        // The wallet starts at 7 in each case, so the difference is the reward alone.
        EXPECT_EQ(GameDataManager::getInstance()->getZell(), 7 + c.reward);
        EXPECT_EQ(textsUnder(title->layerPopup), c.lines);
        EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kEventType.name()), 1);
        EXPECT_FALSE(title->mainMenu->isEnabled());
        pressBackKey();
        EXPECT_EQ(title->popupState, TitleScene::MAIN_VIEW);
        EXPECT_TRUE(title->mainMenu->isEnabled());
        EXPECT_EQ(title->frame.bar().zell->getString(), std::to_string(7 + c.reward));
    }
}

// An edited save with the stats and the premium amount at the int's top: the total and the
// amount stop there instead of wrapping (the sanitizer build reports a wrap).
TEST_F(TitleCareerEndTest, TheRewardOfStatsAtTheIntsTopStopsThere) {
    setLanguage("en");
    TitleScene* title = openCareerEnd(INT_MAX, 4, 0, INT_MAX);
    ASSERT_NE(title, nullptr);
    // With pow at INT_MAX − 200 and speed at INT_MAX, the three stats sum far above the int's top;
    // the expected total and zell balance both sit at 2147483647.
    saveInt(SaveKeys::kSpeed, INT_MAX); // the reward reads the stats once the registration closes
    pressBackKey();
    ASSERT_EQ(title->popupState, TitleScene::RETIRE_REWARD);
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), INT_MAX);
    const std::vector<std::string> lines = textsUnder(title->layerPopup);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "your team's total career stat 2147483647");
    EXPECT_EQ(lines[2], "@2147483647");
}

// Registration costs 5 zell. With 4 the button is disabled and cancelling still pays the reward of
// 13. With exactly 5 a tap spends all of it, then pays 13, copies name, team, tier, stripe, pow
// and hair into the PVP keys and reports the total once with board 2.
TEST_F(TitleCareerEndTest, RegistrationCostsFiveAndCopiesTheFinishedTeam) {
    saveBool(SaveKeys::kPvpCheck, true);
    save()->setStringForKey(SaveKeys::kPvpName.name(), "Old");
    save()->setStringForKey(SaveKeys::kPvpTeam.name(), "Owls");
    saveInt(SaveKeys::kPvpTier, 3);
    save()->setStringForKey(SaveKeys::kName.name(), "New");
    save()->setStringForKey(SaveKeys::kTeam.name(), "Hawks");
    saveInt(SaveKeys::kTier, 6);
    saveInt(SaveKeys::kStripe1, 1);
    // The first and last of the five values given for 10 come back from the PVP copy as its type
    // and blue parts.
    GameDataManager::getInstance()->setHair(10, 42, 9, 8, 7);
    std::vector<std::pair<int, int>> scores;
    GameSharing::setScoreObserver([&scores](int value, int board) { scores.emplace_back(value, board); });

    TitleScene* title = openCareerEnd(300, 2, 2, 4);
    ASSERT_NE(title, nullptr);
    // previousTeamLabels show the PVP keys and newTeamLabels the finished career's keys.
    EXPECT_EQ(title->previousTeamLabels[0]->getString(), "Old");
    EXPECT_EQ(title->previousTeamLabels[2]->getString(), "Tier 3");
    EXPECT_EQ(title->newTeamLabels[1]->getString(), "Hawks");
    EXPECT_FALSE(title->registerButton->isEnabled()) << "4 cannot pay";
    stepFrames(1);
    keepFrame("title-registration.png");
    pressBackKey();
    EXPECT_EQ(save()->getStringForKey(SaveKeys::kPvpName.name()), "Old") << "cancel keeps the registered team";
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 4 + 13) << "and still pays";

    title = openCareerEnd(300, 2, 2, 5);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->registerButton->isEnabled());
    // The register tap both closes the registration and leads straight to the reward pop-up.
    tap(centreOf(title->registerButton));
    EXPECT_EQ(title->popupState, TitleScene::RETIRE_REWARD);
    EXPECT_EQ(GameDataManager::getInstance()->getZell(), 0 + 13);
    EXPECT_EQ(save()->getStringForKey(SaveKeys::kPvpName.name()), "New");
    EXPECT_EQ(save()->getStringForKey(SaveKeys::kPvpTeam.name()), "Hawks");
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kPvpTier.name()), 6);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kPvpStripe1.name()), 1);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kPvpPow.name()), 100);
    EXPECT_EQ(GameDataManager::getInstance()->getPvpHair(10, kHairPartType), 42);
    EXPECT_EQ(GameDataManager::getInstance()->getPvpHair(10, kHairPartBlue), 7);
    EXPECT_EQ(scores, (std::vector<std::pair<int, int>>{{300, 2}}));
    stepFrames(1);
    keepFrame("title-reward.png");
}

// Every label is hidden before the frame is drawn, so each label's rectangle shows only the ground
// beneath it. That ground must be nearly even across its rows (a row spread of at most 6). It must
// also differ from the label's colour by a contrast ratio of at least 4.5.
TEST_F(TitleCareerEndTest, EveryRegistrationTextStandsOnPlainGroundThatItsColourStandsOutFrom) {
    saveBool(SaveKeys::kPvpCheck, true);
    save()->setStringForKey(SaveKeys::kPvpName.name(), "Old");
    save()->setStringForKey(SaveKeys::kPvpTeam.name(), "Owls");
    save()->setStringForKey(SaveKeys::kName.name(), "New");
    save()->setStringForKey(SaveKeys::kTeam.name(), "Hawks");
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        TitleScene* title = openCareerEnd(300, 2, 2, 5);
        ASSERT_NE(title, nullptr);
        std::vector<engine::Label*> labels;
        collectLabels(title->layerMenu, labels);
        ASSERT_EQ(labels.size(), 10u) << language << ": four lines and two teams of three";
        for (engine::Label* label : labels) {
            label->setVisible(false);
        }
        stepFrame();
        const host::FramePixels ground = frame();
        for (const engine::Label* label : labels) {
            const screentest::FrameRect rect = screentest::frameRectOf(label);
            ASSERT_FALSE(rect.empty()) << language << ": " << label->getString();
            EXPECT_LE(screentest::rowSpread(ground, rect), 6)
                << language << ": the table's picture crosses \"" << label->getString() << "\"";
            EXPECT_GE(screentest::contrastRatio(label->getColor(), screentest::meanColour(ground, rect)), 4.5)
                << language << ": \"" << label->getString() << "\" hardly stands out";
        }
    }
}

// retireCareer acts only once the confirmation pop-up is up: called from the main view it leaves
// the title running. Once confirmed it clears continue, league, date and buy count and keeps wins.
// It writes event type 2 with retire type 1, the values the career-end cases above feed to
// openCareerEnd for a retirement.
TEST_F(TitleCareerEndTest, RetirementResetsTheCampaignAndPlaysTheSeasonOverStory) {
    saveBool(SaveKeys::kIsTitleTuto, true);
    saveBool(SaveKeys::kIsContinue, true);
    saveBool(SaveKeys::kIsLeague, true);
    saveInt(SaveKeys::kDate, 7);
    saveInt(SaveKeys::kBuyCount, 3);
    saveInt(SaveKeys::kWin, 5);
    TitleScene* title = openScreen<TitleScene>(&TitleScene::createScene);
    ASSERT_NE(title, nullptr);
    title->retireCareer();
    EXPECT_TRUE(runs<TitleScene>()) << "only from the confirmation";
    tap(centreOf(title->retireButton));
    ASSERT_EQ(title->popupState, TitleScene::RETIRE_CONFIRM);
    EXPECT_EQ(textsUnder(title->layerPopup),
              (std::vector<std::string>{"All data except golds and zells", "will be deleted.",
                                        "Are you sure you want to retire?"}));
    title->retireCareer();
    // Two frames let the change to the opening scene take effect.
    stepFrames(2);
    EXPECT_TRUE(runs<OpeningScene>());
    EXPECT_FALSE(save()->getBoolForKey(SaveKeys::kIsContinue.name()));
    EXPECT_FALSE(save()->getBoolForKey(SaveKeys::kIsLeague.name()));
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kDate.name()), 0);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kBuyCount.name()), 0);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kEventType.name()), 2);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kRetireType.name()), 1);
    EXPECT_EQ(save()->getIntegerForKey(SaveKeys::kWin.name()), 5) << "wins stay";
}

} // namespace

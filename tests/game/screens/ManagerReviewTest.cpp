// The hub's review request: when it is asked, what OK and cancel leave in the save, the review
// page through the launcher hook, its text in three languages, and its wait behind another
// hub pop-up.

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "host/window/UrlOpener.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test in this fixture runs with a launcher hook that records every launch's arguments in
// order. The hook also samples the saved acceptance at the moment of each launch, so a test can
// tell whether OK wrote the flag before the page was opened.
class ManagerReviewTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The lambda captures the fixture's this, and returning true reports every launch as
        // successful to the hub.
        host::setUrlLauncher([this](const std::vector<std::string>& arguments) {
            launches.push_back(arguments);
            acceptedBeforeLaunch = savedInt(SaveKeys::kIsReview) != 0;
            return true;
        });
    }
    void TearDown() override {
        // The hook is cleared before the base teardown, so nothing can call a lambda that points
        // into a fixture that no longer exists.
        host::setUrlLauncher(nullptr);
        HubTest::TearDown();
    }

    /// A won final with the third league open, before the month's banner.
    static void presetWonFinal() {
        // The case table in the first test pins these values: league 3 lies in the asked range of
        // 3 to 4, result 1 is a win (2 is the lost final), MonthCheck 0 means the banner is
        // unseen, and date 4 is below the month 12 that ends the season.
        saveInt(SaveKeys::kUnlockLeague, 3);
        saveInt(SaveKeys::kLeagueResult, 1);
        saveInt(SaveKeys::kMonthCheck, 0);
        saveInt(SaveKeys::kDate, 4);
    }
    /// The request's table, or null.
    engine::Node* reviewTable() const {
        // This picks the first child of the review layer that has children of its own, and returns
        // null when the layer is empty.
        for (engine::Node* child : hub->layerReviewPopup->getChildren()) {
            if (!child->getChildren().empty()) return child;
        }
        return nullptr;
    }
    engine::Node* reviewButton(int index) const {
        // This dereferences reviewTable() without a check, so call it only while the request is
        // shown. at() throws for an index past the menu's items. The tests use index 0 as cancel
        // and index 1 as OK.
        for (engine::Node* child : reviewTable()->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) != nullptr) return child->getChildren().at(index);
        }
        return nullptr;
    }

    // Holds one entry per launcher call, in call order.
    std::vector<std::vector<std::string>> launches;
    bool acceptedBeforeLaunch = false;
};

// Only the rows with league 3 or 4, result 1, date at most 11, MonthCheck 0 and no earlier
// acceptance are asked. Each failing row breaks exactly one of these conditions.
TEST_F(ManagerReviewTest, AskedOneSecondAfterTheHubOnlyAfterAWonFinalWithTheThirdOrFourthLeague) {
    struct Case {
        const char* what;
        int unlocked, result, date, monthCheck, accepted;
        bool asked;
    };
    const Case cases[] = {
        {"third league", 3, 1, 4, 0, 0, true},   {"fourth league", 4, 1, 1, 0, 0, true},
        {"month 11", 3, 1, 11, 0, 0, true},      {"second league", 2, 1, 4, 0, 0, false},
        {"fifth league", 5, 1, 4, 0, 0, false},  {"lost final", 3, 2, 4, 0, 0, false},
        {"month 12", 3, 1, 12, 0, 0, false},     {"banner seen", 3, 1, 4, 1, 0, false},
        {"accepted", 4, 1, 4, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes all five keys, so no value is carried over from the row before.
        saveInt(SaveKeys::kUnlockLeague, c.unlocked);
        saveInt(SaveKeys::kLeagueResult, c.result);
        saveInt(SaveKeys::kDate, c.date);
        saveInt(SaveKeys::kMonthCheck, c.monthCheck);
        saveBool(SaveKeys::kIsReview, c.accepted != 0);
        ASSERT_NE(openHub(), nullptr);
        // The twelfth month leaves the hub for the season's end: the request must not come.
        const auto asked = [this] {
            // The scene is looked up again on each check because a twelfth-month case replaces the
            // hub, and then the lambda reports false.
            hub = running<ManagerScene>();
            return hub != nullptr && hub->popupState == ManagerScene::REVIEW_POPUP && reviewTable() != nullptr;
        };
        // Not asked after 54 frames but asked after 64, so the request lands between frames 55 and
        // 64, about one second in.
        stepFrames(54);
        EXPECT_FALSE(asked()) << "not before frame 55";
        stepFrames(10);
        EXPECT_EQ(asked(), c.asked);
    }
}

TEST_F(ManagerReviewTest, OkRecordsTheAcceptanceBeforeThePageAndCancelLetsTheRequestReturn) {
    presetWonFinal();
    ASSERT_NE(openHub(), nullptr);
    stepFrames(65);
    ASSERT_EQ(hub->popupState, ManagerScene::REVIEW_POPUP);
    // Cancel returns to the main view, empties the layer, leaves the acceptance at 0 and launches
    // nothing.
    tap(centreOf(reviewButton(0)));
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_EQ(hub->layerReviewPopup->getChildrenCount(), 0u);
    EXPECT_EQ(savedInt(SaveKeys::kIsReview), 0);
    EXPECT_TRUE(launches.empty());

    // Opening the hub sets MonthCheck to 1, and the "banner seen" case shows that a set MonthCheck
    // blocks the request. It is cleared here so the next visit counts as a new month.
    saveInt(SaveKeys::kMonthCheck, 0);
    ASSERT_NE(openHub(), nullptr);
    stepFrames(65);
    ASSERT_EQ(hub->popupState, ManagerScene::REVIEW_POPUP) << "asked again";
    tap(centreOf(reviewButton(1)));
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_TRUE(savedBool(SaveKeys::kIsReview));
    ASSERT_EQ(launches.size(), 1u) << "the review page";
    // The hook read the saved flag as true during the launch, so OK stores the acceptance before
    // the page is opened.
    EXPECT_TRUE(acceptedBeforeLaunch);

    // The same new-month reset as above, so that only the stored acceptance can keep the request
    // away.
    saveInt(SaveKeys::kMonthCheck, 0);
    ASSERT_NE(openHub(), nullptr);
    stepFrames(90);
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW) << "never asked again";
}

// The training is opened at frame 20, well before the request's one-second timer runs out.
TEST_F(ManagerReviewTest, ATrainingOpenedWithinTheSecondDefersTheRequestToTheMainView) {
    presetWonFinal();
    ASSERT_NE(openHub(), nullptr);
    stepFrames(20);
    tap(centreOf(trainingButton(0)));
    ASSERT_EQ(hub->popupState, ManagerScene::TRAINING_POPUP);
    // 90 frames is past the timer, yet the review layer stays empty while the training pop-up is
    // up.
    stepFrames(90);
    EXPECT_EQ(hub->popupState, ManagerScene::TRAINING_POPUP) << "the training stays on top and alone";
    EXPECT_EQ(hub->layerReviewPopup->getChildrenCount(), 0u);
    // Closing the training with the back key brings the deferred request within two frames.
    pressBackKey();
    stepFrames(2);
    EXPECT_EQ(hub->popupState, ManagerScene::REVIEW_POPUP);
    EXPECT_EQ(hub->layerTrainingPopup->getChildrenCount(), 0u);
    // The back key on the request acts as cancel: it returns to the main view and does not record
    // an acceptance.
    pressBackKey();
    EXPECT_EQ(hub->popupState, ManagerScene::MAIN_VIEW);
    EXPECT_EQ(savedInt(SaveKeys::kIsReview), 0);
}

TEST_F(ManagerReviewTest, TheTextIsInThePlayersLanguage) {
    // Each pair is a language code and the text that the request's label must start with.
    const std::pair<const char*, const char*> languages[] = {
        {"ko", "게임을 재밌게 즐기고 계시다면"}, {"ja", "ゲームを楽しくしていたら"}, {"en", "If you love the game,"}};
    for (const auto& [language, opening] : languages) {
        SCOPED_TRACE(language);
        setLanguage(language);
        presetWonFinal();
        ASSERT_NE(openHub(), nullptr);
        stepFrames(70);
        ASSERT_NE(reviewTable(), nullptr);
        std::string text;
        for (engine::Node* child : reviewTable()->getChildren()) {
            // If the table holds more than one label, text ends up as the last one.
            if (auto* label = dynamic_cast<engine::Label*>(child)) text = label->getString();
        }
        // rfind with position 0 only matches at the start, so this is a starts-with check.
        EXPECT_EQ(text.rfind(opening, 0), 0u) << text;
        // Keeps a picture of the request for each language.
        keepFrame(std::string("hub-review-") + language + ".png");
    }
}

} // namespace

// The figure's state machine stepped at exactly 1/60 s: the knock cycle with its flight, stun and
// getting up, the timed states and what a caller that does not stop them gets, stamina on a
// catch and a rest, hit boxes, and the figure's release.

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"
#include "game/match/MatchEnums.h"
#include "tests/game/match/FigureFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using figuretest::FigureTest;

// The feet position for the figures whose flight and arc are measured against it.
constexpr engine::Vec2 kFoot(400, 400);

class PlayerStatesTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        saveTierOneExhibition();
    }

    /// Updates until the figure's state changes (at most `limit`); how many it took.
    int updatesUntilStateChanges(Player* figure, int limit = 1000) {
        // Returns the number of the update on which the state first differs from the state at the
        // call, or -1 if it holds for all limit updates.
        const PlayerState before = figure->state;
        for (int n = 1; n <= limit; ++n) {
            update(figure);
            if (figure->state != before) {
                return n;
            }
        }
        return -1;
    }

    /// The floating labels over the body with this text.
    static std::vector<const engine::Label*> labelsReading(const Player* figure, const std::string& text) {
        std::vector<const engine::Label*> labels;
        for (engine::Node* child : figure->body->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // The position label is skipped, so only the other texts, such as the stamina loss,
            // are counted.
            if (label != nullptr && label != figure->positionLabel && label->getString() == text) {
                labels.push_back(label);
            }
        }
        return labels;
    }
};

// Runs the whole knock cycle from four starting moods. Only RUNNING comes back as READY; the
// others return to themselves.
TEST_F(PlayerStatesTest, AKnockThrowsTheFigureStunsItAndLetsItGetUpIntoItsFormerMood) {
    const struct {
        PlayerState before;
        PlayerState after;
    } cases[] = {{PlayerState::READY, PlayerState::READY},
                 {PlayerState::RUNNING, PlayerState::READY},
                 {PlayerState::CELEBRATING, PlayerState::CELEBRATING},
                 {PlayerState::LOSING, PlayerState::LOSING}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        Player* figure = makeFigure(PlayerType::DEFENDER, 5, Player::kFirstSide, 0, 0, kFoot);
        // The damage arithmetic below assumes tier 1 against the attacker's tier 3.
        ASSERT_EQ(figure->tier, 1);
        const engine::Vec2 shadowStart = figure->shadow->getPosition();
        figure->setState(c.before);
        figure->knockLeft = false;
        figure->setImpact(3, 60.0f);
        EXPECT_EQ(figure->knockHeight, 30);
        EXPECT_FLOAT_EQ(figure->knockDuration, 0.12f);
        EXPECT_EQ(figure->damage, 4); // 60 / 30 + 3 - 1

        figure->setState(PlayerState::KNOCKED_DOWN);
        // Entering KNOCKED_DOWN takes the damage, not setImpact: 92.25 - 4 = 88.25 is left.
        EXPECT_EQ(figure->stamina, 92.25f - 4.0f);
        EXPECT_FALSE(figure->body->isFlippedX());

        // The flight: D = int(0.12 x 60) = 7, so hit 1, 2, 3 first show at T = 7, 14, 21.
        int firstShown[4] = {0, 0, 0, 0};
        int updates = 0;
        float highestBody = kFoot.y;
        float lowestShadow = shadowStart.y;
        // The 100-update cap turns a flight that never ends into a failure instead of a hang.
        while (figure->state == PlayerState::KNOCKED_DOWN && updates < 100) {
            update(figure);
            ++updates;
            for (int hit = 1; hit <= 3; ++hit) {
                if (firstShown[hit] == 0 && figure->body->getTexture() == cache()->getTexture(CharSheet::BODY, CharPose::HIT, hit)) {
                    firstShown[hit] = updates;
                }
            }
            highestBody = std::max(highestBody, figure->body->getPositionY());
            lowestShadow = std::min(lowestShadow, figure->shadow->getPositionY());
        }
        EXPECT_EQ(firstShown[1], 7);
        EXPECT_EQ(firstShown[2], 14);
        EXPECT_EQ(firstShown[3], 21);
        // 0.36 s: the action's first step counts no time, then 22 steps of 1/60 s pass 0.36.
        EXPECT_EQ(updates, 23);
        EXPECT_NEAR(figure->body->getPositionX(), kFoot.x + 120.0f, 1e-3f) << "30 x scale 4 to the right";
        EXPECT_NEAR(figure->body->getPositionY(), kFoot.y, 1e-3f);
        // The body peaks at the knock height of 30 above the feet while travelling 120 across;
        // half a point of slack allows for sampling at whole updates.
        EXPECT_NEAR(highestBody, kFoot.y + 30.0f, 0.5f);
        EXPECT_NEAR(figure->shadow->getPositionX(), shadowStart.x + 120.0f, 1e-3f);
        EXPECT_NEAR(lowestShadow, shadowStart.y - 30.0f, 0.5f) << "the mirror image arcs downwards";

        ASSERT_EQ(figure->state, PlayerState::STUNNED);
        // The stun length comes from the knock height and the stamina left after the damage, 88.25
        // of 92.25.
        EXPECT_EQ(figure->stunTime, knockDownTime(30.0f, 88.25f, 92.25f));
        EXPECT_EQ(figure->stunMark->getOpacity(), 255);
        EXPECT_FALSE(figure->stunMark->isFlippedX());

        // The match screen counts the stun down by its time scale and then ends it.
        int stunUpdates = 0;
        // Lowering stunTime by 1 per update stands for the match screen at time scale 1; 313.6
        // needs 314 steps to reach zero or below.
        while (figure->stunTime > 0.0f) {
            figure->stunTime -= 1.0f;
            ++stunUpdates;
            update(figure);
        }
        EXPECT_EQ(stunUpdates, 314); // 313.6 ticks
        figure->stunTime = 0.0f;
        // With no stun left, restoreState moves into GETTING_UP. That state ends after 13 updates:
        // the first counts no time, then 12 x 1/60 = 0.2 s.
        figure->restoreState();
        EXPECT_EQ(figure->state, PlayerState::GETTING_UP);
        EXPECT_EQ(figure->stunMark->getOpacity(), 0);
        EXPECT_EQ(updatesUntilStateChanges(figure), 13) << "0.2 s";
        EXPECT_EQ(figure->state, c.after);
    }
}

// Strength 90 gives height 45, so the keeper flies 45 x 4 = 180 to the left. Knocked left, the
// body and hair flip, and the stun mark follows them.
TEST_F(PlayerStatesTest, KnockedToTheLeftAGoalkeeperFacesRightAndStaysDownByTheKeeperRule) {
    Player* keeper = makeFigure(PlayerType::GOALKEEPER, 10, Player::kFirstSide, 0, 0, kFoot);
    keeper->knockLeft = true;
    keeper->setImpact(2, 90.0f);
    keeper->setState(PlayerState::KNOCKED_DOWN);
    EXPECT_TRUE(keeper->body->isFlippedX());
    EXPECT_TRUE(keeper->hair->isFlippedX());
    updatesUntilStateChanges(keeper);
    EXPECT_NEAR(keeper->body->getPositionX(), kFoot.x - 180.0f, 1e-3f);
    ASSERT_EQ(keeper->state, PlayerState::STUNNED);
    // A keeper's stun comes from keeperKnockDownTime rather than knockDownTime.
    EXPECT_EQ(keeper->stunTime, keeperKnockDownTime(45.0f, keeper->stamina, keeper->maxStamina));
    EXPECT_TRUE(keeper->stunMark->isFlippedX());

    // A wastebasket still passes into STUNNED after its flight, but its stun mark stays hidden.
    Player* wastebasket = makeFigure(PlayerType::WASTEBASKET, 0, Player::kNeutralSide);
    wastebasket->setImpact(4, 130.0f);
    wastebasket->setState(PlayerState::KNOCKED_DOWN);
    updatesUntilStateChanges(wastebasket);
    EXPECT_EQ(wastebasket->state, PlayerState::STUNNED);
    EXPECT_EQ(wastebasket->stunMark->getOpacity(), 0) << "a wastebasket shows no stun";
}

// A timed state's end comes from an action on the body, so setting another state meanwhile does
// not cancel it: the celebration is replaced by RUNNING on update 31. Only stopping the body's
// actions first lets the celebration stay, and then no change comes within 60 updates.
TEST_F(PlayerStatesTest, TimedStatesEndIntoWhateverNextStateHoldsUnlessTheCallerStopsThem) {
    const struct {
        const char* name;
        PlayerState timed;
        int updates; // first step counts no time
        bool stopFirst;
        PlayerState setMeanwhile;
        PlayerState end;
    } cases[] = {
        {"kick, 0.5 s", PlayerState::KICKING, 31, false, PlayerState::KICKING, PlayerState::RUNNING},
        {"throw-in, 0.4 s", PlayerState::THROWING_IN, 25, false, PlayerState::THROWING_IN, PlayerState::RUNNING},
        {"kick cut by a celebration", PlayerState::KICKING, 31, false, PlayerState::CELEBRATING, PlayerState::RUNNING},
        {"kick stopped, then a celebration", PlayerState::KICKING, -1, true, PlayerState::CELEBRATING,
         PlayerState::CELEBRATING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player* figure = makeFigure(PlayerType::FORWARD, 5, Player::kSecondSide);
        figure->setState(c.timed);
        for (int i = 0; i < 10; ++i) {
            update(figure);
        }
        if (c.stopFirst) {
            figure->body->stopAllActions();
        }
        if (c.setMeanwhile != c.timed) {
            figure->setState(c.setMeanwhile);
        }
        const int rest = updatesUntilStateChanges(figure, 60);
        // Adding the first 10 updates gives the count since entering the timed state; 31 = 1 + 30
        // x 1/60 s, which is 0.5 s.
        EXPECT_EQ(rest < 0 ? -1 : 10 + rest, c.updates);
        EXPECT_EQ(figure->state, c.end);
    }
}

// Power 115 costs 7.56, which would take stamina from 20 to 12.44. The floor of a fifth of 92 is
// 18.4, so only 1.6 is lost, yet the label shows the full loss as -8.
TEST_F(PlayerStatesTest, ACatchCostsStaminaDownToAFifthAndShowsTheWholeLossHalfwayUpTheKeeper) {
    Player* keeper = makeFigure(PlayerType::GOALKEEPER, 10, Player::kSecondSide, 0, 0, kFoot);
    keeper->power = 115.0f;
    keeper->maxStamina = 92.0f;
    keeper->stamina = 20.0f;
    keeper->loseStaminaOnCatch(); // 7.56 lost, down to the floor
    EXPECT_EQ(keeper->stamina, 92.0f / 5.0f);
    const std::vector<const engine::Label*> shown = labelsReading(keeper, "-8");
    ASSERT_EQ(shown.size(), 1u);
    // Halfway up the 36 picture points above the feet, at the figure's scale of 4.
    const engine::Vec2 at = keeper->body->convertToWorldSpace(shown[0]->getPosition());
    EXPECT_NEAR(at.x, kFoot.x, 1e-3f);
    EXPECT_NEAR(at.y, kFoot.y + 72, 1e-3f);
    // The run speed is recomputed from the floored stamina of 18.4.
    EXPECT_EQ(keeper->runSpeed, runSpeedFactor(keeper->speed, 18.4f, 92.0f));
    for (int i = 0; i < 31; ++i) {
        update(keeper);
    }
    // 18.4 of 92 is 20 percent; the 31 updates are the first, timeless one plus 0.5 s.
    EXPECT_NEAR(keeper->gaugeBar->getPercentage(), 20.0f, 1e-4f) << "the gauge follows in 0.5 s";
    for (int i = 0; i < 62; ++i) {
        update(keeper);
    }
    // After 93 updates, about 1.5 s, the floating label has been removed.
    EXPECT_TRUE(labelsReading(keeper, "-8").empty()) << "gone after 1.5 s";
}

TEST_F(PlayerStatesTest, RestGivesBackAShareUpToFullAndItsOwnRunSpeedUntilTheNextReady) {
    Player* figure = makeFigure(PlayerType::MIDFIELDER, 5, Player::kFirstSide);
    const float full = figure->maxStamina;
    figure->stamina = full * 0.9f;
    // The half-time recovery fills stamina to full and sets the rested run speed that is checked
    // next.
    figure->recoverStamina(Player::kHalfTimeRecovery);
    EXPECT_EQ(figure->stamina, full);
    EXPECT_NEAR(figure->runSpeed, (figure->speed + 1) / (figure->speed + 10) * 2.5f * 80.0f / 60.0f, 1e-5f);

    figure->stamina = full * 0.2f;
    // Here a recovery of 2 gives back half of full: 0.2 + 0.5 = 0.7 of full.
    figure->recoverStamina(2);
    EXPECT_NEAR(figure->stamina, full * 0.7f, 1e-4f);
    // Entering READY replaces the rested speed with the stamina-based runSpeedFactor.
    figure->setState(PlayerState::READY);
    EXPECT_EQ(figure->runSpeed, runSpeedFactor(figure->speed, figure->stamina, full));
}

TEST_F(PlayerStatesTest, HitBoxesAndShadowFollowTheFeet) {
    const struct {
        PlayerType type;
        engine::Rect afterHitBoxes;
        engine::Rect afterPosition;
        engine::Rect catchBox;
    } cases[] = {
        {PlayerType::FORWARD, {84, 224, 32, 32}, {84, 224, 32, 32}, {}},
        {PlayerType::GOALKEEPER, {76, 224, 48, 48}, {76, 224, 48, 64}, {88, 280, 24, 80}},
    };
    // At feet (100, 200), the forward's box is 32 wide, spanning x 84 to 116 from y 224. The
    // keeper's box is 48 wide from x 76, and setPosition grows its height from 48 to 64. Only the
    // keeper gets a catch box, 24 wide at x 88, y 280; the forward's stays empty.
    const engine::Vec2 foot(100, 200);
    for (const auto& c : cases) {
        Player* figure = makeFigure(c.type, 10, Player::kFirstSide);
        figure->setHitBoxes(foot);
        EXPECT_TRUE(figure->bodyBox.equals(c.afterHitBoxes)) << static_cast<int>(c.type);
        figure->body->setPosition(foot);
        figure->setPosition(foot);
        EXPECT_TRUE(figure->bodyBox.equals(c.afterPosition)) << static_cast<int>(c.type);
        EXPECT_TRUE(figure->catchBox.equals(c.catchBox)) << static_cast<int>(c.type);
        EXPECT_EQ(figure->shadow->getPosition(), foot);
        EXPECT_EQ(figure->shadow->getTexture(), figure->body->getTexture());
    }
}

TEST_F(PlayerStatesTest, ReleasingAFigureStopsTheActionsThatCallBackIntoIt) {
    Player* figure = makeFigure(PlayerType::FORWARD, 5, Player::kSecondSide, 0, 0, kFoot);
    figure->setImpact(4, 100.0f);
    figure->setState(PlayerState::KNOCKED_DOWN);
    for (int i = 0; i < 5; ++i) {
        update(figure);
    }
    // This pointer stays usable after the release only because the scene still holds the sprite.
    engine::Sprite* body = figure->body; // the scene holds it on
    const engine::Vec2 stopped = body->getPosition();
    // Clearing figures releases every figure made in this test.
    figures.clear();
    for (int i = 0; i < 60; ++i) {
        // If the flight's actions had survived, sixty scheduler steps would have moved the body
        // further along its path.
        director->getScheduler()->update(figuretest::kUpdateSeconds);
    }
    EXPECT_EQ(body->getPosition(), stopped) << "the flight and its call back ended with the figure";
}

} // namespace

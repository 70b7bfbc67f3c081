// Frames of kicking and the ball in play, drawn headless and left in
// "<build>/test-home/frames/match" for a person to look at: the full-power arrow, a high ball
// over its shrunken shadow, the slow motion's goal-line markers, and a knock-down's flash and
// damage number. Each checks that what it shows is drawn where it stands.

#include "tests/game/match/KickFixtures.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using matchtest::KickHarness;

class MatchKickFrames : public KickHarness {
protected:
    void SetUp() override {
        KickHarness::SetUp();
        openKickOff();
        // Past the kick-off banner.
        stepSeconds(1.5f);
    }

    /// Whether hiding `node` changes the frame somewhere on a 7 x 7 grid over its content: the
    /// node is drawn there and not covered. The world stands still while it is looked at.
    ::testing::AssertionResult drawn(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        std::vector<engine::Vec2> points;
        for (int i = 1; i <= 7; ++i) {
            for (int j = 1; j <= 7; ++j) {
                points.push_back(node->convertToWorldSpace({size.width * i / 8, size.height * j / 8}));
            }
        }
        director->pause();
        stepFrame();
        const host::FramePixels shown = frame();
        node->setVisible(false);
        stepFrame();
        const host::FramePixels hidden = frame();
        node->setVisible(true);
        stepFrame();
        director->resume();
        int largest = 0;
        for (const engine::Vec2& point : points) {
            const std::array<std::uint8_t, 4> a = pixelAt(shown, point);
            const std::array<std::uint8_t, 4> b = pixelAt(hidden, point);
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                difference += std::abs(int(a[c]) - int(b[c]));
            }
            largest = std::max(largest, difference);
        }
        if (largest > 40) {
            return ::testing::AssertionSuccess();
        }
        const engine::Vec2 middle = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return ::testing::AssertionFailure() << "hiding it around (" << middle.x << ", " << middle.y
                                             << ") changes a pixel by " << largest << " at most";
    }

    engine::Vec2 middleOf(const engine::Node* node) const {
        const engine::Size size = node->getContentSize();
        return {size.width / 2, size.height / 2};
    }
};

TEST_F(MatchKickFrames, TheFullPowerArrowPointsAlongTheKick) {
    drag(1, {-120, 0});
    stepFrame();
    writeFrame("aim-power-2.png");
    engine::Sprite* arrow = match->aim.arrow;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getScale(), 1.0f);
    const engine::Size size = arrow->getContentSize();
    EXPECT_TRUE(drawn(arrow));
    // The arrow points right, along the kick: its far end lies right of the ball.
    EXPECT_GT(arrow->convertToWorldSpace({size.width / 2, size.height}).x,
              match->ball.shadow->convertToWorldSpace(middleOf(match->ball.shadow)).x + 40);
    EXPECT_TRUE(drawn(match->aim.miniArrow));
}

TEST_F(MatchKickFrames, AHighBallFliesOverItsShrunkenShadow) {
    clearThePitch();
    startBallStep();
    placeBall({3000, 2000}, 300, {1, 0}, 2);
    stepFrame();
    writeFrame("high-ball.png");
    EXPECT_LT(match->ball.shadow->getScale(), 4 * 0.5f);
    EXPECT_GT(match->ball.ball->getScale(), 4 * 1.5f);
    EXPECT_TRUE(drawn(match->ball.ball));
    EXPECT_TRUE(drawn(match->ball.shadow));
    // The camera keeps both in view, halfway between them.
    const float ballY = match->ball.ball->convertToWorldSpace(middleOf(match->ball.ball)).y;
    const float shadowY = match->ball.shadow->convertToWorldSpace(middleOf(match->ball.shadow)).y;
    EXPECT_GT(ballY, 480);
    EXPECT_LT(shadowY, 480);
}

TEST_F(MatchKickFrames, SlowMotionShowsTheGoalLineMarkers) {
    clearThePitch();
    startBallStep();
    placeBall({5900, 1800}, 40, {3, 1}, 1);
    stepFrames(3);
    ASSERT_EQ(match->flow.timeScale, 0.5f);
    writeFrame("slow-motion-markers.png");
    engine::Sprite* marker = match->pitch.goalLineMarkers[1];
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_TRUE(drawn(marker));
}

TEST_F(MatchKickFrames, AKnockDownFlashesAndShowsTheDamage) {
    clearThePitch();
    Player* victim = match->teams.team2[3];
    victim->setState(PlayerState::RUNNING);
    victim->body->setPosition(3100, 1900);
    victim->setPosition(victim->body->getPosition());
    const engine::Rect box = victim->bodyBox;
    placeBall({box.getMidX(), box.getMidY() - restHeight() - 5}, 5, {-3, 1}, 1);
    match->ball.motion.justKicked = true;
    // What the hit adds to the pitch: the flash, the ring and the damage number.
    std::vector<engine::Node*> before(match->screen.pitchLayer->getChildren().begin(),
                                      match->screen.pitchLayer->getChildren().end());
    match->checkBallHitsPlayers();
    ASSERT_EQ(victim->state, PlayerState::KNOCKED_DOWN);
    std::vector<engine::Node*> added;
    for (engine::Node* child : match->screen.pitchLayer->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            added.push_back(child);
        }
    }
    ASSERT_EQ(added.size(), 3u);
    engine::Node* flash = added[0];
    engine::Node* ring = added[1];
    auto* damage = dynamic_cast<engine::Label*>(added[2]);
    ASSERT_NE(damage, nullptr);
    for (engine::Node* node : added) {
        node->retain();
    }
    stepFrames(4);
    writeFrame("knock-down.png");
    EXPECT_TRUE(drawn(flash));
    stepFrames(4);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(drawn(ring));
    EXPECT_EQ(damage->getColor(), engine::Color3B(255, 234, 127));
    EXPECT_EQ(damage->getLocalZOrder(), 2000);
    EXPECT_TRUE(drawn(damage));
    for (engine::Node* node : added) {
        node->release();
    }
}

} // namespace

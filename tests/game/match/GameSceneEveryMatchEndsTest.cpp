// Every match ends: whole 1P vs CPU matches, played headless by the test player (who holds the
// fast-forward finger whenever the ball is in play) with each kick drawn at random from a table
// that includes full power into each corner of the world, all reach the result pop-up within a
// bound on frames. The seeds are split over several cases, which CTest runs side by side.

#include "tests/game/match/StoppageFixtures.h"

#include "game/match/MatchAngles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <sstream>

namespace {

/// Regular time is 5400 frames of play at fast-forward; with its stoppages, the break, the
/// computer's turns and a golden-goal extra time these seeds take 11000 to 22000 frames.
constexpr int kFrameLimit = 30000;
constexpr int kSeedsPerCase = 5;
constexpr int kCases = 10;

/// Full power is reached at a drag of 100 points.
constexpr float kFullPowerDrag = 150.0f;

/// A kick of the test player: towards a corner of the world (pitch units) when there is one, or
/// else in a fixed direction (degrees; 0 is where team 1 attacks in the first half), with a drag
/// of `length` points.
struct Kick {
    std::optional<engine::Vec2> corner;
    float directionDegrees;
    float length;
};

const Kick kKicks[] = {
    {engine::Vec2(0, 0), 0, kFullPowerDrag},
    {engine::Vec2(0, 945), 0, kFullPowerDrag},
    {engine::Vec2(1620, 0), 0, kFullPowerDrag},
    {engine::Vec2(1620, 945), 0, kFullPowerDrag},
    {std::nullopt, 0, kFullPowerDrag}, // at the far goal
    {std::nullopt, 30, 75},            // a pass forward
    {std::nullopt, 90, kFullPowerDrag}, // across the pitch
    {std::nullopt, 270, kFullPowerDrag},
    {std::nullopt, 180, 60}, // back
    {std::nullopt, 150, kFullPowerDrag},
};

class GameSceneEveryMatchEnds : public matchtest::StoppageHarness, public ::testing::WithParamInterface<int> {
protected:
    /// Plays the match of `seed` to its result pop-up; the frames it took, or -1 when it did not
    /// end within the limit (`where` then says how it stood).
    int playToResult(unsigned seed, std::string& where) {
        engine::getRandomEngine().seed(seed);
        std::mt19937 player(seed);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kKicks)) - 1);
        setSound(false, false, false);
        presetExhibition(MatchMode::VERSUS_COMPUTER, static_cast<int>(seed % 64), static_cast<int>((seed * 7 + 3) % 64),
                         static_cast<int>(seed % 16), static_cast<int>((seed + 5) % 16));
        openMatch();
        // Nothing is looked at: the frames are stepped without being drawn.
        director->getRunningScene()->setVisible(false);

        matchtest::TestPlayerHands hands;
        for (int f = 0; f < kFrameLimit; ++f) {
            playFrame(hands, [&] { return dragFor(kKicks[pick(player)]); });
            if (showsResult()) {
                closeMatch();
                return f + 1;
            }
        }
        std::ostringstream out;
        const engine::Vec2 ground = match->ball.shadow->getPosition() / match->screen.pitchScale;
        out << "state " << static_cast<int>(match->flow.state) << ", clock " << match->clock.clock << ", score "
            << match->flow.score1 << "-" << match->flow.score2 << ", ball at (" << ground.x << ", " << ground.y
            << ") pitch units";
        where = out.str();
        closeMatch();
        return -1;
    }

    /// The drag that sends the ball along `kick`: the ball flies away from the drag.
    engine::Vec2 dragFor(const Kick& kick) const {
        float radians;
        if (kick.corner) {
            const engine::Vec2 to = *kick.corner * match->screen.pitchScale - match->ball.shadow->getPosition();
            radians = std::atan2(to.y, to.x);
        } else {
            // Team 1 attacks the right goal in the first half and the left one in the second.
            const float attack = match->clock.period == 2 ? 180.0f : 0.0f;
            radians = radiansFromDegrees(kick.directionDegrees + attack);
        }
        return engine::Vec2(-std::cos(radians), -std::sin(radians)) * kick.length;
    }
};

TEST_P(GameSceneEveryMatchEnds, AtFastForwardWithKicksIntoEveryCorner) {
    for (int k = 0; k < kSeedsPerCase; ++k) {
        const unsigned seed = static_cast<unsigned>(GetParam() * kSeedsPerCase + k + 1);
        std::string where;
        const int frames = playToResult(seed, where);
        EXPECT_GT(frames, 0) << "seed " << seed << " had no result within " << kFrameLimit << " frames: " << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSceneEveryMatchEnds, ::testing::Range(0, kCases));

} // namespace

// Progress timers drawn by the director into the headless frame: which part of the sprite the
// bar and radial forms show at a percentage, that the part shown is the sprite's own picture
// (flipped or rotated frames included), tint and fade, and a timer without a sprite.

#include "engine/rendering/Renderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/ProgressTimerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color3B;
using engine::ProgressTimer;
using engine::Sprite;
using engine::Vec2;
using progresstest::kSide;
using spritetest::Rgba;
using progresstest::ShownPart;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ProgressTimerTest : public progresstest::ProgressTimerGLTest {};

// Pi at float precision, used by sector to turn a percentage of a turn into an angle in radians.
constexpr float kPi = 3.14159265f;

/// The sector swept from straight up around (cx, cy), clockwise (anticlockwise when reversed),
/// over `percentage` of a turn.
ShownPart sector(float cx, float cy, float percentage, bool reversed = false) {
    // atan2(dx, v - cy) measures the angle from straight up, growing clockwise, and negating dx
    // mirrors it to anticlockwise; negative angles are wrapped into 0..2π. Example at (0.5, 0.5)
    // and 25 percent: (0.75, 0.75) gives π/4, below π/2, so it is shown, while (0.25, 0.75) gives
    // -π/4, wrapped to 7π/4, so it is not.
    return [=](float u, float v) {
        const float dx = reversed ? cx - u : u - cx;
        float angle = std::atan2(dx, v - cy);
        if (angle < 0) {
            angle += 2 * kPi;
        }
        return angle < 2 * kPi * percentage / 100;
    };
}

// The inequalities are strict, so bounds such as -1 or 2 put no limit on that side, and box(2, 2,
// 2, 2) holds no point at all, which the tests use for "nothing shown".
ShownPart box(float minU, float minV, float maxU, float maxV) {
    return [=](float u, float v) { return u > minU && u < maxU && v > minV && v < maxV; };
}

TEST_F(ProgressTimerTest, GaugeBarAtFortyPercentShowsTheLowerFortyPercentOfTheSprite) {
    // The game's gauges: only the vertical axis grows, from the bottom edge.
    ProgressTimer* gauge = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
    // Only v grows, and the midpoint sits on the bottom edge, so the shown band starts at v = 0
    // and rises with the percentage.
    gauge->setBarChangeRate(Vec2(0, 1));
    gauge->setMidpoint(Vec2(0.5f, 0));
    gauge->setPercentage(40);
    const host::FramePixels frame = drawAlone(gauge);

    EXPECT_TRUE(showsOnly(frame, box(-1, -1, 2, 0.4f)));
    // Either side of the top of the bar, 0.4 x 64 = 25.6 pixels up.
    using progresstest::kBottom;
    using progresstest::kLeft;
    // Column 8 lies in the left half and column 56 in the right half, so below the bar's top
    // pictureAt gives blue and white, and above it the frame stays black.
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 8, kBottom + 24), spritetest::kBlue));
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 56, kBottom + 24), spritetest::kWhite));
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 8, kBottom + 27), spritetest::kBlack));
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 56, kBottom + 27), spritetest::kBlack));
    // The whole bar goes out as a single batch.
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 1u);
}

TEST_F(ProgressTimerTest, BarShowsTheRectangleGrownFromItsMidpoint) {
    struct Case {
        const char* name;
        Vec2 rate;
        Vec2 midpoint;
        float percentage;
        bool reversed;
        ShownPart shown;
    };
    // Each bar shows the part of a range the size of the percentage, centred on the midpoint and
    // shifted back inside the unit square. For example, 30 percent from u = 0 spans -0.15..0.15
    // and becomes 0..0.3. A percentage of 250 is treated as full, and reversed shows everything
    // outside the 0.25..0.75 strip.
    const Case cases[] = {
        {"both axes, empty", Vec2(1, 1), Vec2(0.5f, 0.5f), 0, false, box(2, 2, 2, 2)},
        {"both axes, half", Vec2(1, 1), Vec2(0.5f, 0.5f), 50, false, box(0.25f, 0.25f, 0.75f, 0.75f)},
        {"both axes, full", Vec2(1, 1), Vec2(0.5f, 0.5f), 100, false, box(-1, -1, 2, 2)},
        {"rightwards from the left", Vec2(1, 0), Vec2(0, 0.5f), 30, false, box(-1, -1, 0.3f, 2)},
        // The range 0.7..1.1 around the midpoint is shifted back inside to 0.6..1.0.
        {"near the right edge", Vec2(1, 0), Vec2(0.9f, 0.5f), 40, false, box(0.6f, -1, 2, 2)},
        {"out of range clamps to full", Vec2(0, 1), Vec2(0.5f, 0), 250, false, box(-1, -1, 2, 2)},
        {"reversed: both sides of the bar", Vec2(1, 0), Vec2(0.5f, 0.5f), 50, true,
         [](float u, float) { return u < 0.25f || u > 0.75f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
        timer->setBarChangeRate(c.rate);
        timer->setMidpoint(c.midpoint);
        timer->setReverseDirection(c.reversed);
        timer->setPercentage(c.percentage);
        EXPECT_TRUE(showsOnly(drawAlone(timer), c.shown));
        // A timer never moved from 0 has built no vertices and queues nothing.
        const unsigned draws = c.percentage == 0 ? 0u : c.reversed ? 2u : 1u;
        // Besides the empty case, a reversed bar counts two batches against one for a plain bar,
        // matching its two separate shown parts.
        EXPECT_EQ(director->getRenderer()->getDrawnBatches(), draws);
    }
}

TEST_F(ProgressTimerTest, RadialAtTwentyFivePercentCoversTheTopRightQuadrantOnly) {
    ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    const host::FramePixels frame = drawAlone(timer);

    // Sweeping a quarter turn clockwise from straight up around the centre covers exactly u > 0.5
    // and v > 0.5.
    EXPECT_TRUE(showsOnly(frame, box(0.5f, 0.5f, 2, 2)));
    // The fan: centre, top middle, top-right corner, right middle, in the sprite's space.
    const auto& vertices = timer->getVertices();
    ASSERT_EQ(vertices.size(), 4u);
    const float half = kSide / 2.0f;
    const Vec2 expected[] = {Vec2(half, half), Vec2(half, kSide), Vec2(kSide, kSide), Vec2(kSide, half)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertices[i].vertices.x, expected[i].x, 1e-3f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].vertices.y, expected[i].y, 1e-3f) << "vertex " << i;
    }

    // Back to empty: the fan collapses onto the top middle.
    timer->setPercentage(0);
    // At zero the fan keeps three vertices, and the last two coincide, so it covers no area.
    ASSERT_EQ(timer->getVertices().size(), 3u);
    EXPECT_EQ(timer->getVertices()[1].vertices, timer->getVertices()[2].vertices);
    // Redraws the scene drawAlone already ran, so the change from 25 to 0 percent must take effect
    // without a new scene.
    EXPECT_TRUE(showsOnly(drawFrame(director->getRunningScene()), box(2, 2, 2, 2)));
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTheTopAroundItsMidpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint;
        float percentage;
        bool reversed;
        std::size_t vertexCount;
    };
    // A vertex count of 0 means the count is not checked. An eighth around the centre ends exactly
    // at the top-right corner. Half around the bottom middle sweeps from up round to down, which
    // is the sprite's right half.
    const Case cases[] = {
        {"empty", Vec2(0.5f, 0.5f), 0, false, 0},
        {"an eighth, to the top-right corner", Vec2(0.5f, 0.5f), 12.5f, false, 0},
        {"sixty percent", Vec2(0.5f, 0.5f), 60, false, 5},
        {"full", Vec2(0.5f, 0.5f), 100, false, 7},
        {"quarter around an off-centre midpoint", Vec2(0.25f, 0.25f), 25, false, 4},
        {"half around the bottom middle", Vec2(0.5f, 0), 50, false, 0},
        {"reversed quarter: the top-left quadrant", Vec2(0.5f, 0.5f), 25, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::RADIAL);
        timer->setMidpoint(c.midpoint);
        timer->setReverseDirection(c.reversed);
        timer->setPercentage(c.percentage);
        // The expected part is the same sector predicate at the same midpoint, percentage and
        // direction the timer was given.
        EXPECT_TRUE(showsOnly(drawAlone(timer), sector(c.midpoint.x, c.midpoint.y, c.percentage, c.reversed)));
        if (c.vertexCount != 0) {
            EXPECT_EQ(timer->getVertices().size(), c.vertexCount);
        }
    }
}

TEST_F(ProgressTimerTest, FullTimerShowsExactlyWhatItsSpriteShows) {
    // Flips move the sprite's texture coordinates; a frame stored turned in its texture swaps
    // the axes the timer interpolates along.
    struct Case {
        const char* name;
        bool flippedX;
        bool flippedY;
        bool rotated;
    };
    const Case cases[] = {
        {"plain", false, false, false},
        {"flipped x", true, false, false},
        {"flipped y", false, true, false},
        {"rotated in its texture", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh texture, and the sprite drawn alone and the timer's sprite share
        // it.
        engine::Texture2D* texture = makeTexture(kSide, kSide, spritetest::quadrants(kSide));
        // Captures the case by reference so that the reference sprite and the timer's sprite are
        // built identically.
        const auto makeSprite = [&] {
            Sprite* sprite = Sprite::createWithTexture(texture, engine::Rect(0, 0, kSide, kSide), c.rotated);
            sprite->setFlippedX(c.flippedX);
            sprite->setFlippedY(c.flippedY);
            return sprite;
        };
        Sprite* alone = makeSprite();
        alone->setPosition(progresstest::kCentreX, progresstest::kCentreY);
        const host::FramePixels reference = drawAlone(alone);

        for (const ProgressTimer::Type type : {ProgressTimer::Type::BAR, ProgressTimer::Type::RADIAL}) {
            ProgressTimer* timer = timerOver(makeSprite(), type);
            timer->setPercentage(100);
            const host::FramePixels frame = drawAlone(timer);
            int different = 0;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const int fx = progresstest::kLeft + x;
                    const int fy = progresstest::kBottom + y;
                    // Compares every pixel of the sprite's area, not the sampled grid, against the
                    // bare sprite's frame.
                    different += colourNear(pixelAt(frame, fx, fy), pixelAt(reference, fx, fy)) ? 0 : 1;
                }
            }
            EXPECT_EQ(different, 0) << (type == ProgressTimer::Type::BAR ? "bar" : "radial");
        }
    }
}

TEST_F(ProgressTimerTest, ColourAndOpacityTintTheSpriteTheTimerShows) {
    ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    timer->setColor(Color3B(255, 0, 0));
    timer->setOpacity(128);
    // Colour set on the timer must reach its sprite, and opacity is read back from the timer.
    EXPECT_EQ(timer->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(timer->getSprite()->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(timer->getOpacity(), 128);

    const host::FramePixels frame = drawAlone(timer);
    // White and green quadrants tinted red and faded to half over black.
    using progresstest::kBottom;
    using progresstest::kLeft;
    // (48, 16) is in the white quadrant, and white times red gives (255, 0, 0), which faded by
    // 128/255 over black gives about (128, 0, 0). (48, 48) is green, and green times red is black.
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 48, kBottom + 16), Rgba{128, 0, 0, 255}));
    EXPECT_TRUE(colourNear(pixelAt(frame, kLeft + 48, kBottom + 48), spritetest::kBlack));
}

TEST_F(ProgressTimerTest, TimerWithoutSpriteIgnoresColourAndDrawsNothing) {
    // Creating a timer with no sprite still yields a timer.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    empty->setColor(Color3B(255, 0, 0));
    empty->setOpacity(10);
    // Without a sprite the colour and opacity setters have no effect, so the getters keep white
    // and 255.
    EXPECT_EQ(empty->getColor(), Color3B::WHITE);
    EXPECT_EQ(empty->getOpacity(), 255);
    empty->setPercentage(50);
    EXPECT_TRUE(empty->getVertices().empty());

    // Losing its sprite drops what the timer drew.
    ProgressTimer* dropped = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
    dropped->setPercentage(100);
    // Dropping the sprite zeroes the content size, and afterwards the timer behaves as one that
    // never had a sprite, even ignoring opacity.
    dropped->setSprite(nullptr);
    EXPECT_TRUE(dropped->getContentSize().equals(engine::Size::ZERO));
    dropped->setOpacity(0);
    EXPECT_EQ(dropped->getOpacity(), 255);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(empty);
    scene->addChild(dropped);
    const host::FramePixels frame = drawFrame(scene);
    EXPECT_TRUE(showsOnly(frame, box(2, 2, 2, 2)));
    // Neither timer queues any batch.
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);
}

} // namespace

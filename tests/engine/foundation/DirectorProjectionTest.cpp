// The director's projection, matrix stacks, point conversion and statistics figures.

#include "DirectorFixture.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/LabelAtlas.h"

#include <tuple>

namespace directortest {
namespace {

using engine::Director;
using engine::Mat4;
using engine::Vec2;
using engine::Vec4;
using Projection = engine::Director::Projection;
using Stack = engine::Director::MatrixStackType;

/// Element-by-element equality, to the bit (apart from the sign of zero).
::testing::AssertionResult sameMatrix(const Mat4& actual, const Mat4& expected) {
    // Compares all 16 elements with ==, so 0 and -0 count as equal and a NaN never matches; the
    // failure names the first index that differs.
    for (int i = 0; i < 16; ++i) {
        if (!(actual.m[i] == expected.m[i])) {
            return ::testing::AssertionFailure() << "m[" << i << "] is " << actual.m[i] << ", expected "
                                                 << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

/// Where a design point lands in normalised device coordinates under the director's matrices.
Vec2 toDeviceCoordinates(const Director* director, float x, float y) {
    // Reads the clip transform, which the matrix-stack test shows is projection times modelview,
    // applies it to the point at z = 0 and w = 1, then divides by w. Under the 2D box, x = 1280
    // gives 2/1280 × 1280 − 1 = 1, with w staying 1.
    Mat4 clip;
    director->getClipTransform(&clip);
    Vec4 point;
    clip.transformVector(Vec4(x, y, 0.0f, 1.0f), &point);
    return Vec2(point.x / point.w, point.y / point.w);
}

TEST_F(DirectorTest, TheDefaultProjectionIs3DWithTheEyeAboveTheDesignCentre) {
    EXPECT_EQ(director->getProjection(), Projection::PROJECTION_3D);
    EXPECT_EQ(director->getWinSize().width, 1280.0f);
    EXPECT_EQ(director->getWinSize().height, 960.0f);
    // Exact equality: the eye distance must match the float result of this very expression on the
    // window height, about 830.02 for a height of 960.
    EXPECT_EQ(director->getZEye(), 960.0f / 1.1566f);
    EXPECT_NEAR(director->getZEye(), 830.02f, 0.005f);
    EXPECT_EQ(view->viewport.size.width, 1280.0f);
    EXPECT_EQ(view->viewport.size.height, 960.0f);
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::MODELVIEW), Mat4::IDENTITY));

    // The eye sits over the design centre, so (640, 480) projects to the clip origin on both axes.
    const Vec2 centre = toDeviceCoordinates(director, 640, 480);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
    // At z = 0 one design unit is one point: the design corners land just inside the clip edges.
    const Vec2 corner = toDeviceCoordinates(director, 0, 0);
    // The corners miss −1 by less than 0.002, so the perspective shows very nearly the whole
    // design.
    EXPECT_NEAR(corner.x, -1.0f, 0.002f);
    EXPECT_NEAR(corner.y, -1.0f, 0.002f);
}

TEST_F(DirectorTest, The2DProjectionIsAnOrthographicBoxOverTheWindow) {
    director->setProjection(Projection::PROJECTION_2D);

    // Column-major: scale 2/w, 2/h and -2/2048 on the diagonal, -1 -1 0 as translation.
    const Mat4 expected(2.0f / 1280.0f, 0, 0, 0,  //
                        0, 2.0f / 960.0f, 0, 0,   //
                        0, 0, -2.0f / 2048.0f, 0, //
                        -1, -1, 0, 1);
    // With no z translation and a z scale of −2/2048, depth runs from −1024 to 1024, which the
    // usual orthographic formula maps to 1 and −1.
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::PROJECTION), expected));
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::MODELVIEW), Mat4::IDENTITY));
    // Exact equality: 640 × 2/1280 − 1 and 480 × 2/960 − 1 must both come out as zero.
    EXPECT_EQ(toDeviceCoordinates(director, 640, 480), Vec2(0, 0));
    const Vec2 corner = toDeviceCoordinates(director, 1280, 960);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
}

TEST_F(DirectorTest, ConvertToGLFlipsTheViewPointIntoTheDesignSpace) {
    // Each row converts a view point, checks the design point within the row's tolerance, then
    // converts back with convertToUI and expects the start within 0.01.
    const struct {
        Projection projection;
        Vec2 viewPoint;
        Vec2 expected;
        float tolerance;
    } cases[] = {
        {Projection::PROJECTION_2D, {0, 0}, {0, 960}, 1e-3f},
        {Projection::PROJECTION_2D, {1280, 960}, {1280, 0}, 1e-3f},
        {Projection::PROJECTION_2D, {640, 480}, {640, 480}, 1e-3f},
        // The perspective at distance 960 / 1.1566 shows a strip slightly smaller than the design.
        {Projection::PROJECTION_3D, {0, 0}, {1.05f, 959.21f}, 0.01f},
        {Projection::PROJECTION_3D, {1280, 960}, {1278.95f, 0.79f}, 0.01f},
        {Projection::PROJECTION_3D, {640, 480}, {640, 480}, 1e-3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "projection " << static_cast<int>(c.projection) << " point ("
                                          << c.viewPoint.x << ", " << c.viewPoint.y << ")");
        // The projection is set again on every row, so each conversion uses that row's matrices
        // and not those left by the row before.
        director->setProjection(c.projection);
        const Vec2 gl = director->convertToGL(c.viewPoint);
        EXPECT_NEAR(gl.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(gl.y, c.expected.y, c.tolerance);
        const Vec2 back = director->convertToUI(gl);
        EXPECT_NEAR(back.x, c.viewPoint.x, 0.01f);
        EXPECT_NEAR(back.y, c.viewPoint.y, 0.01f);
    }
}

TEST_F(DirectorTest, EverySetProjectionPostsTheChangeAndCustomLeavesTheMatrices) {
    // The expected log below counts one entry per post of this event: one for the 2D call and one
    // for the custom call.
    recordEvent("director_projection_changed");
    director->setProjection(Projection::PROJECTION_2D);
    const Mat4 projection = director->getMatrix(Stack::PROJECTION);
    // Column-major, so 5, 6 and 7 form the translation column; any rewrite of the modelview would
    // show against it.
    const Mat4 shifted(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
    director->loadMatrix(Stack::MODELVIEW, shifted);

    // A custom projection posts the change but recomputes neither matrix: the 2D projection and
    // the loaded modelview read back unchanged.
    director->setProjection(Projection::PROJECTION_CUSTOM);

    EXPECT_EQ(director->getProjection(), Projection::PROJECTION_CUSTOM);
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::PROJECTION), projection));
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::MODELVIEW), shifted));
    EXPECT_EQ(log, (Log{"event:director_projection_changed", "event:director_projection_changed"}));
}

TEST_F(DirectorTest, MatrixStacksPushPopAndIgnoreUnknownTypes) {
    const Mat4 shifted(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
    // 5 is outside the stack types used here; the calls below show it touches no stack, while
    // getMatrix reads the modelview top.
    const auto unknown = static_cast<Stack>(5);

    // Push copies the identity top, load replaces the copy, and pop brings back the identity
    // underneath.
    director->pushMatrix(Stack::TEXTURE);
    director->loadMatrix(Stack::TEXTURE, shifted);
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::TEXTURE), shifted));
    director->popMatrix(Stack::TEXTURE);
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::TEXTURE), Mat4::IDENTITY));

    director->loadMatrix(Stack::MODELVIEW, shifted);
    director->pushMatrix(unknown);
    director->loadIdentityMatrix(unknown);
    director->loadMatrix(unknown, Mat4::IDENTITY);
    EXPECT_TRUE(sameMatrix(director->getMatrix(unknown), shifted)) << "an unknown type reads the modelview top";
    director->popMatrix(unknown);
    EXPECT_TRUE(sameMatrix(director->getMatrix(Stack::MODELVIEW), shifted)) << "nothing was pushed or popped";

    Mat4 clip;
    director->getClipTransform(&clip);
    // Order matters: the clip transform is projection × modelview, not modelview × projection.
    EXPECT_TRUE(sameMatrix(clip, director->getMatrix(Stack::PROJECTION) * shifted));
    // A null out-pointer must be accepted; the test fails only if this call crashes.
    director->getClipTransform(nullptr);
}

TEST_F(DirectorTest, AFixedWidthDesignResolutionResizesTheDirectorsWindow) {
    view->setFrameSize(1136, 640);
    // Frame 1136 × 640 under fixed width: the design width 1280 is kept and the height becomes
    // ceil(640 × 1280 / 1136) = ceil(721.13) = 722, which the viewport, the visible size and the
    // eye distance all pick up.
    view->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);

    EXPECT_EQ(director->getWinSize().width, 1280.0f);
    EXPECT_EQ(director->getWinSize().height, 722.0f) << "ceil(640 x 1280 / 1136)";
    EXPECT_EQ(view->viewport.size.height, 722.0f) << "the projection was set again for the new size";
    EXPECT_EQ(director->getVisibleSize().height, 722.0f);
    EXPECT_EQ(director->getZEye(), 722.0f / 1.1566f);
}

TEST_F(DirectorTest, StatsLabelsStackUpFromTheVisibleOrigin) {
    // The three labels exist before any frame or setDisplayStats, hold placeholder texts, and sit
    // 22 points apart going up from (0, 0).
    ASSERT_NE(director->getFpsLabel(), nullptr);
    ASSERT_NE(director->getDrawCallsLabel(), nullptr);
    ASSERT_NE(director->getDrawVerticesLabel(), nullptr);
    EXPECT_EQ(director->getFpsLabel()->getString(), "00.0");
    EXPECT_EQ(director->getDrawCallsLabel()->getString(), "000");
    EXPECT_EQ(director->getDrawVerticesLabel()->getString(), "00000");
    EXPECT_EQ(director->getFpsLabel()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(director->getDrawCallsLabel()->getPosition(), Vec2(0, 22));
    EXPECT_EQ(director->getDrawVerticesLabel()->getPosition(), Vec2(0, 44));
}

TEST_F(DirectorTest, StatsTextsChangeOnlyWhenTheirFigureIsDue) {
    director->runWithScene(RecordingScene::create("A", &log));
    director->setDisplayStats(true);
    frame();  // delta 0: nothing accumulated yet
    const engine::LabelAtlas* frameRateLabel = director->getFpsLabel();
    ASSERT_NE(frameRateLabel, nullptr);
    EXPECT_EQ(frameRateLabel->getString(), "00.0");

    // 60 ms frames: the frame-rate text changes on the frame that takes the total past 0.1 s.
    std::vector<std::string> frameRateTexts;
    // frame(60000) advances 60 ms: after the first frame the total is 0.06 s, under 0.1 s, so the
    // text stays; the second reaches 0.12 s and changes it; the third shows the same text as the
    // second.
    for (int i = 0; i < 4; ++i) {
        frame(60000);
        frameRateTexts.push_back(frameRateLabel->getString());
    }
    EXPECT_EQ(frameRateTexts[0], "00.0");
    EXPECT_NE(frameRateTexts[1], "00.0");
    EXPECT_EQ(frameRateTexts[2], frameRateTexts[1]);
    EXPECT_GT(director->getFrameRate(), 0.0f);

    // The scene's draw counts are read after the scene drew; the renderer counted none so far.
    // A count the overlay already shows leaves its text alone.
    struct CountingScene : RecordingScene {
        using RecordingScene::RecordingScene;
        // Reports batches draw calls and four vertices per call to the renderer, so 3 batches give
        // 12 vertices.
        void render(engine::Renderer* renderer) override {
            renderer->addDrawnBatches(batches);
            renderer->addDrawnVertices(4 * batches);
        }
        std::uint64_t batches = 0;
    };
    // Made the way a create function would make it: the autorelease hands the creation reference
    // to the pool, and the director's references keep the scene alive.
    auto* counting = new CountingScene("C", &log);
    counting->autorelease();
    director->replaceScene(counting);
    // Set after replaceScene but before the frame, because the scene switches and renders only in
    // that frame.
    counting->batches = 3;
    frame();
    EXPECT_EQ(director->getDrawCallsLabel()->getString(), "GL calls:     3");
    EXPECT_EQ(director->getDrawVerticesLabel()->getString(), "GL verts:    12");
    // A new count shows up as a new text on the very next frame.
    counting->batches = 5;
    frame();
    EXPECT_EQ(director->getDrawCallsLabel()->getString(), "GL calls:     5");
}

} // namespace
} // namespace directortest

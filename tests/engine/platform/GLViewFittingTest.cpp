/*
 * Checks how the GL view fits a design resolution into its frame under each resolution policy,
 * what it does with zero or non-positive sizes, and how viewport and scissor rectangles given in
 * design points become pixel calls. Each case sets the frame first and the design second, then
 * reads back the scales, the fitted design size, the pixel viewport and the visible rectangle. The
 * director's window size is expected to follow the fitted design size after every fit.
 */
#include "engine/platform/GLView.h"

#include "tests/engine/platform/GLViewFixture.h"
#include "tests/support/GLCallLog.h"

#include "tests/engine/platform/GeometryAssertions.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using platformtest::GLViewTest;

// Expected results of one fit: the two scales, the design size after fitting, the viewport in
// frame pixels, and the visible part of the design space.
struct FitCase {
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scaleX;
    float scaleY;
    Size designAfter;
    engine::Rect viewport;
    Size visibleSize;
    engine::Vec2 visibleOrigin;
};

TEST_F(GLViewTest, FitsTheDesignResolutionByPolicy) {
    constexpr float kTolerance = 1e-3f;
    // Worked FIXED_WIDTH case for 1136x640: scale 1136/1280 = 0.8875, height 640/0.8875 = 721.13
    // rounded up to 722, viewport height 722 * 0.8875 = 640.775, origin (640 - 640.775)/2 =
    // -0.3875. For NO_BORDER the larger scale, 0.8875, gives a viewport of 1136x852 at y -106 and
    // a visible height of 640/0.8875 = 721.13 at y (960 - 721.13)/2 = 119.44. For SHOW_ALL the
    // smaller scale, 0.6667, gives a width of 853.33 at x (1136 - 853.33)/2 = 141.33.
    const FitCase cases[] = {
        // The game's setting on the three frames it must fit: width kept, height from the frame.
        {{960, 540}, {1280, 960}, ResolutionPolicy::FIXED_WIDTH, 0.75f, 0.75f, {1280, 720}, {0, 0, 960, 540},
         {1280, 720}, {0, 0}},
        {{1024, 768}, {1280, 960}, ResolutionPolicy::FIXED_WIDTH, 0.8f, 0.8f, {1280, 960}, {0, 0, 1024, 768},
         {1280, 960}, {0, 0}},
        {{1280, 720}, {1280, 960}, ResolutionPolicy::FIXED_WIDTH, 1.0f, 1.0f, {1280, 720}, {0, 0, 1280, 720},
         {1280, 720}, {0, 0}},
        {{2048, 1536}, {1280, 960}, ResolutionPolicy::FIXED_WIDTH, 1.6f, 1.6f, {1280, 960}, {0, 0, 2048, 1536},
         {1280, 960}, {0, 0}},
        // The rounded-up height makes the viewport overhang the frame by a fraction of a pixel.
        {{1136, 640}, {1280, 960}, ResolutionPolicy::FIXED_WIDTH, 0.8875f, 0.8875f, {1280, 722},
         {0, -0.3875f, 1136, 640.775f}, {1280, 722}, {0, 0}},
        {{1136, 640}, {1280, 960}, ResolutionPolicy::FIXED_HEIGHT, 0.6667f, 0.6667f, {1704, 960},
         {-0.0004f, 0, 1136.0004f, 640}, {1704, 960}, {0, 0}},
        {{1136, 640}, {1280, 960}, ResolutionPolicy::EXACT_FIT, 0.8875f, 0.6667f, {1280, 960}, {0, 0, 1136, 640},
         {1280, 960}, {0, 0}},
        {{1136, 640}, {1280, 960}, ResolutionPolicy::SHOW_ALL, 0.6667f, 0.6667f, {1280, 960},
         {141.3333f, 0, 853.3333f, 640}, {1280, 960}, {0, 0}},
        // Only NO_BORDER shows less than the design space, centred in it.
        {{1136, 640}, {1280, 960}, ResolutionPolicy::NO_BORDER, 0.8875f, 0.8875f, {1280, 960},
         {0, -106, 1136, 852}, {1280, 721.1268f}, {0, 119.4366f}},
    };
    // The starting size does not matter, since every case sets its own frame.
    makeView(1, 1);
    for (const FitCase& fit : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << fit.frame.width << "x" << fit.frame.height << " policy "
                                        << static_cast<int>(fit.policy));
        // The frame is set before the design so that the fit uses the new frame.
        view->setFrameSize(fit.frame.width, fit.frame.height);
        view->setDesignResolutionSize(fit.design.width, fit.design.height, fit.policy);
        EXPECT_NEAR(view->getScaleX(), fit.scaleX, kTolerance);
        EXPECT_NEAR(view->getScaleY(), fit.scaleY, kTolerance);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, fit.designAfter.width);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, fit.designAfter.height);
        const engine::Rect& viewport = view->getViewPortRect();
        EXPECT_NEAR(viewport.origin.x, fit.viewport.origin.x, kTolerance);
        EXPECT_NEAR(viewport.origin.y, fit.viewport.origin.y, kTolerance);
        EXPECT_NEAR(viewport.size.width, fit.viewport.size.width, kTolerance);
        EXPECT_NEAR(viewport.size.height, fit.viewport.size.height, kTolerance);
        const engine::Rect visible = view->getVisibleRect();
        EXPECT_NEAR(visible.size.width, fit.visibleSize.width, kTolerance);
        EXPECT_NEAR(visible.size.height, fit.visibleSize.height, kTolerance);
        EXPECT_NEAR(visible.origin.x, fit.visibleOrigin.x, kTolerance);
        EXPECT_NEAR(visible.origin.y, fit.visibleOrigin.y, kTolerance);
        // The director lays the game out in the fitted design space.
        EXPECT_TRUE(
            platformtest::sameSize(engine::Director::getInstance()->getWinSize(), view->getDesignResolutionSize()));
    }
}

// A design side of 0 is ignored, keeping the earlier policy and the scale of 1024/1280 = 0.8. A
// later fit against a frame 0 pixels wide also keeps the earlier scales and viewport.
TEST_F(GLViewTest, IgnoresAZeroDesignSideAndKeepsTheFitOfANonPositiveFrame) {
    makeView(1024, 768);
    view->setDesignResolutionSize(1280, 960, ResolutionPolicy::FIXED_WIDTH);
    view->setDesignResolutionSize(0, 960, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.8f);

    view->setFrameSize(0, 768);  // also makes the design size 0 x 768
    view->setDesignResolutionSize(1280, 960, ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
    EXPECT_TRUE(platformtest::sameRect(view->getViewPortRect(), engine::Rect(0, 0, 1024, 768)));
}

// The fit is FIXED_WIDTH on 1136x640: scale 0.8875 and viewport origin y -0.3875. Scissor: 100 *
// 0.8875 = 88.75 gives 88, 50 * 0.8875 - 0.3875 = 43.99 gives 43, 200 gives 177.5 and so 177, 100
// gives 88. The viewport height 722 gives 640.775, which is truncated to 640.
TEST_F(GLViewTest, SetsTheViewportAndScissorInPointsAsWholePixelsOfTheFittedFrame) {
    makeView(1136, 640);
    view->setDesignResolutionSize(1280, 960, ResolutionPolicy::FIXED_WIDTH);
    // The log is made after the fitting, and the expected list holds only the two calls that
    // follow.
    testsupport::GLCallLog log;
    view->setViewPortInPoints(0, 0, 1280, 722);
    view->setScissorInPoints(100, 50, 200, 100);
    // x * 0.8875 + viewport origin, truncated: the origin of -0.3875 truncates to 0 and 43.99 to 43.
    EXPECT_EQ(log.calls(), (std::vector<std::string>{testsupport::GLCallLog::call("glViewport", 0, 0, 1136, 640),
                                                      testsupport::GLCallLog::call("glScissor", 88, 43, 177, 88)}));
}

} // namespace

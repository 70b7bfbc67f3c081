/*
 * These tests check the object that drives the director's frame from main run loop refreshes. The
 * interval is counted in refreshes, and 60 refreshes make a second. setAnimationInterval converts
 * seconds into that count and starts the loop. startMainLoop adds at most one link to the run
 * loop. destroy removes the link and resets the shared instance.
 */
#include "engine/platform/DirectorCaller.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "host/window/RunLoop.h"

#include "tests/engine/platform/GLViewFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::DirectorCaller;

class DirectorCallerTest : public platformtest::GLViewTest {
protected:
    // The shared caller is destroyed before the view fixture tears down, so no link or interval
    // carries into the next test.
    void TearDown() override {
        DirectorCaller::destroy();
        GLViewTest::TearDown();
    }
};

TEST_F(DirectorCallerTest, CountsRefreshesPerFrameFromTheAnimationInterval) {
    struct Case {
        double seconds;
        int refreshes;
    };
    // At 60 refreshes a second, 0.25 s gives 15 and 1/30 s gives 2, while 1/120 s gives 0.
    for (const Case& c : {Case{1.0 / 60, 1}, Case{0.25, 15}, Case{1.0 / 30, 2}, Case{1.0 / 120, 0}}) {
        DirectorCaller::sharedDirectorCaller()->setAnimationInterval(c.seconds);
        EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), c.refreshes) << c.seconds;
        EXPECT_TRUE(DirectorCaller::sharedDirectorCaller()->isRunning());
    }
}

TEST_F(DirectorCallerTest, KeepsOneLinkWhenStartedTwiceAndStartsFreshAfterDestroy) {
    host::RunLoop& loop = host::RunLoop::main();
    const std::size_t before = loop.getLinkCount();
    DirectorCaller::sharedDirectorCaller()->setInterval(4);
    DirectorCaller::sharedDirectorCaller()->startMainLoop();
    DirectorCaller::sharedDirectorCaller()->startMainLoop();
    EXPECT_EQ(loop.getLinkCount(), before + 1);
    DirectorCaller::sharedDirectorCaller()->stopMainLoop();
    EXPECT_EQ(loop.getLinkCount(), before);

    // destroy must also remove a link that is still running. The next shared instance starts at
    // interval 1, stopped.
    DirectorCaller::sharedDirectorCaller()->startMainLoop();
    DirectorCaller::destroy();
    EXPECT_EQ(loop.getLinkCount(), before);
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    EXPECT_FALSE(DirectorCaller::sharedDirectorCaller()->isRunning());
}

TEST_F(DirectorCallerTest, RunsTheDirectorsFrameOnceEveryIntervalOfRefreshes) {
    engine::ManualFrameClock clock;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameClock(&clock);
    makeView(1280, 960);
    DirectorCaller::sharedDirectorCaller()->setInterval(15);
    DirectorCaller::sharedDirectorCaller()->startMainLoop();
    const std::uint32_t before = director->getTotalFrames();
    for (int refresh = 0; refresh < 60; ++refresh) {
        host::RunLoop::main().refresh();
    }
    // 60 refreshes at an interval of 15 give 4 frames of the director, timed by the manual clock.
    // The clock is unhooked afterwards.
    EXPECT_EQ(director->getTotalFrames() - before, 4u);
    director->setFrameClock(nullptr);
}

} // namespace

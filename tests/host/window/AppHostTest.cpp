/*
 * Drives the whole headless stack through the AppHostTest fixture. Injected window input must
 * reach the engine's listeners in design points. The director must draw sixty frames a second,
 * four while paused and none in the background. Run-loop timers must keep virtual time whatever
 * the director's state, and the director's own end must terminate the host. The injector's input
 * is only delivered when the host steps a refresh, so each test opens the window first and then
 * steps.
 */
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/DirectorCaller.h"
#include "engine/platform/GLView.h"
#include "host/window/RunLoop.h"
#include "tests/host/window/AppHostFixture.h"
#include "tests/host/window/TextReceiver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Vec2;
using windowtest::AppHostTest;
using windowtest::listen;

// The 1024 by 768 window's centre (512, 384) arrives as view point 640, 480, the design centre, so
// one window pixel here spans 1.25 design points.
TEST_F(AppHostTest, DeliversWindowInputToTheEngineInDesignPoints) {
    open(1024, 768);
    std::vector<std::string> heard;
    std::vector<Vec2> sceneLocations;  // origin bottom left
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    // Builds one touch handler per phase; each handler records the rounded view location as a line
    // and keeps the scene location for the checks further down.
    const auto record = [&heard, &sceneLocations](const char* phase) {
        return [&heard, &sceneLocations, phase](const std::vector<engine::Touch*>& batch, engine::Event*) {
            for (engine::Touch* touch : batch) {
                // Design points, origin top left, as the view saw them.
                const Vec2 at = touch->getLocationInView();
                heard.push_back(std::string(phase) + " " + std::to_string(std::lround(at.x)) + " " +
                                std::to_string(std::lround(at.y)));
                // Scene locations have their origin at the bottom left; the first touch is at the
                // centre, so it reads 640, 480 in both systems.
                sceneLocations.push_back(touch->getLocation());
            }
        };
    };
    touches->onTouchesBegan = record("began");
    touches->onTouchesMoved = record("moved");
    touches->onTouchesEnded = record("ended");
    // Priority 1 puts these listeners ahead of the scene's own, so they hear every event.
    listen(touches);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&heard](engine::EventKeyboard::KeyCode code, engine::Event*) {
        // Key codes are logged as integers; the back key shows up as 6 in both its press and its
        // release.
        heard.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [&heard](engine::EventKeyboard::KeyCode code, engine::Event*) {
        heard.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    listen(keys);

    // The window's centre is the design centre; its top left is the design space's top left.
    appHost->injector().mouseDown(512, 384);
    appHost->injector().mouseMove(0, 0);
    appHost->injector().mouseUp(0, 0);
    appHost->injector().backKey();
    // A single refresh delivers everything queued, in the order it was injected.
    appHost->stepRefreshes(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 640 480", "moved 0 0", "ended 0 0", "pressed 6",
                                                "released 6"}));
    ASSERT_FALSE(sceneLocations.empty());
    EXPECT_NEAR(sceneLocations[0].x, 640, 1e-2);
    EXPECT_NEAR(sceneLocations[0].y, 480, 1e-2);

    // Typed text reaches the attached receiver only while the keyboard is open.
    windowtest::TextReceiver receiver;
    // Typed while the IME keyboard is closed, so it must not appear in the receiver's text.
    appHost->injector().text("lost");
    appHost->stepRefreshes(1);
    engine::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(true);
    appHost->injector().text("한국어와 日本語のテキスト, long enough to come in pieces");
    appHost->injector().backspace();
    appHost->stepRefreshes(1);
    std::string typed;
    // The long text may arrive in several pieces. Every piece but the last is joined, and the last
    // must be the backspace's "<delete>".
    for (std::size_t i = 0; i + 1 < receiver.received.size(); ++i) {
        typed += receiver.received[i];
    }
    EXPECT_EQ(typed, "한국어와 日本語のテキスト, long enough to come in pieces");
    ASSERT_FALSE(receiver.received.empty());
    EXPECT_EQ(receiver.received.back(), "<delete>");
    engine::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(false);
}

TEST_F(AppHostTest, DrivesSixtyFramesASecondFourWhilePausedAndNoneInTheBackground) {
    open(320, 240);
    engine::Director* director = engine::Director::getInstance();
    // On the virtual clock, 60 refreshes give 60 frames, each 1/60 s apart.
    EXPECT_EQ(framesDuring(60), 60u);
    EXPECT_NEAR(director->getDeltaTime(), 1.0 / 60, 1e-4);

    director->pause();
    EXPECT_EQ(framesDuring(60), 4u);
    director->resume();
    EXPECT_EQ(framesDuring(60), 60u);

    appHost->injector().minimise();
    EXPECT_EQ(framesDuring(60), 0u);
    appHost->injector().restore();
    EXPECT_EQ(framesDuring(60), 60u);

    // Closing ends the director at the next refresh; the loop then has nothing left to run.
    appHost->injector().close();
    appHost->stepRefreshes(1);
    EXPECT_TRUE(appHost->isTerminated());
    // One refresh after the close destroys the director and stops its caller, so run() finds
    // nothing to do and returns 0 at once.
    EXPECT_EQ(engine::Director::getInstanceIfCreated(), nullptr);
    EXPECT_FALSE(engine::DirectorCaller::sharedDirectorCaller()->isRunning());
    EXPECT_EQ(appHost->run(), 0);
}

// In each state, a one-second call must fire exactly on the 60th refresh, 1,000,000 µs later. The
// states build on each other: nothing undoes the pause before the minimise.
TEST_F(AppHostTest, ACallPostedForASecondRunsSixtyPassesLaterWhetherTheDirectorRunsIsPausedOrStopped) {
    open(320, 240);
    engine::Director* director = engine::Director::getInstance();
    host::RunLoop& loop = host::RunLoop::main();
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"running", [] {}},
        {"paused", [director] { director->pause(); }},
        {"in the background", [this] {
             appHost->injector().minimise();
             // This refresh lets the background take effect before the start time is read.
             appHost->stepRefreshes(1);
         }},
    };
    for (const auto& [state, enter] : states) {
        SCOPED_TRACE(state);
        enter();
        const std::int64_t start = loop.nowMicroseconds();
        std::int64_t ranAt = -1;
        loop.callAfter(1.0, [&ranAt, &loop] { ranAt = loop.nowMicroseconds(); });
        // After 59 passes the clock is one pass short of a second, so the call must not have run
        // yet.
        appHost->stepRefreshes(59);
        EXPECT_EQ(ranAt, -1);
        appHost->stepRefreshes(1);
        EXPECT_EQ(ranAt - start, 1000000);
    }
    // Both the pause and the minimise are still in force after the loop.
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(framesDuring(60), 0u) << "still in the background";
}

TEST_F(AppHostTest, TheDirectorsEndEndsTheProgramWithoutAClose) {
    open(320, 240);
    engine::Director::getInstance()->end();
    // No close is injected; the director's end alone must terminate the host on the next refresh.
    appHost->stepRefreshes(1);
    ASSERT_TRUE(appHost->isTerminated());
    EXPECT_EQ(engine::Director::getInstanceIfCreated(), nullptr);
    // The loop has nothing left to run and returns at once.
    EXPECT_EQ(appHost->run(), 0);
    // Calling run() after the end must not bring a director back.
    EXPECT_EQ(engine::Director::getInstanceIfCreated(), nullptr);
}

} // namespace

// The fade between two scenes on the director's clock: what each frame shows, when input is off,
// which notifications each scene gets and when, and which cameras draw during the hand-over.

#include "engine/scene/TransitionFade.h"

#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/engine/foundation/TrackedObject.h"
#include "tests/engine/scene/TransitionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace transitiontest {
namespace {

using engine::Camera;
using engine::Color3B;
using engine::TransitionFade;
using spritetest::colourNear;

constexpr Rgba kOutgoingRed{255, 0, 0, 255};
constexpr Rgba kFadeGreen{0, 255, 0, 255};
constexpr Rgba kIncomingBlue{0, 0, 255, 255};
constexpr std::int64_t kQuarterSecond = 250000;
constexpr std::int64_t kFrame = 16667;
// The frames of a 1 s fade, from the switch to the transition to the fade's end. The fade's
// action starts one frame after the switch and its first step counts no time, so the
// quarter-second frames fall at 0.25 s, 0.5 s, 0.75 s and 1 s of the fade. The hand-over to the
// incoming scene is due in the frame after these.
constexpr std::int64_t kFadeFrames[] = {kFrame, kFrame, kQuarterSecond, kQuarterSecond, kQuarterSecond, kQuarterSecond};

class TransitionTest : public SceneGLTest {
protected:
    /// Runs the red scene "A", then replaces it with a 1 s fade through green to the blue scene
    /// "B". The fade is pending until the next frame.
    void startFade() {
        outgoing = colouredScene("A", Color3B::RED);
        director->runWithScene(outgoing);
        frame();
        incoming = colouredScene("B", Color3B::BLUE);
        fade = TransitionFade::create(1.0f, incoming, Color3B::GREEN);
        ASSERT_NE(fade, nullptr);
        director->replaceScene(fade);
        log.clear();
    }

    /// Plays the fade's frames from index `first` up to, not including, `end`.
    void playFadeFrames(std::size_t first, std::size_t end = std::size(kFadeFrames)) {
        for (std::size_t i = first; i < end; ++i) {
            frame(kFadeFrames[i]);
        }
    }

    /// Ends the director as the program's end does; the fixture's teardown gets a fresh one.
    void endDirector() {
        director->end();
        frame();
        director = engine::Director::getInstance();
    }

    /// The touches the scenes heard, in order.
    Log touches() const {
        Log heard;
        std::copy_if(log.begin(), log.end(), std::back_inserter(heard),
                     [](const std::string& line) { return line.find(":touched") != std::string::npos; });
        return heard;
    }

    RecordingScene* outgoing = nullptr;
    RecordingScene* incoming = nullptr;
    TransitionFade* fade = nullptr;
};

TEST_F(TransitionTest, AOneSecondFadeShowsTheOutgoingSceneThenTheColourThenTheIncomingScene) {
    startFade();
    fade->retain();  // to look at it after the director lets it go

    struct Step {
        const char* when;
        Rgba colour;
        bool incomingShown;
    };
    const Step steps[] = {
        {"the transition's first frame", kOutgoingRed, false},
        {"the fade's first step", kOutgoingRed, false},
        {"0.25 s: half the colour over the outgoing scene", {128, 127, 0, 255}, false},
        {"0.5 s: the colour alone", kFadeGreen, true},
        {"0.75 s: half the colour over the incoming scene", {0, 127, 128, 255}, true},
        {"1 s: the incoming scene", kIncomingBlue, true},
    };
    static_assert(std::size(steps) == std::size(kFadeFrames));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.when);
        frame(kFadeFrames[i]);
        EXPECT_EQ(director->getRunningScene(), fade);
        EXPECT_TRUE(colourNear(centre(), step.colour, 3));
        EXPECT_EQ(incoming->isVisible(), step.incomingShown);
        EXPECT_EQ(outgoing->isVisible(), !step.incomingShown);
        EXPECT_NE(fade->getChildByTag(TransitionFade::kFadeLayerTag), nullptr);
    }

    // The hand-over is scheduled by the end of the fade and switches in the frame it runs.
    frame();
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(colourNear(centre(), kIncomingBlue));
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(fade->getChildByTag(TransitionFade::kFadeLayerTag), nullptr) << "the colour layer is gone";
    EXPECT_EQ(fade->getReferenceCount(), 1u) << "only ours is left";
    fade->release();
    EXPECT_EQ(incoming->getReferenceCount(), 2u) << "the stack's and the running reference";
}

TEST_F(TransitionTest, TouchesAreRefusedFromTheFadesFirstFrameToItsLastAndHeardAfter) {
    startFade();
    tap();
    EXPECT_EQ(touches(), Log{}) << "the replaced scene hears nothing while the fade is pending";

    for (const std::int64_t microseconds : kFadeFrames) {
        frame(microseconds);
        ASSERT_EQ(director->getRunningScene(), fade);
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
        tap();
    }
    EXPECT_EQ(touches(), Log{}) << "no listener hears a touch during the fade";

    frame();
    ASSERT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    log.clear();
    tap();
    EXPECT_EQ(touches(), (Log{"B:touched"}));
}

TEST_F(TransitionTest, EachSceneHearsEachNotificationOnceTheIncomingOneEntersAtTheStart) {
    startFade();
    frame(kFadeFrames[0]);
    EXPECT_EQ(lifeCycle(), (Log{"A:exitTransitionStarted", "B:enter"}))
        << "the transition takes over the outgoing scene's exit and the incoming scene's enter";
    EXPECT_TRUE(outgoing->isRunning()) << "the outgoing scene runs until the end of the fade";
    EXPECT_TRUE(incoming->isRunning());
    log.clear();

    playFadeFrames(1);
    EXPECT_EQ(lifeCycle(), Log{}) << "nothing while the fade runs";
    frame();
    EXPECT_EQ(lifeCycle(), (Log{"A:exit", "B:enterTransitionFinished", "A:cleanup", "A:destroyed"}))
        << "the director's switch sends the incoming scene no second enter";
    EXPECT_EQ(director->getRunningScene(), incoming);
    log.clear();

    frame();
    EXPECT_EQ(lifeCycle(), Log{}) << "nothing more once the incoming scene runs";
}

TEST_F(TransitionTest, AFadeReplacedBeforeItsSwitchTakesTheSceneItWasBringingInDownWithIt) {
    startFade();
    // Held by the action manager until it is cleaned up.
    incoming->runAction(engine::DelayTime::create(60.0f));
    director->replaceScene(TransitionFade::create(1.0f, colouredScene("C", Color3B::WHITE), Color3B::BLACK));
    EXPECT_EQ(lifeCycle(), (Log{"B:cleanup"}));
    log.clear();

    frame();  // the second fade starts, and the pool lets the first one go
    EXPECT_EQ(lifeCycle(), (Log{"A:exitTransitionStarted", "C:enter", "B:destroyed"}));
}

TEST_F(TransitionTest, TheDirectorEndingMidFadeTakesDownBothScenesAndTheColourLayer) {
    startFade();
    playFadeFrames(0, 3);  // a quarter of the way
    int layersDestroyed = 0;
    auto* tracker = new testsupport::TrackedObject(&layersDestroyed);
    fade->getChildByTag(TransitionFade::kFadeLayerTag)->setUserObject(tracker);
    tracker->release();
    // Held by the action manager until they are cleaned up.
    outgoing->runAction(engine::DelayTime::create(60.0f));
    incoming->runAction(engine::DelayTime::create(60.0f));
    log.clear();

    endDirector();
    EXPECT_EQ(lifeCycle(), (Log{"A:exit", "B:enterTransitionFinished", "B:exit", "A:cleanup", "B:cleanup",
                                "B:destroyed", "A:destroyed"}));
    EXPECT_EQ(layersDestroyed, 1) << "its fade action no longer holds it";
}

TEST_F(TransitionTest, AFadeWithNothingRunningLeavesFromAnEmptyScene) {
    RecordingScene* incoming = colouredScene("B", Color3B::BLUE);
    TransitionFade* fade = TransitionFade::create(1.0f, incoming, Color3B::GREEN);
    director->runWithScene(fade);
    playFadeFrames(0, 1);
    EXPECT_EQ(lifeCycle(), (Log{"B:enter"}));
    EXPECT_TRUE(colourNear(centre(), spritetest::kBlack));
    playFadeFrames(1, 4);
    EXPECT_TRUE(colourNear(centre(), kFadeGreen)) << "the midpoint";
    playFadeFrames(4);
    frame();
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(colourNear(centre(), kIncomingBlue));
    EXPECT_EQ(lifeCycle(), (Log{"B:enter", "B:enterTransitionFinished"}));
}

// During the fade the transition is the running scene: its own camera draws both scenes, each
// walked once per frame, while each scene keeps its own camera list for when it runs.
TEST_F(TransitionTest, DuringAFadeTheTransitionsCameraDrawsBothScenesAndEachSceneKeepsItsCameras) {
    startFade();
    CameraProbe* outgoingProbe = CameraProbe::create();
    outgoing->addChild(outgoingProbe);
    CameraProbe* incomingProbe = CameraProbe::create();
    incoming->addChild(incomingProbe);
    Camera* extra = Camera::create();
    extra->setDepth(1);
    incoming->addChild(extra);
    Camera* const incomingDefault = incoming->getDefaultCamera();
    outgoing->retain();  // to look at its cameras after it exits
    outgoingProbe->drawnBy.clear();

    playFadeFrames(0, 1);
    const Camera* const fadeCamera = fade->getDefaultCamera();
    EXPECT_EQ(camerasOf(fade), (Cameras{fadeCamera}));
    EXPECT_EQ(camerasOf(outgoing), (Cameras{outgoing->getDefaultCamera()}));
    EXPECT_EQ(camerasOf(incoming), (Cameras{incomingDefault, extra})) << "they joined when it entered";
    EXPECT_EQ(outgoingProbe->drawnBy, (Cameras{fadeCamera}));
    EXPECT_TRUE(incomingProbe->drawnBy.empty()) << "hidden until the midpoint";

    playFadeFrames(1, 4);  // to the midpoint
    outgoingProbe->drawnBy.clear();
    incomingProbe->drawnBy.clear();
    playFadeFrames(4, 5);
    EXPECT_TRUE(outgoingProbe->drawnBy.empty());
    EXPECT_EQ(incomingProbe->drawnBy, (Cameras{fadeCamera})) << "once, by the transition's camera";

    playFadeFrames(5);
    frame();
    ASSERT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(camerasOf(outgoing).empty()) << "its camera left with its exit";
    incomingProbe->drawnBy.clear();
    frame();
    EXPECT_EQ(incomingProbe->drawnBy, (Cameras{incomingDefault, extra})) << "its own cameras, by depth";
    outgoing->release();
}

} // namespace
} // namespace transitiontest

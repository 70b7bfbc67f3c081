#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/rendering/Image.h"
#include "engine/foundation/ActionMove.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/window/HeadlessRunner.h"
#include "tests/engine/foundation/TrackedObject.h"
#include "tests/engine/scene/MenuFixture.h"
#include "tests/host/window/AppHostFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Vec2;

constexpr int kWidth = 512;
constexpr int kHeight = 384;
// 512 pixels for the 1280 design points.
constexpr float kPixelsPerPoint = 0.4f;
// Channel difference allowed from an expected colour (filtering at edges, rounding).
constexpr int kTolerance = 12;

// What the buttons' items heard; nobody reads it.
menutest::Calls buttonCalls;

// A frame read back from its PNG file, addressed in design points.
class Frame {
public:
    explicit Frame(const std::string& path) {
        image_ = new engine::Image();
        loaded_ = image_->initWithImageFile(path) && image_->getWidth() == kWidth && image_->getHeight() == kHeight;
    }
    ~Frame() { image_->release(); }
    bool loaded() const { return loaded_; }

    Color3B at(const Vec2& design) const {
        const int x = static_cast<int>(design.x * kPixelsPerPoint);
        const int y = kHeight - 1 - static_cast<int>(design.y * kPixelsPerPoint);
        const std::uint8_t* pixel = image_->getData() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return Color3B(pixel[0], pixel[1], pixel[2]);
    }

private:
    engine::Image* image_ = nullptr;
    bool loaded_ = false;
};

::testing::AssertionResult looksLike(const Color3B& actual, const Color3B& expected) {
    if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
        std::abs(actual.b - expected.b) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

// Two screens that lead to each other: each a colour with a button at the bottom left that fades
// (1 s, through black) to the other, as the back key does. On each a square crosses the screen
// in 2 s, its left edge from x = 40 to x = 840. Every screen made is counted, and counted again
// when its square, which its action holds, is destroyed.
const Color3B kFirstColour(40, 110, 190);
const Color3B kSecondColour(200, 60, 60);
const Color3B kSquareColour(240, 200, 40);
const Rect kSquare(40, 280, 400, 400);
constexpr float kSquareTravel = 800;
const Vec2 kButton(140, 100);
const engine::Size kButtonSize(200, 120);

int screensMade = 0;
int screensDestroyed = 0;

engine::Scene* screen(bool first);

void fadeTo(bool first) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, screen(first), Color3B::BLACK));
}

engine::Scene* screen(bool first) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(first ? kFirstColour : kSecondColour)));
    engine::LayerColor* square = engine::LayerColor::create(engine::Color4B(kSquareColour));
    ++screensMade;
    auto* tracker = new testsupport::TrackedObject(&screensDestroyed);
    square->setUserObject(tracker);
    tracker->release();
    square->setContentSize(kSquare.size);
    square->setPosition(kSquare.origin);
    square->runAction(engine::MoveTo::create(2.0f, kSquare.origin + Vec2(kSquareTravel, 0)));
    scene->addChild(square);
    engine::MenuItem* button = menutest::RecordingItem::create("button", &buttonCalls, kButtonSize);
    button->setCallback([first](engine::Ref*) { fadeTo(!first); });
    button->setPosition(kButton);
    engine::Menu* menu = engine::Menu::create(button, nullptr);
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [first](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
            fadeTo(!first);
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, menu);
    return scene;
}

class HeadlessRunTest : public windowtest::AppHostTest {
protected:
    void SetUp() override { screensMade = screensDestroyed = 0; }
    engine::Scene* firstScene() override { return screen(true); }
};

TEST_F(HeadlessRunTest, WritesTheAskedFramesAsDrawnAtTheirTimes) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    host::HeadlessRun run;
    run.frames = 120;
    run.captureFrames = {1, 120};
    run.outputFolder = folder.path();
    std::string error;
    // Frame 1 of the run is the host's second refresh: the fixture drew one already.
    ASSERT_TRUE(host::parseRunnerScript("60 capture\n", run.events, error)) << error;
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);

    const Frame first(host::capturedFramePath(folder.path(), 1));
    const Frame middle(host::capturedFramePath(folder.path(), 60));
    const Frame last(host::capturedFramePath(folder.path(), 120));
    ASSERT_TRUE(first.loaded() && middle.loaded() && last.loaded());
    for (const Frame* frame : {&first, &middle, &last}) {
        EXPECT_TRUE(looksLike(frame->at(Vec2(1260, 940)), kFirstColour));
    }
    // The square has gone half its way in the middle frame, all of it in the last. Each
    // frame moves it 7 points; the points read lie 40 or more inside or outside it.
    const Vec2 left(240, 480);
    const Vec2 centre(640, 480);
    const Vec2 right(1040, 480);
    EXPECT_TRUE(looksLike(first.at(left), kSquareColour));
    EXPECT_TRUE(looksLike(first.at(centre), kFirstColour));
    EXPECT_TRUE(looksLike(middle.at(left), kFirstColour));
    EXPECT_TRUE(looksLike(middle.at(centre), kSquareColour));
    EXPECT_TRUE(looksLike(middle.at(right), kFirstColour));
    EXPECT_TRUE(looksLike(last.at(centre), kFirstColour));
    EXPECT_TRUE(looksLike(last.at(right), kSquareColour));
}

/// A tap (press, then release `heldFrames` frames later) at a design point, as script lines.
std::string tapAt(int frame, const Vec2& design, int heldFrames = 2) {
    std::ostringstream lines;
    const int x = static_cast<int>(design.x * kPixelsPerPoint);
    const int y = kHeight - static_cast<int>(design.y * kPixelsPerPoint);
    lines << frame << " down " << x << ' ' << y << '\n' << frame + heldFrames << " up " << x << ' ' << y << '\n';
    return lines.str();
}

TEST_F(HeadlessRunTest, AScriptedTapFadesToTheOtherScreenAndASecondOneBack) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    host::HeadlessRun run;
    run.frames = 250;
    // Tapped at 10 (released at 12): dark in the middle of the 1 s fade, the second screen after
    // it. Tapped again at 130: the first screen is back by 250.
    run.captureFrames = {42, 100, 250};
    run.outputFolder = folder.path();
    std::string error;
    ASSERT_TRUE(host::parseRunnerScript(tapAt(10, kButton) + tapAt(130, kButton), run.events, error)) << error;
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);

    const Frame fading(host::capturedFramePath(folder.path(), 42));
    const Frame second(host::capturedFramePath(folder.path(), 100));
    const Frame firstAgain(host::capturedFramePath(folder.path(), 250));
    ASSERT_TRUE(fading.loaded() && second.loaded() && firstAgain.loaded());
    const Color3B dark = fading.at(Vec2(620, 40));
    EXPECT_LT(dark.r + dark.g + dark.b, 60) << "the fade is near black half-way";
    EXPECT_TRUE(looksLike(second.at(Vec2(620, 40)), kSecondColour));
    EXPECT_TRUE(looksLike(firstAgain.at(Vec2(620, 40)), kFirstColour));
}

host::ScriptEvent scriptEvent(int frame, host::ScriptEvent::Kind kind, int x = 0, int y = 0) {
    host::ScriptEvent event;
    event.frame = frame;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

TEST_F(HeadlessRunTest, NoEventIsLostWhenOneFrameHoldsMoreThanTheWindowQueue) {
    open(kWidth, kHeight);
    std::vector<std::string> phases;
    int moves = 0;
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [&](const std::vector<engine::Touch*>&, engine::Event*) { phases.push_back("began"); };
    touches->onTouchesMoved = [&](const std::vector<engine::Touch*>& batch, engine::Event*) {
        moves += static_cast<int>(batch.size());
    };
    touches->onTouchesEnded = [&](const std::vector<engine::Touch*>&, engine::Event*) {
        phases.push_back("ended after " + std::to_string(moves) + " moves");
    };
    windowtest::listen(touches);

    // More moves on one frame than the queue holds (65,535), and the script out of frame order.
    constexpr int kMoves = 70000;
    host::HeadlessRun run;
    run.frames = 4;
    run.events.push_back(scriptEvent(3, host::ScriptEvent::Kind::UP, 10, 10));
    run.events.push_back(scriptEvent(2, host::ScriptEvent::Kind::DOWN, 10, 10));
    for (int i = 0; i < kMoves; ++i) {
        run.events.push_back(scriptEvent(2, host::ScriptEvent::Kind::MOVE, 11 + i % 2, 10));
    }
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended after 70000 moves"}));
}

TEST_F(HeadlessRunTest, AnOutputFolderThatTakesNoFilesStopsTheRunBeforeItsFirstFrame) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    const std::string aFile = folder.write("a-file", "x");
    for (const std::string& output : {aFile, aFile + "/below", std::string("/dev/full")}) {
        SCOPED_TRACE(output);
        host::HeadlessRun run;
        run.frames = 10;
        run.captureFrames = {5};
        run.outputFolder = output;
        const std::uint64_t before = appHost->getRefreshCount();
        EXPECT_EQ(host::runHeadless(*appHost, run), 1);
        EXPECT_EQ(appHost->getRefreshCount(), before);
    }
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST_F(HeadlessRunTest, AFrameThatCannotBeWrittenStopsTheRunAndLeavesNoPartFile) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    // Frame 2's name is taken by a folder, which its file cannot replace.
    std::filesystem::create_directory(host::capturedFramePath(folder.path(), 2));
    host::HeadlessRun run;
    run.frames = 10;
    run.captureFrames = {1, 2, 3};
    run.outputFolder = folder.path();
    const std::uint64_t before = appHost->getRefreshCount();
    EXPECT_EQ(host::runHeadless(*appHost, run), 1);
    EXPECT_EQ(appHost->getRefreshCount() - before, 2u);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"frame-0001.png", "frame-0002.png"}));
    EXPECT_TRUE(Frame(host::capturedFramePath(folder.path(), 1)).loaded());
}

TEST_F(HeadlessRunTest, TheProgramsEndStopsTheRunSayingSoAndWhatItDidNotReach) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    host::HeadlessRun run;
    run.frames = 120;
    run.captureFrames = {60};
    run.events.push_back(scriptEvent(30, host::ScriptEvent::Kind::BACK));
    run.outputFolder = folder.path();
    // What the title's quit will do.
    engine::Director::getInstance()->end();
    const std::uint64_t before = appHost->getRefreshCount();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = host::runHeadless(*appHost, run);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(appHost->getRefreshCount() - before, 1u);
    EXPECT_NE(output.find("the program ended at frame 1 of 120"), std::string::npos) << output;
    EXPECT_NE(errors.find("1 event and 1 capture after frame 1 were not replayed"), std::string::npos) << errors;
}

TEST_F(HeadlessRunTest, WhilePausedEveryAskedFrameShowsTheLastDrawnAndInTheBackgroundNoneIsWritten) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    host::HeadlessRun run;
    run.frames = 40;
    // The paused director draws every 15th refresh; frames 1 to 20 are asked for, drawn or not.
    // Frames 30 and 35 come after the script sent the program to the background.
    for (int frame = 1; frame <= 20; ++frame) {
        run.captureFrames.push_back(frame);
    }
    run.captureFrames.insert(run.captureFrames.end(), {30, 35});
    run.events.push_back(scriptEvent(25, host::ScriptEvent::Kind::BACKGROUND));
    run.outputFolder = folder.path();
    appHost->stepRefreshes(20);  // the square on its way
    engine::Director::getInstance()->pause();
    const std::uint32_t drawnBefore = engine::Director::getInstance()->getTotalFrames();
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);
    EXPECT_LE(engine::Director::getInstance()->getTotalFrames() - drawnBefore, 2u) << "four frames a second";

    std::set<std::string> written;
    for (int frame = 1; frame <= 20; ++frame) {
        written.insert(std::filesystem::path(host::capturedFramePath(folder.path(), frame)).filename().string());
    }
    EXPECT_EQ(namesIn(folder.path()), written);
    // Nothing advances while paused: every frame is the one drawn last, square and all.
    const Frame first(host::capturedFramePath(folder.path(), 1));
    ASSERT_TRUE(first.loaded());
    const Color3B square = first.at(kSquare.origin + Vec2(kSquare.size.width / 2, kSquare.size.height / 2));
    EXPECT_TRUE(looksLike(square, kSquareColour));
    for (int frame = 2; frame <= 20; ++frame) {
        const Frame shown(host::capturedFramePath(folder.path(), frame));
        ASSERT_TRUE(shown.loaded()) << frame;
        EXPECT_TRUE(looksLike(shown.at(Vec2(1260, 940)), kFirstColour)) << frame;
        EXPECT_TRUE(looksLike(shown.at(kSquare.origin + Vec2(kSquare.size.width / 2, kSquare.size.height / 2)), square))
            << frame;
    }
}

TEST_F(HeadlessRunTest, TwoPressesInOneFrameChangeTheScreenOnceAndLeaveNothingAtTheEnd) {
    open(kWidth, kHeight);
    host::HeadlessRun run;
    run.frames = 90;
    std::string error;
    // Both presses reach the window before the frame that switches screens.
    ASSERT_TRUE(host::parseRunnerScript(tapAt(10, kButton, 0) + tapAt(10, kButton, 0), run.events, error)) << error;
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);
    EXPECT_EQ(screensMade, 2) << "the first screen and one next screen";
    window.close();  // as the program ends
    EXPECT_EQ(screensDestroyed, screensMade);
}

TEST_F(HeadlessRunTest, AScreenAskedForInTheBackgroundIsFreedWhenTheRunEndsThere) {
    open(kWidth, kHeight);
    host::HeadlessRun run;
    run.frames = 60;
    run.events.push_back(scriptEvent(30, host::ScriptEvent::Kind::BACKGROUND));
    run.events.push_back(scriptEvent(40, host::ScriptEvent::Kind::BACK));
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);
    EXPECT_EQ(screensMade, 2);
    window.close();  // as the program ends
    EXPECT_EQ(screensDestroyed, screensMade);
}

TEST_F(HeadlessRunTest, AFadeCutShortByTheProgramsEndFreesTheScreenItLeftAndTheOneItWasBringingIn) {
    // Tapped at 10 (released at 12), the 1 s fade runs from frame 13 to past frame 70; the program
    // ends in the middle of it, closed there or sent to the background and held there to the end.
    const char* const endings[] = {"40 close\n", "30 background\n"};
    for (const char* ending : endings) {
        SCOPED_TRACE(ending);
        screensMade = screensDestroyed = 0;
        open(kWidth, kHeight);
        host::HeadlessRun run;
        run.frames = 50;
        std::string error;
        ASSERT_TRUE(host::parseRunnerScript(tapAt(10, kButton) + ending, run.events, error)) << error;
        ASSERT_EQ(host::runHeadless(*appHost, run), 0);
        window.close();  // as the program ends
        EXPECT_EQ(screensMade, 2);
        EXPECT_EQ(screensDestroyed, screensMade);
    }
}

} // namespace

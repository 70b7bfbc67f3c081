#include "engine/foundation/Director.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/rendering/Image.h"
#include "game/shell/DemoGaugesScene.h"
#include "game/shell/DemoTitleScene.h"
#include "host/window/HeadlessRunner.h"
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

    /// Pixels inside the rectangle much brighter than the background: drawn text.
    int brightPixelsIn(const Rect& box) const {
        int count = 0;
        for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 1 / kPixelsPerPoint) {
            for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 1 / kPixelsPerPoint) {
                const Color3B c = at(Vec2(x, y));
                count += (c.r > 180 && c.g > 180 && c.b > 180) ? 1 : 0;
            }
        }
        return count;
    }

private:
    engine::Image* image_ = nullptr;
    bool loaded_ = false;
};

bool near(const Color3B& actual, const Color3B& expected) {
    return std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
           std::abs(actual.b - expected.b) <= kTolerance;
}

::testing::AssertionResult looksLike(const Color3B& actual, const Color3B& expected) {
    if (near(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

Vec2 centreOfQuarter(const Rect& box, int column, int row) {
    return Vec2(box.origin.x + box.size.width * (0.25f + 0.5f * column),
                box.origin.y + box.size.height * (0.25f + 0.5f * row));
}

class HeadlessRunTest : public windowtest::AppHostTest {};

TEST_F(HeadlessRunTest, WritesTheTitleScreensFramesAsTheScreenMustShow) {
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

    const DemoTitleScene::Layout& layout = DemoTitleScene::layout();
    const Frame first(host::capturedFramePath(folder.path(), 1));
    const Frame middle(host::capturedFramePath(folder.path(), 60));
    const Frame last(host::capturedFramePath(folder.path(), 120));
    ASSERT_TRUE(first.loaded() && middle.loaded() && last.loaded());

    for (const Frame* frame : {&first, &last}) {
        EXPECT_TRUE(looksLike(frame->at(Vec2(620, 40)), layout.background));
        EXPECT_TRUE(looksLike(frame->at(Vec2(1260, 940)), layout.background));
        for (int cell = 0; cell < 4; ++cell) {
            EXPECT_TRUE(looksLike(frame->at(centreOfQuarter(layout.checker, cell % 2, cell / 2)),
                                  layout.checkerColors[cell]))
                << "checker cell " << cell;
        }
        // Latin, Korean and Japanese text each left ink in its box, and only there.
        for (const Rect& box : layout.textBoxes) {
            EXPECT_GT(frame->brightPixelsIn(box), 150) << "text box at y " << box.origin.y;
        }
        EXPECT_EQ(frame->brightPixelsIn(Rect(640, 40, 600, 200)), 0);
    }
    // The spinner turns a quarter a second: its lower-left quarter shows the red cell at first,
    // the yellow one (90 degrees on) after a second and the white one (180) after two seconds.
    const Vec2 lowerLeft = centreOfQuarter(layout.spinnerBounds, 0, 0);
    EXPECT_TRUE(looksLike(first.at(lowerLeft), layout.checkerColors[0]));
    EXPECT_TRUE(looksLike(middle.at(lowerLeft), layout.checkerColors[1]));
    EXPECT_TRUE(looksLike(last.at(lowerLeft), layout.checkerColors[3]));
}

/// A tap (press, then release two frames later) at a design point, as script lines.
std::string tapAt(int frame, const Vec2& design) {
    std::ostringstream lines;
    const int x = static_cast<int>(design.x * kPixelsPerPoint);
    const int y = kHeight - static_cast<int>(design.y * kPixelsPerPoint);
    lines << frame << " down " << x << ' ' << y << '\n' << frame + 2 << " up " << x << ' ' << y << '\n';
    return lines.str();
}

TEST_F(HeadlessRunTest, StartFadesToTheGaugesScreenAndBackReturnsToTheTitle) {
    open(kWidth, kHeight);
    testsupport::TempDir folder;
    host::HeadlessRun run;
    run.frames = 250;
    // Tapped at 10 (released at 12): dark in the middle of the 1 s fade, gauges after it.
    // Tapped again at 130: the title is back by 250.
    run.captureFrames = {42, 100, 250};
    run.outputFolder = folder.path();
    const DemoTitleScene::Layout& title = DemoTitleScene::layout();
    const DemoGaugesScene::Layout& gauges = DemoGaugesScene::layout();
    std::string error;
    ASSERT_TRUE(host::parseRunnerScript(tapAt(10, title.startButton) + tapAt(130, gauges.backButton), run.events, error))
        << error;
    ASSERT_EQ(host::runHeadless(*appHost, run), 0);

    const Frame fading(host::capturedFramePath(folder.path(), 42));
    const Frame gaugesFrame(host::capturedFramePath(folder.path(), 100));
    const Frame titleAgain(host::capturedFramePath(folder.path(), 250));
    ASSERT_TRUE(fading.loaded() && gaugesFrame.loaded() && titleAgain.loaded());

    const Color3B dark = fading.at(Vec2(620, 40));
    EXPECT_LT(dark.r + dark.g + dark.b, 60) << "the fade is near black half-way";

    // The still bar fills its lower 40 %; the dial its top-right quarter; the pentagon is filled.
    const Rect& bar = gauges.stillBar;
    EXPECT_TRUE(looksLike(gaugesFrame.at(Vec2(bar.getMidX(), bar.origin.y + bar.size.height * 0.2f)), gauges.gaugeFill));
    EXPECT_TRUE(looksLike(gaugesFrame.at(Vec2(bar.getMidX(), bar.origin.y + bar.size.height * 0.6f)), gauges.gaugeTable));
    EXPECT_TRUE(looksLike(gaugesFrame.at(centreOfQuarter(gauges.dial, 1, 1)), gauges.dialColor));
    EXPECT_FALSE(looksLike(gaugesFrame.at(centreOfQuarter(gauges.dial, 0, 0)), gauges.dialColor));
    EXPECT_TRUE(looksLike(gaugesFrame.at(gauges.pentagonCentre), gauges.pentagonFill));
    const Vec2 top = gauges.pentagonCentre + Vec2(0, gauges.pentagonRadius - 1);
    EXPECT_TRUE(looksLike(gaugesFrame.at(top), gauges.pentagonBorder));

    EXPECT_TRUE(looksLike(titleAgain.at(Vec2(620, 40)), title.background));
    EXPECT_TRUE(looksLike(titleAgain.at(centreOfQuarter(title.checker, 0, 0)), title.checkerColors[0]));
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

} // namespace

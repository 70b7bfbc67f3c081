// The window loop with a client of its own instead of the engine: the host needs nothing of the
// application but the client's calls, and leaves the main run loop clean when it goes, even when
// the client's surface could not be made.

#include "host/gl/GLContext.h"
#include "host/window/AppHost.h"
#include "host/window/AppHostClient.h"
#include "host/window/RunLoop.h"
#include "tests/host/window/RecordingEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Records every call as a line, in `lines`; its window is a plain GL context, or none when
/// `failSurface`.
class RecordingClient final : public windowtest::RecordingEvents<host::AppHostClient> {
public:
    RecordingClient(std::vector<std::string>& lines, bool failSurface) : out_(lines), failSurface_(failSurface) {}
    ~RecordingClient() override { out_ = lines; }

    host::GLContext* openSurface() override {
        lines.push_back("openSurface");
        if (!failSurface_) {
            surface_ = host::GLContext::create(320, 240);
        }
        return surface_.get();
    }
    void launch() override { lines.push_back("launch"); }
    bool isTerminated() const override { return ended_; }
    void terminate() override {
        lines.push_back("terminate");
        ended_ = true;
        surface_.reset();
    }
    void closeRequested() override {
        RecordingEvents::closeRequested();
        ended_ = true;
    }

private:
    std::vector<std::string>& out_;  // where the lines go when the host lets the client go
    const bool failSurface_;
    std::unique_ptr<host::GLContext> surface_;
    bool ended_ = false;
};

host::AppHostOptions headless() {
    host::AppHostOptions options;
    options.visible = false;
    options.virtualClock = true;
    return options;
}

TEST(AppHostClientTest, TheWindowsEventsReachTheClientUntilItEndsAndTheHostTerminatesItOnce) {
    std::vector<std::string> calls;
    std::unique_ptr<host::AppHost> appHost =
        host::AppHost::create(std::make_unique<RecordingClient>(calls, false), headless());
    ASSERT_NE(appHost, nullptr);
    appHost->launch();
    host::EventInjector& inject = appHost->injector();
    inject.mouseDown(100, 50);
    inject.mouseUp(110, 60);
    inject.backKey();
    inject.minimise();
    inject.restore();
    inject.close();
    EXPECT_EQ(appHost->run(), 0);
    appHost.reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"openSurface", "launch", "began -1 100 50", "ended -1 110 60", "back down",
                                               "back up", "background", "foreground", "close", "terminate"}));
}

TEST(AppHostClientTest, AClientWithoutASurfaceGivesNoHostAndLeavesTheMainLoopToItself) {
    std::vector<std::string> calls;
    EXPECT_EQ(host::AppHost::create(std::make_unique<RecordingClient>(calls, true), headless()), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"openSurface", "terminate"}));
    // Neither the host's event source nor its virtual clock is left behind in the loop.
    host::RunLoop& loop = host::RunLoop::main();
    bool ran = false;
    loop.post([&ran] { ran = true; });
    loop.refresh();
    EXPECT_TRUE(ran);
    EXPECT_GT(loop.nowMicroseconds(), 0);
}

} // namespace

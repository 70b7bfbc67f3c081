// The window loop with a client of its own instead of the engine: the host needs nothing of the
// application but the client's calls, and leaves the main run loop clean when it goes, even when
// the client's surface could not be made.

#include "host/gl/GLContext.h"
#include "host/window/AppHost.h"
#include "host/window/AppHostClient.h"
#include "host/window/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Records every call as a word; its window is a plain GL context, or none when `failSurface`.
class RecordingClient final : public host::AppHostClient {
public:
    RecordingClient(std::vector<std::string>& calls, bool failSurface) : calls_(calls), failSurface_(failSurface) {}

    host::GLContext* openSurface() override {
        calls_.push_back("openSurface");
        if (!failSurface_) {
            surface_ = host::GLContext::create(320, 240);
        }
        return surface_.get();
    }
    void launch() override { calls_.push_back("launch"); }
    bool isTerminated() const override { return ended_; }
    void terminate() override {
        calls_.push_back("terminate");
        ended_ = true;
        surface_.reset();
    }

    void touchBegan(const Touch& touch) override { record("touchBegan", touch); }
    void touchMoved(const Touch& touch) override { record("touchMoved", touch); }
    void touchEnded(const Touch& touch) override { record("touchEnded", touch); }
    void touchCancelled(const Touch& touch) override { record("touchCancelled", touch); }
    void backKey(bool pressed) override { calls_.push_back(pressed ? "back down" : "back up"); }
    void textInserted(const std::string& text) override { calls_.push_back("text " + text); }
    void textMarked(const std::string& text) override { calls_.push_back("marked " + text); }
    void deleteBackward() override { calls_.push_back("deleteBackward"); }
    void willResignActive() override { calls_.push_back("willResignActive"); }
    void didBecomeActive() override { calls_.push_back("didBecomeActive"); }
    void didEnterBackground() override { calls_.push_back("didEnterBackground"); }
    void willEnterForeground() override { calls_.push_back("willEnterForeground"); }
    void closeRequested() override {
        calls_.push_back("closeRequested");
        ended_ = true;
    }

private:
    void record(const char* name, const Touch& touch) {
        calls_.push_back(std::string(name) + " " + std::to_string(static_cast<int>(touch.x)) + "," +
                         std::to_string(static_cast<int>(touch.y)));
    }

    std::vector<std::string>& calls_;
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
    EXPECT_EQ(calls, (std::vector<std::string>{"openSurface", "launch", "touchBegan 100,50", "touchEnded 110,60",
                                               "back down", "back up", "didEnterBackground", "willEnterForeground",
                                               "closeRequested", "terminate"}));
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

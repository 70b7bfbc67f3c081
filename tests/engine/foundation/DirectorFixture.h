#pragma once
// A director on a hand-stepped clock with a recording GL view and application, and a scene that
// writes its life-cycle notifications to a shared log.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/FrameClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace directortest {

using Log = std::vector<std::string>;

/// A window that draws nowhere and counts what the director asks of it.
class FakeGLView : public engine::GLView {
public:
    FakeGLView(float width, float height, Log* log) : log_(log) { setFrameSize(width, height); }

    // The surface's end disposes of the view: it drops the director's reference.
    void end() override {
        if (onEnd) {
            onEnd();
        }
        log_->push_back("view:end");
        release();
    }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++swaps; }
    void pollEvents() override { ++polls; }
    void setViewPortInPoints(float x, float y, float width, float height) override {
        viewport = engine::Rect(x, y, width, height);
    }
    void handleTouchesBegin(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesMove(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesEnd(int, std::intptr_t[], float[], float[]) override {}

    int swaps = 0;
    int polls = 0;
    engine::Rect viewport;
    /// Runs when the director ends the view, before the view lets itself go.
    std::function<void()> onEnd;

private:
    Log* log_;
};

/// Records every frame interval the director asks for.
class RecordingApplication : public engine::Application {
public:
    void setAnimationInterval(double seconds) override { intervals.push_back(seconds); }
    std::vector<double> intervals;
};

/// A scene that logs "<name>:<notification>" for each life-cycle call, its walk and its end.
class RecordingScene : public engine::Scene {
public:
    static RecordingScene* create(const std::string& name, Log* log) {
        auto* scene = new RecordingScene(name, log);
        scene->autorelease();
        return scene;
    }
    ~RecordingScene() override { log_->push_back(name_ + ":destroyed"); }

    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionFinished() override {
        log_->push_back(name_ + ":enterTransitionFinished");
        Scene::onEnterTransitionFinished();
    }
    void onExitTransitionStarted() override {
        log_->push_back(name_ + ":exitTransitionStarted");
        Scene::onExitTransitionStarted();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Scene::cleanup();
    }
    void visit(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override {
        log_->push_back(name_ + ":visit");
        Scene::visit(renderer, transform, flags);
    }

    RecordingScene(const std::string& name, Log* log) : name_(name), log_(log) {}

private:
    std::string name_;
    Log* log_;
};

/// A director with a 1280 x 960 fake view on a manual clock; purged after every test so the
/// next one starts from a fresh director.
class DirectorTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kFrameMicroseconds = 16667;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->setFrameClock(&clock);
        view = new FakeGLView(1280, 960, &log);
        director->setOpenGLView(view);
    }

    void TearDown() override {
        if (engine::Director::getInstanceIfCreated() != nullptr) {
            engine::Director::getInstance()->end();
            engine::Director::getInstance()->mainLoop();
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        view->release();
    }

    /// One frame after `microseconds` of wall-clock time.
    void frame(std::int64_t microseconds = kFrameMicroseconds) {
        clock.advanceMicroseconds(microseconds);
        director->mainLoop();
    }

    /// Logs "event:<name>" whenever the director posts that event.
    void recordEvent(const std::string& name) {
        director->getEventDispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
            EXPECT_EQ(event->getUserData(), director);
            log.push_back("event:" + name);
        });
    }

    Log log;
    engine::ManualFrameClock clock;
    RecordingApplication application;
    engine::Director* director = nullptr;
    FakeGLView* view = nullptr;  // the test keeps one reference of its own
};

} // namespace directortest

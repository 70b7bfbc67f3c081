#pragma once
// A running node on the director's stage, stepped frame by frame on the test clock, and an
// interval action that records how it is driven.

#include "tests/engine/foundation/DirectorFixture.h"

#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionManager.h"
#include "engine/foundation/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace actiontest {

using directortest::Log;

/// A plain node that can tell when it is destroyed.
class TestNode : public engine::Node {
public:
    static TestNode* create() {
        auto* node = new (std::nothrow) TestNode();
        node->autorelease();
        return node;
    }
    ~TestNode() override {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    /// Set to true by the destructor when given.
    bool* destroyed = nullptr;
};

/// An interval action that logs "<name>:start", "<name>:<progress>" and "<name>:stop".
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(const std::string& name, float durationSeconds, Log* log) {
        auto* action = new (std::nothrow) RecordingAction(name, log);
        action->initWithDuration(durationSeconds);
        action->autorelease();
        return action;
    }
    RecordingAction* clone() const override { return create(name_, durationSeconds_, log_); }
    RecordingAction* reverse() const override { return create(name_ + "'", durationSeconds_, log_); }

    void startWithTarget(engine::Node* target) override {
        log_->push_back(name_ + ":start");
        ActionInterval::startWithTarget(target);
    }
    void stop() override {
        log_->push_back(name_ + ":stop");
        ActionInterval::stop();
    }
    void update(float progress) override {
        char text[32];
        std::snprintf(text, sizeof text, "%g", progress);
        log_->push_back(name_ + ":" + text);
    }

private:
    RecordingAction(const std::string& name, Log* log) : name_(name), log_(log) {}

    std::string name_;
    Log* log_;
};

/// A director showing a scene with one running node, `node`. `frame` advances the test clock
/// by a frame and runs the director's loop; `step` runs one scheduler pass with an exact delta.
class ActionTest : public directortest::DirectorTest {
protected:
    static constexpr std::int64_t kQuarterSecond = 250000;

    void SetUp() override {
        DirectorTest::SetUp();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        frame();
        node = TestNode::create();
        scene->addChild(node);
    }

    /// Drops the references the autorelease pool holds, as the end of a frame does.
    static void drainPool() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }

    /// One scheduler pass (actions first) with exactly `deltaSeconds`.
    void step(float deltaSeconds) { director->getScheduler()->update(deltaSeconds); }

    /// Frames of `microseconds` each until `action` has been stopped by the manager (its
    /// target cleared); the number of frames taken, or -1 after `limit` frames.
    int framesUntilStopped(engine::Action* action, std::int64_t microseconds, int limit = 1000) {
        for (int frames = 1; frames <= limit; ++frames) {
            frame(microseconds);
            if (action->getTarget() == nullptr) {
                return frames;
            }
        }
        return -1;
    }

    engine::Scene* scene = nullptr;
    TestNode* node = nullptr;
};

} // namespace actiontest

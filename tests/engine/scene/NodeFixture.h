#pragma once
// Nodes that record what happens to them (life cycle, draws, ticks) into a shared log, on top of
// the director fixture's test clock.

#include "tests/engine/foundation/DirectorFixture.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace nodetest {

using directortest::Log;

/// A plain node that logs "<name>:<notification>" for each life-cycle call and "<name>:draw"
/// for each draw, and counts its scheduled ticks. Hooks run inside the notifications, after the
/// log line and before the base version.
class RecordingNode : public engine::Node {
public:
    static RecordingNode* create(const std::string& name, Log* log) {
        auto* node = new RecordingNode(name, log);
        node->autorelease();
        return node;
    }
    ~RecordingNode() override {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }

    void onEnter() override {
        record("enter");
        if (onEnterHook) {
            onEnterHook();
        }
        Node::onEnter();
    }
    void onEnterTransitionFinished() override {
        record("enterTransitionFinished");
        Node::onEnterTransitionFinished();
    }
    void onExitTransitionStarted() override {
        record("exitTransitionStarted");
        Node::onExitTransitionStarted();
    }
    void onExit() override {
        record("exit");
        if (onExitHook) {
            onExitHook();
        }
        Node::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Node::cleanup();
    }
    void draw(engine::Renderer*, const engine::Mat4& transform, std::uint32_t flags) override {
        record("draw");
        lastDrawTransform = transform;
        lastDrawFlags = flags;
    }
    void updateColor() override { ++colorUpdates; }

    void tick(float) { ++ticks; }

    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;
    /// Set to true by the destructor when given.
    bool* destroyed = nullptr;
    int ticks = 0;
    int colorUpdates = 0;
    engine::Mat4 lastDrawTransform;
    std::uint32_t lastDrawFlags = 0;

private:
    RecordingNode(const std::string& name, Log* log) : label_(name), log_(log) {}
    void record(const char* what) { log_->push_back(label_ + ":" + what); }

    std::string label_;
    Log* log_;
};

/// A test with a director on a manual clock and a log for recording nodes.
using NodeTest = directortest::DirectorTest;

} // namespace nodetest

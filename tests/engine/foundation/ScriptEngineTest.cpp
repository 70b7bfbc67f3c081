/*
 * Tests ScriptEngineManager, the singleton that holds one installed script engine and forwards
 * node events to it. RecordingEngine logs each event's type, object and action, and answers from
 * its handles flag. The fixture installs a fresh recorder before each test and destroys the
 * singleton afterwards. The second test shows that this destroy deletes the installed engine, so
 * recorder is never deleted by the test itself. Tests without the fixture destroy the instance at
 * start and end so that no engine is installed on either side.
 */
#include "engine/foundation/ScriptEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ScriptEngineManager;

// A script engine that records the events it is sent.
class RecordingEngine : public engine::ScriptEngineProtocol {
public:
    // When a flag is given, the destructor sets it to true, so a test can see that the manager
    // deleted this engine.
    explicit RecordingEngine(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~RecordingEngine() override {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }

    int getScriptType() override { return engine::kScriptTypeHandlers; }
    void removeScriptObjectByObject(engine::Ref*) override {}
    void removeScriptHandler(int) override {}
    int sendEvent(engine::ScriptEvent* event) override {
        // Every event sent in these tests carries BasicScriptData. The action is read through its
        // pointer at send time and kept by value.
        auto* data = static_cast<engine::BasicScriptData*>(event->data);
        events.push_back({event->type, data->object, *data->action});
        // This return value is what the send helpers report: true while handles is set, false once
        // it is cleared.
        return handles ? 1 : 0;
    }
    void setCalledFromScript(bool value) override { calledFromScript = value; }
    bool isCalledFromScript() override { return calledFromScript; }

    struct Sent {
        int type;
        void* object;
        int action;
    };
    std::vector<Sent> events;
    bool calledFromScript = false;
    bool handles = true;

private:
    bool* destroyed_;
};

class ScriptEngineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = new RecordingEngine();
        ScriptEngineManager::getInstance()->setScriptEngine(recorder);
    }
    void TearDown() override { ScriptEngineManager::destroyInstance(); }

    RecordingEngine* recorder = nullptr;
    // RecordingEngine only copies this pointer into events, so tests compare it by address and it
    // is never dereferenced.
    engine::Node* const node = reinterpret_cast<engine::Node*>(0x1000);
};

TEST(ScriptEngineManager, HoldsNoEngineUntilOneIsInstalled) {
    ScriptEngineManager::destroyInstance();
    EXPECT_EQ(ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
    ScriptEngineManager::destroyInstance();
}

TEST(ScriptEngineManager, DestroyInstanceDeletesTheInstalledEngineAndIsSafeTwice) {
    bool destroyed = false;
    ScriptEngineManager::getInstance()->setScriptEngine(new RecordingEngine(&destroyed));
    ScriptEngineManager::destroyInstance();
    EXPECT_TRUE(destroyed);
    // After the second destroy, getInstance makes a new manager that has no engine.
    ScriptEngineManager::destroyInstance();
    EXPECT_EQ(ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
    ScriptEngineManager::destroyInstance();
}

TEST_F(ScriptEngineManagerTest, NodeEventCarriesTheNodeAndItsActionCode) {
    EXPECT_TRUE(ScriptEngineManager::sendNodeEvent(node, engine::kScriptNodeCleanup));
    recorder->handles = false;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEvent(node, engine::kScriptNodeExit));

    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].type, engine::kScriptNodeEvent);
    EXPECT_EQ(recorder->events[0].object, node);
    EXPECT_EQ(recorder->events[0].action, engine::kScriptNodeCleanup);
    EXPECT_EQ(recorder->events[1].action, engine::kScriptNodeExit);
}

TEST_F(ScriptEngineManagerTest, CallFromScriptSuppressesTheEventAndOnlyOneVariantClearsIt) {
    recorder->calledFromScript = true;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventUnlessScriptCall(node, engine::kScriptNodeEnter));
    EXPECT_TRUE(recorder->calledFromScript);

    // While the flag is set this variant also sends nothing, but it resets the flag, so the next
    // call through either variant is delivered.
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventOrClearScriptCall(node, engine::kScriptNodeEnter));
    EXPECT_FALSE(recorder->calledFromScript);
    // Neither suppressed call reached sendEvent.
    EXPECT_TRUE(recorder->events.empty());

    // Cleared, so the next notification goes through.
    EXPECT_TRUE(ScriptEngineManager::sendNodeEventOrClearScriptCall(node, engine::kScriptNodeEnter));
    EXPECT_TRUE(ScriptEngineManager::sendNodeEventUnlessScriptCall(node, engine::kScriptNodeExit));
    EXPECT_EQ(recorder->events.size(), 2u);
}

} // namespace

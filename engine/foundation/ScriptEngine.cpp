/*
 * Keeps one lazily created holder that owns at most one script engine, and forwards node events to
 * it. Each event wraps the node and a pointer to its action code in stack data that lives only for
 * the `sendEvent` call. The three send variants differ only in how they treat the engine's
 * called-from-script flag.
 */
#include "engine/foundation/ScriptEngine.h"

#include <new>

namespace engine {

namespace {
ScriptEngineManager* sharedManager = nullptr;

bool dispatchNodeEvent(ScriptEngineProtocol* engine, Node* node, int action) {
    BasicScriptData data{node, &action};
    ScriptEvent event{kScriptNodeEvent, &data};
    return engine->sendEvent(&event) != 0;
}
} // namespace

ScriptEngineManager* ScriptEngineManager::getInstance() {
    if (sharedManager == nullptr) {
        // On allocation failure this returns null, and the next call tries again.
        sharedManager = new (std::nothrow) ScriptEngineManager();
    }
    return sharedManager;
}

void ScriptEngineManager::destroyInstance() {
    delete sharedManager;
    sharedManager = nullptr;
}

ScriptEngineManager::~ScriptEngineManager() {
    delete scriptEngine_;
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) {
    // Setting the engine already installed would otherwise delete it while it is still stored.
    if (engine == scriptEngine_) {
        return;
    }
    delete scriptEngine_;
    scriptEngine_ = engine;
}

bool ScriptEngineManager::sendNodeEventOrClearScriptCall(Node* node, int action) {
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (engine->isCalledFromScript()) {
        // Only this one event is skipped; the next call with the flag clear dispatches.
        engine->setCalledFromScript(false);
        return false;
    }
    return dispatchNodeEvent(engine, node, action);
}

bool ScriptEngineManager::sendNodeEventUnlessScriptCall(Node* node, int action) {
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (engine->isCalledFromScript()) {
        return false;
    }
    return dispatchNodeEvent(engine, node, action);
}

bool ScriptEngineManager::sendNodeEvent(Node* node, int action) {
    return dispatchNodeEvent(getInstance()->getScriptEngine(), node, action);
}

} // namespace engine

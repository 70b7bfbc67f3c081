/*
 * Forwards a component's enter, exit and update calls to the installed script engine as component
 * events, only when that engine works per object. The engine kind is read once, in the
 * constructor, so an engine installed after the component was built is never told of its events.
 */
#include "engine/foundation/Component.h"

#include "engine/foundation/ScriptEngine.h"

namespace engine {

namespace {
// Action codes of component events.
constexpr int kComponentEnter = 0;
constexpr int kComponentExit = 1;
constexpr int kComponentUpdate = 2;
} // namespace

Component::Component() {
    ScriptEngineProtocol* scriptEngine = ScriptEngineManager::getInstance()->getScriptEngine();
    scriptType_ = scriptEngine != nullptr ? scriptEngine->getScriptType() : kScriptTypeNone;
}

void Component::onEnter() {
    sendScriptEvent(kComponentEnter);
}

void Component::onExit() {
    sendScriptEvent(kComponentExit);
}

void Component::update(float) {
    sendScriptEvent(kComponentUpdate);
}

void Component::sendScriptEvent(int action) {
    if (scriptType_ != kScriptTypePerObject) {
        return;
    }
    ScriptEngineProtocol* scriptEngine = ScriptEngineManager::getInstance()->getScriptEngine();
    if (scriptEngine == nullptr) {
        return;
    }
    // A call that the script made itself clears the flag and sends nothing, so the event does not
    // loop back into the script that caused it.
    if (scriptEngine->isCalledFromScript()) {
        scriptEngine->setCalledFromScript(false);
        return;
    }
    // The event data points at this frame's local action, so it is valid only until this method
    // returns.
    BasicScriptData data{this, &action};
    ScriptEvent event{kScriptComponentEvent, &data};
    scriptEngine->sendEvent(&event);
}

} // namespace engine

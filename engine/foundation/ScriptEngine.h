#pragma once
// ScriptEngineProtocol: what an installed script engine offers the engine; ScriptEngineManager
// holds the one installed engine, if any.

namespace engine {

class Node;
class Ref;

/// Kinds a script engine reports through `getScriptType`; the engine treats the two non-zero
/// kinds differently (a node notifies a per-object engine before its own work, a handler
/// engine after it).
enum ScriptType : int {
    kScriptTypeNone = 0,
    kScriptTypeHandlers = 1,
    kScriptTypePerObject = 2,
};

/// The `type` of a ScriptEvent.
enum ScriptEventType : int {
    kScriptNodeEvent = 0,
    kScriptComponentEvent = 10,
};

/// Action codes a node sends with a node event.
enum ScriptNodeAction : int {
    kScriptNodeEnter = 0,
    kScriptNodeExit = 1,
    kScriptNodeEnterTransitionFinished = 2,
    kScriptNodeExitTransitionStarted = 3,
    kScriptNodeCleanup = 4,
};

/// Payload of node and component events: the object and a pointer to its action code. Both
/// pointers are borrowed for the duration of `sendEvent` only.
struct BasicScriptData {
    void* object;
    const int* action;
};

struct ScriptEvent {
    int type;
    void* data;
};

/// The interface a script engine implements to follow the engine's objects and events.
class ScriptEngineProtocol {
public:
    virtual ~ScriptEngineProtocol() = default;

    /// One of ScriptType.
    virtual int getScriptType() = 0;
    /// Forgets the script peer of an object that is being destroyed.
    virtual void removeScriptObjectByObject(Ref* object) = 0;
    /// Forgets the script callback registered under a non-zero handler identifier.
    virtual void removeScriptHandler(int handler) = 0;
    /// Non-zero when the engine handled the event.
    virtual int sendEvent(ScriptEvent* event) = 0;
    /// Set by the script engine while the script itself drives a call into the engine, so that
    /// the engine does not echo that call back as an event.
    virtual void setCalledFromScript(bool calledFromScript) = 0;
    virtual bool isCalledFromScript() = 0;
};

/// Holder of the optional script engine. Every hook first asks `getScriptEngine` and does nothing
/// when it is null, which it is unless a script engine is installed.
class ScriptEngineManager {
public:
    /// Creates the holder (with no engine) on the first call.
    static ScriptEngineManager* getInstance();
    /// Deletes the installed engine and the holder; safe to call when neither exists.
    static void destroyInstance();

    ScriptEngineProtocol* getScriptEngine() const { return scriptEngine_; }
    /// Installs an engine, which the holder then owns (deleting any engine installed before).
    /// Null uninstalls. The engine's own start-up installs one; the game never does.
    void setScriptEngine(ScriptEngineProtocol* engine);

    // The three below require an installed engine; callers reach them only for objects whose
    // recorded script type is non-zero, which never happens without one.

    /// When the engine is inside a call from script, clears that state and returns false;
    /// otherwise sends the node event and returns whether it was handled.
    static bool sendNodeEventOrClearScriptCall(Node* node, int action);
    /// False when the engine is inside a call from script; otherwise sends the node event and
    /// returns whether it was handled.
    static bool sendNodeEventUnlessScriptCall(Node* node, int action);
    /// Sends the node event unconditionally; whether it was handled.
    static bool sendNodeEvent(Node* node, int action);

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();
    ScriptEngineManager(const ScriptEngineManager&) = delete;
    ScriptEngineManager& operator=(const ScriptEngineManager&) = delete;

    ScriptEngineProtocol* scriptEngine_ = nullptr;
};

} // namespace engine

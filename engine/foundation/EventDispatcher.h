#pragma once
// EventDispatcher: files every registered listener by listener id and delivers each event to the
// listeners of its id, in scene-graph or fixed-priority order.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/Ref.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

/// The director's one dispatcher. It starts disabled (the director enables it once it has a GL
/// view; scene transitions turn it off for their length) and drops every event while disabled.
///
/// Order: fixed-priority listeners below 0 first (ascending), then scene-graph listeners (the
/// node drawn last, on top, first; a higher global Z before a lower one), then fixed-priority
/// listeners above 0. Every registration holds one reference to its listener.
///
/// Callbacks may add, remove, pause and resume listeners and dispatch again: while a dispatch
/// runs, new listeners wait in a queue and are not called by it, removed ones are skipped, and
/// the outermost dispatch applies both when it ends. Main thread only.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Registering. A listener without its required callbacks is not registered.

    /// Orders the listener by the node's place in the scene graph. The listener is called only
    /// while the node is running; its registration ends with the node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// A listener at fixed priority 1, after every scene-graph listener of the same name.
    /// Returns the listener (autoreleased) even when the callback is empty and nothing was added.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    /// Files a listener whose fixed priority, node and registered flag are already set (the two
    /// functions above do that); retains it.
    void addEventListener(EventListener* listener);

    // Removing. Each is safe inside a callback.

    /// Null, or a listener registered nowhere, does nothing.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForListenerId(const EventListener::ListenerID& listenerId);
    /// Keeps the listeners of the engine's internal notifications ("event_come_to_foreground",
    /// "event_come_to_background", "event_renderer_recreated"), which live as long as the
    /// dispatcher.
    void removeAllEventListeners();

    // A node's listeners follow its running state: the node pauses them when it leaves the
    // stage and resumes them when it enters.

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// The node or one of its descendants moved in the drawing order: re-sort their listeners
    /// before the next dispatch.
    void setDirtyForNode(Node* node);

    // Dispatching.

    /// Delivers an event the caller owns; the dispatcher keeps no pointer to it afterwards.
    void dispatchEvent(Event* event);
    /// Builds a custom event with this name and data and dispatches it.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    enum DirtyFlag : int {
        NONE = 0,
        FIXED_PRIORITY = 1,
        SCENE_GRAPH_PRIORITY = 2,
    };

    using ListenerList = std::vector<EventListener*>;

    /// The listeners of one id, split by how they are ordered. Owns the two lists, not the
    /// listeners in them.
    class EventListenerVector {
    public:
        /// A listener with fixed priority 0 goes to the scene-graph list, any other to the fixed.
        void add(EventListener* listener);
        bool isEmpty() const;
        void clearSceneGraphListeners() { sceneGraphListeners_.reset(); }
        void clearFixedListeners() { fixedListeners_.reset(); }

        /// Null until the first listener of that kind is added.
        ListenerList* getFixedPriorityListeners() const { return fixedListeners_.get(); }
        ListenerList* getSceneGraphPriorityListeners() const { return sceneGraphListeners_.get(); }
        /// The number of leading fixed listeners whose priority is below 0.
        ssize_t getGt0Index() const { return gt0Index_; }
        void setGt0Index(ssize_t index) { gt0Index_ = index; }

    private:
        std::unique_ptr<ListenerList> fixedListeners_;
        std::unique_ptr<ListenerList> sceneGraphListeners_;
        ssize_t gt0Index_ = 0;
    };

    void forceAddEventListener(EventListener* listener);
    void addListenerToNode(Node* node, EventListener* listener);
    void removeListenerFromNode(Node* node, EventListener* listener);
    void setDirty(const EventListener::ListenerID& listenerId, DirtyFlag flag);
    EventListenerVector* findListeners(const EventListener::ListenerID& listenerId) const;
    /// Releases every listener queued for addition that `matches` selects, after clearing its
    /// registered flag and its node.
    void dropQueuedListeners(const std::function<bool(EventListener*)>& matches);

    void updateDirtyFlagsForNodes();
    void sortEventListeners(const EventListener::ListenerID& listenerId);
    void sortFixedPriorityListeners(const EventListener::ListenerID& listenerId);
    void sortSceneGraphListeners(const EventListener::ListenerID& listenerId, Node* root);
    void visitTarget(Node* node, bool isRootNode);

    /// Calls `call` on every callable listener in order until it returns true.
    void dispatchEventToListeners(EventListenerVector* listeners, const std::function<bool(EventListener*)>& call);
    void dispatchTouchEvent(EventTouch* event);
    /// Run by the outermost dispatch only: drops the removed listeners, adds the queued ones.
    void updateListeners(Event* event);
    void dropUnregisteredListeners(const EventListener::ListenerID& listenerId);

    static EventListener::ListenerID getListenerIdForEvent(const Event* event);

    std::unordered_map<EventListener::ListenerID, std::unique_ptr<EventListenerVector>> listenerMap_;
    std::unordered_map<EventListener::ListenerID, int> priorityDirtyFlags_;
    std::unordered_map<Node*, ListenerList> nodeListenersMap_;
    std::unordered_map<Node*, int> nodePriorityMap_;
    std::unordered_map<float, std::vector<Node*>> globalZOrderNodeMap_;
    ListenerList toAddedListeners_;
    std::set<Node*> dirtyNodes_;
    int inDispatch_ = 0;
    bool enabled_ = false;
    int nodePriorityIndex_ = 0;
    std::set<std::string> internalCustomListenerIds_;
};

} // namespace engine

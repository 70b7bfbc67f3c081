/*
 * Keeps listeners grouped by listener id, each id holding a scene-graph list (priority 0, tied to
 * a node) and a fixed-priority list, and calls them in priority order when an event arrives. A
 * depth counter marks running dispatches: while it is nonzero, new listeners wait in a queue and
 * removed ones are only marked unregistered, so no list is added to or erased from under a running
 * loop. When the outermost dispatch ends, updateListeners erases the unregistered entries, drops
 * ids left empty and moves the queue into the lists. A second map from node to its listeners lets
 * pausing, resuming and removal by node work without scanning every id. Per-id dirty flags ask for
 * a re-sort before the next dispatch.
 */
#include "engine/foundation/EventDispatcher.h"

#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventListenerAcceleration.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/EventTouch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Room reserved up front so that registering the first listeners does not reallocate.
constexpr size_t kListenerListCapacity = 100;
constexpr size_t kQueuedListenerCapacity = 50;

// Ids of events that have no listener class in this engine.
const char* const kMouseListenerId = "__en_mouse";
const char* const kFocusListenerId = "__en_focus_event";
const char* const kControllerListenerId = "__en_controller";

// Fixed priority of the listeners added by name: after every scene-graph listener.
constexpr int kCustomListenerPriority = 1;

/// Counts one level of dispatch for as long as it lives, so that every way out (a callback that
/// throws included) leaves the counter as it found it.
class DispatchDepth {
public:
    explicit DispatchDepth(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchDepth() { --depth_; }
    DispatchDepth(const DispatchDepth&) = delete;
    DispatchDepth& operator=(const DispatchDepth&) = delete;

private:
    int& depth_;
};

bool isCallable(const EventListener* listener) {
    // A listener is called only when it is enabled, not paused and still registered; the last test
    // skips listeners removed earlier in the same dispatch, which stay in the lists until it ends.
    return listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
}

} // namespace

// The listener lists of one id.

void EventDispatcher::EventListenerVector::add(EventListener* listener) {
    // Priority 0 alone selects the scene-graph list; any other value, negative ones included, goes
    // to the fixed list. Both lists are created on first use, so a null list counts as empty.
    std::unique_ptr<ListenerList>& list = listener->getFixedPriority() == 0 ? sceneGraphListeners_ : fixedListeners_;
    if (!list) {
        list = std::make_unique<ListenerList>();
        list->reserve(kListenerListCapacity);
    }
    list->push_back(listener);
}

bool EventDispatcher::EventListenerVector::isEmpty() const {
    return (!sceneGraphListeners_ || sceneGraphListeners_->empty()) && (!fixedListeners_ || fixedListeners_->empty());
}

// Construction.

EventDispatcher::EventDispatcher()
    : internalCustomListenerIds_{"event_come_to_foreground", "event_come_to_background", "event_renderer_recreated"} {
    toAddedListeners_.reserve(kQueuedListenerCapacity);
}

EventDispatcher::~EventDispatcher() {
    // Without the internal ids nothing is spared, so every listener is released.
    internalCustomListenerIds_.clear();
    // With the internal ids cleared, no id is spared, so every listener is released and the map
    // emptied.
    removeAllEventListeners();
}

// Registering.

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener != nullptr && node != nullptr && "a scene-graph listener needs a listener and a node");
    assert((listener == nullptr || !listener->isRegistered()) && "the listener is registered already");
    // The checks above are asserts only: in a release build a null listener or node is ignored
    // silently, and an already registered listener is not rejected here.
    if (listener == nullptr || node == nullptr || !listener->checkAvailable()) {
        return;
    }
    listener->setAssociatedNode(node);
    // Priority 0 is what routes the listener to the scene-graph list and into the node map in
    // forceAddEventListener.
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    addEventListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    // The listener is returned whether or not it was registered, so one failing checkAvailable
    // comes back unregistered; the create result is also checked for null.
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener != nullptr && listener->checkAvailable()) {
        listener->setAssociatedNode(nullptr);
        listener->setFixedPriority(kCustomListenerPriority);
        listener->setRegistered(true);
        // No node's running state governs a named listener, so it starts unpaused.
        listener->setPaused(false);
        addEventListener(listener);
    }
    return listener;
}

void EventDispatcher::addEventListener(EventListener* listener) {
    // This is the dispatcher's own reference; it moves with the listener from the queue into the
    // lists and is given up only by removal.
    listener->retain();
    if (inDispatch_ == 0) {
        forceAddEventListener(listener);
    } else {
        // Queued during a dispatch; the outermost dispatch adds it in updateListeners once its
        // callbacks are done.
        toAddedListeners_.push_back(listener);
    }
}

void EventDispatcher::forceAddEventListener(EventListener* listener) {
    const EventListener::ListenerID& listenerId = listener->getListenerID();
    // operator[] creates an empty slot for a new id, filled on the next line.
    std::unique_ptr<EventListenerVector>& listeners = listenerMap_[listenerId];
    if (!listeners) {
        listeners = std::make_unique<EventListenerVector>();
    }
    listeners->add(listener);

    // A fixed listener needs no node bookkeeping; only its id is marked for re-sorting.
    if (listener->getFixedPriority() != 0) {
        setDirty(listenerId, FIXED_PRIORITY);
        return;
    }
    setDirty(listenerId, SCENE_GRAPH_PRIORITY);
    Node* node = listener->getAssociatedNode();
    assert(node != nullptr && "a scene-graph listener without a node");
    addListenerToNode(node, listener);
    // Resuming touches every listener of the node, queued ones included, and marks the node for
    // re-sorting; on a node that is not running the new listener keeps whatever paused state it
    // already has.
    if (node->isRunning()) {
        resumeEventListenersForTarget(node);
    }
}

void EventDispatcher::addListenerToNode(Node* node, EventListener* listener) {
    // Duplicates are not checked; each call appends one more entry.
    nodeListenersMap_[node].push_back(listener);
}

void EventDispatcher::removeListenerFromNode(Node* node, EventListener* listener) {
    const auto found = nodeListenersMap_.find(node);
    if (found == nodeListenersMap_.end()) {
        return;
    }
    ListenerList& listeners = found->second;
    const auto position = std::find(listeners.begin(), listeners.end(), listener);
    if (position != listeners.end()) {
        listeners.erase(position);
    }
    // Emptied entries are erased, so the node map holds only nodes that still have listeners.
    if (listeners.empty()) {
        nodeListenersMap_.erase(found);
    }
}

void EventDispatcher::setDirty(const EventListener::ListenerID& listenerId, DirtyFlag flag) {
    // Flags are OR-ed, so a scene-graph and a fixed re-sort can both be pending for one id.
    priorityDirtyFlags_[listenerId] |= flag;
}

EventDispatcher::EventListenerVector* EventDispatcher::findListeners(const EventListener::ListenerID& listenerId) const {
    const auto found = listenerMap_.find(listenerId);
    return found == listenerMap_.end() ? nullptr : found->second.get();
}

// Removing.

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) {
        return;
    }

    // Takes the listener out of one list. During a dispatch it only stops counting as
    // registered; the outermost dispatch erases it when it ends.
    auto removeFrom = [this, listener](ListenerList* list) {
        if (list == nullptr) {
            return false;
        }
        const auto position = std::find(list->begin(), list->end(), listener);
        if (position == list->end()) {
            return false;
        }
        // The extra reference keeps the listener alive through the steps below. Outside a
        // dispatch: +1 here, -1 for the list at the erase, -1 after the loop, net -1 for the
        // dispatcher's reference. During a dispatch: +1 here, -1 after the loop, net 0, the list's
        // reference being released later by dropUnregisteredListeners.
        listener->retain();
        listener->setRegistered(false);
        if (Node* node = listener->getAssociatedNode()) {
            removeListenerFromNode(node, listener);
            listener->setAssociatedNode(nullptr);
        }
        if (inDispatch_ == 0) {
            list->erase(position);
            listener->release();
        }
        return true;
    };

    bool found = false;
    // Every id is scanned, not looked up by the listener's own id; the walk stops after the first
    // match, and any id found empty on the way is erased with its dirty flags.
    for (auto entry = listenerMap_.begin(); entry != listenerMap_.end();) {
        EventListenerVector* listeners = entry->second.get();
        if (removeFrom(listeners->getSceneGraphPriorityListeners())) {
            found = true;
            setDirty(listener->getListenerID(), SCENE_GRAPH_PRIORITY);
        } else if (removeFrom(listeners->getFixedPriorityListeners())) {
            found = true;
            setDirty(listener->getListenerID(), FIXED_PRIORITY);
        }
        if (listeners->isEmpty()) {
            priorityDirtyFlags_.erase(entry->first);
            entry = listenerMap_.erase(entry);
        } else {
            ++entry;
        }
        if (found) {
            break;
        }
    }

    if (found) {
        listener->release();
        return;
    }
    // In no list, so it may still be waiting in the queue.
    dropQueuedListeners([listener](EventListener* queued) { return queued == listener; });
}

void EventDispatcher::dropQueuedListeners(const std::function<bool(EventListener*)>& matches) {
    // Collected first: releasing may end a listener whose callbacks own objects that call back
    // into the dispatcher.
    ListenerList dropped;
    // stable_partition keeps the queue order of the listeners that remain.
    auto kept = std::stable_partition(toAddedListeners_.begin(), toAddedListeners_.end(),
                                      [&matches](EventListener* queued) { return !matches(queued); });
    dropped.assign(kept, toAddedListeners_.end());
    toAddedListeners_.erase(kept, toAddedListeners_.end());
    for (EventListener* listener : dropped) {
        listener->setAssociatedNode(nullptr);
        listener->setRegistered(false);
        listener->release();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // The node's sort data goes first, so it is not used for a node whose listeners are leaving.
    nodePriorityMap_.erase(node);
    dirtyNodes_.erase(node);

    const auto found = nodeListenersMap_.find(node);
    if (found != nodeListenersMap_.end()) {
        // A copy: each removal edits the node's own list.
        const ListenerList listeners = found->second;
        for (EventListener* listener : listeners) {
            removeEventListener(listener);
        }
    }
    // Queued listeners are not yet in the node map, so they are matched by their node here.
    dropQueuedListeners([node](EventListener* queued) { return queued->getAssociatedNode() == node; });

    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForListenerId(const EventListener::ListenerID& listenerIdToRemove) {
    // A copy: the caller's string may belong to a listener released below.
    const EventListener::ListenerID listenerId = listenerIdToRemove;

    const auto entry = listenerMap_.find(listenerId);
    if (entry != listenerMap_.end()) {
        // Releases are collected and done only after the map entry is erased.
        ListenerList released;
        auto unregisterAll = [this, &released](ListenerList* list) {
            if (list == nullptr) {
                return;
            }
            for (EventListener* listener : *list) {
                listener->setRegistered(false);
                if (Node* node = listener->getAssociatedNode()) {
                    removeListenerFromNode(node, listener);
                    listener->setAssociatedNode(nullptr);
                }
            }
            // During a dispatch the lists keep their entries, now unregistered;
            // dropUnregisteredListeners erases and releases them when the outermost dispatch ends.
            if (inDispatch_ == 0) {
                released.insert(released.end(), list->begin(), list->end());
                list->clear();
            }
        };
        unregisterAll(entry->second->getSceneGraphPriorityListeners());
        unregisterAll(entry->second->getFixedPriorityListeners());
        // The dirty flags go even during a dispatch, as nothing registered is left to sort.
        priorityDirtyFlags_.erase(listenerId);
        if (inDispatch_ == 0) {
            listenerMap_.erase(entry);
        }
        for (EventListener* listener : released) {
            listener->release();
        }
    } else {
        // An id with no lists may still have flags, or listeners waiting in the queue.
        priorityDirtyFlags_.erase(listenerId);
    }

    dropQueuedListeners([&listenerId](EventListener* queued) { return queued->getListenerID() == listenerId; });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener::ListenerID> listenerIds;
    bool keptInternal = false;
    for (const auto& entry : listenerMap_) {
        // Internal ids keep their listeners.
        if (internalCustomListenerIds_.count(entry.first) != 0) {
            keptInternal = true;
        } else {
            listenerIds.push_back(entry.first);
        }
    }
    for (const auto& listenerId : listenerIds) {
        removeEventListenersForListenerId(listenerId);
    }
    // Outside a dispatch each removed id was already erased above; clear() runs only when no
    // internal id was spared.
    if (inDispatch_ == 0 && !keptInternal) {
        listenerMap_.clear();
    }
}

// Pausing.

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    const auto found = nodeListenersMap_.find(node);
    if (found != nodeListenersMap_.end()) {
        for (EventListener* listener : found->second) {
            listener->setPaused(true);
        }
    }
    // Queued listeners of the node are paused too, so they enter the lists paused.
    for (EventListener* listener : toAddedListeners_) {
        if (listener->getAssociatedNode() == node) {
            listener->setPaused(true);
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            pauseEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    const auto found = nodeListenersMap_.find(node);
    if (found != nodeListenersMap_.end()) {
        for (EventListener* listener : found->second) {
            listener->setPaused(false);
        }
    }
    for (EventListener* listener : toAddedListeners_) {
        if (listener->getAssociatedNode() == node) {
            listener->setPaused(false);
        }
    }
    // The node is marked so its listeners' order is rebuilt before the next dispatch.
    setDirtyForNode(node);
    if (recursive) {
        for (Node* child : node->getChildren()) {
            resumeEventListenersForTarget(child, true);
        }
    }
}

// Dispatching.

void EventDispatcher::dispatchEvent(Event* event) {
    // A disabled dispatcher drops the event entirely: no listener runs and no queued listener is
    // added.
    if (!enabled_) {
        return;
    }
    // Node flags are turned into id flags before the depth is counted and before sorting.
    updateDirtyFlagsForNodes();
    // The guard lives to the end of this function, so updateListeners below sees a depth of 1 in
    // the outermost dispatch and more than 1 in a nested one.
    DispatchDepth depth(inDispatch_);

    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        // Touch events take their own path and do not reach updateListeners here.
        return;
    }

    const EventListener::ListenerID listenerId = getListenerIdForEvent(event);
    // Sorting comes before the lookup, so the walk sees the current order.
    sortEventListeners(listenerId);
    if (EventListenerVector* listeners = findListeners(listenerId)) {
        // The callback reports whether the event was stopped, which ends the walk at once.
        dispatchEventToListeners(listeners, [event](EventListener* listener) {
            event->setCurrentTarget(listener->getAssociatedNode());
            listener->getCallback()(event);
            return event->isStopped();
        });
    }
    updateListeners(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack for one dispatch; userData is passed through, not owned.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEventToListeners(EventListenerVector* listeners,
                                               const std::function<bool(EventListener*)>& call) {
    // Nothing is added to or erased from these lists while a dispatch runs, so their sizes hold.
    ListenerList* fixed = listeners->getFixedPriorityListeners();
    ListenerList* sceneGraph = listeners->getSceneGraphPriorityListeners();

    size_t fixedIndex = 0;
    if (fixed != nullptr && !fixed->empty()) {
        // Fixed listeners before index getGt0Index() run ahead of the scene-graph list, the rest
        // after it. With a getGt0Index() of 2 and three fixed listeners the order is fixed[0],
        // fixed[1], every scene-graph listener, then fixed[2].
        for (; static_cast<ssize_t>(fixedIndex) < listeners->getGt0Index(); ++fixedIndex) {
            EventListener* listener = (*fixed)[fixedIndex];
            if (isCallable(listener) && call(listener)) {
                return;
            }
        }
    }
    if (sceneGraph != nullptr) {
        // The count is taken once; during a dispatch removal only unregisters, so it stays valid.
        const size_t count = sceneGraph->size();
        for (size_t index = 0; index < count; ++index) {
            EventListener* listener = (*sceneGraph)[index];
            if (isCallable(listener) && call(listener)) {
                return;
            }
        }
    }
    if (fixed != nullptr) {
        // fixedIndex carries on where the first fixed loop stopped, so no fixed listener is called
        // twice.
        for (; fixedIndex < fixed->size(); ++fixedIndex) {
            EventListener* listener = (*fixed)[fixedIndex];
            if (isCallable(listener) && call(listener)) {
                return;
            }
        }
    }
}

void EventDispatcher::updateListeners(Event* event) {
    // Only the outermost dispatch cleans up; a nested one leaves the lists for it.
    if (inDispatch_ > 1) {
        return;
    }
    if (event->getType() == Event::Type::TOUCH) {
        // Both touch ids are swept, since one touch dispatch may call listeners of either.
        dropUnregisteredListeners(EventListenerTouchOneByOne::LISTENER_ID);
        dropUnregisteredListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    } else {
        dropUnregisteredListeners(getListenerIdForEvent(event));
    }

    // Ids left with no listeners are erased with their dirty flags.
    for (auto entry = listenerMap_.begin(); entry != listenerMap_.end();) {
        if (entry->second->isEmpty()) {
            priorityDirtyFlags_.erase(entry->first);
            entry = listenerMap_.erase(entry);
        } else {
            ++entry;
        }
    }

    if (!toAddedListeners_.empty()) {
        // The references taken when they were queued now belong to the lists.
        for (EventListener* listener : toAddedListeners_) {
            // The queue order is kept, so listeners queued first join their lists first.
            forceAddEventListener(listener);
        }
        toAddedListeners_.clear();
    }
}

void EventDispatcher::dropUnregisteredListeners(const EventListener::ListenerID& listenerId) {
    EventListenerVector* listeners = findListeners(listenerId);
    if (listeners == nullptr) {
        return;
    }
    ListenerList released;
    // Reports whether the list is now missing or empty.
    auto dropFrom = [&released](ListenerList* list) {
        if (list == nullptr) {
            return true;
        }
        auto kept = std::stable_partition(list->begin(), list->end(),
                                          [](const EventListener* listener) { return listener->isRegistered(); });
        released.insert(released.end(), kept, list->end());
        list->erase(kept, list->end());
        return list->empty();
    };
    if (dropFrom(listeners->getSceneGraphPriorityListeners())) {
        // An emptied list is cleared through the vector that owns it.
        listeners->clearSceneGraphListeners();
    }
    if (dropFrom(listeners->getFixedPriorityListeners())) {
        listeners->clearFixedListeners();
    }
    // Released only after both lists are edited, in case a release reaches back into the
    // dispatcher.
    for (EventListener* listener : released) {
        listener->release();
    }
}

EventListener::ListenerID EventDispatcher::getListenerIdForEvent(const Event* event) {
    switch (event->getType()) {
    case Event::Type::KEYBOARD:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::ACCELERATION:
        return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::MOUSE:
        return kMouseListenerId;
    case Event::Type::FOCUS:
        return kFocusListenerId;
    case Event::Type::GAME_CONTROLLER:
        return kControllerListenerId;
    case Event::Type::CUSTOM:
        // A custom event's name is the id its listeners were registered under.
        return static_cast<const EventCustom*>(event)->getEventName();
    case Event::Type::TOUCH:
        break;
    }
    // Touches are dispatched under the two touch listener ids instead.
    return std::string();
}

} // namespace engine

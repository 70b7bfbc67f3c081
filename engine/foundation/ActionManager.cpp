#include "engine/foundation/ActionManager.h"

#include "engine/foundation/Action.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/RefArray.h"
#include "engine/scene/Node.h"

#include <uthash.h>

#include <cassert>
#include <cstdlib>

namespace engine {

// The actions of one node. Made with calloc and kept in the manager's table, keyed by the node's
// address, in insertion order.
struct ActionHashEntry {
    RefArray* actions;      // each action retained; created with the first action
    Node* target;           // retained while the entry exists
    ssize_t actionIndex;    // index of the action being stepped
    Action* currentAction;  // the action being stepped, or null
    // The action being stepped was removed during its own step and holds one extra reference
    // until the step returns.
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

// Room for this many actions when a node gets its first; the array doubles when full.
constexpr ssize_t kInitialActionCapacity = 4;

} // namespace

ActionManager::~ActionManager() {
    ActionHashEntry* entry = nullptr;
    ActionHashEntry* next = nullptr;
    HASH_ITER(hh, targets_, entry, next) {
        removeAllActionsFromTarget(entry->target);
    }
}

ssize_t ActionManager::getNumberOfRunningActions() const {
    ssize_t count = 0;
    for (const ActionHashEntry* entry = targets_; entry != nullptr;
         entry = static_cast<const ActionHashEntry*>(entry->hh.next)) {
        count += entry->actions != nullptr ? entry->actions->count : 0;
    }
    return count;
}

ActionHashEntry* ActionManager::findEntry(const Node* target) const {
    ActionHashEntry* entry = nullptr;
    HASH_FIND_PTR(targets_, &target, entry);
    return entry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action != nullptr && target != nullptr);
    if (action == nullptr || target == nullptr) {
        return;
    }
    ActionHashEntry* entry = findEntry(target);
    if (entry == nullptr) {
        entry = static_cast<ActionHashEntry*>(std::calloc(1, sizeof(ActionHashEntry)));
        if (entry == nullptr) {
            logError("ActionManager: out of memory adding an action to node %p", static_cast<void*>(target));
            return;
        }
        entry->paused = paused;
        entry->target = target;
        target->retain();
        HASH_ADD_PTR(targets_, target, entry);
    }
    if (entry->actions == nullptr) {
        entry->actions = RefArray::create(kInitialActionCapacity);
    }
    if (entry->actions == nullptr || !entry->actions->ensureExtraCapacity(1)) {
        logError("ActionManager: out of memory adding an action to node %p", static_cast<void*>(target));
        // Only a brand-new entry can lack its array; an entry with an array is kept or
        // salvaged by the usual rules.
        if (entry->actions == nullptr) {
            deleteEntry(entry);
        }
        return;
    }
    assert(!entry->actions->containsObject(action));
    entry->actions->appendObject(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (target == nullptr) {
        return;
    }
    ActionHashEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    if (entry->currentAction != nullptr && !entry->currentActionSalvaged) {
        // Keeps the action being stepped alive until its step returns.
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions->removeAllObjects();
    if (entry == currentTarget_) {
        currentTargetSalvaged_ = true;
    } else {
        deleteEntry(entry);
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    ActionHashEntry* entry = findEntry(action->getInitialTarget());
    if (entry == nullptr || entry->actions == nullptr) {
        return;
    }
    const ssize_t index = entry->actions->getIndexOfObject(action);
    if (index != -1) {
        removeActionAtIndex(index, entry);
    }
}

void ActionManager::removeActionAtIndex(ssize_t index, ActionHashEntry* entry) {
    Ref* action = entry->actions->items[index];
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions->removeObjectAtIndex(index, true);
    // Keeps the update's loop on the action that followed the removed one.
    if (entry->actionIndex >= index) {
        entry->actionIndex--;
    }
    if (entry->actions->count == 0) {
        if (entry == currentTarget_) {
            currentTargetSalvaged_ = true;
        } else {
            deleteEntry(entry);
        }
    }
}

void ActionManager::deleteEntry(ActionHashEntry* entry) {
    RefArray::free(entry->actions);
    HASH_DEL(targets_, entry);
    // The node may die here, and with it call back into this manager: the entry is gone first.
    Node* target = entry->target;
    std::free(entry);
    target->release();
}

void ActionManager::pauseTarget(Node* target) {
    if (ActionHashEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (ActionHashEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float deltaSeconds) {
    for (ActionHashEntry* entry = targets_; entry != nullptr;) {
        currentTarget_ = entry;
        currentTargetSalvaged_ = false;

        if (!entry->paused) {
            // The count is read again on every turn: actions may come and go during a step.
            for (entry->actionIndex = 0; entry->actionIndex < entry->actions->count; entry->actionIndex++) {
                Action* action = static_cast<Action*>(entry->actions->items[entry->actionIndex]);
                entry->currentAction = action;
                if (action == nullptr) {
                    continue;
                }
                entry->currentActionSalvaged = false;
                action->step(deltaSeconds);

                if (entry->currentActionSalvaged) {
                    // Removed during its own step: drop the reference that kept it alive.
                    entry->currentAction = nullptr;
                    action->release();
                } else if (action->isDone()) {
                    action->stop();
                    // Cleared first so that the removal does not salvage it.
                    entry->currentAction = nullptr;
                    removeAction(action);
                }
                entry->currentAction = nullptr;
            }
        }

        // Read only now: the actions just run may have deleted other entries.
        ActionHashEntry* next = static_cast<ActionHashEntry*>(entry->hh.next);
        if (currentTargetSalvaged_ && entry->actions->count == 0) {
            deleteEntry(entry);
        }
        entry = next;
    }
    currentTarget_ = nullptr;
}

} // namespace engine

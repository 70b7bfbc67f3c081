// The node's child list (adding, removing, looking up, ordering, the name-pattern search) and the
// life-cycle walk over it.

#include "engine/scene/Node.h"

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ScriptEngine.h"

#include <algorithm>
#include <cassert>
#include <regex>

namespace engine {

namespace {
// Room a child list reserves when its first child arrives.
constexpr ssize_t kInitialChildCapacity = 4;
// Put in front of a pattern whose "/.." suffix was dropped: one level of any such name.
const char* const kAnyAlnumSegment = "[[:alnum:]]+/";
} // namespace

// Siblings sort by local z-order, and ties go to the lower order of arrival. For example, two
// children at z 0 with arrivals 5 and 7 keep that order, and one at z -1 goes before both.
bool nodeComparisonLess(const Node* a, const Node* b) {
    const int za = a->getLocalZOrder();
    const int zb = b->getLocalZOrder();
    return za < zb || (za == zb && a->getOrderOfArrival() < b->getOrderOfArrival());
}

// Adding.

bool Node::canAdopt(const Node* child) const {
    // A null child is refused with a log line. The assert is compiled out of release builds, so
    // the returned test is what still refuses a child that has a parent there.
    if (child == nullptr) {
        logError("Node: a null child is not added (parent tag %d)", tag_);
        return false;
    }
    assert(child->parent_ == nullptr && "Node: a child must leave its parent before it is added elsewhere");
    return child->parent_ == nullptr;
}

// Keeps the child's own local z-order and name, and delegates to the name overload.
void Node::addChild(Node* child) {
    if (canAdopt(child)) {
        addChild(child, child->localZOrder_, child->name_);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) {
        addChild(child, localZOrder, child->name_);
    }
}

// The empty name is never applied, because the true flag makes the helper set only the tag.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (canAdopt(child)) {
        addChildHelper(child, localZOrder, tag, std::string(), true);
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (canAdopt(child)) {
        addChildHelper(child, localZOrder, INVALID_TAG, name, false);
    }
}

// The local z-order is written directly rather than through setLocalZOrder, so the parent's dirty
// flag is what makes the next sort place the child. A fresh arrival number puts the child after
// any equal-z siblings.
void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (children_.empty()) {
        children_.reserve(kInitialChildCapacity);
    }
    transformUpdated_ = true;
    reorderChildDirty_ = true;
    children_.pushBack(child);
    child->localZOrder_ = localZOrder;
    if (setTag) {
        child->setTag(tag);
    } else {
        child->setName(name);
    }
    // This marks the child's transform dirty, because its chain to the world now runs through this
    // node.
    child->setParent(this);
    child->orderOfArrival_ = takeOrderOfArrival();
    welcomeChild(child);
}

// The child is retained around its handlers because they may remove it again, which could drop the
// list's reference. Cascading updates every child, not only the new one.
void Node::welcomeChild(Node* child) {
    if (running_) {
        // The child's own handlers may remove it again.
        child->retain();
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionFinished();
        }
        child->release();
    }
    if (cascadeColorEnabled_) {
        updateCascadeColor();
    }
    if (cascadeOpacityEnabled_) {
        updateCascadeOpacity();
    }
}

// Lookup.

Node* Node::getChildByTag(int tag) const {
    // This searches in list order, which may not be sorted yet.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // The stored hash is compared first, so most non-matching children are skipped without a
    // string compare. A hash match is still confirmed against the full name.
    const std::size_t hash = std::hash<std::string>()(name);
    for (Node* child : children_) {
        if (child->nameHash_ == hash && child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Worked cases: "//enemy.*" searches at every depth for the path "enemy.*". "a/b/.." becomes
// "[[:alnum:]]+/a/b" searched from this node's children. std::max keeps end at or after begin, so
// "//.." yields an empty path rather than a reversed span. A regex_error thrown at any depth ends
// the whole search here.
void Node::enumerateChildren(const std::string& pattern, const std::function<bool(Node*)>& callback) const {
    const std::size_t length = pattern.length();
    try {
        if (length <= 2) {
            doEnumerate(pattern, callback);
            return;
        }
        std::size_t begin = 0;
        std::size_t end = length;
        const bool recursive = pattern.compare(0, 2, "//") == 0;
        if (recursive) {
            begin = 2;
        }
        const bool fromParent = length >= 4 && pattern.compare(length - 3, 3, "/..") == 0;
        if (fromParent) {
            end = std::max(begin, length - 3);
        }
        std::string path = pattern.substr(begin, end - begin);
        if (fromParent) {
            path.insert(0, kAnyAlnumSegment);
        }
        if (recursive) {
            doEnumerateRecursive(path, callback);
        } else {
            doEnumerate(path, callback);
        }
    } catch (const std::regex_error& error) {
        logError("Node: enumerateChildren pattern \"%s\" is not a valid expression (%s)", pattern.c_str(),
                 error.what());
    }
}

bool Node::doEnumerate(const std::string& pattern, const std::function<bool(Node*)>& callback) const {
    const std::size_t slash = pattern.find('/');
    const bool hasRest = slash != std::string::npos;
    // The first segment is compiled again for each node this search reaches. regex_match needs the
    // whole name to match, so "item" does not match "item2".
    const std::regex head(hasRest ? pattern.substr(0, slash) : pattern, std::regex::ECMAScript);
    const std::string rest = hasRest ? pattern.substr(slash + 1) : std::string();

    for (Node* child : children_) {
        if (!std::regex_match(child->name_, head)) {
            continue;
        }
        // Only the last segment calls back. A true result from the callback returns true up every
        // level, which ends the whole search.
        if (hasRest ? child->doEnumerate(rest, callback) : callback(child)) {
            return true;
        }
    }
    return false;
}

// The pattern is tried from this node's children first, then from each child's subtree,
// depth-first in list order.
bool Node::doEnumerateRecursive(const std::string& pattern, const std::function<bool(Node*)>& callback) const {
    if (doEnumerate(pattern, callback)) {
        return true;
    }
    for (Node* child : children_) {
        if (child->doEnumerateRecursive(pattern, callback)) {
            return true;
        }
    }
    return false;
}

// Parent.

void Node::setParent(Node* parent) {
    parent_ = parent;
    markTransformDirty();
}

// Removal.

void Node::removeFromParentAndCleanup(bool cleanup) {
    // A node without a parent does nothing here.
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // If `child` is not in the list, nothing happens.
    if (!children_.empty() && children_.contains(child)) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

// The exit handlers run only while this node runs, and cleanup comes after exit. The child stays
// in the list; the caller removes it.
void Node::dismissChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionStarted();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The retain keeps the child alive through its handlers. The erase releases the list's
    // reference, and the final release may destroy the child.
    child->retain();
    dismissChild(child, cleanup);
    // The handlers above may have removed the child (or others) already: find it again.
    const ssize_t index = children_.getIndex(child);
    if (index >= 0) {
        children_.erase(index);
    }
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // dismissChild leaves each child in place, so the walk moves forward. clear then releases
    // every reference the list still holds.
    forEachSafely(children_, [this, cleanup](Node* child) { dismissChild(child, cleanup); });
    children_.clear();
}

// Ordering.

void Node::reorderChild(Node* child, int localZOrder) {
    // Parenthood is not checked here. A new arrival number sorts the child after its equal-z
    // siblings: with siblings at arrivals 3 and 4, reordering the first gives it, say, 9, so it
    // sorts last.
    if (child == nullptr) {
        return;
    }
    reorderChildDirty_ = true;
    child->orderOfArrival_ = takeOrderOfArrival();
    child->localZOrder_ = localZOrder;
}

void Node::sortAllChildren() {
    if (reorderChildDirty_) {
        // Stable, so that no order among equal keys depends on the library's sort.
        std::stable_sort(children_.begin(), children_.end(), nodeComparisonLess);
        reorderChildDirty_ = false;
    }
}

// Life cycle.

void Node::onEnter() {
    // If a script takes the notification over, nothing else runs, children included.
    if (scriptTakesOver(kScriptNodeEnter)) {
        return;
    }
    transitionFinished_ = false;
    // Children enter before this node resumes and counts as running.
    forEachSafely(children_, [](Node* child) { child->onEnter(); });
    resume();
    running_ = true;
    notifyScriptAfter(kScriptNodeEnter);
}

void Node::onEnterTransitionFinished() {
    if (scriptTakesOver(kScriptNodeEnterTransitionFinished)) {
        return;
    }
    // This flag is set before the children are told, and welcomeChild reads it to replay the
    // notice for late arrivals.
    transitionFinished_ = true;
    forEachSafely(children_, [](Node* child) { child->onEnterTransitionFinished(); });
    notifyScriptAfter(kScriptNodeEnterTransitionFinished);
}

void Node::onExitTransitionStarted() {
    if (scriptTakesOver(kScriptNodeExitTransitionStarted)) {
        return;
    }
    forEachSafely(children_, [](Node* child) { child->onExitTransitionStarted(); });
    notifyScriptAfter(kScriptNodeExitTransitionStarted);
}

void Node::onExit() {
    if (scriptTakesOver(kScriptNodeExit)) {
        return;
    }
    // The steps run in reverse of onEnter: this node pauses and stops running before its children
    // exit.
    pause();
    running_ = false;
    forEachSafely(children_, [](Node* child) { child->onExit(); });
    notifyScriptAfter(kScriptNodeExit);
}

void Node::cleanup() {
    // Only actions and schedules are dropped. The running state, the parent and any listeners are
    // left as they are.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    if (scriptType_ != kScriptTypeNone) {
        ScriptEngineManager::sendNodeEvent(this, kScriptNodeCleanup);
    }
    forEachSafely(children_, [](Node* child) { child->cleanup(); });
}

} // namespace engine

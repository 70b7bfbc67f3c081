/*
 * Builds the two composite timed actions out of pairs: Sequence runs its two members one after the
 * other, Spawn runs them together, and pairUp folds longer lists into nested pairs. Each pair
 * retains its members and releases them when destroyed. Sequence maps its own progress onto one
 * member at a time through split_, the first member's share of the total duration, and last_, the
 * member that ran last. Spawn pads the shorter member with a delay so both end together.
 */
#include "engine/foundation/ActionSequence.h"

#include <cassert>
#include <new>

namespace engine {

namespace {

// Folds a creation list from the left into nested pairs made by `makePair`: (a, b, c) becomes
// ((a, b), c). The list ends at `count` or at the first null, whichever comes first.
template <class Pair>
Pair* pairUp(FiniteTimeAction* const* actions, std::size_t count,
             Pair* (*makePair)(FiniteTimeAction*, FiniteTimeAction*)) {
    // An empty list or a null first entry yields no action at all.
    if (count == 0 || actions[0] == nullptr) {
        return nullptr;
    }
    if (count == 1 || actions[1] == nullptr) {
        // A single action is paired with an ExtraAction so the result is still a pair.
        return makePair(actions[0], ExtraAction::create());
    }
    Pair* result = makePair(actions[0], actions[1]);
    // The loop stops if a pairing returns null, and null is then the result.
    for (std::size_t i = 2; i < count && actions[i] != nullptr && result != nullptr; ++i) {
        result = makePair(result, actions[i]);
    }
    return result;
}

// The reverse of a pair: null, rather than a pair with a hole, when a member has no reverse.
template <class Pair>
Pair* reversedPair(FiniteTimeAction* first, FiniteTimeAction* second,
                   Pair* (*makePair)(FiniteTimeAction*, FiniteTimeAction*)) {
    // The arguments are already reversed members, so null here means that member has no reverse.
    if (first == nullptr || second == nullptr) {
        return nullptr;
    }
    return makePair(first, second);
}

} // namespace

Sequence* Sequence::createWithList(FiniteTimeAction* const* actions, std::size_t count) {
    return pairUp(actions, count, &Sequence::createWithTwoActions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    assert(first != nullptr && second != nullptr);
    if (first == nullptr || second == nullptr) {
        return nullptr;
    }
    return createAction(new (std::nothrow) Sequence(),
                        [first, second](Sequence* sequence) { return sequence->initWithTwoActions(first, second); });
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // The total is the sum: members of 1 s and 3 s give 4 s.
    initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    actions_[0] = first;
    actions_[1] = second;
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) {
        if (action != nullptr) {
            action->release();
        }
    }
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone());
}

Sequence* Sequence::reverse() const {
    // The members swap places, so the reverse plays the second member's reverse first.
    return reversedPair(actions_[1]->reverse(), actions_[0]->reverse(), &Sequence::createWithTwoActions);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Example: members of 1 s and 3 s give split_ 0.25. Progress 0.1 runs the first at 0.4, and
    // progress 0.5 runs the second at (0.5-0.25)/0.75 ≈ 0.333.
    split_ = actions_[0]->getDuration() / durationSeconds_;
    // -1 marks that no member has started yet; update and stop both check it.
    last_ = -1;
}

void Sequence::stop() {
    // Only the member last started is running, so only it is stopped.
    if (last_ != -1) {
        actions_[last_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    int found = 0;
    float memberProgress = 0.0f;
    if (progress < split_) {
        // A first member with a zero share counts as complete.
        memberProgress = split_ != 0.0f ? progress / split_ : 1.0f;
        if (last_ == 1) {
            // Running backwards into the first action: undo the second.
            actions_[1]->update(0.0f);
            actions_[1]->stop();
        }
    } else {
        found = 1;
        // split_ 1 means the second member takes no time, so it is shown at its end.
        memberProgress = split_ == 1.0f ? 1.0f : (progress - split_) / (1.0f - split_);
        if (last_ == -1) {
            // The first action was never shown (it is instant, or the frame jumped past it).
            actions_[0]->startWithTarget(target_);
            // Puts the first member in its end state before the second starts, so its final effect
            // is kept when a frame skips past it.
            actions_[0]->update(1.0f);
            actions_[0]->stop();
        } else if (last_ == 0) {
            actions_[0]->update(1.0f);
            actions_[0]->stop();
        }
    }
    // An instant second action is done after its first update: it must not fire again.
    if (found == last_ && actions_[found]->isDone()) {
        return;
    }
    if (found != last_) {
        // A member is started only on a switch, so its start values come from the node as the
        // other member left it.
        actions_[found]->startWithTarget(target_);
    }
    actions_[found]->update(memberProgress);
    last_ = found;
}

Spawn* Spawn::createWithList(FiniteTimeAction* const* actions, std::size_t count) {
    return pairUp(actions, count, &Spawn::createWithTwoActions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    assert(one != nullptr && two != nullptr);
    if (one == nullptr || two == nullptr) {
        return nullptr;
    }
    return createAction(new (std::nothrow) Spawn(),
                        [one, two](Spawn* spawn) { return spawn->initWithTwoActions(one, two); });
}

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    const float oneSeconds = one->getDuration();
    const float twoSeconds = two->getDuration();
    // The pair lasts as long as the longer member.
    initWithDuration(oneSeconds > twoSeconds ? oneSeconds : twoSeconds);
    if (oneSeconds > twoSeconds) {
        // Example: members of 3 s and 1 s turn the second into a Sequence of itself and a 2 s
        // DelayTime, so both last 3 s and can take the same progress.
        two = Sequence::createWithTwoActions(two, DelayTime::create(oneSeconds - twoSeconds));
    } else if (oneSeconds < twoSeconds) {
        one = Sequence::createWithTwoActions(one, DelayTime::create(twoSeconds - oneSeconds));
    }
    // Init fails if the padding Sequence could not be made.
    if (one == nullptr || two == nullptr) {
        return false;
    }
    one->retain();
    two->retain();
    one_ = one;
    two_ = two;
    return true;
}

Spawn::~Spawn() {
    if (one_ != nullptr) {
        one_->release();
    }
    if (two_ != nullptr) {
        two_->release();
    }
}

Spawn* Spawn::clone() const {
    return createWithTwoActions(one_->clone(), two_->clone());
}

Spawn* Spawn::reverse() const {
    return reversedPair(one_->reverse(), two_->reverse(), &Spawn::createWithTwoActions);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    // Both members start on the same target, one before two, and update applies them in that same
    // order each frame.
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    one_->update(progress);
    two_->update(progress);
}

} // namespace engine

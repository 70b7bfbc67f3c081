#include "engine/foundation/Scheduler.h"

#include "engine/foundation/RefArray.h"

#include <uthash.h>
#include <utlist.h>

#include <cassert>
#include <climits>
#include <utility>

namespace engine {

namespace {

// Room for a target's first timers; most targets have one or two.
constexpr ssize_t kTimerCapacity = 10;
// Room in the main-thread queue before it has to grow.
constexpr std::size_t kMainThreadQueueReserve = 30;

} // namespace

// One per-frame update in one of the three priority lists.
struct UpdateListEntry {
    UpdateListEntry* prev;
    UpdateListEntry* next;
    std::function<void(float)> callback;
    void* target; // not retained
    int priority;
    bool paused;
    // Unscheduled during a pass: skipped from now on and freed when the pass ends.
    bool markedForDeletion;
};

// Finds a target's update entry and the list that holds it.
struct UpdateHashEntry {
    UpdateListEntry** list;
    UpdateListEntry* entry;
    void* target; // the key
    UT_hash_handle hh;
};

// A target's timers; the table keeps the order in which targets were first scheduled.
struct TimerHashEntry {
    RefArray* timers; // retains each timer
    void* target;     // the key, not retained
    // Index of the timer being run, moved back when an earlier timer is removed meanwhile.
    ssize_t timerIndex;
    Timer* currentTimer;
    // The running timer was removed and holds an extra reference until its run ends.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

Scheduler::Scheduler()
{
    mainThreadFunctions_.reserve(kMainThreadQueueReserve);
}

Scheduler::~Scheduler()
{
    unscheduleAll();
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float intervalSeconds, std::uint32_t repeat,
                         float delaySeconds, bool paused)
{
    assert(selector && target && "Scheduler: schedule needs a selector and a target");
    if (!selector || !target) {
        return;
    }

    void* key = target;
    TimerHashEntry* entry = nullptr;
    HASH_FIND_PTR(timerTable_, &key, entry);
    if (!entry) {
        RefArray* timers = RefArray::create(kTimerCapacity);
        if (!timers) {
            return;
        }
        entry = new TimerHashEntry();
        entry->timers = timers;
        entry->target = key;
        entry->paused = paused;
        HASH_ADD_PTR(timerTable_, target, entry);
    } else {
        for (ssize_t i = 0; i < entry->timers->count; ++i) {
            auto* timer = static_cast<TimerTargetSelector*>(entry->timers->items[i]);
            if (timer->getSelector() == selector) {
                timer->setInterval(intervalSeconds);
                return;
            }
        }
        if (!entry->timers->ensureExtraCapacity(1)) {
            return;
        }
    }

    auto* timer = new TimerTargetSelector(this, target, selector);
    timer->setupTimerWithInterval(intervalSeconds, repeat, delaySeconds);
    entry->timers->appendObject(timer);
    timer->release();
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float intervalSeconds, bool paused)
{
    schedule(selector, target, intervalSeconds, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target)
{
    if (!selector || !target) {
        return;
    }

    void* key = target;
    TimerHashEntry* entry = nullptr;
    HASH_FIND_PTR(timerTable_, &key, entry);
    if (!entry) {
        return;
    }

    for (ssize_t i = 0; i < entry->timers->count; ++i) {
        auto* timer = static_cast<TimerTargetSelector*>(entry->timers->items[i]);
        if (timer->getSelector() != selector) {
            continue;
        }
        // A timer that unschedules itself is still inside its own update.
        if (timer == entry->currentTimer && !entry->currentTimerSalvaged) {
            timer->retain();
            entry->currentTimerSalvaged = true;
        }
        entry->timers->removeObjectAtIndex(i, true);
        if (entry->timerIndex >= i) {
            entry->timerIndex -= 1;
        }
        if (entry->timers->count == 0) {
            if (currentTarget_ == entry) {
                currentTargetSalvaged_ = true;
            } else {
                removeHashElement(entry);
            }
        }
        return;
    }
}

void Scheduler::schedulePerFrame(const std::function<void(float)>& callback, void* target, int priority,
                                 bool paused)
{
    UpdateHashEntry* hashEntry = nullptr;
    HASH_FIND_PTR(updateTable_, &target, hashEntry);
    if (hashEntry) {
        UpdateListEntry* entry = hashEntry->entry;
        // The lists must not be relinked while a pass walks them, so the priority stays.
        if (entry->priority == priority || updateHashLocked_) {
            entry->markedForDeletion = false;
            entry->paused = paused;
            return;
        }
        unscheduleUpdate(target);
    }

    if (priority == 0) {
        addUpdate(&zeroUpdates_, callback, target, priority, paused);
    } else if (priority < 0) {
        addUpdate(&negativeUpdates_, callback, target, priority, paused);
    } else {
        addUpdate(&positiveUpdates_, callback, target, priority, paused);
    }
}

void Scheduler::addUpdate(UpdateListEntry** list, const std::function<void(float)>& callback, void* target,
                          int priority, bool paused)
{
    auto* entry = new UpdateListEntry{nullptr, nullptr, callback, target, priority, paused, false};

    // Before the first entry of a strictly greater priority, so equal priorities keep their
    // scheduling order. The zero list holds one priority only: a plain append.
    UpdateListEntry* successor = nullptr;
    if (priority != 0) {
        for (UpdateListEntry* e = *list; e; e = e->next) {
            if (e->priority > priority) {
                successor = e;
                break;
            }
        }
    }
    if (successor) {
        DL_PREPEND_ELEM(*list, successor, entry);
    } else {
        DL_APPEND(*list, entry);
    }

    auto* hashEntry = new UpdateHashEntry();
    hashEntry->list = list;
    hashEntry->entry = entry;
    hashEntry->target = target;
    HASH_ADD_PTR(updateTable_, target, hashEntry);
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (!target) {
        return;
    }
    UpdateHashEntry* hashEntry = nullptr;
    HASH_FIND_PTR(updateTable_, &target, hashEntry);
    if (!hashEntry) {
        return;
    }
    if (updateHashLocked_) {
        hashEntry->entry->markedForDeletion = true;
    } else {
        removeUpdateFromHash(hashEntry->entry);
    }
}

void Scheduler::removeUpdateFromHash(UpdateListEntry* entry)
{
    UpdateHashEntry* hashEntry = nullptr;
    HASH_FIND_PTR(updateTable_, &entry->target, hashEntry);
    if (!hashEntry) {
        return;
    }
    DL_DELETE(*hashEntry->list, entry);
    delete entry;
    HASH_DEL(updateTable_, hashEntry);
    delete hashEntry;
}

void Scheduler::removeHashElement(TimerHashEntry* entry)
{
    RefArray::free(entry->timers);
    HASH_DEL(timerTable_, entry);
    delete entry;
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (!target) {
        return;
    }

    TimerHashEntry* entry = nullptr;
    HASH_FIND_PTR(timerTable_, &target, entry);
    if (entry) {
        if (entry->currentTimer && !entry->currentTimerSalvaged &&
            entry->timers->containsObject(entry->currentTimer)) {
            entry->currentTimer->retain();
            entry->currentTimerSalvaged = true;
        }
        entry->timers->removeAllObjects();
        if (currentTarget_ == entry) {
            currentTargetSalvaged_ = true;
        } else {
            removeHashElement(entry);
        }
    }

    unscheduleUpdate(target);
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority)
{
    TimerHashEntry* entry;
    TimerHashEntry* nextEntry;
    HASH_ITER(hh, timerTable_, entry, nextEntry) {
        unscheduleAllForTarget(entry->target);
    }

    if (minPriority < 0) {
        unscheduleUpdatesFrom(negativeUpdates_, minPriority);
    }
    if (minPriority <= 0) {
        unscheduleUpdatesFrom(zeroUpdates_, minPriority);
    }
    unscheduleUpdatesFrom(positiveUpdates_, minPriority);
}

void Scheduler::unscheduleUpdatesFrom(UpdateListEntry* list, int minPriority)
{
    UpdateListEntry* entry;
    UpdateListEntry* next;
    DL_FOREACH_SAFE(list, entry, next) {
        if (entry->priority >= minPriority) {
            unscheduleUpdate(entry->target);
        }
    }
}

void Scheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(INT_MIN);
}

void Scheduler::pauseTarget(void* target)
{
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    setTargetPaused(target, false);
}

void Scheduler::setTargetPaused(void* target, bool paused)
{
    TimerHashEntry* timerEntry = nullptr;
    HASH_FIND_PTR(timerTable_, &target, timerEntry);
    if (timerEntry) {
        timerEntry->paused = paused;
    }
    UpdateHashEntry* updateEntry = nullptr;
    HASH_FIND_PTR(updateTable_, &target, updateEntry);
    if (updateEntry) {
        updateEntry->entry->paused = paused;
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(function));
    hasMainThreadFunctions_.store(true, std::memory_order_release);
}

void Scheduler::update(float deltaSeconds)
{
    updateHashLocked_ = true;

    if (timeScale_ != 1.0f) {
        deltaSeconds *= timeScale_;
    }

    // Each entry's successor is noted before its call, so entries only marked for deletion
    // keep the walk valid; an entry added right behind the one being called waits a frame.
    // Each list's head is read when its walk starts: an update of an earlier list may have
    // added the first entry of a later one.
    for (UpdateListEntry** list : {&negativeUpdates_, &zeroUpdates_, &positiveUpdates_}) {
        UpdateListEntry* entry;
        UpdateListEntry* next;
        DL_FOREACH_SAFE(*list, entry, next) {
            if (!entry->paused && !entry->markedForDeletion) {
                entry->callback(deltaSeconds);
            }
        }
    }

    runTimers(deltaSeconds);

    removeMarkedUpdates(negativeUpdates_);
    removeMarkedUpdates(zeroUpdates_);
    removeMarkedUpdates(positiveUpdates_);

    updateHashLocked_ = false;
    currentTarget_ = nullptr;

    runMainThreadFunctions();
}

void Scheduler::runTimers(float deltaSeconds)
{
    for (TimerHashEntry* entry = timerTable_; entry;) {
        currentTarget_ = entry;
        currentTargetSalvaged_ = false;

        if (!entry->paused) {
            // The count is reread on every step: timers may come and go during their runs.
            for (entry->timerIndex = 0; entry->timerIndex < entry->timers->count; ++entry->timerIndex) {
                entry->currentTimer = static_cast<Timer*>(entry->timers->items[entry->timerIndex]);
                entry->currentTimerSalvaged = false;

                entry->currentTimer->update(deltaSeconds);

                if (entry->currentTimerSalvaged) {
                    entry->currentTimer->release();
                }
                entry->currentTimer = nullptr;
            }
        }

        // Read only now: a callback may have removed the entry that followed this one.
        auto* next = static_cast<TimerHashEntry*>(entry->hh.next);
        if (currentTargetSalvaged_ && entry->timers->count == 0) {
            removeHashElement(entry);
        }
        entry = next;
    }
}

void Scheduler::removeMarkedUpdates(UpdateListEntry* list)
{
    UpdateListEntry* entry;
    UpdateListEntry* next;
    DL_FOREACH_SAFE(list, entry, next) {
        if (entry->markedForDeletion) {
            removeUpdateFromHash(entry);
        }
    }
}

void Scheduler::runMainThreadFunctions()
{
    // A function queued after this test waits for the next frame, as one queued after the swap does.
    if (!hasMainThreadFunctions_.load(std::memory_order_acquire)) {
        return;
    }

    std::vector<std::function<void()>> functions;
    functions.reserve(kMainThreadQueueReserve);
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        functions.swap(mainThreadFunctions_);
        hasMainThreadFunctions_.store(false, std::memory_order_release);
    }
    // Run without the lock, so a function may queue another (it runs in the next frame).
    for (const auto& function : functions) {
        function();
    }
}

} // namespace engine

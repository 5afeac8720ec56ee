/*
 * Runs per-frame callbacks and keyed timers, both filed under an opaque target pointer that is
 * compared but never dereferenced. Each update() first goes through the per-frame entries in
 * priority order, then through the timers in the order they were scheduled. Callbacks may schedule
 * and cancel while this goes on: cancelling merely flags an entry, and purge() erases flagged ones
 * once tickDepth is back at zero. The paused set is shared by both kinds, so pausing a target
 * holds back all it has scheduled.
 */
#include "scene/Scheduler.h"

#include "core/MainThread.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

struct Scheduler::Impl {
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        bool removed = false;
        // Set on entries added during a tick, which keeps them from running before the next one.
        bool fresh = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0;
        unsigned timesExecuted = 0;
        bool useDelay;
        bool removed = false;
        bool fresh = false;
    };

    std::vector<UpdateEntry> updates;
    std::vector<Timer> timers;
    // Kept apart from the entries: a target can be paused before it schedules anything, and stays
    // so after its last entry is gone until it is resumed or cleared.
    std::set<const void*> paused;
    int tickDepth = 0;

    bool isPaused(const void* target) const { return paused.count(target) != 0; }

    Timer* findTimer(const void* target, const std::string& key) {
        for (auto& t : timers) {
            if (!t.removed && t.target == target && t.key == key) return &t;
        }
        return nullptr;
    }

    // Called only at depth zero, since erasing would shift the indexes that the loops in update()
    // are using.
    void purge() {
        std::erase_if(updates, [](const UpdateEntry& e) { return e.removed; });
        std::erase_if(timers, [](const Timer& t) { return t.removed; });
        for (auto& e : updates) e.fresh = false;
        for (auto& t : timers) t.fresh = false;
    }

    void fireTimer(size_t index, float dt) {
        // The vector may grow inside the callback, so the timer is read again by index after each call.
        auto fire = [&](float elapsed) {
            // A copy is called, because growth of the vector would otherwise destroy the function
            // while it runs.
            Callback callback = timers[index].callback;
            callback(elapsed);
        };
        Timer& t = timers[index];
        t.elapsed += dt;
        if (t.useDelay) {
            if (t.elapsed < t.delay) return;
            const float elapsed = t.elapsed;
            // The overshoot counts towards the first interval. With a delay of 0.5 and ticks of
            // 0.3, the second tick fires with 0.6 and leaves 0.1.
            t.elapsed -= t.delay;
            t.useDelay = false;
            ++t.timesExecuted;
            fire(elapsed);
        } else {
            if (t.elapsed < t.interval) return;
            const float elapsed = t.elapsed;
            // Here the overshoot is dropped, and a long tick fires once however many intervals it
            // spans. The callback gets the full time since the last firing; an interval of 0 fires
            // on every tick.
            t.elapsed = 0;
            ++t.timesExecuted;
            fire(elapsed);
        }
        Timer& after = timers[index];
        // repeat counts the calls after the first: 0 fires once, 2 fires three times. The flag is
        // set after the callback, so a timer still counts as scheduled during its own last call.
        if (after.repeat != kRepeatForever && after.timesExecuted > after.repeat) after.removed = true;
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() { removeAll(); }

void Scheduler::removeAll() {
    // Dropped from copies: a node that dies with a callback takes its entries out of the live vectors.
    while (!empty()) {
        std::vector<Impl::UpdateEntry> updates;
        std::vector<Impl::Timer> timers;
        updates.swap(impl_->updates);
        timers.swap(impl_->timers);
        impl_->paused.clear();
    }
}

// Flagged entries count too, so this can be false when nothing is left to run.
bool Scheduler::empty() const { return impl_->updates.empty() && impl_->timers.empty(); }

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    unscheduleUpdate(target);
    if (paused) impl_->paused.insert(target);
    Impl::UpdateEntry entry{target, priority, std::move(callback)};
    entry.fresh = impl_->tickDepth > 0;
    auto& updates = impl_->updates;
    // Lower priorities run first, and equals in scheduling order: a new 0 among -1, 0, 0, 5 goes
    // just before the 5.
    auto at = std::upper_bound(updates.begin(), updates.end(), priority,
                               [](int p, const Impl::UpdateEntry& e) { return p < e.priority; });
    updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : impl_->updates) {
        if (e.target == target) e.removed = true;
    }
    if (impl_->tickDepth == 0) impl_->purge();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (Impl::Timer* old = impl_->findTimer(target, key)) old->removed = true;
    // Passing false does not resume a target that is already paused.
    if (paused) impl_->paused.insert(target);
    Impl::Timer timer{target, key, std::move(callback), interval, repeat, delay};
    timer.useDelay = delay > 0;
    timer.fresh = impl_->tickDepth > 0;
    impl_->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Impl::Timer* t = impl_->findTimer(target, key)) t->removed = true;
    if (impl_->tickDepth == 0) impl_->purge();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllTimers(const void* target) {
    for (auto& t : impl_->timers) {
        if (t.target == target) t.removed = true;
    }
    if (impl_->tickDepth == 0) impl_->purge();
}

// Unlike the narrower cancels, this also forgets the pause, so a later object at the same address
// does not start out paused.
void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    unscheduleAllTimers(target);
    impl_->paused.erase(target);
}

void Scheduler::pauseTarget(const void* target) { impl_->paused.insert(target); }

void Scheduler::resumeTarget(const void* target) { impl_->paused.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return impl_->isPaused(target); }

void Scheduler::update(float dt) {
    // Drained before the depth is raised, so anything scheduled from there is not fresh and takes
    // part in this tick.
    MainThread::drain();
    dt *= timeScale_;
    ++impl_->tickDepth;
    for (size_t i = 0; i < impl_->updates.size(); ++i) {
        const auto& e = impl_->updates[i];
        // Checked just before each call, so cancelling or pausing from an earlier callback takes
        // effect within the same tick.
        if (e.removed || e.fresh || impl_->isPaused(e.target)) continue;
        Callback callback = e.callback;
        callback(dt);
    }
    for (size_t i = 0; i < impl_->timers.size(); ++i) {
        const auto& t = impl_->timers[i];
        if (t.removed || t.fresh || impl_->isPaused(t.target)) continue;
        impl_->fireTimer(i, dt);
    }
    if (--impl_->tickDepth == 0) impl_->purge();
}

}  // namespace engine

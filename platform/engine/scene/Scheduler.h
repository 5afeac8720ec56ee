#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Per-frame updates and timers of any target (usually a node). The director ticks it once a frame, before the
// actions. Targets are not held: a node removes its entries when it dies. Entries may be added and removed, their own
// included, from inside any callback; removed entries never fire again, added ones fire from the next tick.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // The process's scheduler. It is made before main (see Director.cpp) so that it outlives every singleton whose
    // nodes take their entries out as they die at exit.
    static Scheduler& instance();

    // One update per frame, in ascending priority; among equal priorities in the order scheduled.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    // Fires after delay, then every interval (every frame for 0), repeat + 1 times in all (forever for
    // kRepeatForever). The callback receives the time since its last firing.
    void schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllTimers(const void* target);
    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    // Runs the main-thread queue (MainThread::drain) first, then the updates and timers.
    void update(float dt);
    // Drops every update and timer; a callback that held the last reference to a node lets it go, and the node
    // takes its own entries out. The director's end does this at exit.
    void removeAll();
    bool empty() const;

private:
    struct Impl;
    Scheduler();
    ~Scheduler();
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1.0f;
};

}  // namespace engine

#pragma once

#include <atomic>
#include <memory>

namespace engine {

// The base of every counted engine object. A new object has a count of 0; the first Ref<T> that holds it takes it to
// 1, and the last one to let go deletes it. Objects that must outlive the current call without a holder (a node
// removed inside its own handler) are parked in the autorelease pool, which the director drains after each frame.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    // Keeps the object alive until the end of the current frame.
    Object* autorelease();
    int referenceCount() const { return refs_.load(std::memory_order_relaxed); }

    // Objects alive in the process; leak tests compare it before and after.
    static int liveCount();

    // Shared flag that turns false when the object dies; the basis of Weak<T>.
    std::shared_ptr<std::atomic<bool>> aliveFlag();

private:
    std::atomic<int> refs_{0};
    std::shared_ptr<std::atomic<bool>> alive_;
};

// Frame-scoped holder of objects that have no other owner for a moment.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Object* object);
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    size_t size() const;

private:
    struct Impl;
    AutoreleasePool();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

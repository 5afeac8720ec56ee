/*
 * Counts the holders of engine objects, deletes an object when the last one lets go, and tallies
 * the live ones. The autorelease pool is one more holder: an object parked at count 0 goes to 1
 * and dies at the drain unless something else has retained it.
 */
#include "core/Object.h"

#include <mutex>
#include <vector>

#include "core/Log.h"

namespace engine {

namespace {
std::atomic<int> gLiveObjects{0};
}

Object::Object() { gLiveObjects.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() {
    if (alive_) alive_->store(false);
    gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

void Object::retain() { refs_.fetch_add(1, std::memory_order_relaxed); }

void Object::release() {
    // fetch_sub returns the count before the drop, so 1 means the last holder. The acquire-release
    // order makes writes by earlier holders on other threads visible before the delete.
    const int before = refs_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) {
        delete this;
    } else if (before <= 0) {
        // A release at count 0 has made it -1; adding one restores 0, and the object is kept.
        refs_.fetch_add(1, std::memory_order_relaxed);
        logError("[Engine]release of an object that nothing holds");
    }
}

Object* Object::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

int Object::liveCount() { return gLiveObjects.load(std::memory_order_relaxed); }

std::shared_ptr<std::atomic<bool>> Object::aliveFlag() {
    if (!alive_) alive_ = std::make_shared<std::atomic<bool>>(true);
    return alive_;
}

struct AutoreleasePool::Impl {
    mutable std::mutex mutex;
    std::vector<Object*> objects;
};

AutoreleasePool::AutoreleasePool() : impl_(std::make_unique<Impl>()) {}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object) {
    if (!object) return;
    object->retain();
    std::lock_guard lock(impl_->mutex);
    impl_->objects.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Object*> taken;
    {
        std::lock_guard lock(impl_->mutex);
        taken.swap(impl_->objects);
    }
    // Released outside the lock, because a destructor that runs here may call add(), which takes
    // the same mutex.
    for (Object* object : taken) object->release();
}

size_t AutoreleasePool::size() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->objects.size();
}

}  // namespace engine

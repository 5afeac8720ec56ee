/*
 * Keeps a list of observers and calls those whose name matches a posted one, in the order they
 * were added. post() copies the matching handlers under the lock, then calls them with the lock
 * released, checking before each call that the registration still exists.
 */
#include "core/NotificationCenter.h"

#include "core/Ref.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

struct NotificationCenter::Impl {
    struct Observer {
        const void* owner;
        std::string name;
        // Shared so that a handler stays alive while it runs, even if it removes its own observer.
        // The pointer also identifies one registration.
        std::shared_ptr<Handler> handler;
    };
    mutable std::recursive_mutex mutex;
    std::vector<Observer> observers;
};

NotificationCenter::NotificationCenter() : impl_(std::make_unique<Impl>()) {}

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    for (const auto& o : impl_->observers) {
        // The first registration of an owner and name pair wins; a second handler for the same
        // pair is dropped.
        if (o.owner == owner && o.name == name) return;
    }
    impl_->observers.push_back({owner, name, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->observers, [&](const Impl::Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->observers, [&](const Impl::Observer& o) { return o.owner == owner; });
}

// A payload that nothing else holds goes from a count of 0 to 1 and back here, so it is deleted
// when post returns. A caller that needs it afterwards must hold a Ref.
void NotificationCenter::post(const std::string& name, Object* payload) {
    // Hold the payload for the whole delivery, and deliver to a snapshot so that handlers may change the observers.
    Ref<Object> keep(payload);
    std::vector<std::pair<const void*, std::shared_ptr<Handler>>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& o : impl_->observers) {
            if (o.name == name) targets.emplace_back(o.owner, o.handler);
        }
    }
    for (auto& target : targets) {
        const auto& handler = target.second;
        // If the first handler removes the second, the second is still in the snapshot but is
        // skipped here. An observer removed and added again has a new handler pointer, so it waits
        // for the next post.
        bool stillThere = false;
        {
            std::lock_guard lock(impl_->mutex);
            stillThere = std::any_of(impl_->observers.begin(), impl_->observers.end(),
                                     [&](const Impl::Observer& o) { return o.handler == handler; });
        }
        if (stillThere) (*handler)(payload);
    }
}

int NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(std::count_if(impl_->observers.begin(), impl_->observers.end(),
                                          [&](const Impl::Observer& o) { return o.name == name; }));
}

}  // namespace engine

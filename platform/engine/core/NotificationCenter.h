#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Object.h"

namespace engine {

// Named notifications, delivered synchronously on the posting thread. Observers may add or remove observers, and post,
// from inside a delivery.
class NotificationCenter {
public:
    using Handler = std::function<void(Object* payload)>;

    static NotificationCenter& instance();
    // The owner is a key for removal only; it is not retained.
    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void post(const std::string& name, Object* payload = nullptr);
    int observerCount(const std::string& name) const;

private:
    struct Impl;
    NotificationCenter();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// A first-in first-out queue guarded by one mutex, taken for the whole of every operation.
template <class T>
class Queue {
public:
    void push(T value) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(value));
    }
    // Takes the front element out; empty when there is none.
    std::optional<T> readAndPop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> front(std::move(items_.front()));
        items_.pop_front();
        return front;
    }
    // Drops the front element; nothing when empty.
    void pop() {
        std::lock_guard lock(mutex_);
        if (!items_.empty()) items_.pop_front();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    // A copy of the front element; empty when there is none.
    std::optional<T> front() const {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        return items_.front();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

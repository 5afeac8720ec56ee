/*
 * Keeps posted closures in one mutex-guarded deque. drain() swaps the whole deque out under the
 * lock and runs the tasks after releasing it, so a task may itself call post() without deadlock.
 */
#include "core/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<MainThread::Task> tasks;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::post(Task task) {
    // Calling an empty function would throw in drain(), so it is never queued.
    if (!task) return;
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

std::size_t MainThread::drain() {
    std::deque<Task> batch;
    {
        auto& q = queue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.tasks);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t MainThread::pending() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

}  // namespace engine

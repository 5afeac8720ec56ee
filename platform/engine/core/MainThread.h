#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// A queue of work for the main thread. Worker threads (the HTTP client, loaders) post closures; the scheduler drains
// the queue at the start of every tick, so posted work runs on the main thread, in posting order, before the frame's
// timers and actions.
class MainThread {
public:
    using Task = std::function<void()>;

    // Callable from any thread.
    static void post(Task task);
    // Runs every task posted before the call; tasks posted while draining wait for the next drain. Returns the count.
    static std::size_t drain();
    static std::size_t pending();
};

}  // namespace engine

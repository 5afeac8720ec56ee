/*
 * Runs one worker thread over a list of strings that every instance shares, with a single mutex
 * guarding the list and both flags and a single condition variable for waking. The running flag is
 * the request and workerAlive the fact: stopThread only clears the first, and the worker clears
 * the second as it leaves. Between those two moments startThread can take the same worker back
 * into service instead of making another.
 */
#include "devtools/net/pthreadTest.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/Log.h"

namespace {

// The state every instance shares, made before first use; the process's end stops and joins the worker.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::string> data;
    bool running = false;
    bool workerAlive = false;
    std::thread worker;

    ~Shared() { stop(); }

    void stop() {
        {
            // The flag changes under the mutex, so the worker can't miss the signal between
            // testing it and waiting. The lock is released before the join, because the worker
            // needs the mutex to finish.
            std::lock_guard lock(mutex);
            running = false;
        }
        wake.notify_all();
        // Destroying a std::thread that is still joinable ends the process, so the destructor
        // depends on this join.
        if (worker.joinable()) worker.join();
    }
};

Shared& shared() {
    static Shared state;
    return state;
}

void work() {
    Shared& state = shared();
    std::unique_lock lock(state.mutex);
    // The lock is held throughout except inside the wait. Two strings are logged as sizes 2 and 1,
    // each counted before its removal; then the worker waits. The loop tests everything again
    // after a wake, so a wake without cause does no harm.
    while (state.running) {
        if (!state.data.empty()) {
            engine::log("remove data retain size = %lu", static_cast<unsigned long>(state.data.size()));
            state.data.pop_back();
            continue;
        }
        engine::log("waiting.....");
        state.wake.wait(lock);
    }
    // Still under the lock, so startThread sees either a worker that can be taken back or one that
    // is done with the shared state.
    state.workerAlive = false;
}

constexpr std::array<TestEntry<pthreadTest>, 5> kEntries{{
    {"startThread", &pthreadTest::startThread},
    {"stopThread", &pthreadTest::stopThread},
    {"waitThread", &pthreadTest::waitThread},
    {"notifyThread", &pthreadTest::notifyThread},
    {"addTestData", &pthreadTest::addTestData},
}};

}  // namespace

void pthreadTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<pthreadTest>(kEntries, names); }

void pthreadTest::subTestSelected(const char* name) { runEntry<pthreadTest>(*this, kEntries, name); }

void pthreadTest::startThread() {
    Shared& state = shared();
    std::unique_lock lock(state.mutex);
    if (state.running) return;
    state.running = true;
    // A worker stopped but still waiting sees the flag set again when it wakes and goes on: it stays the only one.
    if (state.workerAlive) return;
    // Assigning over a joinable std::thread would end the process, so the finished one is moved
    // out first and joined once the lock is released.
    std::thread finished = std::move(state.worker);
    state.workerAlive = true;
    state.worker = std::thread(work);
    lock.unlock();
    if (finished.joinable()) finished.join();
}

void pthreadTest::stopThread() {
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    // Sends no signal: a waiting worker stays until something wakes it. If addTestData does so,
    // the worker leaves and the new string stays in the list.
    state.running = false;
}

void pthreadTest::waitThread() {
    Shared& state = shared();
    std::unique_lock lock(state.mutex);
    // Releases the mutex while waiting, so the worker can go on; it returns on a signal, a wake
    // without cause or the time limit.
    state.wake.wait_for(lock, kWaitBound);
}

// Changes no state: a running worker finds the list empty and waits again, a stopped one leaves.
void pthreadTest::notifyThread() { shared().wake.notify_one(); }

void pthreadTest::addTestData() {
    Shared& state = shared();
    {
        std::lock_guard lock(state.mutex);
        state.data.emplace_back("test");
    }
    // Signalled after the lock is released, so the woken thread need not wait for the mutex.
    state.wake.notify_one();
}

bool pthreadTest::isRunning() {
    std::lock_guard lock(shared().mutex);
    return shared().running;
}

bool pthreadTest::hasWorker() {
    std::lock_guard lock(shared().mutex);
    return shared().workerAlive;
}

std::size_t pthreadTest::dataSize() {
    std::lock_guard lock(shared().mutex);
    return shared().data.size();
}

void pthreadTest::reset() {
    Shared& state = shared();
    // Must come before the lock below, since stop takes the same mutex, which is not recursive.
    state.stop();
    std::lock_guard lock(state.mutex);
    state.data.clear();
    state.workerAlive = false;
}

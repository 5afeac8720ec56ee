#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer check of a worker thread fed through a condition variable: the worker empties a shared list, newest
// string first, and waits while it is empty. The worker and its list are shared by every instance and outlive the
// scene; one worker at most runs, however starts and stops follow each other, and the process ends it on exit.
class pthreadTest : public BaseTest {
public:
    // How long "waitThread" waits on the main thread: nothing but the main thread's own entries signals.
    static constexpr std::chrono::milliseconds kWaitBound{200};

    static const char* getName() { return "pthread"; }
    static engine::Ref<pthreadTest> create() { return createTestScene<pthreadTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void startThread();
    void stopThread();
    void waitThread();
    void notifyThread();
    void addTestData();

    // The shared state, for checks: whether the running flag is set, whether a worker is alive, and the list's size.
    static bool isRunning();
    static bool hasWorker();
    static std::size_t dataSize();
    // Clears the flag, wakes and joins the worker, and empties the list (a fresh start).
    static void reset();
};

#pragma once

#include <Poco/Runnable.h>

#include <atomic>
#include <chrono>

// The update scene's worker for the update chain: one step of the updater per turn while the flag is set, with a
// short pause between turns so that a paused updater does not spin.
class ResUpdateRunnable : public Poco::Runnable {
public:
    static constexpr std::chrono::milliseconds kTurnPause{10};

    explicit ResUpdateRunnable(const std::atomic<bool>& running) : running_(running) {}
    void run() override;

private:
    const std::atomic<bool>& running_;
};

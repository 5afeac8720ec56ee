#pragma once

#include <Poco/Runnable.h>

#include <atomic>
#include <chrono>

// The update scene's worker for the fetch of the "other" art part: one try per turn while the flag is set, with a
// pause between turns, since a failed try is repeated until the scene stops the worker.
class UpdateNewOtherRunable : public Poco::Runnable {
public:
    static constexpr std::chrono::milliseconds kTurnPause{10};

    explicit UpdateNewOtherRunable(const std::atomic<bool>& running) : running_(running) {}
    void run() override;

private:
    const std::atomic<bool>& running_;
};

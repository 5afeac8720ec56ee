/*
 * Gives the time in seconds, either from the system's steady clock, which never runs backwards, or
 * from a stored value that only useManual() and advance() change.
 */
#include "core/Clock.h"

#include <chrono>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

double Clock::now() const {
    if (manual_) return manualNow_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::useManual(double start) {
    manual_ = true;
    manualNow_ = start;
}

void Clock::useReal() { manual_ = false; }

void Clock::advance(double seconds) { manualNow_ += seconds; }

}  // namespace engine

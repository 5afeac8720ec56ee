#pragma once

namespace engine {

// The time source of the frame loop. Real time by default; tests and the journey driver switch it to a manual clock
// and advance it frame by frame.
class Clock {
public:
    static Clock& instance();
    // Seconds since an arbitrary start.
    double now() const;
    void useManual(double start = 0.0);
    void useReal();
    bool isManual() const { return manual_; }
    void advance(double seconds);

private:
    bool manual_ = false;
    double manualNow_ = 0.0;
};

}  // namespace engine

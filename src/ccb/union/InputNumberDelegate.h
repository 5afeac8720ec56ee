#pragma once

// Hears the number input: button 1 with the number entered, 0 (and -1) when it was cancelled.
class InputNumberDelegate {
public:
    enum Button : int { kCancelled = 0, kConfirmed = 1 };
    virtual ~InputNumberDelegate() = default;
    virtual void inputNumberViewTouched(int button, int number) = 0;
};

#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer check of the digit-strip numbers: each entry picks what the scene draws every frame at one point (a
// digit, the minus sign, or 1234 in one of five digit styles), always with a blue point marking that point.
class NumTest : public BaseTest {
public:
    enum Mode {
        kNothing = 0,
        kOneNum = 1,
        kNegativeSign = 2,
        kNumType1 = 3,
        kNumType5 = 7,
    };
    static constexpr engine::Point kAt{240, 240};
    static constexpr int kDigit = 3;
    static constexpr int kDigitStyle = 1;
    static constexpr int kNumber = 1234;

    static const char* getName() { return "Num"; }
    static engine::Ref<NumTest> create() { return createTestScene<NumTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void drawOneNum() { mode_ = kOneNum; }
    void drawNegativeSign() { mode_ = kNegativeSign; }
    void drawNumType1() { mode_ = kNumType1; }
    void drawNumType2() { mode_ = kNumType1 + 1; }
    void drawNumType3() { mode_ = kNumType1 + 2; }
    void drawNumType4() { mode_ = kNumType1 + 3; }
    void drawNumType5() { mode_ = kNumType5; }

    int getMode() const { return mode_; }
    // The digit style the mode draws 1234 in; 0 for the modes that draw no number.
    static int numberStyle(int mode);

private:
    int mode_ = kNothing;
};

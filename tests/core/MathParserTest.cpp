#include <gtest/gtest.h>

#include "app/util/MathParser.h"

namespace {

struct Case {
    const char* formula;
    float expected;
};

void expectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MathParser::parseString(c.formula, "#value", ""), c.expected) << c.formula;
}

TEST(CoreMathParser, OrderOfOperationsAsTablesExpect) {
    expectAll({
        {"1+2*3", 7},          {"(1+2)*3", 9}, {"(2+3)*(2+3)", 25}, {"4-(2-5)", 7}, {"((1+1)*(2+1))^2", 36},
        {"8/4/2", 4},                        // right to left: 8/(4/2)
        {"1/3*3", 0.111111f},                // 1/(3*3), written with six digits
        {"2^3^2", 64},                       // powers from the left
        {"2-3^2", -7},         {"-3^2", 9},  // the sign binds before the power
        {"2*-3^2", 18},        {"1-2-3", -4},  {"10%3", 1},         {"-7%3", -1},   {"7.9%2", 1},
        {"3+4%2", 3},          {"5/2", 2.5f},  {"2.5*2", 5},        {"7", 7},       {"abc", 0},
        {"2/3*3+1", 1.22222f},  // 3*3 first, then 2/9 = 0.222222, then + 1
    });
}

TEST(CoreMathParser, PlaceholderSubstitution) {
    EXPECT_FLOAT_EQ(MathParser::parseString("100*#value+5", 12), 1205);
    EXPECT_FLOAT_EQ(MathParser::parseString("10-#value", -5), 15);
    EXPECT_FLOAT_EQ(MathParser::parseString("#value", 42), 42);
    EXPECT_FLOAT_EQ(MathParser::parseString("#value*#value", 3), 9);
    EXPECT_FLOAT_EQ(MathParser::parseString("x+1", "x", "2"), 3);
}

TEST(CoreMathParser, MendedFaults) {
    expectAll({
        {"5%0", 0},    // a remainder by 0 is 0, not a trap
        {"5%0.5", 0},  // the right operand truncates to 0
        {"(1+2", 3},   // an unbalanced bracket ends and evaluates what is there
        {"2*(3+(1", 8},
        {"12*3+2*3", 42},  // 2*3 inside 12*3 is not touched
        {"2/4/2/4/2", 2},  // both whole 4/2 change at once, as before: 2/2/2, then its last 2/2
        {"2/2/2", 2},
        {"10+110", 120},           // 10+1 must not be found inside 110
        {"2000*1000+5", 2000000},  // 2e+06 is one number; the sum rounds to six digits
        {"1000*1000/1000", 1000},  // 1000/1000 first, then 1000*1 = 1000
        {"2000*1000*2", 4000000},  // 1000*2 = 2000, then 2000*2000 = 4e+06
        {"1e+06+0.5", 1000000},
        {"#va\xB5ue*11+5", 0},  // bytes that are not UTF-8 cannot be matched: nothing is computed, not a throw
        {"12+3\xFF", 12},       // the number in front is what is left
    });
}

TEST(CoreMathParser, StepsReturnText) {
    EXPECT_EQ(MathParser::doLowLevelLogic("1--2"), "3");
    EXPECT_EQ(MathParser::doHightLevelLogic("3*4+1"), "13");
    EXPECT_EQ(MathParser::doMostHightLevelLogic("2^10"), "1024");
    EXPECT_EQ(MathParser::doBrackets("1/3"), "0.333333");
    EXPECT_EQ(MathParser::doBrackets("1/0"), "inf");
    EXPECT_EQ(MathParser::doBrackets("2345678*1"), "2.34568e+06");
}

}  // namespace

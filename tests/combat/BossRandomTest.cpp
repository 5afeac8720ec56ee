#include <gtest/gtest.h>

#include <deque>

#include "battle/boss/BossRandom.h"

namespace {

// Feeds the given raw values to every boss draw, then gives the generator back.
class CombatBossRandom : public testing::Test {
protected:
    void script(std::deque<long> values) {
        raw_ = std::move(values);
        BossRandom::setSource([this] {
            const long v = raw_.front();
            raw_.pop_front();
            return v;
        });
    }
    void TearDown() override { BossRandom::setSource({}); }
    std::deque<long> raw_;
    BossRandom random_;
};

TEST_F(CombatBossRandom, RangeIsMinPlusTheRawValueModuloTheSpan) {
    // range(1, 3): 1 + raw mod 2, so only 1 or 2; range(200, 600): 200 + raw mod 400.
    script({0, 1, 2, 7, 399, 400, 12345});
    EXPECT_EQ(random_.roll(3), 1);
    EXPECT_EQ(random_.roll(3), 2);
    EXPECT_EQ(random_.roll(3), 1);
    EXPECT_EQ(random_.roll(3), 2);
    EXPECT_EQ(random_.range(200, 600), 599);
    EXPECT_EQ(random_.range(200, 600), 200);
    // 12345 mod 400 = 345.
    EXPECT_EQ(random_.range(200, 600), 545);
    // An empty range draws nothing.
    EXPECT_EQ(random_.range(5, 5), 5);
    EXPECT_TRUE(raw_.empty());
}

TEST_F(CombatBossRandom, TheWeightedPickRunsOverTheRunningSums) {
    // r = 1 + raw mod 99 runs from 1 to 99.
    const struct {
        long raw;
        int expected;
    } threeWay[] = {
        {0, 1},   // r 1 < 28
        {26, 1},  // r 27
        {27, 2},  // r 28
        {60, 3},  // r 61 = 28 + 33
        {97, 3},  // r 98 < 104
        {98, 3},  // r 99
    };
    for (const auto& c : threeWay) {
        script({c.raw});
        EXPECT_EQ(random_.pick(1, 2, 3, 28, 33, 43), c.expected) << c.raw;
    }
    // Weights adding up to 99 leave the fallback 0 only for r = 99; three times 33 give it.
    script({97, 98});
    EXPECT_EQ(random_.pick(1, 2, 3, 33, 33, 33), 3);
    EXPECT_EQ(random_.pick(1, 2, 3, 33, 33, 33), 0);
    // Weights adding up to 100 never reach the fallback: r = 1 to 19 gives the first, 40 to 59 the third, 60 to 99
    // the last.
    script({0, 18, 19, 58, 59, 98});
    for (int expected : {1, 1, 2, 3, 4, 4}) EXPECT_EQ(random_.pick(1, 2, 3, 4, 20, 20, 20, 40), expected);
}

TEST_F(CombatBossRandom, WithoutAScriptTheDrawsStayInRange) {
    for (int i = 0; i < 200; ++i) {
        const int r = random_.roll(3);
        EXPECT_TRUE(r == 1 || r == 2) << r;
    }
}

}  // namespace

/*
 * Fixes the exact output of the seeded random generator and checks the time helpers and the
 * in-memory logger. Equal seeds must give equal sequences, so the generator tests compare literal
 * values, whereas the time tests can use only bounds.
 */
#include <gtest/gtest.h>

#include "app/util/Logger.h"
#include "app/util/Random.h"
#include "app/util/TimeUtil.h"
#include "core/Ref.h"

namespace {

TEST(CoreRandom, SequenceIsReproducedExactly) {
    struct Case {
        long long seed;
        std::vector<long long> sequence;
    };
    const Case cases[] = {
        {0, {2147483137, 135300, 2110140337}},
        {1, {2147482861, 211476, 2089115761}},
        // A millisecond timestamp: the first product wraps in 64 bits.
        {1388534400000LL, {2008653967, 1809764527}},
        {-5, {2147482741}},
    };
    for (const auto& c : cases) {
        auto random = engine::make<Random>();
        random->random(c.seed);
        for (long long expected : c.sequence) EXPECT_EQ(random->nextLong(), expected) << c.seed;
    }
}

TEST(CoreRandom, IntegerDraws) {
    Random random;
    random.random(1);
    EXPECT_EQ(random.nextInt(), 31982);  // 2147482861 mod 32767
    random.random(1);
    // Seeding again restarts the sequence at 2147482861, and 2147482861 mod 100 = 61. A negative
    // bound acts like its absolute value.
    EXPECT_EQ(random.nextInt(100), 61);
    random.random(1);
    EXPECT_EQ(random.nextInt(-100), 61);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.nextInt(1), 0);
    EXPECT_EQ(random.nextInt(0), 0);  // no division by zero
    Random a;
    Random b;
    a.random(77);
    b.random(77);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.nextInt(1000), b.nextInt(1000));
}

TEST(CoreTimeUtil, ClockAndDate) {
    EXPECT_EQ(TimeUtil::dateText(2014, 3, 5), "20140305");
    EXPECT_EQ(TimeUtil::get_date_now().size(), 8u);
    const uint64_t millis = TimeUtil::currentTimeMillis();
    const double seconds = TimeUtil::currentTimeSecond();
    EXPECT_GT(millis, 1388534400000ULL);
    // The two clocks are read one after the other, so a few seconds of difference are tolerated.
    EXPECT_NEAR(seconds, static_cast<double>(millis) / 1000.0, 5.0);
}

TEST(CoreLogger, KeepsLinesInOrderUntilCleared) {
    auto& logger = Logger::instance();
    // The logger is shared, so lines from earlier tests have to go first.
    logger.clear();
    logger.log("one");
    logger.log("two");
    EXPECT_EQ(logger.getStringList(), (std::vector<std::string>{"one", "two"}));
    logger.clear();
    EXPECT_TRUE(logger.getStringList().empty());
}

}  // namespace

#include "engine/foundation/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, EngineIsShared) {
    EXPECT_EQ(&engine::getRandomEngine(), &engine::getRandomEngine());
}

TEST(Random, RandomIntCoversClosedRange) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = engine::randomInt(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u); // each value is missed with odds of about 1 in 10^250
    EXPECT_EQ(engine::randomInt(7, 7), 7);
}

TEST(Random, RandomRealUsesTwoDrawsInDoublePrecision) {
    // Replays the next two draws on a copy of the engine.
    std::mt19937 replay = engine::getRandomEngine();
    const double low = replay();
    const double high = replay();
    const double u = (low + high * 4294967296.0) / 18446744073709551616.0;

    EXPECT_EQ(engine::randomReal(-2.0, 6.0), -2.0 + u * 8.0);
    EXPECT_EQ(engine::getRandomEngine(), replay); // exactly two draws were taken

    for (int i = 0; i < 1000; ++i) {
        const float value = engine::randomReal(0.5f, 1.5f);
        ASSERT_GE(value, 0.5f);
        ASSERT_LE(value, 1.5f);
    }
}

} // namespace

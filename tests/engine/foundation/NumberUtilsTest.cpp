/*
 * Checks nextPOT on small, exact and near-limit inputs, and checks utils::atof, which cuts the
 * fraction after seven digits and reads at most 255 characters.
 */
#include "engine/foundation/NumberUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NextPOT, SmallestPowerOfTwoNotBelow) {
    const struct {
        int x;
        int pot;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1000, 1024},
                 {(1 << 29) + 1, 1 << 30}, {1 << 30, 1 << 30}};
    // 0 maps to 0, and a power of two maps to itself.
    for (const auto& c : cases) EXPECT_EQ(engine::nextPOT(c.x), c.pot) << c.x;
}

TEST(UtilsAtof, KeepsAtMostSevenFractionDigits) {
    // The fraction is cut, not rounded: rounding would give 1.1234568, and -0.99999999 would
    // become -1.
    EXPECT_DOUBLE_EQ(engine::utils::atof("1.123456789"), 1.1234567);
    EXPECT_DOUBLE_EQ(engine::utils::atof("-0.99999999"), -0.9999999);
    EXPECT_DOUBLE_EQ(engine::utils::atof("12"), 12.0);
    EXPECT_DOUBLE_EQ(engine::utils::atof("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(engine::utils::atof("abc"), 0.0);
    EXPECT_DOUBLE_EQ(engine::utils::atof(nullptr), 0.0);
}

TEST(UtilsAtof, ReadsOnlyFirst255Characters) {
    // A point past the 255th character is never seen; the digits before it still are.
    const std::string longNumber = std::string(254, '0') + "12.5";
    // The 255th character is the 1, so the value read is 1.
    EXPECT_DOUBLE_EQ(engine::utils::atof(longNumber.c_str()), 1.0);
}

} // namespace

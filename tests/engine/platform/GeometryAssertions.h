/*
 * Gtest predicate helpers for engine geometry checks, used as EXPECT_TRUE(sameSize(a, b)). Width
 * and height are compared with plain == and no tolerance. On a mismatch each returns an
 * AssertionFailure whose message prints the actual and expected values.
 */
#pragma once
// Exact comparisons of sizes and rectangles that print both values when they differ.

#include "engine/foundation/Geometry.h"

#include <gtest/gtest.h>

namespace platformtest {

inline ::testing::AssertionResult sameSize(const engine::Size& actual, const engine::Size& expected) {
    if (actual.width == expected.width && actual.height == expected.height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "size " << actual.width << " x " << actual.height << ", expected "
                                         << expected.width << " x " << expected.height;
}

inline ::testing::AssertionResult sameRect(const engine::Rect& actual, const engine::Rect& expected) {
    // The origin is compared through its own operator==, while width and height are compared field
    // by field.
    if (actual.origin == expected.origin && actual.size.width == expected.size.width &&
        actual.size.height == expected.size.height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rect (" << actual.origin.x << ", " << actual.origin.y << ", "
                                         << actual.size.width << ", " << actual.size.height << "), expected ("
                                         << expected.origin.x << ", " << expected.origin.y << ", "
                                         << expected.size.width << ", " << expected.size.height << ")";
}

} // namespace platformtest

#include "engine/foundation/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string captureLog(const std::string& message) {
    testing::internal::CaptureStdout();
    engine::log("%s", message.c_str());
    return testing::internal::GetCapturedStdout();
}

TEST(Log, WritesFormattedLineWithNewline) {
    testing::internal::CaptureStdout();
    engine::log("%d", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "5\n");
}

TEST(Log, CutsLongMessageAtLimit) {
    const std::string out = captureLog(std::string(20000, 'x'));
    EXPECT_EQ(out, std::string(engine::kMaxLogLength - 1, 'x') + "\n");
}

} // namespace

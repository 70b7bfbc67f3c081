#pragma once
// The log lines written while the object lives, from standard output and standard error alike,
// so that a test counts what a player would see whichever stream a line goes to.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace testsupport {

class CapturedLog {
public:
    CapturedLog() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~CapturedLog() { stop(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    /// Ends the capture (on the first call) and returns everything written during it.
    const std::string& text() {
        stop();
        return text_;
    }

    /// How many lines written during the capture contain `part`.
    std::size_t linesContaining(const std::string& part) {
        std::size_t count = 0;
        std::size_t start = 0;
        const std::string& all = text();
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            if (all.substr(start, end - start).find(part) != std::string::npos) ++count;
            start = end + 1;
        }
        return count;
    }

private:
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        text_ = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

    bool stopped_ = false;
    std::string text_;
};

} // namespace testsupport

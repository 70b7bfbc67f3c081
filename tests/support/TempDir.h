#pragma once
// Shared helpers of the test programs: a fresh temporary folder, and float comparisons.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>

namespace testsupport {

/// A new, empty folder under the system's temporary folder, removed with everything in it when
/// the object goes. Tests that touch files (the data folder, written resources) work only here.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    /// The path of `name` inside the folder (no file is created).
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    /// Writes `bytes` to `name` inside the folder and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

/// Moves the last change of the file at `path` `age` into the past, where the time of a file an
/// earlier run left behind lies: a test never relies on a file written a moment ago counting as
/// old.
void backdate(const std::string& path, std::chrono::seconds age);

/// Compares two float arrays element by element within an absolute tolerance, naming the first
/// element that differs. Use with EXPECT_TRUE.
::testing::AssertionResult floatsNear(const float* actual, const float* expected, std::size_t count,
                                      float tolerance);

} // namespace testsupport

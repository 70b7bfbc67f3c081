/*
 * Builds the test folder, writes files into it, ages files and compares float arrays; a TempDir's
 * file and write both derive their paths from the folder that mkdtemp created in the constructor.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp fills the six X characters in place, so the pattern must be a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "turnkick-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TempDir: mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::string full = file(name);
    // Lets a name such as "a/b.png" create its subfolder.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

void backdate(const std::string& path, std::chrono::seconds age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

::testing::AssertionResult floatsNear(const float* actual, const float* expected, std::size_t count,
                                      float tolerance) {
    for (std::size_t i = 0; i < count; ++i) {
        // Written as a negation so that a NaN on either side counts as a mismatch.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << "element " << i << " is " << actual[i] << ", expected "
                                                 << expected[i] << " within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport

// Reading a kept file whole: only regular files, never blocking, never past the limit.

#include "host/files/RegularFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

using host::FileReadOutcome;

TEST(RegularFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
    testsupport::TempDir work;
    const std::string small = work.file("small");
    std::ofstream(small) << "12345";
    const std::string fifo = work.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zeros = work.file("zeros");
    // The link leads to a character device, so the read must refuse it rather than read without
    // end.
    ASSERT_EQ(symlink("/dev/zero", zeros.c_str()), 0);

    struct Case {
        std::string path;
        std::size_t limit;
        FileReadOutcome outcome;
    };
    // The limit is inclusive: the 5-byte file reads at a limit of 5 and is TooLarge at 4.
    const Case cases[] = {
        {small, 5, FileReadOutcome::Read},
        {small, 4, FileReadOutcome::TooLarge},
        {fifo, 100, FileReadOutcome::NotRegularFile},  // would block forever if waited on
        {zeros, 100, FileReadOutcome::NotRegularFile}, // would never end if read
        {work.path(), 100, FileReadOutcome::Failed},
        {work.file("absent"), 100, FileReadOutcome::Missing},
        {work.file("absent/below"), 100, FileReadOutcome::Missing},
    };
    for (const Case& c : cases) {
        // Starts non-empty so the check below can show that contents is replaced only on Read and
        // left alone on every other outcome.
        std::string contents = "before";
        int error = 0;
        EXPECT_EQ(host::readRegularFile(c.path, c.limit, contents, error), c.outcome) << c.path;
        EXPECT_EQ(contents, c.outcome == FileReadOutcome::Read ? "12345" : "before") << c.path;
    }
}

} // namespace

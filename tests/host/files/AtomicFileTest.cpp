// Replacing a file so that readers and crashes only ever see the old or the new contents whole.

#include "host/files/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AtomicFileTest, KilledWriterLeavesTheOldOrTheNewFileNeverAPart) {
    testsupport::TempDir work;
    const std::string path = work.file("state");
    // Large enough that one write is many system calls, so the kill can land inside one.
    const std::string first(256 * 1024, 'a');
    const std::string second(192 * 1024, 'b');
    ASSERT_TRUE(host::writeFileAtomically(path, first.data(), first.size()));

    constexpr int kWriterRounds = 400;
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int round = 0; round < kWriterRounds; ++round) {
            const std::string& contents = round % 2 ? first : second;
            host::writeFileAtomically(path, contents.data(), contents.size());
        }
        _exit(0);
    }

    // Read while the writer runs: every read sees one whole version. Kill it after it has
    // replaced the file a few times, most likely in the middle of a write.
    constexpr int kChangesBeforeKill = 12;
    int changes = 0;
    std::string last = first;
    int status = 0;
    while (changes < kChangesBeforeKill && waitpid(writer, &status, WNOHANG) == 0) {
        const std::string now = readAll(path);
        ASSERT_TRUE(now == first || now == second) << "a reader saw " << now.size() << " bytes";
        if (now != last) ++changes;
        last = now;
    }
    kill(writer, SIGKILL);
    waitpid(writer, &status, 0);

    const std::string after = readAll(path);
    EXPECT_TRUE(after == first || after == second) << "the file holds " << after.size() << " bytes";
}

} // namespace

// Whole-file reads and the file-system operations of FileUtils.

#include "tests/engine/platform/FileUtilsFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

class FileUtilsReadTest : public testsupport::FileUtilsTestBase {};

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Runs a test body inside another working folder, for the operations that take relative paths
// as the system does.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : old_(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(path.c_str()), 0); }
    ~WorkingFolder() {
        EXPECT_EQ(chdir(old_), 0);
        std::free(old_);
    }

private:
    char* old_;
};

TEST_F(FileUtilsReadTest, TextStopsAtTheFirstZeroByteWhileDataKeepsEveryByte) {
    put("five.bin", std::string("ab\0cd", 5));

    EXPECT_EQ(files->getStringFromFile("five.bin"), "ab");
    const engine::Data data = files->getDataFromFile("five.bin");
    ASSERT_EQ(data.getSize(), 5);
    EXPECT_EQ(std::memcmp(data.getBytes(), "ab\0cd", 5), 0);

    ssize_t size = -1;
    unsigned char* bytes = files->getFileData("five.bin", "rb", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(std::memcmp(bytes, "ab\0cd", 5), 0);
    std::free(bytes);
}

TEST_F(FileUtilsReadTest, EmptyMissingAndNonRegularFilesReadAsNothing) {
    put("empty.txt", "");
    put("folder/inside.txt");
    const std::string fifo = resources.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // A pipe with no writer would block an ordinary open; a folder has no trustworthy size.
    for (const std::string name : {"", "empty.txt", "missing.txt", "folder", "pipe", "/no/such/file"}) {
        EXPECT_TRUE(files->getDataFromFile(name).isNull()) << name;
        EXPECT_EQ(files->getStringFromFile(name), "") << name;
    }
    for (const std::string name : {"missing.txt", "folder", "pipe"}) {
        ssize_t size = -1;
        EXPECT_EQ(files->getFileData(name, "rb", &size), nullptr) << name;
        EXPECT_EQ(size, 0) << name;
    }
}

TEST_F(FileUtilsReadTest, FileSizeComesFromTheSearchForRelativeNames) {
    const std::string path = put("ui/seven.txt", "1234567");

    EXPECT_EQ(files->getFileSize("ui/seven.txt"), 7);
    EXPECT_EQ(files->getFileSize(path), 7);
    EXPECT_EQ(files->getFileSize("ui/missing.txt"), 0);
    EXPECT_EQ(files->getFileSize("/no/such/file"), -1);
}

TEST_F(FileUtilsReadTest, CreateDirectoryMakesEveryMissingLevel) {
    testsupport::TempDir work;
    EXPECT_TRUE(files->createDirectory(work.file("a/b/c")));
    EXPECT_TRUE(isFolder(work.file("a/b/c")));
    EXPECT_TRUE(files->createDirectory(work.file("a/b")));  // already there

    // A plain file in the way stops it.
    work.write("file", "x");
    EXPECT_FALSE(files->createDirectory(work.file("file/sub")));
}

TEST_F(FileUtilsReadTest, CreateDirectoryCutsRelativePathsAtSlashesAndBackslashes) {
    testsupport::TempDir work;
    WorkingFolder inside(work.path());

    EXPECT_TRUE(files->createDirectory("single"));
    EXPECT_TRUE(isFolder(work.file("single")));

    // On this system a backslash is an ordinary character of a name, so each prefix that ends
    // in one is a folder of its own, named with it.
    EXPECT_TRUE(files->createDirectory("x\\y/z"));
    EXPECT_TRUE(isFolder(work.file("x\\")));
    EXPECT_TRUE(isFolder(work.file("x\\y")));
    EXPECT_TRUE(isFolder(work.file("x\\y/z")));
}

TEST_F(FileUtilsReadTest, RemoveDirectoryNeedsTheFinalSlashAndRemovesTheWholeTree) {
    testsupport::TempDir work;
    work.write("tree/a.txt", "x");
    work.write("tree/sub/b.txt", "x");

    EXPECT_FALSE(files->removeDirectory(work.file("tree")));
    EXPECT_TRUE(exists(work.file("tree/sub/b.txt")));

    EXPECT_TRUE(files->removeDirectory(work.file("tree/")));
    EXPECT_FALSE(exists(work.file("tree")));
    EXPECT_FALSE(files->removeDirectory(work.file("tree/")));
}

TEST_F(FileUtilsReadTest, RenameJoinsTheFolderAndNamesWithoutASeparator) {
    testsupport::TempDir work;
    work.write("da", "x");

    EXPECT_TRUE(files->renameFile(work.file("d"), "a", "b"));
    EXPECT_TRUE(exists(work.file("db")));
    EXPECT_FALSE(exists(work.file("da")));
    EXPECT_FALSE(files->renameFile(work.path() + "/", "da", "dc"));

    EXPECT_TRUE(files->removeFile(work.file("db")));
    EXPECT_FALSE(files->removeFile(work.file("db")));
}

} // namespace

// Reading single entries out of zip archives, which the tests make with the zip library itself.

#include "tests/engine/platform/FileUtilsFixture.h"

#include <minizip/zip.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// One archive entry to write: its name, its contents and the compression method passed to the zip
// library.
struct Entry {
    const char* name;
    std::string bytes;
    int method;  // 0 stores the bytes as they are
};

const std::string kText = "the quick brown fox jumps over the lazy dog, twice: the quick brown fox";

// A failed ASSERT returns from this function early, leaving the archive unfinished. Stored entries
// are written with level 0 and deflated ones with the default level.
void makeZip(const std::string& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                                      entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the value low byte first; for example 0x00000102 becomes 02 01 00 00.
void putLittleEndian32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Where the fields sit in the two headers that describe an entry.
constexpr std::size_t kLocalUncompressedSize = 22;
// Fixed part of a local file header; the entry's name follows it directly.
constexpr std::size_t kLocalHeaderLength = 30;
// Offset from the start of the central directory header, which begins at its "PK\x01\x02"
// signature.
constexpr std::size_t kCentralUncompressedSize = 24;

class FileUtilsZipTest : public testsupport::FileUtilsTestBase {
protected:
    // Returns the entry's bytes, or "<null>" with the size checked to be 0.
    std::string entry(const std::string& zipPath, const std::string& name) {
        // Starts at -1 so the check below proves that a null result also sets the size to 0.
        ssize_t size = -1;
        unsigned char* bytes = files->getFileDataFromZip(zipPath, name, &size);
        if (!bytes) {
            EXPECT_EQ(size, 0) << name;
            return "<null>";
        }
        std::string result(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        std::free(bytes);
        return result;
    }

    testsupport::TempDir work;
};

// Names match exactly and with case, including their folder. An empty entry gives a non-null
// result of size 0, which is why it reads as "" and not "<null>".
TEST_F(FileUtilsZipTest, EntriesAreReadWholeByTheirExactName) {
    const std::string zip = work.file("pack.zip");
    makeZip(zip, {{"stored.txt", kText, 0}, {"ui/deflated.txt", kText + kText, Z_DEFLATED}, {"empty", "", 0}});

    EXPECT_EQ(entry(zip, "stored.txt"), kText);
    EXPECT_EQ(entry(zip, "ui/deflated.txt"), kText + kText);
    EXPECT_EQ(entry(zip, "empty"), "");
    EXPECT_EQ(entry(zip, "STORED.TXT"), "<null>");
    EXPECT_EQ(entry(zip, "deflated.txt"), "<null>");
    EXPECT_EQ(entry(work.file("missing.zip"), "stored.txt"), "<null>");
    // An empty archive path, a missing archive and a file that is not a zip all give null.
    EXPECT_EQ(entry("", "stored.txt"), "<null>");

    writeAll(work.file("not.zip"), kText);
    EXPECT_EQ(entry(work.file("not.zip"), "stored.txt"), "<null>");
}

TEST_F(FileUtilsZipTest, EntryWithFewerBytesThanItsDeclaredSizeGivesNothing) {
    const std::string zip = work.file("short.zip");
    makeZip(zip, {{"a.txt", kText, 0}});
    std::string bytes = readAll(zip);
    // With a single entry, the first central header signature belongs to it.
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // Both headers must agree, or the archive is refused before any byte is read.
    const auto declared = static_cast<std::uint32_t>(kText.size() + 10);
    // The first entry's local header starts at offset 0, so its field offset needs no base.
    putLittleEndian32(bytes, kLocalUncompressedSize, declared);
    putLittleEndian32(bytes, central + kCentralUncompressedSize, declared);
    writeAll(zip, bytes);

    EXPECT_EQ(entry(zip, "a.txt"), "<null>");
}

TEST_F(FileUtilsZipTest, EntryWhoseBytesFailTheChecksumGivesNothing) {
    const std::string zip = work.file("damaged.zip");
    makeZip(zip, {{"a.txt", kText, 0}});
    std::string bytes = readAll(zip);
    // makeZip writes no extra field, so the data begins right after the 30-byte header and the
    // 5-character name.
    const std::size_t firstDataByte = kLocalHeaderLength + std::string("a.txt").size();
    ASSERT_EQ(bytes.substr(firstDataByte, 3), "the");
    // Changing one stored byte keeps the sizes valid but breaks the entry's CRC-32.
    bytes[firstDataByte] = 'T';
    writeAll(zip, bytes);

    EXPECT_EQ(entry(zip, "a.txt"), "<null>");
}

} // namespace

/*
 * Checks the ownership rules of engine::Data's byte buffer. Copying puts the bytes into a buffer
 * of its own, moving hands the same pointer over and empties the source, and fastSet adopts a
 * buffer the caller allocated with malloc. A Data counts as null when it has no size, even if it
 * holds a pointer. Null is also checked before main, through a flag computed during static
 * initialisation.
 */
#include "engine/foundation/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

using engine::Data;

// Read while this file is statically initialised, whatever the order of the files.
const bool nullIsEmptyAtStartup = Data::Null.isNull() && Data::Null.getBytes() == nullptr;

// Reads exactly getSize bytes, so embedded zero bytes survive.
std::string contents(const Data& data) {
    return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

Data makeData(const std::string& text) {
    Data data;
    // Data gets bytes of its own, so the result outlives text.
    data.copy(reinterpret_cast<const unsigned char*>(text.data()), static_cast<ssize_t>(text.size()));
    return data;
}

TEST(Data, NullIsEmptyDuringStaticInitialisation) {
    EXPECT_TRUE(nullIsEmptyAtStartup);
    // Null's size is read again at run time, after every static initialiser has run.
    EXPECT_EQ(Data::Null.getSize(), 0);
}

TEST(Data, CopyMakesAnOwnBuffer) {
    const Data original = makeData("bytes");
    const Data copy(original);
    EXPECT_EQ(contents(copy), "bytes");
    // A different pointer with equal bytes shows a separate buffer.
    EXPECT_NE(copy.getBytes(), original.getBytes());
}

TEST(Data, CopyOfNothingLeavesItEmpty) {
    Data data = makeData("old");
    const unsigned char byte = 1;
    // A size of zero, or a negative one, drops the old contents and leaves no buffer at all.
    data.copy(&byte, 0);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getBytes(), nullptr);
    data.copy(&byte, -4);
    EXPECT_TRUE(data.isNull());
}

TEST(Data, CopyFromItsOwnBufferKeepsTheBytes) {
    Data data = makeData("selfish");
    // The source lies inside the buffer being replaced, yet the three bytes survive the
    // replacement.
    data.copy(data.getBytes() + 4, 3);
    EXPECT_EQ(contents(data), "ish");
}

TEST(Data, MovesTakeTheBufferAndLeaveTheSourceEmpty) {
    Data source = makeData("moved");
    const unsigned char* buffer = source.getBytes();
    Data constructed(std::move(source));
    // The same pointer shows the buffer was handed over, not duplicated.
    EXPECT_EQ(constructed.getBytes(), buffer);
    EXPECT_TRUE(source.isNull());

    // The target's old bytes are freed; the sanitizer build reports it if they are not.
    Data assigned = makeData("old bytes");
    assigned = std::move(constructed);
    EXPECT_EQ(assigned.getBytes(), buffer);
    EXPECT_EQ(contents(assigned), "moved");
    // The moved-from target is emptied just as the moved-from source was.
    EXPECT_TRUE(constructed.isNull());
    EXPECT_EQ(constructed.getSize(), 0);
}

TEST(Data, FastSetAdoptsTheBuffer) {
    // The buffer comes from malloc because Data takes ownership of it, and the test never frees it
    // itself.
    auto* buffer = static_cast<unsigned char*>(std::malloc(3));
    std::memcpy(buffer, "abc", 3);
    Data data;
    data.fastSet(buffer, 3);
    EXPECT_EQ(data.getBytes(), buffer);
    EXPECT_EQ(contents(data), "abc");
}

TEST(Data, IsNullWithBytesButNoSize) {
    Data data;
    // A one-byte buffer with a size of 0 still counts as null. The Data owns the buffer from here.
    data.fastSet(static_cast<unsigned char*>(std::malloc(1)), 0);
    EXPECT_TRUE(data.isNull());
}

} // namespace

/*
 * Tests for ZipUtils. The tests check recognition of ENZ and gzip headers and inflation of zlib
 * and gzip streams into a buffer that the caller frees with std::free. They also check that the
 * output grows past a chosen first size and that truncated or corrupt input gives no output. The
 * ENZ tests cover unwrapping a 16-byte header (signature, compression, version, reserved word,
 * big-endian payload length) followed by a zlib stream, optionally enciphered from byte 12 onward
 * with a key that ZipUtils holds process-wide. Streams are built by the test-support deflater, and
 * helpers copy each result and free it so that leaks or a missing null show up as failures.
 */
#include "engine/foundation/ZipUtils.h"
#include "tests/support/Deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::ZipUtils;
using Bytes = std::vector<unsigned char>;

// A payload that compresses but not to nothing: text with a counter in it.
Bytes makePayload(std::size_t size) {
    Bytes payload(size);
    // The bytes cycle through an eight-character word, and each byte is raised by (i / 977) % 7,
    // so the pattern shifts every 977 bytes.
    for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<unsigned char>("turnkick"[i % 8] + (i / 977) % 7);
    return payload;
}


// The second argument selects the wrapper; a gzipStream result begins with the gzip magic bytes,
// as the header test checks.
Bytes zlibStream(const Bytes& payload) { return testsupport::deflateBytes(payload, 15); }
Bytes gzipStream(const Bytes& payload) { return testsupport::deflateBytes(payload, 15 + 16); }

// Holds the reported length, a copy of the output and whether out was left null, so the buffer can
// be freed inside the helper.
struct Inflated {
    ssize_t length;
    Bytes bytes;
    bool outIsNull;
};

Inflated inflateHinted(const Bytes& in, ssize_t firstBufferSize) {
    unsigned char* out = nullptr;
    const ssize_t length = ZipUtils::inflateMemoryWithHint(in.data(), static_cast<ssize_t>(in.size()), &out, firstBufferSize);
    // When out is null, zero bytes are copied instead of trusting length.
    Inflated result{length, Bytes(out, out + (out ? length : 0)), out == nullptr};
    std::free(out);
    return result;
}

// ENZ needs "ENZ!" or "ENZp" and all 16 header bytes, and any other fourth character is refused.
// Gzip needs the two magic bytes 0x1F 0x8B, so a single byte or a wrong second byte is refused.
TEST(ZipUtilsRecognition, ENZAndGZipHeaders) {
    const struct {
        std::string bytes;
        bool enz;
        bool gzip;
    } cases[] = {
        {"ENZ!" + std::string(12, '\0'), true, false},
        {"ENZp" + std::string(12, '\0'), true, false},
        {"ENZ!" + std::string(11, '\0'), false, false}, // 15 bytes: too short for the header
        {"ENZx" + std::string(12, '\0'), false, false},
        {"\x1F\x8B", false, true},
        {"\x1F", false, false},
        {"\x1F\x8C", false, false},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const auto length = static_cast<ssize_t>(c.bytes.size());
        EXPECT_EQ(ZipUtils::isENZBuffer(bytes, length), c.enz) << c.bytes;
        EXPECT_EQ(ZipUtils::isGZipBuffer(bytes, length), c.gzip) << c.bytes;
    }
    // Only two bytes are passed, which shows that gzip recognition reads no further than the
    // magic.
    EXPECT_TRUE(ZipUtils::isGZipBuffer(gzipStream(makePayload(10)).data(), 2));
}

// The same inflateMemory call accepts both wrappers and must give back identical bytes.
TEST(ZipUtilsInflate, ZlibAndGzipStreamsGiveSameBytes) {
    const Bytes payload = makePayload(5000);
    for (const Bytes& stream : {zlibStream(payload), gzipStream(payload)}) {
        unsigned char* out = nullptr;
        const ssize_t length = ZipUtils::inflateMemory(stream.data(), static_cast<ssize_t>(stream.size()), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(Bytes(out, out + length), payload);
        std::free(out);
    }
}

TEST(ZipUtilsInflate, GrowsBufferPastFirstSize) {
    const Bytes payload = makePayload(600 * 1024); // past 256 KB and 512 KB
    const Bytes stream = zlibStream(payload);
    unsigned char* out = nullptr;
    ssize_t length = 0;
    EXPECT_EQ(ZipUtils::inflateMemoryWithStatus(stream.data(), static_cast<ssize_t>(stream.size()), &out,
                                                &length, ZipUtils::kDefaultFirstBufferSize),
              Z_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(out, out + length), payload);
    std::free(out);

    // First sizes of 1, just under, equal to and just over the 5000-byte result all give the full
    // payload, so the buffer grows by the right amount at each boundary.
    for (ssize_t firstBufferSize : {1, 1000, 4999, 5000, 5001}) {
        const Inflated small = inflateHinted(gzipStream(makePayload(5000)), firstBufferSize);
        EXPECT_EQ(small.bytes, makePayload(5000)) << firstBufferSize;
    }
}

TEST(ZipUtilsInflate, TruncatedStreamFailsWithoutOutput) {
    const Bytes payload = makePayload(5000);
    for (const Bytes& stream : {zlibStream(payload), gzipStream(payload)}) {
        // Every cut from 0 bytes up to one byte short of the whole stream is tried, for both
        // wrappers.
        for (std::size_t cut = 0; cut < stream.size(); ++cut) {
            const Bytes truncated(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
            // A first buffer the payload's size fills up exactly as the input runs out.
            for (ssize_t firstBufferSize : {ssize_t{64}, ssize_t{5000}}) {
                const Inflated result = inflateHinted(truncated, firstBufferSize);
                ASSERT_EQ(result.length, 0) << "cut at " << cut;
                ASSERT_TRUE(result.outIsNull) << "cut at " << cut;
            }
        }
    }
    // Half a zlib stream with a 64-byte first buffer is reported as Z_DATA_ERROR with a length of
    // 0; out is freed either way, since free of null does nothing.
    unsigned char* out = nullptr;
    ssize_t length = 0;
    const Bytes stream = zlibStream(payload);
    EXPECT_EQ(ZipUtils::inflateMemoryWithStatus(stream.data(), static_cast<ssize_t>(stream.size() / 2), &out,
                                                &length, 64),
              Z_DATA_ERROR);
    EXPECT_EQ(length, 0);
    std::free(out);
}

TEST(ZipUtilsInflate, GarbageFails) {
    const Bytes payload = makePayload(3000);
    Bytes corrupted = zlibStream(payload);
    // Flipping bits in every seventh byte from offset 10 corrupts the deflate data after the
    // header.
    for (std::size_t i = 10; i < corrupted.size(); i += 7) corrupted[i] ^= 0x5A;
    Bytes badChecksum = gzipStream(payload);
    // The gzip trailer ends with a 4-byte CRC-32 and then a 4-byte length, so size - 5 is the last
    // byte of the CRC.
    badChecksum[badChecksum.size() - 5] ^= 1;
    const Bytes noHeader(payload.begin(), payload.begin() + 100);
    // Corrupt data, a bad checksum, bytes with no wrapper and empty input must all give length 0
    // and a null out.
    for (const Bytes& in : {corrupted, badChecksum, noHeader, Bytes{}}) {
        const Inflated result = inflateHinted(in, 256);
        EXPECT_EQ(result.length, 0);
        EXPECT_TRUE(result.outIsNull);
    }
}

// An ENZ file: signature, compression type, version, reserved, payload length, zlib stream.
Bytes makeENZ(const char* signature, uint16_t compression, uint16_t version, uint32_t claimedLength,
              const Bytes& stream) {
    Bytes file(signature, signature + 4);
    // Writes the most significant byte first, so a 4000-byte length written as 4 bytes becomes 00
    // 00 0F A0.
    const auto putBigEndian = [&file](uint32_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) file.push_back(static_cast<unsigned char>(value >> shift));
    };
    putBigEndian(compression, 2);
    putBigEndian(version, 2);
    putBigEndian(0, 4); // reserved
    putBigEndian(claimedLength, 4);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

struct Unwrapped {
    ssize_t length;
    Bytes bytes;
    bool outIsNull;
};

Unwrapped unwrap(Bytes file) {
    // If inflateENZBuffer left out as it was, a failure would not show as outIsNull.
    unsigned char* out = reinterpret_cast<unsigned char*>(&file); // must be overwritten
    const ssize_t length = ZipUtils::inflateENZBuffer(file.data(), static_cast<ssize_t>(file.size()), &out);
    // A refused file reports -1, which is clamped to 0 so no bytes are copied.
    Unwrapped result{length, Bytes(out, out + (out ? std::max<ssize_t>(length, 0) : 0)), out == nullptr};
    std::free(out);
    return result;
}

class ZipUtilsENZ : public testing::Test {
protected:
    // The key belongs to ZipUtils, not to a test, so it is cleared to keep one test's key from
    // reaching the next.
    void TearDown() override { ZipUtils::clearENZKey(); }

    // Enciphering and deciphering are the same operation.
    static Bytes encipher(Bytes file) {
        // Only whole 32-bit words after the first 12 bytes are passed in, so the length field and
        // the stream are enciphered, and any tail shorter than a word stays plain.
        std::vector<uint32_t> words((file.size() - 12) / 4);
        std::memcpy(words.data(), file.data() + 12, words.size() * 4);
        EXPECT_TRUE(ZipUtils::decodeEncryptedENZ(words.data(), static_cast<ssize_t>(words.size())));
        std::memcpy(file.data() + 12, words.data(), words.size() * 4);
        return file;
    }

    // payload must come before stream, because stream is built from it in declaration order.
    const Bytes payload = makePayload(4000);
    const uint32_t payloadLength = static_cast<uint32_t>(payload.size());
    const Bytes stream = zlibStream(payload);
};

TEST_F(ZipUtilsENZ, PlainFileUnwraps) {
    // Versions 0, 1 and 2 with compression type 0 all unwrap to the payload.
    for (uint16_t version : {0, 1, 2}) {
        const Unwrapped result = unwrap(makeENZ("ENZ!", 0, version, payloadLength, stream));
        EXPECT_EQ(result.length, static_cast<ssize_t>(payload.size()));
        EXPECT_EQ(result.bytes, payload);
    }
}

TEST_F(ZipUtilsENZ, RefusesBadHeaderOrStream) {
    Bytes truncatedStream(stream.begin(), stream.end() - 10);
    const Bytes cases[] = {
        makeENZ("ENZ!", 0, 3, payloadLength, stream),               // version too new
        makeENZ("ENZ!", 1, 0, payloadLength, stream),               // unknown compression
        makeENZ("ENZ!", 0, 0, payloadLength + 1, stream),           // stream shorter than claimed
        makeENZ("ENZ!", 0, 0, payloadLength - 1, stream),           // stream longer than claimed
        makeENZ("ENZ!", 0, 0, payloadLength, truncatedStream),
        makeENZ("ENZ!", 0, 0, 0xFFFFFFFF, stream),                  // more than any stream can hold
        makeENZ("ENZx", 0, 0, payloadLength, stream),
        makeENZ("ENZp", 0, 1, payloadLength, stream),
        makeENZ("ENZp", 1, 0, payloadLength, stream),
        Bytes{'E', 'N', 'Z', '!', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // Every refused case must report -1 and set out to null, including a header with no payload
    // length or stream after it.
    for (const Bytes& file : cases) {
        const Unwrapped result = unwrap(file);
        EXPECT_EQ(result.length, -1);
        EXPECT_TRUE(result.outIsNull);
    }
}

TEST_F(ZipUtilsENZ, EncipheredFileUnwrapsWithItsKeyOnly) {
    // The file is enciphered with the same key it is then unwrapped with, and a different key must
    // make unwrapping fail.
    ZipUtils::setENZKey({0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978});
    const Bytes file = encipher(makeENZ("ENZp", 0, 0, payloadLength, stream));
    EXPECT_EQ(unwrap(file).bytes, payload);

    ZipUtils::setENZKey({1, 2, 3, 4});
    EXPECT_EQ(unwrap(file).length, -1);
}

TEST_F(ZipUtilsENZ, EncipheredFileRefusedWithoutKeyAndLeftUnchanged) {
    ZipUtils::setENZKey({1, 2, 3, 4});
    Bytes file = encipher(makeENZ("ENZp", 0, 0, payloadLength, stream));
    ZipUtils::clearENZKey();

    const Bytes original = file;
    unsigned char* out = nullptr;
    // The refusal is logged to stderr with the "ZipUtils" tag and the words "no key".
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZipUtils::inflateENZBuffer(file.data(), static_cast<ssize_t>(file.size()), &out), -1);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("ZipUtils"), std::string::npos);
    EXPECT_NE(logged.find("no key"), std::string::npos);
    EXPECT_EQ(out, nullptr);
    // inflateENZBuffer takes the file's bytes as writable, but a refusal without a key must leave
    // them exactly as they were.
    EXPECT_EQ(file, original);
}

// Deciphering 600 zero words changes each word it touches unless that keystream word is 0. Words 0
// to 511 are all touched. After that only every 64th word is touched, which within 600 means 512
// and 576.
TEST_F(ZipUtilsENZ, DecipheringTouchesFirst512WordsThenEvery64th) {
    ZipUtils::setENZKey({7, 7, 7, 7});
    const std::vector<uint32_t> zeros(600, 0);
    std::vector<uint32_t> words = zeros;
    ASSERT_TRUE(ZipUtils::decodeEncryptedENZ(words.data(), 600));
    int touchedBefore512 = 0;
    for (int i = 0; i < 512; ++i) touchedBefore512 += words[i] != 0;
    EXPECT_GT(touchedBefore512, 500); // a keystream word may happen to be 0
    for (int i = 512; i < 600; ++i) {
        if (i == 512 || i == 576) {
            EXPECT_NE(words[i], 0u) << i;
        } else {
            EXPECT_EQ(words[i], 0u) << i;
        }
    }
    // A second pass over the same words restores all zeros, so the same positions are touched each
    // time.
    ASSERT_TRUE(ZipUtils::decodeEncryptedENZ(words.data(), 600));
    EXPECT_EQ(words, zeros);
}

} // namespace

#pragma once
// Compresses bytes with zlib, for tests that need zlib or gzip streams to read back.

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace testsupport {

/// `payload` deflated at the best compression: windowBits 15 writes a zlib stream, 15 + 16 a
/// gzip stream.
inline std::vector<unsigned char> deflateBytes(const std::vector<unsigned char>& payload, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> out(deflateBound(&stream, payload.size()) + 32);
    stream.next_in = const_cast<Bytef*>(payload.data());
    stream.avail_in = static_cast<uInt>(payload.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace testsupport

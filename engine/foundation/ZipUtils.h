#pragma once
// Unwraps compressed buffers before an image is decoded: zlib and gzip streams, and the
// engine's "ENZ!" / "ENZp" container (a 16-byte header in front of one zlib stream, optionally
// enciphered). Output buffers come from malloc; the caller frees them.

#include <array>
#include <cstdint>
#include <sys/types.h>

namespace engine {

class ZipUtils {
public:
    // Inflating a zlib or gzip stream (the header tells which).

    /// Inflates into a buffer that starts at `firstBufferSize` bytes and doubles whenever it is
    /// full. Returns zlib's status: Z_OK with the length in *outLength, or the error (a stream
    /// that ends before its end marker is Z_DATA_ERROR). *out is set whatever the status and the
    /// caller frees it; after an error it holds a partial result or null.
    static int inflateMemoryWithStatus(const unsigned char* in, ssize_t inLength,
                                       unsigned char** out, ssize_t* outLength,
                                       ssize_t firstBufferSize);
    /// The decompressed length, or 0 with *out null on any error.
    static ssize_t inflateMemoryWithHint(const unsigned char* in, ssize_t inLength,
                                         unsigned char** out, ssize_t firstBufferSize);
    /// inflateMemoryWithHint with a first buffer of kDefaultFirstBufferSize bytes.
    static ssize_t inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out);

    static constexpr ssize_t kDefaultFirstBufferSize = 256 * 1024;

    // Recognising wrapped data.

    /// At least 16 bytes starting with "ENZ!" or "ENZp".
    static bool isENZBuffer(const unsigned char* buffer, ssize_t length);
    /// At least 2 bytes starting with 0x1F 0x8B.
    static bool isGZipBuffer(const unsigned char* buffer, ssize_t length);

    // The ENZ container.

    /// The payload length with *out set, or -1 with *out null when the header, the key or the
    /// stream is refused. "ENZp" data is deciphered in place: the caller's bytes change.
    static ssize_t inflateENZBuffer(unsigned char* buffer, ssize_t length, unsigned char** out);

    /// The 128-bit key that "ENZp" data was enciphered with. There is no built-in key: until one
    /// is set, enciphered data is refused.
    static void setENZKey(const std::array<uint32_t, 4>& key);
    static void clearENZKey();

    /// Deciphers `count` words in place (enciphering is the same operation). False, leaving the
    /// words as they were, when no key is set.
    static bool decodeEncryptedENZ(uint32_t* words, ssize_t count);
};

} // namespace engine

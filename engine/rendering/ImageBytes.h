#pragma once
// Header-field reading and overflow-checked sizes for the image decoders (internal to them).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::image_bytes {

/// The largest pixel buffer a decoder allocates: 256 MB, an 8192 x 8192 RGBA picture. Far above
/// anything the engine draws, it stops a forged header from claiming gigabytes before a single
/// pixel has been read.
constexpr uint64_t kMaxImageBytes = uint64_t{256} << 20;

/// a x b x c when it neither overflows nor passes kMaxImageBytes; false otherwise.
inline bool checkedImageBytes(uint64_t a, uint64_t b, uint64_t c, std::size_t* bytes) {
    uint64_t ab = 0;
    uint64_t abc = 0;
    if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc) || abc > kMaxImageBytes) {
        return false;
    }
    *bytes = static_cast<std::size_t>(abc);
    return true;
}

/// True when `count` bytes starting at `offset` lie inside a buffer of `length` bytes.
inline bool fitsIn(uint64_t offset, uint64_t count, uint64_t length) {
    return offset <= length && count <= length - offset;
}

inline uint16_t readLE16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t readLE32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline uint64_t readLE64(const unsigned char* p) {
    return uint64_t{readLE32(p)} | uint64_t{readLE32(p + 4)} << 32;
}

inline uint16_t readBE16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

/// True when the bytes at `p` spell `text` (without its terminating zero).
inline bool hasTag(const unsigned char* p, const char* text) {
    return std::memcmp(p, text, std::strlen(text)) == 0;
}

inline bool isPowerOfTwo(uint32_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace engine::image_bytes

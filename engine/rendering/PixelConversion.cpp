/*
 * Converts whole pixels from one of four byte layouts into one of eight target formats on the CPU.
 * convertPixelData picks a reader by source format, convertFrom picks a writer by target format,
 * and convert runs that pair over every whole pixel into a fresh malloc buffer. Every pixel passes
 * through an 8-bit RGBA value, so sources without alpha gain opaque alpha and narrower targets
 * drop low bits. Any pair without both a reader and a writer, and any failed allocation, hands
 * back the input pointer and length with the source format.
 */
#include "engine/rendering/PixelConversion.h"

#include "engine/foundation/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Each channel holds 0 to 255 as read; the writers shift or truncate from there.
struct Rgba {
    unsigned r, g, b, a;
};

// Readers give one pixel of a source format as 8-bit RGBA; formats without alpha read opaque.
struct ReadRGBA8888 {
    static constexpr int kBytes = 4;
    static constexpr bool kHasAlpha = true;
    // Bytes are taken in memory order R, G, B, A.
    static Rgba read(const unsigned char* p) { return {p[0], p[1], p[2], p[3]}; }
};
struct ReadRGB888 {
    static constexpr int kBytes = 3;
    static constexpr bool kHasAlpha = false;
    static Rgba read(const unsigned char* p) { return {p[0], p[1], p[2], 255}; }
};
struct ReadI8 {
    static constexpr int kBytes = 1;
    static constexpr bool kHasAlpha = false;
    // Intensity is copied into all three colour channels, so converting back to I8 returns the
    // same value through grey.
    static Rgba read(const unsigned char* p) { return {p[0], p[0], p[0], 255}; }
};
struct ReadAI88 {
    static constexpr int kBytes = 2;
    static constexpr bool kHasAlpha = true;
    // Grey comes first and alpha second.
    static Rgba read(const unsigned char* p) { return {p[0], p[0], p[0], p[1]}; }
};

// Luma weights in thousandths; a grey pixel (r = g = b) keeps its value exactly.
unsigned grey(const Rgba& c) {
    // Pure red (255, 0, 0) gives (76245 + 500) / 1000 = 76; the + 500 rounds to the nearest value.
    return (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000;
}

// The 16-bit formats are one word in the machine's byte order, as GL reads them.
void putWord(unsigned char* p, unsigned word) {
    const std::uint16_t value = static_cast<std::uint16_t>(word);
    // memcpy stores the word without an aligned 16-bit write, so p may be any byte address.
    std::memcpy(p, &value, sizeof value);
}

// Writers store one RGBA pixel in a target format.
struct WriteRGBA8888 {
    static constexpr int kBytes = 4;
    static constexpr PixelFormat kFormat = PixelFormat::RGBA8888;
    static void write(const Rgba& c, unsigned char* p) {
        p[0] = static_cast<unsigned char>(c.r);
        p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
        p[3] = static_cast<unsigned char>(c.a);
    }
};
struct WriteRGB888 {
    static constexpr int kBytes = 3;
    static constexpr PixelFormat kFormat = PixelFormat::RGB888;
    static void write(const Rgba& c, unsigned char* p) {
        p[0] = static_cast<unsigned char>(c.r);
        p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
    }
};
struct WriteRGB565 {
    static constexpr int kBytes = 2;
    static constexpr PixelFormat kFormat = PixelFormat::RGB565;
    static void write(const Rgba& c, unsigned char* p) {
        // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
        putWord(p, (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
    }
};
struct WriteA8 {
    static constexpr int kBytes = 1;
    static constexpr PixelFormat kFormat = PixelFormat::A8;
    // Only alpha is kept; convertFrom uses this writer only for sources that have alpha.
    static void write(const Rgba& c, unsigned char* p) { p[0] = static_cast<unsigned char>(c.a); }
};
struct WriteI8 {
    static constexpr int kBytes = 1;
    static constexpr PixelFormat kFormat = PixelFormat::I8;
    static void write(const Rgba& c, unsigned char* p) { p[0] = static_cast<unsigned char>(grey(c)); }
};
struct WriteAI88 {
    static constexpr int kBytes = 2;
    static constexpr PixelFormat kFormat = PixelFormat::AI88;
    static void write(const Rgba& c, unsigned char* p) {
        p[0] = static_cast<unsigned char>(grey(c));
        p[1] = static_cast<unsigned char>(c.a);
    }
};
struct WriteRGBA4444 {
    static constexpr int kBytes = 2;
    static constexpr PixelFormat kFormat = PixelFormat::RGBA4444;
    static void write(const Rgba& c, unsigned char* p) {
        // Keeps the top four bits of each channel: (255, 128, 0, 255) gives 0xF80F.
        putWord(p, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | (c.a >> 4));
    }
};
struct WriteRGB5A1 {
    static constexpr int kBytes = 2;
    static constexpr PixelFormat kFormat = PixelFormat::RGB5A1;
    static void write(const Rgba& c, unsigned char* p) {
        // Alpha becomes one bit that is set from 128 upwards, so 127 gives 0 and 128 gives 1.
        putWord(p, (c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 | (c.a >> 7));
    }
};

// The caller's slots that convert or passThrough fill with the result buffer and its length.
struct Output {
    unsigned char** data;
    ssize_t* length;
};

// The output is the input itself, so the caller must not free it; const is dropped only to fit the
// output type.
PixelFormat passThrough(const unsigned char* data, ssize_t length, PixelFormat source, const Output& out) {
    *out.data = const_cast<unsigned char*>(data);
    *out.length = length;
    return source;
}

template <class Reader, class Writer>
PixelFormat convert(const unsigned char* data, ssize_t length, PixelFormat source, const Output& out) {
    // Trailing bytes that do not make a whole pixel are dropped: 10 bytes of RGB888 are 3 pixels,
    // which become 12 bytes of RGBA8888.
    const ssize_t pixels = length / Reader::kBytes;
    const ssize_t outLength = pixels * Writer::kBytes;
    // malloc(0) may give null, which would read as a failure: ask for at least one byte.
    auto* buffer = static_cast<unsigned char*>(std::malloc(outLength > 0 ? outLength : 1));
    if (buffer == nullptr) {
        logError("PixelConversion: no memory for %zd bytes of format %d", outLength, static_cast<int>(Writer::kFormat));
        // Nothing is converted, and the caller gets back the source data and format.
        return passThrough(data, length, source, out);
    }
    const unsigned char* in = data;
    unsigned char* to = buffer;
    for (ssize_t i = 0; i < pixels; ++i, in += Reader::kBytes, to += Writer::kBytes) {
        Writer::write(Reader::read(in), to);
    }
    *out.data = buffer;
    *out.length = outLength;
    // A returned format that differs from the source tells the caller the buffer is new.
    return Writer::kFormat;
}

// One family per source format: the targets it knows are converted, any other passes through.
template <class Reader>
PixelFormat convertFrom(const unsigned char* data, ssize_t length, PixelFormat source, PixelFormat wanted,
                        const Output& out) {
    switch (wanted) {
    case PixelFormat::RGBA8888: return convert<Reader, WriteRGBA8888>(data, length, source, out);
    case PixelFormat::RGB888: return convert<Reader, WriteRGB888>(data, length, source, out);
    case PixelFormat::RGB565: return convert<Reader, WriteRGB565>(data, length, source, out);
    case PixelFormat::I8: return convert<Reader, WriteI8>(data, length, source, out);
    case PixelFormat::AI88: return convert<Reader, WriteAI88>(data, length, source, out);
    case PixelFormat::RGBA4444: return convert<Reader, WriteRGBA4444>(data, length, source, out);
    case PixelFormat::RGB5A1: return convert<Reader, WriteRGB5A1>(data, length, source, out);
    case PixelFormat::A8:
        // An alpha channel made of nothing but 255 would be useless: such data stays as it is.
        if (Reader::kHasAlpha) {
            return convert<Reader, WriteA8>(data, length, source, out);
        }
        return passThrough(data, length, source, out);
    // Targets without a writer, such as BGRA8888 or the compressed formats, pass through.
    default: return passThrough(data, length, source, out);
    }
}

} // namespace

PixelFormat convertPixelData(const unsigned char* data, ssize_t length, PixelFormat source, PixelFormat wanted,
                             unsigned char** outData, ssize_t* outLength) {
    const Output out{outData, outLength};
    // Equal formats and AUTO need no work and return the input pointer itself.
    if (wanted == source || wanted == PixelFormat::AUTO) {
        return passThrough(data, length, source, out);
    }
    switch (source) {
    case PixelFormat::RGBA8888: return convertFrom<ReadRGBA8888>(data, length, source, wanted, out);
    case PixelFormat::RGB888: return convertFrom<ReadRGB888>(data, length, source, wanted, out);
    case PixelFormat::I8: return convertFrom<ReadI8>(data, length, source, wanted, out);
    case PixelFormat::AI88: return convertFrom<ReadAI88>(data, length, source, wanted, out);
    // Any other source, including the 16-bit and compressed formats, passes through unchanged.
    default: return passThrough(data, length, source, out);
    }
}

} // namespace engine

// ETC1 blocks decoded into RGB888 or RGB565, and the check of the PKM header that carries them.

#include "engine/rendering/TextureDecoders.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/ImageBytes.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Each block codes a 4 x 4 tile of pixels in 8 bytes, so every tile costs 64 bits whatever it
// holds.
constexpr int kBlockSide = 4;
constexpr size_t kBlockBytes = 8;

// Intensity modifiers of each table, in the order of the 2-bit pixel index (most significant
// bit first): small positive, large positive, small negative, large negative.
constexpr int kModifiers[8][4] = {
    {2, 8, -2, -8},       {5, 17, -5, -17},     {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60},   {24, 80, -24, -80},   {33, 106, -33, -106}, {47, 183, -47, -183},
};

// Repeats the nibble in both halves so that 0 stays 0 and 0xF becomes 255; for example 0xA gives
// 0xAA, which is 170.
int expandFourBits(uint32_t value) {
    value &= 0xF;
    return static_cast<int>(value << 4 | value);
}

// Fills the low three bits with the top three so that full scale stays full scale: 31 gives 255,
// and 16 gives 128 | 4, which is 132.
int expandFiveBits(uint32_t value) {
    value &= 0x1F;
    return static_cast<int>(value << 3 | value >> 2);
}

// A 5-bit base plus its signed 3-bit offset; the sum stays 5 bits wide.
int expandDifferential(uint32_t base, uint32_t delta) {
    // Sign-extends the 3-bit delta: 5 becomes 5 - 8 = -3. So a base of 10 with delta 5 gives 7,
    // which expands to 56 | 1 = 57.
    const int signedDelta = static_cast<int>(delta & 7) - ((delta & 4) ? 8 : 0);
    return expandFiveBits(static_cast<uint32_t>(static_cast<int>(base & 0x1F) + signedDelta));
}

// A base plus a modifier can leave 0..255 (250 + 42, or 3 - 8), so the sum is clamped, not
// wrapped.
uint8_t clampChannel(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Decodes one block into 4 x 4 RGB pixels, row-major.
void decodeBlock(const unsigned char* block, uint8_t rgb[kBlockSide * kBlockSide][3]) {
    // Both words are read big-endian. The high word holds the colours, the two table codewords
    // (bits 7-5 and 4-2), the differential bit (1) and the flip bit (0); the low word holds the
    // pixel indices.
    const uint32_t high = uint32_t{block[0]} << 24 | uint32_t{block[1]} << 16 | uint32_t{block[2]} << 8 | block[3];
    const uint32_t low = uint32_t{block[4]} << 24 | uint32_t{block[5]} << 16 | uint32_t{block[6]} << 8 | block[7];

    int bases[2][3];
    // In differential mode each of the first three bytes gives a 5-bit base in its top bits and a
    // 3-bit delta in its low bits. Otherwise, each byte holds two 4-bit colours, the first half's
    // in the high nibble.
    if (high & 2) {
        for (int c = 0; c < 3; ++c) {
            const uint32_t base = high >> (27 - 8 * c);
            bases[0][c] = expandFiveBits(base);
            bases[1][c] = expandDifferential(base, high >> (24 - 8 * c));
        }
    } else {
        for (int c = 0; c < 3; ++c) {
            bases[0][c] = expandFourBits(high >> (28 - 8 * c));
            bases[1][c] = expandFourBits(high >> (24 - 8 * c));
        }
    }
    const int* tables[2] = {kModifiers[(high >> 5) & 7], kModifiers[(high >> 2) & 7]};
    const bool flipped = (high & 1) != 0;

    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) {
            // Pixel indices run down the columns; the two halves are left/right, or top/bottom
            // when flipped.
            const int bit = x * kBlockSide + y;
            // The index's high bit comes from bit + 16 of the low word and its low bit from bit.
            // For pixel x = 1, y = 2, bit is 6, so bits 22 and 6 are read.
            const int index = static_cast<int>(((low >> (bit + 15)) & 2) | ((low >> bit) & 1));
            const int half = flipped ? (y >= 2) : (x >= 2);
            const int modifier = tables[half][index];
            for (int c = 0; c < 3; ++c) {
                rgb[y * kBlockSide + x][c] = clampChannel(bases[half][c] + modifier);
            }
        }
    }
}

// Three bytes per pixel copies RGB as it is. Otherwise the channels are truncated to 5-6-5 and
// stored low byte first: (255, 0, 0) gives 0xF800, stored as 0x00, 0xF8.
void storePixel(const uint8_t* rgb, unsigned char* target, int bytesPerPixel) {
    if (bytesPerPixel == 3) {
        target[0] = rgb[0];
        target[1] = rgb[1];
        target[2] = rgb[2];
        return;
    }
    const uint16_t rgb565 = static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
    target[0] = static_cast<uint8_t>(rgb565 & 0xFF);
    target[1] = static_cast<uint8_t>(rgb565 >> 8);
}

} // namespace

bool isValidPkmHeader(const unsigned char* header, size_t length) {
    if (!header || length < kPkmHeaderLength || !image_bytes::hasTag(header, "PKM 10") ||
        image_bytes::readBE16(header + 6) != 0) {
        return false;
    }
    const int extendedWidth = image_bytes::readBE16(header + 8);
    const int extendedHeight = image_bytes::readBE16(header + 10);
    const int width = image_bytes::readBE16(header + 12);
    const int height = image_bytes::readBE16(header + 14);
    // Each extended side must be the real side rounded up by less than one block: a width of 10
    // accepts an extended width of 10 to 13 only.
    return extendedWidth >= width && extendedWidth < width + kBlockSide && extendedHeight >= height &&
           extendedHeight < height + kBlockSide;
}

int etc1DecodeImage(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                    size_t outputLength, int width, int height, int bytesPerPixel, size_t stride) {
    if (bytesPerPixel != 2 && bytesPerPixel != 3) {
        logError("ETC1: cannot decode into %d bytes per pixel", bytesPerPixel);
        return -1;
    }
    if (width < 0 || height < 0) {
        logError("ETC1: cannot decode %d x %d pixels", width, height);
        return -1;
    }
    // Rounds up, so a partial tile still takes a block: a width of 10 needs 3 blocks across.
    const int blocksAcross = (width + kBlockSide - 1) / kBlockSide;
    const int blocksDown = (height + kBlockSide - 1) / kBlockSide;
    // An empty image succeeds at once, before the buffers are checked, so null pointers are
    // accepted then.
    if (blocksAcross == 0 || blocksDown == 0) return 0;

    // The stride may exceed rowBytes to allow row padding. The last row needs no padding: for
    // width 10, 3 bytes per pixel, stride 32 and height 6, the output needs 32 * 5 + 30 = 190
    // bytes.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    size_t encodedNeeded = 0;
    size_t outputNeeded = 0;
    if (!image_bytes::checkedImageBytes(static_cast<uint64_t>(blocksAcross), static_cast<uint64_t>(blocksDown),
                                        kBlockBytes, &encodedNeeded) ||
        stride < rowBytes || __builtin_mul_overflow(stride, static_cast<size_t>(height - 1), &outputNeeded) ||
        __builtin_add_overflow(outputNeeded, rowBytes, &outputNeeded) || !encoded || encodedLength < encodedNeeded ||
        !output || outputLength < outputNeeded) {
        logError("ETC1: %d x %d refused: %zu encoded bytes for %zu needed, stride %zu, %zu output bytes for %zu needed",
                 width, height, encodedLength, encodedNeeded, stride, outputLength, outputNeeded);
        return -1;
    }

    uint8_t rgb[kBlockSide * kBlockSide][3];
    // Blocks are read in row-major order. Edge tiles are decoded whole, but only their rows and
    // columns inside the image are stored.
    for (int y = 0; y < height; y += kBlockSide) {
        const int rows = std::min(kBlockSide, height - y);
        for (int x = 0; x < width; x += kBlockSide) {
            decodeBlock(encoded, rgb);
            encoded += kBlockBytes;
            const int columns = std::min(kBlockSide, width - x);
            for (int row = 0; row < rows; ++row) {
                unsigned char* target = output + static_cast<size_t>(y + row) * stride +
                                        static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel);
                for (int column = 0; column < columns; ++column) {
                    storePixel(rgb[row * kBlockSide + column], target + column * bytesPerPixel, bytesPerPixel);
                }
            }
        }
    }
    // The result is 0 on success and -1 on any refusal.
    return 0;
}

} // namespace engine

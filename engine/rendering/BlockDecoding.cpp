/*
 * Holds the machinery that the 4 x 4 block texture decoders share. decodeBlockLevel finds the kind
 * by number in the format's table, checks both buffer sizes, then passes each block's bytes to the
 * kind's decoder and copies the 16 texels into their 4 x 4 place in the RGBA8888 output. The
 * helpers build texels for the decoders: a one-third colour mix, a palette lookup by 2-bit
 * indices, and the two 8-byte alpha layouts.
 */
#include "engine/rendering/BlockDecoding.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/ImageBytes.h"

#include <algorithm>
#include <cstring>

namespace engine::block_decoding {

namespace {

constexpr size_t kRgbaBytes = 4;
constexpr int kAlphaChannel = 3;

// The encoded size counts whole blocks only, while the output covers every pixel; a 10 x 6 level
// needs 2 x 1 blocks but 240 output bytes.
bool neededBytes(int width, int height, size_t blockBytes, size_t* encodedNeeded, size_t* outputNeeded) {
    return image_bytes::checkedImageBytes(static_cast<uint64_t>(width / kBlockSide),
                                          static_cast<uint64_t>(height / kBlockSide), blockBytes,
                                          encodedNeeded) &&
           image_bytes::checkedImageBytes(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                                          kRgbaBytes, outputNeeded);
}

} // namespace

bool decodeBlockLevel(const BlockFormat& format, int kindNumber, const unsigned char* encoded,
                      size_t encodedLength, unsigned char* output, size_t outputLength, int width, int height) {
    const char* module = format.name;
    const BlockKind* kind = std::find_if(format.kinds, format.kinds + format.kindCount,
                                         [kindNumber](const BlockKind& k) { return k.number == kindNumber; });
    if (kind == format.kinds + format.kindCount) {
        logError("%s: unknown block kind %d", module, kindNumber);
        return false;
    }
    const size_t blockBytes = kind->blockBytes;
    size_t encodedNeeded = 0;
    size_t outputNeeded = 0;
    // Negative sizes are refused before the casts to uint64_t could turn them into huge counts.
    if (width < 0 || height < 0 || !neededBytes(width, height, blockBytes, &encodedNeeded, &outputNeeded)) {
        logError("%s: cannot decode a level of %d x %d pixels", module, width, height);
        return false;
    }
    // Null pointers pass only when nothing would be read or written, as for the encoded data of a
    // 3 x 3 level, which holds no whole block.
    if ((encodedNeeded > 0 && (!encoded || encodedLength < encodedNeeded)) ||
        (outputNeeded > 0 && (!output || outputLength < outputNeeded))) {
        logError("%s: %d x %d level refused: %zu encoded bytes for %zu needed, %zu output bytes for %zu needed",
                 module, width, height, encodedLength, encodedNeeded, outputLength, outputNeeded);
        return false;
    }

    const int blocksAcross = width / kBlockSide;
    const int blocksDown = height / kBlockSide;
    const size_t rowBytes = static_cast<size_t>(width) * kRgbaBytes;
    Texel texels[kBlockTexels];
    for (int by = 0; by < blocksDown; ++by) {
        for (int bx = 0; bx < blocksAcross; ++bx) {
            kind->decode(encoded, texels);
            encoded += blockBytes;
            // Block (bx, by) starts 4 x by rows down and 4 x bx pixels across; with width 10,
            // rowBytes is 40, so block (1, 0) starts at byte 16. Pixels past the last whole block
            // in either direction are left as the caller gave them.
            unsigned char* target = output + static_cast<size_t>(by) * kBlockSide * rowBytes +
                                    static_cast<size_t>(bx) * kBlockSide * kRgbaBytes;
            for (int row = 0; row < kBlockSide; ++row) {
                std::memcpy(target + row * rowBytes, &texels[row * kBlockSide], kBlockSide * kRgbaBytes);
            }
        }
    }
    return true;
}

Texel mixOneThird(const Texel& near, const Texel& far) {
    Texel mixed{};
    for (int c = 0; c < kAlphaChannel; ++c) {
        // Example: near 255 and far 0 give 510 x 21 >> 6 = 167; the largest sum, 765 x 21 >> 6 =
        // 251, still fits a byte.
        mixed[c] = static_cast<uint8_t>(((2 * near[c] + far[c]) * 21) >> 6);
    }
    mixed[kAlphaChannel] = 255;
    return mixed;
}

void applyColourIndices(uint32_t indices, const Texel* palette, Texel* texels) {
    for (int i = 0; i < kBlockTexels; ++i) {
        // Texel i reads bits 2i and 2i+1; indices 0b1110 give texel 0 entry 2 and texel 1 entry 3.
        texels[i] = palette[(indices >> (2 * i)) & 3];
    }
}

void applyExplicitAlpha(const unsigned char* alphaBlock, Texel* texels) {
    const uint64_t bits = image_bytes::readLE64(alphaBlock);
    for (int i = 0; i < kBlockTexels; ++i) {
        // Multiplying by 17 maps 0..15 exactly onto 0..255, since 15 x 17 = 255.
        texels[i][kAlphaChannel] = static_cast<uint8_t>(((bits >> (4 * i)) & 0xF) * 17);
    }
}

void applyInterpolatedAlpha(const unsigned char* alphaBlock, Texel* texels) {
    const int a0 = alphaBlock[0];
    const int a1 = alphaBlock[1];
    uint8_t ramp[8] = {static_cast<uint8_t>(a0), static_cast<uint8_t>(a1)};
    if (a0 >= a1) {
        for (int step = 1; step <= 6; ++step) {
            // Example: a0 = 200 and a1 = 60 give a first interior step of (6 x 200 + 60) / 7 =
            // 180.
            ramp[step + 1] = static_cast<uint8_t>(((7 - step) * a0 + step * a1) / 7);
        }
    } else {
        for (int step = 1; step <= 4; ++step) {
            ramp[step + 1] = static_cast<uint8_t>(((5 - step) * a0 + step * a1) / 5);
        }
        ramp[6] = 0;
        ramp[7] = 255;
    }
    // Dropping the two endpoint bytes leaves 48 bits, three per texel.
    const uint64_t indices = image_bytes::readLE64(alphaBlock) >> 16;
    for (int i = 0; i < kBlockTexels; ++i) {
        texels[i][kAlphaChannel] = ramp[(indices >> (3 * i)) & 7];
    }
}

} // namespace engine::block_decoding

// PVRTC levels (2 and 4 bits per pixel) decoded into RGBA8888, pixel by pixel from the four
// blocks around each pixel, as the format's reference decompressor does.

#include "engine/rendering/TextureDecoders.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/ImageBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr int kBlockHeight = 4;
constexpr int kBlockWidth2Bit = 8;
constexpr int kBlockWidth4Bit = 4;
constexpr size_t kBlockBytes = 8;
// Fewer blocks than this along either side are padded up to it.
constexpr int kMinBlocks = 2;

// Modulation weights in eighths of colour B: the standard scale, and the punch-through scale
// of 4-bit blocks with the mode bit set, whose index 2 makes the pixel transparent.
constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};
constexpr int kPunchThroughIndex = 2;

// A block's modulation mode: the mode bit, except in 2-bit blocks with the bit set, where it
// tells how the unstored pixels are filled.
enum ModulationMode : int { kDirect = 0, kAverageBoth = 1, kAverageHorizontal = 2, kAverageVertical = 3 };

struct Layout {
    bool twoBit;
    int blockWidth;
    int blocksAcross;
    int blocksDown;
};

// Block index of block column `bx`, block row `by`: the row's and the column's bits interleave
// (row bit k at 2k, column bit k at 2k + 1) for as many bits as the smaller count needs, then
// the rest of the larger coordinate follows.
uint32_t twiddledIndex(const Layout& layout, uint32_t bx, uint32_t by) {
    const uint32_t smaller = static_cast<uint32_t>(std::min(layout.blocksAcross, layout.blocksDown));
    uint32_t larger = layout.blocksDown < layout.blocksAcross ? bx : by;
    uint32_t index = 0;
    int shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift) {
        if (by & bit) index |= 1u << (2 * shift);
        if (bx & bit) index |= 1u << (2 * shift + 1);
    }
    return index | (larger >> shift) << (2 * shift);
}

// The 2 x 2 blocks around the pixels being decoded, unpacked: colours A and B at 5-5-5-4 bit
// precision, and each pixel's modulation index and mode laid out as one 8-row picture.
struct Neighbourhood {
    uint32_t blocks[2][2] = {{UINT32_MAX, UINT32_MAX}, {UINT32_MAX, UINT32_MAX}};
    int colours[2][2][2][4] = {};
    int modulation[2 * kBlockHeight][2 * kBlockWidth2Bit] = {};
    int modes[2 * kBlockHeight][2 * kBlockWidth2Bit] = {};
};

void unpackColours(uint32_t colourWord, int colours[2][4]) {
    // Colour A has one bit less of blue: its lowest bit is the block's mode bit.
    const uint32_t raw[2] = {colourWord & 0xFFFE, colourWord >> 16};
    for (int i = 0; i < 2; ++i) {
        int* colour = colours[i];
        if (raw[i] & 0x8000) {
            colour[0] = (raw[i] >> 10) & 0x1F;
            colour[1] = (raw[i] >> 5) & 0x1F;
            colour[2] = raw[i] & 0x1F;
            if (i == 0) colour[2] |= colour[2] >> 4;
            colour[3] = 0xF;
        } else {
            colour[0] = (raw[i] >> 7) & 0x1E;
            colour[1] = (raw[i] >> 3) & 0x1E;
            colour[0] |= colour[0] >> 4;
            colour[1] |= colour[1] >> 4;
            colour[2] = (raw[i] & 0xF) << 1;
            colour[2] |= colour[2] >> (i == 0 ? 3 : 4);
            colour[3] = (raw[i] >> 11) & 0xE;
        }
    }
}

void unpackModulation(const Layout& layout, uint32_t modulationWord, uint32_t colourWord, int startX,
                      int startY, Neighbourhood& n) {
    uint32_t bits = modulationWord;
    int mode = static_cast<int>(colourWord & 1);
    if (layout.twoBit && mode) {
        // Only the pixels of even x + y are stored, two bits each. The first one's low bit
        // chooses between averaging both ways and averaging one way; in the latter case the
        // centre pixel's low bit says which way, and both give up a bit of precision.
        constexpr uint32_t kCentreLowBit = 1u << 20;
        constexpr uint32_t kCentreHighBit = 1u << 21;
        mode = kAverageBoth;
        if (bits & 1) {
            mode = (bits & kCentreLowBit) ? kAverageVertical : kAverageHorizontal;
            bits = (bits & kCentreHighBit) ? (bits | kCentreLowBit) : (bits & ~kCentreLowBit);
        }
        bits = (bits & 2) ? (bits | 1) : (bits & ~1u);
        for (int y = 0; y < kBlockHeight; ++y) {
            for (int x = 0; x < kBlockWidth2Bit; ++x) {
                n.modes[startY + y][startX + x] = mode;
                if (((x ^ y) & 1) == 0) {
                    n.modulation[startY + y][startX + x] = static_cast<int>(bits & 3);
                    bits >>= 2;
                }
            }
        }
    } else if (layout.twoBit) {
        // One bit per pixel, standing for the extreme weights.
        for (int y = 0; y < kBlockHeight; ++y) {
            for (int x = 0; x < kBlockWidth2Bit; ++x) {
                n.modes[startY + y][startX + x] = mode;
                n.modulation[startY + y][startX + x] = (bits & 1) ? 3 : 0;
                bits >>= 1;
            }
        }
    } else {
        for (int y = 0; y < kBlockHeight; ++y) {
            for (int x = 0; x < kBlockWidth4Bit; ++x) {
                n.modes[startY + y][startX + x] = mode;
                n.modulation[startY + y][startX + x] = static_cast<int>(bits & 3);
                bits >>= 2;
            }
        }
    }
}

void unpackNeighbourhood(const Layout& layout, const unsigned char* encoded, const uint32_t blocks[2][2],
                         Neighbourhood& n) {
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const unsigned char* block = encoded + blocks[row][column] * kBlockBytes;
            const uint32_t modulationWord = image_bytes::readLE32(block);
            const uint32_t colourWord = image_bytes::readLE32(block + 4);
            unpackColours(colourWord, n.colours[row][column]);
            unpackModulation(layout, modulationWord, colourWord, column * layout.blockWidth, row * kBlockHeight, n);
            n.blocks[row][column] = blocks[row][column];
        }
    }
}

// A pixel's place in the neighbourhood: pixels in the first half of their block sit in the
// second block of the neighbourhood, since it starts half a block before them.
int localX(const Layout& layout, int x) {
    return layout.twoBit ? ((x & 7) | ((~x & 4) << 1)) : ((x & 3) | ((~x & 2) << 1));
}

int localY(int y) {
    return (y & 3) | ((~y & 2) << 1);
}

// Colour A (which 0) or B (1) at the pixel, scaled bilinearly from the four blocks' colours,
// expanded to 8 bits per channel.
void interpolateColour(const Layout& layout, const Neighbourhood& n, int which, int u, int v, int result[4]) {
    const int uScale = layout.blockWidth;
    for (int k = 0; k < 4; ++k) {
        const int p = n.colours[0][0][which][k];
        const int q = n.colours[0][1][which][k];
        const int r = n.colours[1][0][which][k];
        const int s = n.colours[1][1][which][k];
        const int top = p * uScale + u * (q - p);
        const int bottom = r * uScale + u * (s - r);
        result[k] = top * kBlockHeight + v * (bottom - top);
    }
    // Down to 5.3 bits of colour and 4.4 of alpha, then the top bits repeated below.
    const int colourShift = layout.twoBit ? 2 : 1;
    const int alphaShift = layout.twoBit ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        result[k] >>= colourShift;
        result[k] += result[k] >> 5;
    }
    result[3] >>= alphaShift;
    result[3] += result[3] >> 4;
}

// The pixel's weight of colour B in eighths; sets `punchThrough` when it is transparent.
int modulationWeight(const Layout& layout, const Neighbourhood& n, int x, int y, bool& punchThrough) {
    punchThrough = false;
    const int value = n.modulation[y][x];
    if (n.modes[y][x] == kDirect) return kStandardWeights[value];
    if (!layout.twoBit) {
        punchThrough = value == kPunchThroughIndex;
        return kPunchThroughWeights[value];
    }
    if (((x ^ y) & 1) == 0) return kStandardWeights[value];
    const int left = kStandardWeights[n.modulation[y][x - 1]];
    const int right = kStandardWeights[n.modulation[y][x + 1]];
    const int above = kStandardWeights[n.modulation[y - 1][x]];
    const int below = kStandardWeights[n.modulation[y + 1][x]];
    switch (n.modes[y][x]) {
    case kAverageBoth:
        return (above + below + left + right + 2) / 4;
    case kAverageHorizontal:
        return (left + right + 1) / 2;
    default:
        return (above + below + 1) / 2;
    }
}

} // namespace

bool pvrtcDecompress(const unsigned char* encoded, size_t encodedLength, int width, int height,
                     unsigned char* output, size_t outputLength, bool twoBitMode) {
    if (width <= 0 || height <= 0 || !image_bytes::isPowerOfTwo(static_cast<uint32_t>(width)) ||
        !image_bytes::isPowerOfTwo(static_cast<uint32_t>(height))) {
        logError("PVRTC: cannot decode %d x %d pixels: sides must be powers of two", width, height);
        return false;
    }
    Layout layout{};
    layout.twoBit = twoBitMode;
    layout.blockWidth = twoBitMode ? kBlockWidth2Bit : kBlockWidth4Bit;
    layout.blocksAcross = std::max(width / layout.blockWidth, kMinBlocks);
    layout.blocksDown = std::max(height / kBlockHeight, kMinBlocks);

    size_t encodedNeeded = 0;
    size_t outputNeeded = 0;
    if (!image_bytes::checkedImageBytes(static_cast<uint64_t>(layout.blocksAcross),
                                        static_cast<uint64_t>(layout.blocksDown), kBlockBytes, &encodedNeeded) ||
        !image_bytes::checkedImageBytes(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 4,
                                        &outputNeeded) ||
        !encoded || encodedLength < encodedNeeded || !output || outputLength < outputNeeded) {
        logError("PVRTC: %d x %d refused: %zu encoded bytes for %zu needed, %zu output bytes for %zu needed", width,
                 height, encodedLength, encodedNeeded, outputLength, outputNeeded);
        return false;
    }

    Neighbourhood n;
    const int halfBlockWidth = layout.blockWidth / 2;
    constexpr int halfBlockHeight = kBlockHeight / 2;
    for (int y = 0; y < height; ++y) {
        const int v = localY(y);
        const uint32_t by = static_cast<uint32_t>(((y - halfBlockHeight) & (height - 1)) / kBlockHeight);
        const uint32_t byNext = (by + 1) & static_cast<uint32_t>(layout.blocksDown - 1);
        for (int x = 0; x < width; ++x) {
            const int u = localX(layout, x);
            const uint32_t bx = static_cast<uint32_t>(((x - halfBlockWidth) & (width - 1)) / layout.blockWidth);
            const uint32_t bxNext = (bx + 1) & static_cast<uint32_t>(layout.blocksAcross - 1);
            const uint32_t blocks[2][2] = {
                {twiddledIndex(layout, bx, by), twiddledIndex(layout, bxNext, by)},
                {twiddledIndex(layout, bx, byNext), twiddledIndex(layout, bxNext, byNext)},
            };
            if (std::memcmp(blocks, n.blocks, sizeof blocks) != 0) unpackNeighbourhood(layout, encoded, blocks, n);

            int colourA[4];
            int colourB[4];
            interpolateColour(layout, n, 0, u - halfBlockWidth, v - halfBlockHeight, colourA);
            interpolateColour(layout, n, 1, u - halfBlockWidth, v - halfBlockHeight, colourB);
            bool punchThrough = false;
            const int weight = modulationWeight(layout, n, u, v, punchThrough);
            unsigned char* pixel = output + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
            for (int k = 0; k < 4; ++k) {
                pixel[k] = static_cast<uint8_t>((colourA[k] * 8 + weight * (colourB[k] - colourA[k])) >> 3);
            }
            if (punchThrough) pixel[3] = 0;
        }
    }
    return true;
}

} // namespace engine

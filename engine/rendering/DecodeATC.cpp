// ATC (RGB, explicit alpha, interpolated alpha) levels decoded into RGBA8888.

#include "engine/rendering/TextureDecoders.h"

#include "engine/rendering/BlockDecoding.h"
#include "engine/rendering/ImageBytes.h"

#include <iterator>

namespace engine {

namespace {

using block_decoding::Texel;

constexpr size_t kColourBlockBytes = 8;
constexpr size_t kAlphaBlockBytes = 8;
constexpr uint16_t kModeBit = 0x8000;

// Copies the top bits into the low ones, so 0 maps to 0 and 63 to 255: 63 << 2 | 63 >> 4 = 252 | 3
// = 255.
uint8_t expandSixBits(int value) {
    return static_cast<uint8_t>(value << 2 | value >> 4);
}

// The first endpoint keeps bit 15 for the mode; its middle channel spans bits 4-9.
Texel expandFirstEndpoint(uint16_t c0) {
    return {static_cast<uint8_t>((c0 & 0x1F) << 3), expandSixBits((c0 >> 4) & 0x3F),
            static_cast<uint8_t>(((c0 >> 10) & 0x1F) << 3), 255};
}

Texel expandSecondEndpoint(uint16_t c1) {
    // A plain 5-6-5 layout; the five-bit channels are only shifted, so 31 becomes 248, while the
    // six-bit middle channel reaches 255.
    return {static_cast<uint8_t>((c1 & 0x1F) << 3), expandSixBits((c1 >> 5) & 0x3F),
            static_cast<uint8_t>(((c1 >> 11) & 0x1F) << 3), 255};
}

void decodeColourBlock(const unsigned char* block, Texel* texels) {
    const uint16_t c0 = image_bytes::readLE16(block);
    const Texel first = expandFirstEndpoint(c0);
    const Texel second = expandSecondEndpoint(image_bytes::readLE16(block + 2));
    Texel palette[4];
    if (c0 & kModeBit) {
        // The darker step below c0: a quarter of c1 taken off each channel, wrapping as the
        // format's hardware does rather than clamping.
        Texel darker = first;
        for (int c = 0; c < 3; ++c) {
            darker[c] = static_cast<uint8_t>(first[c] - (second[c] >> 2));
        }
        darker[0] &= 0xFE;
        // With the mode bit set, index 0 gives a fully transparent black texel, followed by
        // darker, c0 and c1 in index order.
        palette[0] = {0, 0, 0, 0};
        palette[1] = darker;
        palette[2] = first;
        palette[3] = second;
    } else {
        // With the mode bit clear, the palette is a four-step ramp from c0 to c1, with entries 1
        // and 2 a third of the way in from each end.
        palette[0] = first;
        palette[1] = block_decoding::mixOneThird(first, second);
        palette[2] = block_decoding::mixOneThird(second, first);
        palette[3] = second;
    }
    // Bytes 4-7 carry the sixteen 2-bit indices.
    block_decoding::applyColourIndices(image_bytes::readLE32(block + 4), palette, texels);
}

void decodeExplicitAlphaBlock(const unsigned char* block, Texel* texels) {
    // The alpha half comes first in the 16-byte block. Colour is decoded from the second 8 bytes,
    // then alpha overwrites the channel 3 that the colour step set.
    decodeColourBlock(block + kAlphaBlockBytes, texels);
    block_decoding::applyExplicitAlpha(block, texels);
}

void decodeInterpolatedAlphaBlock(const unsigned char* block, Texel* texels) {
    decodeColourBlock(block + kAlphaBlockBytes, texels);
    block_decoding::applyInterpolatedAlpha(block, texels);
}

// These sizes set both the stride and the encoded length that decodeBlockLevel demands: 8 bytes
// per block for RGB and 16 for either alpha kind.
constexpr block_decoding::BlockKind kKinds[] = {
    {static_cast<int>(AtitcKind::RGB), kColourBlockBytes, decodeColourBlock},
    {static_cast<int>(AtitcKind::ExplicitAlpha), kAlphaBlockBytes + kColourBlockBytes, decodeExplicitAlphaBlock},
    {static_cast<int>(AtitcKind::InterpolatedAlpha), kAlphaBlockBytes + kColourBlockBytes,
     decodeInterpolatedAlphaBlock},
};
constexpr block_decoding::BlockFormat kFormat = {"ATC", kKinds, std::size(kKinds)};

} // namespace

bool atitcDecode(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                 size_t outputLength, int width, int height, AtitcKind kind) {
    // A kind value that is missing from kKinds is logged and refused by decodeBlockLevel.
    return block_decoding::decodeBlockLevel(kFormat, static_cast<int>(kind), encoded, encodedLength, output,
                                            outputLength, width, height);
}

} // namespace engine

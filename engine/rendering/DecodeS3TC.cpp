// S3TC (DXT1, DXT3, DXT5) levels decoded into RGBA8888.

#include "engine/rendering/TextureDecoders.h"

#include "engine/rendering/BlockDecoding.h"
#include "engine/rendering/ImageBytes.h"

#include <iterator>

namespace engine {

namespace {

using block_decoding::Texel;

constexpr size_t kColourBlockBytes = 8;
constexpr size_t kAlphaBlockBytes = 8;

// An RGB565 endpoint: red from the top bits (first byte), blue from the bottom (third byte);
// the top bits of each channel are repeated below so that full scale stays full scale.
Texel expandEndpoint(uint16_t rgb565) {
    const int red = (rgb565 >> 11) & 0x1F;
    const int green = (rgb565 >> 5) & 0x3F;
    const int blue = rgb565 & 0x1F;
    return {static_cast<uint8_t>(red << 3), static_cast<uint8_t>(green << 2 | green >> 4),
            static_cast<uint8_t>(blue << 3), 255};
}

// DXT3 and DXT5 colour blocks always use four colours; DXT1 uses three plus transparent black
// when the first endpoint is not the greater one.
void decodeColourBlock(const unsigned char* block, bool threeColourAllowed, Texel* texels) {
    const uint16_t c0 = image_bytes::readLE16(block);
    const uint16_t c1 = image_bytes::readLE16(block + 2);
    Texel palette[4] = {expandEndpoint(c0), expandEndpoint(c1)};
    if (threeColourAllowed && c0 <= c1) {
        for (int c = 0; c < 3; ++c) {
            palette[2][c] = static_cast<uint8_t>((palette[0][c] + palette[1][c]) >> 1);
        }
        palette[2][3] = 255;
        palette[3] = {0, 0, 0, 0};
    } else {
        palette[2] = block_decoding::mixOneThird(palette[0], palette[1]);
        palette[3] = block_decoding::mixOneThird(palette[1], palette[0]);
    }
    block_decoding::applyColourIndices(image_bytes::readLE32(block + 4), palette, texels);
}

void decodeDxt1Block(const unsigned char* block, Texel* texels) {
    decodeColourBlock(block, true, texels);
}

void decodeDxt3Block(const unsigned char* block, Texel* texels) {
    decodeColourBlock(block + kAlphaBlockBytes, false, texels);
    block_decoding::applyExplicitAlpha(block, texels);
}

void decodeDxt5Block(const unsigned char* block, Texel* texels) {
    decodeColourBlock(block + kAlphaBlockBytes, false, texels);
    block_decoding::applyInterpolatedAlpha(block, texels);
}

constexpr block_decoding::BlockKind kKinds[] = {
    {static_cast<int>(S3tcKind::DXT1), kColourBlockBytes, decodeDxt1Block},
    {static_cast<int>(S3tcKind::DXT3), kAlphaBlockBytes + kColourBlockBytes, decodeDxt3Block},
    {static_cast<int>(S3tcKind::DXT5), kAlphaBlockBytes + kColourBlockBytes, decodeDxt5Block},
};
constexpr block_decoding::BlockFormat kFormat = {"S3TC", kKinds, std::size(kKinds)};

} // namespace

bool s3tcDecode(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                size_t outputLength, int width, int height, S3tcKind kind) {
    return block_decoding::decodeBlockLevel(kFormat, static_cast<int>(kind), encoded, encodedLength, output,
                                            outputLength, width, height);
}

} // namespace engine

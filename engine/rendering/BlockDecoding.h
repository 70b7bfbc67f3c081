#pragma once
// What the 4 x 4 block decoders of RGBA8888 levels share (internal to them): the checked walk
// over a level's blocks, the one-third colour mix and the two alpha-block layouts.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::block_decoding {

/// One decoded texel: R, G, B, A.
using Texel = std::array<uint8_t, 4>;

constexpr int kBlockSide = 4;
constexpr int kBlockTexels = kBlockSide * kBlockSide;

/// Decodes the texels of one block, row-major, from its bytes.
using BlockDecoder = void (*)(const unsigned char* block, Texel* texels);

/// One kind of block a format offers: the number callers name it by, its size, its decoder.
struct BlockKind {
    int number;
    size_t blockBytes;
    BlockDecoder decode;
};

/// The blocks of one format: its name for log lines and its kinds.
struct BlockFormat {
    const char* name;
    const BlockKind* kinds;
    size_t kindCount;
};

/// Decodes the whole blocks of a width x height level (floor(width / 4) x floor(height / 4)
/// blocks of the kind numbered `kindNumber`, row of blocks by row of blocks) into RGBA8888 rows
/// of width pixels. Refuses, writing nothing and logging one line, an unknown kind, a negative
/// size, fewer encoded bytes than the blocks need, or an output shorter than width x height x 4.
bool decodeBlockLevel(const BlockFormat& format, int kindNumber, const unsigned char* encoded,
                      size_t encodedLength, unsigned char* output, size_t outputLength, int width, int height);

/// The colour a third of the way from `near` to `far`: (2 near + far) x 21 >> 6 per colour
/// channel (21/64 standing for one third), opaque.
Texel mixOneThird(const Texel& near, const Texel& far);

/// Gives each texel the palette entry its 2-bit index selects (texel 0 in the lowest bits).
void applyColourIndices(uint32_t indices, const Texel* palette, Texel* texels);

/// Alpha from 8 bytes of sixteen 4-bit values (texel 0 in the lowest bits), each times 17.
void applyExplicitAlpha(const unsigned char* alphaBlock, Texel* texels);

/// Alpha from 8 bytes: endpoints a0 and a1, then sixteen 3-bit indices into the ramp they span
/// (eight steps when a0 >= a1, else six steps plus 0 and 255).
void applyInterpolatedAlpha(const unsigned char* alphaBlock, Texel* texels);

} // namespace engine::block_decoding

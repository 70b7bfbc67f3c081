#pragma once
// Software decoders for GPU-compressed texture blocks (S3TC, ATC, ETC1, PVRTC), for devices
// that cannot sample those formats.
//
// Every decoder is a pure function over the buffers it is given: it keeps no state, may run on
// any thread, and refuses (returns false or -1, writing nothing) when the encoded bytes are
// fewer than the size needs or the output buffer is smaller than the decoded picture.
// Sizes are in pixels, buffer lengths in bytes.

#include <cstddef>

namespace engine {

/// S3TC block kinds; the values are the DXT numbers.
enum class S3tcKind : int { DXT1 = 1, DXT3 = 3, DXT5 = 5 };

/// ATC block kinds, numbered like their S3TC counterparts.
enum class AtitcKind : int { RGB = 1, ExplicitAlpha = 3, InterpolatedAlpha = 5 };

/// Decodes one S3TC level into RGBA8888 (width x height x 4 bytes, top row first).
/// Only whole 4 x 4 blocks are decoded; a level narrower or lower than 4 pixels decodes
/// nothing and leaves the output untouched.
bool s3tcDecode(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                size_t outputLength, int width, int height, S3tcKind kind);

/// Decodes one ATC level into RGBA8888, with the same block walk and limits as `s3tcDecode`.
bool atitcDecode(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                 size_t outputLength, int width, int height, AtitcKind kind);

/// Length of the header of a PKM file, the container of ETC1 data.
constexpr size_t kPkmHeaderLength = 16;

/// True when the first `kPkmHeaderLength` bytes are a PKM header for ETC1 data without
/// mipmaps whose extended size is the real size rounded up to whole blocks.
bool isValidPkmHeader(const unsigned char* header, size_t length);

/// Decodes ETC1 blocks covering width x height pixels (rounded up to whole blocks) into RGB888
/// (`bytesPerPixel` 3) or little-endian RGB565 (2), rows `stride` bytes apart. Only the pixels
/// inside width x height are written. Returns 0, or -1 for another pixel size or short buffers.
int etc1DecodeImage(const unsigned char* encoded, size_t encodedLength, unsigned char* output,
                    size_t outputLength, int width, int height, int bytesPerPixel, size_t stride);

/// Decodes one PVRTC level of width x height pixels (powers of two) into RGBA8888.
/// `twoBitMode` selects 2 bits per pixel (8 x 4 blocks) over 4 bits per pixel (4 x 4 blocks).
/// Returns false for sizes that are not powers of two and for short buffers.
bool pvrtcDecompress(const unsigned char* encoded, size_t encodedLength, int width, int height,
                     unsigned char* output, size_t outputLength, bool twoBitMode);

} // namespace engine

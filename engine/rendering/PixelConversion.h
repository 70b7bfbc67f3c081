#pragma once
// Pixel conversion: turns decoded pixels into the format a texture is to be uploaded in, on the
// CPU, before the upload.

#include "engine/rendering/PixelFormat.h"

#include <sys/types.h>

namespace engine {

/// Converts `length` bytes of `source` pixels into `wanted`, returning the format the output is
/// actually in. Only RGBA8888, RGB888, I8 and AI88 data is converted, and only into RGBA8888,
/// RGB888, RGB565, A8, I8, AI88, RGBA4444 or RGB5A1; A8 only from data that has alpha (RGBA8888,
/// AI88). Every other pair, and a `wanted` of AUTO or equal to `source`, hands the data back
/// unchanged with the source format. Colours become grey as (299 R + 587 G + 114 B + 500) / 1000;
/// narrower channels keep their high bits.
///
/// Only whole pixels are converted. When `*outData` differs from `data` it is a new buffer from
/// malloc that the caller frees. Running out of memory hands the data back unchanged (logged).
PixelFormat convertPixelData(const unsigned char* data, ssize_t length, PixelFormat source, PixelFormat wanted,
                             unsigned char** outData, ssize_t* outLength);

} // namespace engine

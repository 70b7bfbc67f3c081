#pragma once
// PcmAudio: a whole sound file decoded into one block of interleaved PCM samples, as the file
// readers hand it over.

#include <cstdint>
#include <limits>
#include <vector>

namespace host {

/// Largest block a reader returns: the sound library takes a buffer's size as a signed 32-bit
/// count, so a file that decodes to more is refused rather than cut.
constexpr std::uint64_t kMaxPcmBytes = std::numeric_limits<std::int32_t>::max();

/// What a reader gives back: every frame of the file in one block, channels interleaved.
/// 8-bit samples are unsigned; 16-bit samples are signed, in the machine's (little-endian) order.
/// Always holds at least one whole frame.
struct PcmAudio {
    std::vector<std::uint8_t> bytes;
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 or 16
    std::uint32_t sampleRateHz = 0;
};

} // namespace host

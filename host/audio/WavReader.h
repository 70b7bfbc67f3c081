#pragma once
// The WAV reader: little-endian linear PCM of 8 or 16 bits, mono or stereo, read whole and
// unconverted.
//
// Not on Linux: the phone's audio-file service opened many container types here and described
// any of them; this reader knows only RIFF WAVE files, and refuses anything it would not pass on
// unconverted (big-endian RIFX, 24- and 32-bit or float samples, compressed formats, more than
// two channels).

#include "host/audio/PcmAudio.h"

#include <optional>
#include <string>

namespace host {

/// Reads the WAV file at `path` (plain PCM, or the extensible format with a PCM sub-format).
/// Sizes in the file are never trusted: a chunk that claims more bytes than the file holds is
/// cut to the bytes present, and the samples to whole frames. Empty when the file is missing,
/// not such a WAV file, cut short before its samples, or holds no whole frame.
std::optional<PcmAudio> readLinearPcmAudioFile(const std::string& path);

} // namespace host

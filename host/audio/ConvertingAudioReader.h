#pragma once
// The converting reader: decodes any sound file libsndfile can open (MP3, Ogg Vorbis, FLAC,
// AIFF, WAV of any sample format) to 16-bit signed PCM at the file's own rate and channel count.
//
// Not on Linux: the phone's converting service also resampled and remapped channels on request
// and read AAC; here there is no resampling, no channel mapping and no AAC.

#include "host/audio/PcmAudio.h"

#include <optional>
#include <string>

namespace host {

/// Decodes the whole file at `path` to 16-bit samples. Empty when it cannot be opened or
/// decoded, has more than two channels, or has no frames.
std::optional<PcmAudio> readConvertedAudioFile(const std::string& path);

} // namespace host

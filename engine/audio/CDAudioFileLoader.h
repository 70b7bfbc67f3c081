#pragma once
// Loading a sound file for a buffer: the choice of reader by extension, and the sound library's
// name for the resulting sample layout.

#include "host/audio/PcmAudio.h"

#include <AL/al.h>

#include <optional>
#include <string>

namespace audio {

/// Decodes the whole file at `path` (a full path; any thread). A ".wav" extension in any case,
/// or none at all, goes to the WAV reader, which passes 8- or 16-bit PCM on unconverted; any
/// other extension goes to the converting reader, which decodes to 16-bit. Empty when the
/// chosen reader refuses the file.
std::optional<host::PcmAudio> loadAudioFileData(const std::string& path);

/// AL_FORMAT_MONO8, MONO16, STEREO8 or STEREO16 for what a reader returned.
ALenum openALFormatFor(const host::PcmAudio& audio);

} // namespace audio

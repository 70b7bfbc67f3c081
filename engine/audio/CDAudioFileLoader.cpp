#include "engine/audio/CDAudioFileLoader.h"

#include "host/audio/ConvertingAudioReader.h"
#include "host/audio/WavReader.h"

#include <strings.h>

namespace audio {
namespace {

// The extension of the path's last component, without its dot; empty when it has none.
std::string pathExtension(const std::string& path) {
    const std::size_t nameStart = path.find_last_of('/') + 1;  // 0 when there is no slash
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart) return "";
    return path.substr(dot + 1);
}

} // namespace

std::optional<host::PcmAudio> loadAudioFileData(const std::string& path) {
    const std::string extension = pathExtension(path);
    if (extension.empty() || strcasecmp(extension.c_str(), "wav") == 0) return host::readLinearPcmAudioFile(path);
    return host::readConvertedAudioFile(path);
}

ALenum openALFormatFor(const host::PcmAudio& audio) {
    if (audio.channels > 1) return audio.bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return audio.bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

} // namespace audio

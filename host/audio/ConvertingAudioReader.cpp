#include "host/audio/ConvertingAudioReader.h"

#include <sndfile.h>

#include <memory>
#include <new>

namespace host {
namespace {

constexpr int kBytesPerSample = 2;

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

std::optional<PcmAudio> readConvertedAudioFile(const std::string& path) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return std::nullopt;
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate <= 0) return std::nullopt;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(info.channels) * kBytesPerSample;
    if (static_cast<std::uint64_t>(info.frames) > kMaxPcmBytes / frameBytes) return std::nullopt;

    PcmAudio audio;
    audio.channels = info.channels;
    audio.bitsPerSample = 16;
    audio.sampleRateHz = static_cast<std::uint32_t>(info.samplerate);
    try {
        audio.bytes.resize(static_cast<std::size_t>(info.frames * frameBytes));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Decoders that work in floating point can overshoot full scale; clip instead of wrapping.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Frames the decoder delivers short of the announced count stay silent (zero).
    sf_readf_short(file.get(), reinterpret_cast<short*>(audio.bytes.data()), info.frames);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) return std::nullopt;
    return audio;
}

} // namespace host

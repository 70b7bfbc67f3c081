#pragma once
// Sound files made by the tests themselves: WAV files built field by field (so that a test can
// break any field), and compressed files encoded through libsndfile.

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace soundfixtures {

inline std::string le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string le32(std::uint32_t value) {
    return le16(static_cast<std::uint16_t>(value & 0xFFFF)) + le16(static_cast<std::uint16_t>(value >> 16));
}

/// A RIFF chunk with its pad byte when the body's size is odd.
inline std::string chunk(const std::string& id, const std::string& body) {
    std::string bytes = id + le32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2 == 1) bytes += '\0';
    return bytes;
}

/// `frames` frames of a saw tone, every sample distinct from its neighbours, as stored in a file
/// of that layout (8-bit unsigned, wider samples signed little-endian).
inline std::string pcmSamples(int frames, int channels, int bitsPerSample) {
    std::string bytes;
    const int bytesPerSample = bitsPerSample / 8;
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const std::uint32_t value = static_cast<std::uint32_t>(frame * 7 + channel * 3 + 1) * 0x01010101u;
            for (int byte = 0; byte < bytesPerSample; ++byte) bytes += static_cast<char>(value >> (8 * byte));
        }
    }
    return bytes;
}

/// The sub-format id of extensible WAV files, for a given format tag (1 is PCM, 3 is float).
inline std::string subFormatId(std::uint16_t tag) {
    return le16(tag) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

/// A WAV file's bytes. The defaults give a valid 16-bit mono file at 44100 Hz with no samples.
struct WavBuilder {
    std::string riffId = "RIFF";
    std::uint16_t formatTag = 1;  // 0xFFFE: extensible, with subFormatTag inside
    std::uint16_t subFormatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRateHz = 44100;
    std::uint16_t bitsPerSample = 16;
    std::string samples;  // the data chunk's body as stored
    bool withDataChunk = true;
    std::int64_t dataSizeClaim = -1;  // the size the data chunk declares; -1: its real size
    std::string chunksBeforeFormat;  // whole chunks written between "WAVE" and "fmt "

    WavBuilder& layout(std::uint16_t channelCount, std::uint16_t bits, std::uint32_t rate, int frames) {
        channels = channelCount;
        bitsPerSample = bits;
        sampleRateHz = rate;
        samples = pcmSamples(frames, channelCount, bits);
        return *this;
    }

    std::string build() const {
        const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
        std::string format = le16(formatTag) + le16(channels) + le32(sampleRateHz) +
                             le32(sampleRateHz * blockAlign) + le16(blockAlign) + le16(bitsPerSample);
        if (formatTag == 0xFFFE) format += le16(22) + le16(bitsPerSample) + le32(0) + subFormatId(subFormatTag);
        std::string body = "WAVE" + chunksBeforeFormat + chunk("fmt ", format);
        if (withDataChunk) {
            const auto claim = dataSizeClaim < 0 ? samples.size() : static_cast<std::uint64_t>(dataSizeClaim);
            body += "data" + le32(static_cast<std::uint32_t>(claim)) + samples;
        }
        return riffId + le32(static_cast<std::uint32_t>(body.size())) + body;
    }
};

/// Encodes `frames` frames of a tone through libsndfile in `format` (SF_FORMAT_* major and
/// minor) at `path`. False when the library cannot write that format.
inline bool writeEncodedFile(const std::string& path, int format, int channels, int sampleRateHz, int frames) {
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRateHz;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>((i % 200) * 200 - 20000);
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return written == frames;
}

} // namespace soundfixtures

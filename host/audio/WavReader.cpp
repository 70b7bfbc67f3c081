#include "host/audio/WavReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace host {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Bytes of a chunk header (id and little-endian size) and of the "RIFF" size "WAVE" preamble.
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kRiffHeaderBytes = 12;
// The plain format record; the extensible one adds 24 bytes, ending in the sub-format id.
constexpr std::size_t kPlainFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
constexpr std::size_t kSubFormatOffset = 24;
// The PCM sub-format id as stored: the format tag 1 in its first two bytes, then this fixed tail.
constexpr std::uint8_t kPcmSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint16_t le16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }

std::uint32_t le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool readAt(std::FILE* file, std::uint64_t offset, void* into, std::size_t count) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(into, 1, count, file) == count;
}

struct Format {
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t sampleRateHz = 0;
};

// The "fmt " record when it describes PCM this reader passes on unconverted.
std::optional<Format> parseFormat(const std::uint8_t* record, std::size_t size) {
    if (size < kPlainFormatBytes) return std::nullopt;
    const std::uint16_t tag = le16(record);
    if (tag == kFormatExtensible) {
        if (size < kExtensibleFormatBytes || le16(record + kSubFormatOffset) != kFormatPcm ||
            std::memcmp(record + kSubFormatOffset + 2, kPcmSubFormatTail, sizeof kPcmSubFormatTail) != 0) {
            return std::nullopt;
        }
    } else if (tag != kFormatPcm) {
        return std::nullopt;
    }
    Format format;
    format.channels = le16(record + 2);
    format.sampleRateHz = le32(record + 4);
    format.bitsPerSample = le16(record + 14);
    if (format.channels < 1 || format.channels > 2) return std::nullopt;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return std::nullopt;
    return format;
}

} // namespace

std::optional<PcmAudio> readLinearPcmAudioFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);

    std::uint8_t riff[kRiffHeaderBytes];
    // "RIFX" (big-endian) and every other container fail here.
    if (!readAt(file.get(), 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }

    // Walk the chunks up to the real end of the file, whatever the RIFF size claims.
    std::optional<Format> format;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataSize = 0;
    bool hasData = false;
    std::uint64_t offset = kRiffHeaderBytes;
    while (offset + kChunkHeaderBytes <= fileSize && !(format && hasData)) {
        std::uint8_t header[kChunkHeaderBytes];
        if (!readAt(file.get(), offset, header, sizeof header)) return std::nullopt;
        const std::uint64_t bodyOffset = offset + kChunkHeaderBytes;
        const std::uint64_t bodySize = std::min<std::uint64_t>(le32(header + 4), fileSize - bodyOffset);
        if (!format && std::memcmp(header, "fmt ", 4) == 0) {
            std::uint8_t record[kExtensibleFormatBytes] = {};
            const auto recordSize = static_cast<std::size_t>(std::min<std::uint64_t>(bodySize, sizeof record));
            if (!readAt(file.get(), bodyOffset, record, recordSize)) return std::nullopt;
            format = parseFormat(record, recordSize);
            if (!format) return std::nullopt;
        } else if (!hasData && std::memcmp(header, "data", 4) == 0) {
            hasData = true;
            dataOffset = bodyOffset;
            dataSize = bodySize;
        }
        // Chunks are padded to an even size.
        offset = bodyOffset + bodySize + (bodySize & 1);
    }
    if (!format || !hasData) return std::nullopt;

    const std::uint64_t frameBytes = static_cast<std::uint64_t>(format->channels) * (format->bitsPerSample / 8);
    const std::uint64_t wholeFrameBytes = dataSize - dataSize % frameBytes;
    if (wholeFrameBytes == 0 || wholeFrameBytes > kMaxPcmBytes) return std::nullopt;

    PcmAudio audio;
    audio.channels = format->channels;
    audio.bitsPerSample = format->bitsPerSample;
    audio.sampleRateHz = format->sampleRateHz;
    try {
        audio.bytes.resize(static_cast<std::size_t>(wholeFrameBytes));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (fseeko(file.get(), static_cast<off_t>(dataOffset), SEEK_SET) != 0) return std::nullopt;
    // The file may shrink while it is read: keep the whole frames that arrived.
    const std::size_t read = std::fread(audio.bytes.data(), 1, audio.bytes.size(), file.get());
    audio.bytes.resize(read - read % frameBytes);
    if (audio.bytes.empty()) return std::nullopt;
    return audio;
}

} // namespace host

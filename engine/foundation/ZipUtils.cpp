#include "engine/foundation/ZipUtils.h"

#include "engine/foundation/Log.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// 15 window bits, plus 32 so that zlib recognises a zlib or a gzip header by itself.
constexpr int kWindowBitsAnyHeader = 15 + 32;

constexpr ssize_t kENZHeaderSize = 16;
// The payload length field and everything after it are enciphered in "ENZp" data.
constexpr ssize_t kENZCipherOffset = 12;
constexpr uint16_t kENZCompressionZlib = 0;
constexpr uint16_t kENZMaxPlainVersion = 2;
// Deflate never expands more than 1032 to 1, so a header claiming more is corrupt; refusing it
// avoids allocating up to 4 GB for a few bytes of input.
constexpr uint64_t kMaxInflateRatio = 1032;

// The keystream: the first words are all enciphered, after them only every 64th.
constexpr ssize_t kFullyEncipheredWords = 512;
constexpr ssize_t kSparseWordStride = 64;
constexpr std::size_t kKeystreamWords = 1024;
constexpr int kKeystreamRounds = 6;
constexpr uint32_t kKeystreamDelta = 0x9E3779B9;

// Deciphering may run on the texture loader thread and on the main thread at once.
struct Keystream {
    std::mutex mutex;
    bool hasKey = false;
    std::array<uint32_t, 4> key{};
    bool prepared = false;
    std::array<uint32_t, kKeystreamWords> table{};
};

Keystream& keystream() {
    static Keystream instance;
    return instance;
}

// Block-mixing rounds over the zeroed table, the whole table being one block keyed by `key`.
void prepareKeystream(std::array<uint32_t, kKeystreamWords>& table, const std::array<uint32_t, 4>& key) {
    table.fill(0);
    uint32_t sum = 0;
    uint32_t z = table.back();
    for (int round = 0; round < kKeystreamRounds; ++round) {
        sum += kKeystreamDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < kKeystreamWords; ++p) {
            const uint32_t y = table[(p + 1) % kKeystreamWords];
            table[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                        ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            z = table[p];
        }
    }
}

uint16_t readBigEndian16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t readBigEndian32(const unsigned char* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The bytes need not be aligned for words, so the words are deciphered in a copy.
bool decipherInPlace(unsigned char* bytes, ssize_t length) {
    std::vector<uint32_t> words(static_cast<std::size_t>(length) / sizeof(uint32_t));
    const std::size_t wordBytes = words.size() * sizeof(uint32_t);
    std::memcpy(words.data(), bytes, wordBytes);
    if (!ZipUtils::decodeEncryptedENZ(words.data(), static_cast<ssize_t>(words.size()))) return false;
    std::memcpy(bytes, words.data(), wordBytes);
    return true;
}

} // namespace

int ZipUtils::inflateMemoryWithStatus(const unsigned char* in, ssize_t inLength,
                                      unsigned char** out, ssize_t* outLength,
                                      ssize_t firstBufferSize) {
    *out = nullptr;
    *outLength = 0;
    // zlib takes the input length in 32 bits.
    if (inLength < 0 || static_cast<uint64_t>(inLength) > UINT_MAX || firstBufferSize <= 0 ||
        (!in && inLength > 0)) {
        return Z_STREAM_ERROR;
    }
    std::size_t capacity = static_cast<std::size_t>(firstBufferSize);
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    *out = buffer;
    if (!buffer) return Z_MEM_ERROR;

    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(inLength);
    const int initStatus = inflateInit2(&stream, kWindowBitsAnyHeader);
    if (initStatus != Z_OK) return initStatus;

    for (;;) {
        const std::size_t produced = stream.total_out;
        if (produced == capacity) {
            unsigned char* grown = static_cast<unsigned char*>(std::realloc(buffer, capacity * 2));
            if (!grown) {
                inflateEnd(&stream);
                return Z_MEM_ERROR;
            }
            buffer = grown;
            *out = buffer;
            capacity *= 2;
        }
        stream.next_out = buffer + produced;
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity - produced, UINT_MAX));

        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            *outLength = static_cast<ssize_t>(stream.total_out);
            return inflateEnd(&stream);
        }
        const bool roomUsedUp = (status == Z_OK || status == Z_BUF_ERROR) && stream.avail_out == 0;
        if (roomUsedUp) continue;
        // Either zlib failed, or it stopped with room to spare: then the input ran out before
        // the stream's end, and more room would never help.
        inflateEnd(&stream);
        return status == Z_MEM_ERROR || status == Z_STREAM_ERROR ? status : Z_DATA_ERROR;
    }
}

ssize_t ZipUtils::inflateMemoryWithHint(const unsigned char* in, ssize_t inLength,
                                        unsigned char** out, ssize_t firstBufferSize) {
    ssize_t length = 0;
    const int status = inflateMemoryWithStatus(in, inLength, out, &length, firstBufferSize);
    if (status != Z_OK || !*out) {
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    return length;
}

ssize_t ZipUtils::inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out) {
    return inflateMemoryWithHint(in, inLength, out, kDefaultFirstBufferSize);
}

bool ZipUtils::isENZBuffer(const unsigned char* buffer, ssize_t length) {
    return length >= kENZHeaderSize &&
           (std::memcmp(buffer, "ENZ!", 4) == 0 || std::memcmp(buffer, "ENZp", 4) == 0);
}

bool ZipUtils::isGZipBuffer(const unsigned char* buffer, ssize_t length) {
    return length >= 2 && buffer[0] == 0x1F && buffer[1] == 0x8B;
}

ssize_t ZipUtils::inflateENZBuffer(unsigned char* buffer, ssize_t length, unsigned char** out) {
    *out = nullptr;
    if (!isENZBuffer(buffer, length)) return -1;
    const uint16_t compression = readBigEndian16(buffer + 4);
    const uint16_t version = readBigEndian16(buffer + 6);
    if (compression != kENZCompressionZlib) return -1;
    if (std::memcmp(buffer, "ENZ!", 4) == 0) {
        if (version > kENZMaxPlainVersion) return -1;
    } else if (version != 0 || !decipherInPlace(buffer + kENZCipherOffset, length - kENZCipherOffset)) {
        return -1;
    }

    const uint32_t payloadLength = readBigEndian32(buffer + kENZCipherOffset);
    const uint64_t streamLength = static_cast<uint64_t>(length - kENZHeaderSize);
    if (payloadLength > streamLength * kMaxInflateRatio) return -1;
    unsigned char* payload = static_cast<unsigned char*>(std::malloc(payloadLength));
    if (!payload) return -1;
    uLongf produced = payloadLength;
    const int status = uncompress(payload, &produced, buffer + kENZHeaderSize, streamLength);
    // uncompress also succeeds for a complete stream shorter than the room; the rest of the
    // payload would then be uninitialised bytes.
    if (status != Z_OK || produced != payloadLength) {
        std::free(payload);
        return -1;
    }
    *out = payload;
    return static_cast<ssize_t>(payloadLength);
}

void ZipUtils::setENZKey(const std::array<uint32_t, 4>& key) {
    Keystream& state = keystream();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.key = key;
    state.hasKey = true;
    state.prepared = false;
}

void ZipUtils::clearENZKey() {
    Keystream& state = keystream();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.key = {};
    state.hasKey = false;
    state.prepared = false;
}

bool ZipUtils::decodeEncryptedENZ(uint32_t* words, ssize_t count) {
    Keystream& state = keystream();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.hasKey) {
        logError("ZipUtils: cannot decipher ENZp data (%zd words): no key set", count);
        return false;
    }
    if (!state.prepared) {
        prepareKeystream(state.table, state.key);
        state.prepared = true;
    }
    std::size_t next = 0;
    auto nextKeyWord = [&state, &next] {
        const uint32_t word = state.table[next];
        next = (next + 1) % kKeystreamWords;
        return word;
    };
    ssize_t i = 0;
    for (; i < count && i < kFullyEncipheredWords; ++i) words[i] ^= nextKeyWord();
    for (; i < count; i += kSparseWordStride) words[i] ^= nextKeyWord();
    return true;
}

} // namespace engine

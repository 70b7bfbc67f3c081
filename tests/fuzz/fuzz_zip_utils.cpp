// Feeds arbitrary bytes to the decompression helpers, raw (as zlib or gzip streams and ENZ
// files) and compressed by zlib then wrapped every way the helpers unwrap: nothing may crash,
// loop or read out of bounds, a wrapped input must come back unchanged, and a cut stream must
// be refused.

#include "engine/foundation/ZipUtils.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A result of `length` bytes must be readable to its end; the sanitizers flag a short buffer.
void consume(unsigned char* out, ssize_t length) {
    if (length > 0 && !out) std::abort();
    volatile unsigned char sum = 0;
    for (ssize_t i = 0; i < length; ++i) sum = static_cast<unsigned char>(sum + out[i]);
    std::free(out);
}

void expectSame(unsigned char* out, ssize_t length, const uint8_t* data, size_t size) {
    if (!out || length != static_cast<ssize_t>(size) || std::memcmp(out, data, size) != 0) std::abort();
    std::free(out);
}

void checkRawInput(const uint8_t* data, size_t size) {
    const auto length = static_cast<ssize_t>(size);
    unsigned char* out = nullptr;
    // A tiny first buffer makes every input exercise the growing path (and keeps the fuzzer
    // fast: the default first buffer is a large allocation per input).
    ssize_t produced = engine::ZipUtils::inflateMemoryWithHint(data, length, &out, 16);
    consume(out, produced);

    if (engine::ZipUtils::isENZBuffer(data, length)) {
        Bytes file(data, data + size); // deciphered in place
        produced = engine::ZipUtils::inflateENZBuffer(file.data(), length, &out);
        if ((produced < 0) != (out == nullptr)) std::abort();
        consume(out, produced);
    }
}

Bytes makeENZ(const char* signature, const Bytes& stream, size_t payloadLength) {
    Bytes file(signature, signature + 4);
    file.resize(12, 0); // zlib compression, version 0, reserved
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<unsigned char>(payloadLength >> shift));
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

void checkRoundTrip(const uint8_t* data, size_t size) {
    uLongf streamLength = compressBound(size);
    Bytes stream(streamLength);
    if (compress2(stream.data(), &streamLength, data, size, Z_BEST_SPEED) != Z_OK) std::abort();
    stream.resize(streamLength);

    unsigned char* out = nullptr;
    ssize_t produced = engine::ZipUtils::inflateMemoryWithHint(
        stream.data(), static_cast<ssize_t>(stream.size()), &out, 1 + static_cast<ssize_t>(size % 64));
    expectSame(out, produced, data, size);

    const size_t cut = size > 0 ? data[0] % stream.size() : 0;
    produced = engine::ZipUtils::inflateMemoryWithHint(stream.data(), static_cast<ssize_t>(cut), &out, 16);
    if (out || produced != 0) std::abort();

    Bytes plain = makeENZ("ENZ!", stream, size);
    produced = engine::ZipUtils::inflateENZBuffer(plain.data(), static_cast<ssize_t>(plain.size()), &out);
    expectSame(out, produced, data, size);

    // Enciphering is the same operation as deciphering.
    Bytes enciphered = makeENZ("ENZp", stream, size);
    std::vector<uint32_t> words((enciphered.size() - 12) / 4);
    std::memcpy(words.data(), enciphered.data() + 12, words.size() * 4);
    if (!engine::ZipUtils::decodeEncryptedENZ(words.data(), static_cast<ssize_t>(words.size()))) std::abort();
    std::memcpy(enciphered.data() + 12, words.data(), words.size() * 4);
    produced = engine::ZipUtils::inflateENZBuffer(enciphered.data(), static_cast<ssize_t>(enciphered.size()), &out);
    expectSame(out, produced, data, size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::ZipUtils::setENZKey({0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkRawInput(data, size);
    checkRoundTrip(data, size);
    return 0;
}

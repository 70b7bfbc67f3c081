/*
 * Decodes base64 text by looking up each byte's 6-bit value in a table built at compile time and
 * packing every four symbols into three bytes. At the first padding character it flushes a partial
 * group of two or three symbols. base64DecodeAlloc sizes a malloc buffer for the worst case, calls
 * base64Decode, and frees the buffer when errors are reported.
 */
#include "engine/foundation/Base64.h"

#include "engine/foundation/Log.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kNotInAlphabet = -1;

// Every byte value starts as kNotInAlphabet and only the 64 alphabet characters get their index,
// so any unsigned char indexes the table without a range check.
constexpr std::array<int, 256> makeSymbolValues() {
    std::array<int, 256> values{};
    for (int& value : values) value = kNotInAlphabet;
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = i;
    return values;
}

constexpr std::array<int, 256> kSymbolValues = makeSymbolValues();

} // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out,
                 unsigned int* outLength) {
    unsigned int written = 0;
    uint32_t group = 0; // 6 bits per pending symbol, the newest lowest
    int pending = 0;
    int errors = 0;
    for (unsigned int i = 0; i < inLength; ++i) {
        if (in[i] == '=') {
            // Three pending symbols hold 18 bits and give two bytes, with the low 2 bits dropped.
            // Two symbols hold 12 bits and give one byte: "TQ" is 19 and 16, group 1232, and 1232
            // >> 4 is 77.
            if (pending == 3) {
                out[written++] = static_cast<unsigned char>(group >> 10);
                out[written++] = static_cast<unsigned char>(group >> 2);
            } else if (pending == 2) {
                out[written++] = static_cast<unsigned char>(group >> 4);
            } else if (pending == 1) {
                std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing\n");
                ++errors;
            }
            break;
        }
        const int value = kSymbolValues[in[i]];
        if (value == kNotInAlphabet) continue;
        group = (group << 6) | static_cast<uint32_t>(value);
        // Four symbols fill 24 bits, written high byte first; the group is reset so the next bits
        // start clean.
        if (++pending == 4) {
            out[written++] = static_cast<unsigned char>(group >> 16);
            out[written++] = static_cast<unsigned char>(group >> 8);
            out[written++] = static_cast<unsigned char>(group);
            group = 0;
            pending = 0;
        }
    }
    *outLength = written;
    return errors;
}

int base64DecodeAlloc(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    // Skipped bytes only lower the count, so this bounds the output: 8 input bytes get 7 bytes of
    // room for at most 6 decoded.
    const std::size_t capacity = static_cast<std::size_t>(inLength) * 3 / 4 + 1;
    *out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!*out) return 0;
    unsigned int decodedLength = 0;
    if (base64Decode(in, inLength, *out, &decodedLength) != 0) {
        logError("Base64Utils: error decoding");
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    // An empty or padding-only input returns 0 with *out still allocated, so a zero result does
    // not by itself mean *out is null.
    return static_cast<int>(decodedLength);
}

} // namespace engine

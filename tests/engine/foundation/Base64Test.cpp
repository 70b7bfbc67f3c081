/*
 * Checks engine::base64Decode and base64DecodeAlloc: complete groups, padding, trailing symbols
 * that are dropped, skipped foreign bytes, and errors printed to stderr. The decode helper wraps
 * the raw pointer interface in a std::string sized as the header asks and trimmed to the length
 * reported.
 */
#include "engine/foundation/Base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Decoded {
    // The decoder's return value, which the tests read as a count of errors.
    int errors;
    std::string bytes;
};

Decoded decode(const std::string& text) {
    // The exact room the header asks for, so that an overrun shows under the sanitizers.
    std::string out(text.size() * 3 / 4 + 1, '\0');
    unsigned int length = 0;
    const int errors = engine::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                            static_cast<unsigned int>(text.size()),
                                            reinterpret_cast<unsigned char*>(&out[0]), &length);
    // Trims the buffer to the bytes the decoder reports, dropping the unused room.
    out.resize(length);
    return {errors, out};
}

TEST(Base64Decode, DecodesGroupsPaddingAndSkipsForeignBytes) {
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWFu", "Man"},
        {"TWFuTW", "Man"},           // no "=": the pending symbols are dropped
        {"TW Fu\r\nTWE=", "ManMa"},  // blanks and line breaks skipped
        {"TW*F!u", "Man"},
        {"TQ==TWFu", "M"},           // decoding stops at the first "="
        {"", ""},
        {"=", ""},
        {"////", "\xFF\xFF\xFF"},
        {"+++/", "\xFB\xEF\xBF"},
    };
    for (const auto& c : cases) {
        const Decoded decoded = decode(c.text);
        EXPECT_EQ(decoded.errors, 0) << c.text;
        EXPECT_EQ(decoded.bytes, c.bytes) << c.text;
    }
}

TEST(Base64Decode, SingleSymbolBeforePaddingIsAnError) {
    testing::internal::CaptureStderr();
    // The first group decodes to "Man"; the lone T before "=" gives 6 bits, too few for a byte,
    // and counts as one error.
    const Decoded decoded = decode("TWFuT=");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "base64Decode: encoding incomplete: at least 2 bits missing\n");
    EXPECT_EQ(decoded.errors, 1);
    EXPECT_EQ(decoded.bytes, "Man");
}

TEST(Base64DecodeAlloc, ReturnsNewBufferWithDecodedBytes) {
    // The line break between groups is skipped, and the padded last group gives two bytes.
    const std::string text = "TWFuIGlz\nIGE=";
    unsigned char* out = nullptr;
    const int length = engine::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(text.data()),
                                                 static_cast<unsigned int>(text.size()), &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), "Man is a");
    std::free(out);
}

TEST(Base64DecodeAlloc, ErrorGivesNullAndZero) {
    const std::string text = "T=";
    // Starts out pointing at itself, a value that is not null, so the test shows that the call
    // writes nullptr on failure.
    unsigned char* out = reinterpret_cast<unsigned char*>(&out);
    // Captured as well, to show that nothing is printed to stdout.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int length = engine::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(text.data()),
                                                 static_cast<unsigned int>(text.size()), &out);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(errors.find("Base64Utils: error decoding\n"), std::string::npos) << errors;
    EXPECT_EQ(length, 0);
    EXPECT_EQ(out, nullptr);
}

} // namespace

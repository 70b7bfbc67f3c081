#pragma once
// Strict conversions between UTF-8, UTF-16 and UTF-32 that stop at the first malformed sequence
// and report where, so text from files and the keyboard can be refused instead of guessed at.

#include <string>

namespace engine {

using UTF8 = unsigned char;
using UTF16 = char16_t;
using UTF32 = char32_t;

enum class ConversionResult {
    ok = 0,
    sourceExhausted = 1, ///< the input ends inside a sequence (or on a high surrogate)
    targetExhausted = 2, ///< no room for the next character; nothing of it was written
    sourceIllegal = 3,   ///< an illegal sequence, or an unpaired surrogate in strict mode
};

enum class ConversionFlags {
    strict = 0,  ///< unpaired surrogates are illegal
    lenient = 1, ///< unpaired surrogates are encoded as they are
};

// Every converter reads from *sourceStart up to sourceEnd and writes from *targetStart up to
// targetEnd. On return both cursors stand after the last character converted, so on a failure
// *sourceStart points at the sequence that stopped the conversion.

/// Legal UTF-8 can encode neither a surrogate nor a value above U+10FFFF, so reading UTF-8 has
/// only the strict form.
ConversionResult convertUTF8ToUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd);
ConversionResult convertUTF8ToUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd);
ConversionResult convertUTF16ToUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);

/// True when the `length` bytes at `source` are exactly one legal sequence: a lead byte below
/// 0x80 or from 0xC2 to 0xF4 announcing `length`, trailing bytes from 0x80 to 0xBF, and no
/// overlong form, surrogate or value above U+10FFFF.
bool isLegalUTF8(const UTF8* source, int length);
/// True when the whole range is legal UTF-8; otherwise *source is left at the first illegal or
/// truncated sequence.
bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd);

/// Converts `text` into units of `unitWidth` bytes (1: checked copy, 2: UTF-16, 4: UTF-32)
/// written at `cursor`, which must have room for text.size() units and be aligned for them.
/// On success the cursor moves past the units written; on failure `errorPosition` points into
/// `text` at the sequence that could not be converted. Any other width writes nothing.
bool convertUTF8ToWide(unsigned unitWidth, const std::string& text, char*& cursor,
                       const char*& errorPosition);

/// Strict UTF-16 to UTF-8. A leading 0xFFFE means the units are byte-swapped; a leading
/// byte-order mark is dropped. On failure `out` is cleared; an empty text leaves it untouched.
bool convertUTF16ToUTF8String(const std::u16string& text, std::string& out);

} // namespace engine

/*
 * Decodes UTF-8 one sequence at a time through readUTF8, which isLegalUTF8 gates, and writes each
 * code point as one UTF-16 or UTF-32 unit or as a surrogate pair. UTF-16 goes the other way by
 * joining pairs and writing one to four bytes. Every converter checks input and output room for a
 * whole character before writing any of it, so a stop leaves both cursors at the start of that
 * character. convertUTF8ToWide and convertUTF16ToUTF8String wrap these for whole strings and size
 * the output from the input length beforehand.
 */
#include "engine/foundation/UTFConversion.h"

#include <cstring>

namespace engine {

namespace {

constexpr UTF32 kMaxBmp = 0xFFFF;
constexpr UTF32 kFirstSupplementary = 0x10000;
// A high surrogate carries the upper ten bits of a code point's offset from U+10000, and a low
// surrogate carries the lower ten.
constexpr UTF32 kHighSurrogateFirst = 0xD800;
constexpr UTF32 kHighSurrogateLast = 0xDBFF;
constexpr UTF32 kLowSurrogateFirst = 0xDC00;
constexpr UTF32 kLowSurrogateLast = 0xDFFF;

bool isHighSurrogate(UTF32 unit) { return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast; }
bool isLowSurrogate(UTF32 unit) { return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast; }

// The length a lead byte announces. Stray trailing bytes count as one-byte sequences, and the
// obsolete five- and six-byte leads keep their lengths, so both are then refused as illegal
// rather than misread.
int sequenceLength(UTF8 lead) {
    // Example: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4; the trailing byte 0x9F
    // gives 1 and 0xF8 gives 5.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    return 6;
}

// Reads the sequence at `source` without moving past it. Truncation is checked before
// legality, so a sequence cut off by the end of the input is "exhausted" even when the bytes
// present are already wrong.
ConversionResult readUTF8(const UTF8* source, const UTF8* sourceEnd, int& length, UTF32& codePoint) {
    length = sequenceLength(*source);
    // Example: a final E2 82 announces 3 bytes but only 2 remain, so the result is
    // sourceExhausted.
    if (length > sourceEnd - source) return ConversionResult::sourceExhausted;
    if (!isLegalUTF8(source, length)) return ConversionResult::sourceIllegal;
    // The table is indexed by length minus one, and length is 1 to 4 here because isLegalUTF8
    // refuses leads above 0xF4.
    static constexpr UTF8 kLeadPayloadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    codePoint = source[0] & kLeadPayloadMask[length - 1];
    // Each trailing byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (int i = 1; i < length; ++i) codePoint = (codePoint << 6) | (source[i] & 0x3F);
    return ConversionResult::ok;
}

template <typename Unit>
ConversionResult convertUTF8ToUnits(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    Unit** targetStart, Unit* targetEnd) {
    // When the loop ends because the input ran out, the result stays ok; each break stores its own
    // reason.
    ConversionResult result = ConversionResult::ok;
    const UTF8* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd) {
        int length = 0;
        UTF32 codePoint = 0;
        result = readUTF8(source, sourceEnd, length, codePoint);
        if (result != ConversionResult::ok) break;
        // Only a 16-bit target splits code points above U+FFFF; a 32-bit unit holds any legal one.
        const bool needsPair = sizeof(Unit) == sizeof(UTF16) && codePoint > kMaxBmp;
        // Room is checked for the whole character first, so a full target never receives half of a
        // pair.
        if (targetEnd - target < (needsPair ? 2 : 1)) {
            result = ConversionResult::targetExhausted;
            break;
        }
        if (needsPair) {
            // Example: U+1F600 has offset 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
            // 0x200 = 0xDE00.
            const UTF32 offset = codePoint - kFirstSupplementary;
            *target++ = static_cast<Unit>(kHighSurrogateFirst + (offset >> 10));
            *target++ = static_cast<Unit>(kLowSurrogateFirst + (offset & 0x3FF));
        } else {
            *target++ = static_cast<Unit>(codePoint);
        }
        // The source moves only after the write, so after any break it still points at the
        // unconverted sequence.
        source += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

template <typename Unit>
bool convertUTF8ToWideUnits(const UTF8* source, const UTF8* sourceEnd, char*& cursor,
                            const char*& errorPosition) {
    // The limit is one unit per input byte, which is enough because no sequence yields more units
    // than it has bytes: four bytes give at most two units.
    Unit* target = reinterpret_cast<Unit*>(cursor);
    const ConversionResult result =
        convertUTF8ToUnits(&source, sourceEnd, &target, target + (sourceEnd - source));
    if (result != ConversionResult::ok) {
        // On failure the caller's cursor does not move, and errorPosition points at the failing
        // sequence in the input.
        errorPosition = reinterpret_cast<const char*>(source);
        return false;
    }
    cursor = reinterpret_cast<char*>(target);
    return true;
}

} // namespace

bool isLegalUTF8(const UTF8* source, int length) {
    if (length < 1) return false;
    const UTF8 lead = source[0];
    // Bytes 0x80 to 0xBF are trailing bytes, 0xC0 and 0xC1 could only begin overlong two-byte
    // forms, and leads above 0xF4 begin values past U+10FFFF.
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4) return false;
    // The given length must equal the announced one, so 0xE2 with a length of 2 is refused.
    if (length != sequenceLength(lead)) return false;
    for (int i = 1; i < length; ++i) {
        if (source[i] < 0x80 || source[i] > 0xBF) return false;
    }
    if (length < 2) return true;
    // The second byte decides the overlong forms, the surrogates and the values past U+10FFFF.
    switch (lead) {
    // E0 below A0 would encode a value under U+0800, ED from A0 encodes D800 to DFFF, F0 below 90
    // gives a value under U+10000, and F4 from 90 gives U+110000 or more.
    case 0xE0: return source[1] >= 0xA0;
    case 0xED: return source[1] < 0xA0;
    case 0xF0: return source[1] >= 0x90;
    case 0xF4: return source[1] < 0x90;
    default: return true;
    }
}

bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd) {
    while (*source != sourceEnd) {
        const int length = sequenceLength(**source);
        // A truncated sequence and an illegal one both stop the walk with *source on the lead
        // byte; an empty range is legal.
        if (length > sourceEnd - *source || !isLegalUTF8(*source, length)) return false;
        *source += length;
    }
    return true;
}

ConversionResult convertUTF8ToUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd) {
    return convertUTF8ToUnits(sourceStart, sourceEnd, targetStart, targetEnd);
}

ConversionResult convertUTF8ToUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd) {
    return convertUTF8ToUnits(sourceStart, sourceEnd, targetStart, targetEnd);
}

ConversionResult convertUTF16ToUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags) {
    // Every flag other than strict behaves as lenient.
    const bool strict = flags == ConversionFlags::strict;
    ConversionResult result = ConversionResult::ok;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        const UTF16* const characterStart = source;
        // The unit is consumed before the surrogate checks, and characterStart lets each failure
        // rewind to it.
        UTF32 codePoint = *source++;
        if (isHighSurrogate(codePoint)) {
            // A high surrogate as the last unit reports exhaustion in both modes, because its low
            // half could come in more input.
            if (source == sourceEnd) {
                source = characterStart;
                result = ConversionResult::sourceExhausted;
                break;
            }
            if (isLowSurrogate(*source)) {
                // Example: D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = U+1F600.
                codePoint = ((codePoint - kHighSurrogateFirst) << 10) + (*source - kLowSurrogateFirst) +
                            kFirstSupplementary;
                ++source;
            } else if (strict) {
                source = characterStart;
                result = ConversionResult::sourceIllegal;
                break;
            }
        } else if (strict && isLowSurrogate(codePoint)) {
            // In lenient mode a lone low surrogate is likewise written as three bytes.
            source = characterStart;
            result = ConversionResult::sourceIllegal;
            break;
        }

        // Code points under 0x80 take one byte, under 0x800 two, under 0x10000 three (lone
        // surrogates included), and four otherwise.
        const int length = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        if (targetEnd - target < length) {
            source = characterStart;
            result = ConversionResult::targetExhausted;
            break;
        }
        static constexpr UTF8 kLeadMarker[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
        // The bytes are filled from the last one back, six bits each: U+20AC writes AC, then 82,
        // and leaves 0x2 for the lead E0 | 0x2 = E2.
        for (int i = length - 1; i > 0; --i) {
            target[i] = static_cast<UTF8>(0x80 | (codePoint & 0x3F));
            codePoint >>= 6;
        }
        target[0] = static_cast<UTF8>(kLeadMarker[length] | codePoint);
        target += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool convertUTF8ToWide(unsigned unitWidth, const std::string& text, char*& cursor,
                       const char*& errorPosition) {
    const UTF8* source = reinterpret_cast<const UTF8*>(text.data());
    const UTF8* sourceEnd = source + text.size();
    switch (unitWidth) {
    // Width 1 means the target is UTF-8 as well, so validation followed by a plain byte copy is
    // enough.
    case 1:
        if (!isLegalUTF8String(&source, sourceEnd)) {
            errorPosition = reinterpret_cast<const char*>(source);
            return false;
        }
        std::memcpy(cursor, text.data(), text.size());
        cursor += text.size();
        return true;
    case 2: return convertUTF8ToWideUnits<UTF16>(source, sourceEnd, cursor, errorPosition);
    case 4: return convertUTF8ToWideUnits<UTF32>(source, sourceEnd, cursor, errorPosition);
    default: return true;
    }
}

bool convertUTF16ToUTF8String(const std::u16string& text, std::string& out) {
    if (text.empty()) return true;

    constexpr UTF16 kByteOrderMark = 0xFEFF;
    constexpr UTF16 kSwappedByteOrderMark = 0xFFFE;
    std::u16string swapped;
    const std::u16string* units = &text;
    // A first unit of 0xFFFE is a byte-order mark read in the wrong byte order, so every unit is
    // swapped into a copy and the input stays unchanged.
    if (text[0] == kSwappedByteOrderMark) {
        swapped = text;
        // Swapping turns 0xFFFE into 0xFEFF, which the next step then skips.
        for (UTF16& unit : swapped) unit = static_cast<UTF16>((unit >> 8) | (unit << 8));
        units = &swapped;
    }
    const UTF16* source = units->data();
    const UTF16* sourceEnd = source + units->size();
    if (*source == kByteOrderMark) ++source;

    // No unit becomes more than four bytes (a surrogate pair, two units, becomes four).
    out.resize(units->size() * 4 + 1);
    UTF8* const targetBegin = reinterpret_cast<UTF8*>(&out[0]);
    UTF8* target = targetBegin;
    if (convertUTF16ToUTF8(&source, sourceEnd, &target, targetBegin + out.size(),
                           ConversionFlags::strict) != ConversionResult::ok) {
        out.clear();
        return false;
    }
    // Trims to the bytes actually written. Example: u"é" reserves five bytes and ends with two.
    out.resize(static_cast<std::size_t>(target - targetBegin));
    return true;
}

} // namespace engine

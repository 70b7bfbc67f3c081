#pragma once
// Base64 decoding (the RFC 4648 alphabet) for text-borne binary data such as uploaded files.

namespace engine {

/// Decodes up to the first "=" into `out`, which needs room for inLength * 3 / 4 + 1 bytes.
/// Bytes outside the alphabet (blanks, line breaks) are skipped; symbols left over when the
/// input ends without "=" are dropped. Returns the number of errors: 1 when "=" follows a
/// single pending symbol (reported on standard error), else 0.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out,
                 unsigned int* outLength);

/// Decodes into a new buffer from malloc, which the caller frees. Returns the decoded length;
/// on an error or a failed allocation *out is null and the result 0.
int base64DecodeAlloc(const unsigned char* in, unsigned int inLength, unsigned char** out);

} // namespace engine

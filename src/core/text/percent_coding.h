#pragma once
// Percent escapes in URLs and names taken from them, and Latin-1 to UTF-8.
//
// The buffer coders write at most *count bytes into `out` (which may be null
// to measure) and always set *count to the full size the output needs.

#include <array>
#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// One bit per byte value: a set bit means the byte is escaped.
using EscapeSet = std::array<std::uint8_t, 32>;
/// Controls, space, bytes above 0x7E and " # % < > [ \ ] ^ ` { } ~.
extern const EscapeSet kURLEscapeSet;
/// kURLEscapeSet and also $ & / : ; = ? @ |.
extern const EscapeSet kComponentEscapeSet;

enum CoderResult : std::int32_t {
  kCoderDone = 0,
  kCoderMalformed = 1,  // a "%" that starts no escape, in strict decoding
  kCoderTooSmall = 2,   // *count holds the size needed
};

/// With `spaceAndHashOnly` only " " and "#" are escaped; an existing escape
/// ("%" and two hexadecimal digits) is always kept.
CoderResult PercentEncodeBuffer(const char* bytes, std::size_t n, char* out, std::size_t* count,
                                bool spaceAndHashOnly, const EscapeSet& set);
CoderResult PercentEncodeURL(const char* bytes, std::size_t n, char* out, std::size_t* count,
                             bool spaceAndHashOnly);
CoderResult PercentEncodeComponent(const char* bytes, std::size_t n, char* out, std::size_t* count);
/// How escapes are decoded: with `highBytesOnly` only those of bytes 0x80
/// and above, with `strict` a '%' that starts no escape is malformed (else
/// it stays as it is). Callers name the fields: `{.strict = true}`.
struct PercentDecoding {
  bool highBytesOnly = false;
  bool strict = false;
};
CoderResult PercentDecodeBuffer(const char* bytes, std::size_t n, char* out, std::size_t* count,
                                PercentDecoding how);
CoderResult Latin1ToUTF8(const char* bytes, std::size_t n, char* out, std::size_t* count);

/// New 0-terminated host blocks (the caller frees them), or null on failure.
char* PercentEncode(const char* bytes, std::size_t n, std::size_t* length, bool spaceAndHashOnly);
char* PercentDecode(const char* bytes, std::size_t n, std::size_t* length,
                    PercentDecoding how = {});

/// The text's UTF-8 percent-encoded as a new host block; null for null.
char* PercentEncodeHostText(SXText text);
/// Sets the text from percent-encoded bytes: UTF-8 when the decoded bytes
/// are well-formed UTF-8 with a multi-byte character, else the bytes as
/// Latin-1 (so "caf%E9" stays as it is).
void SetHostTextFromPercentEncoded(SXText text, const char* bytes, std::size_t n,
                                   bool highBytesOnly);

}  // namespace vidadi

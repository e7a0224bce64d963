#pragma once
// URL texts split into their parts, and the parts written back as text.
//
// The functions work on single-byte C texts and never call the host. A split
// record points into the text it was split from, which must outlive it.

#include <cstdint>
#include <string>
#include <string_view>

namespace vidadi {

/// The scheme class of a split URL.
enum class URLKind : std::int32_t {
  kOther = 0,  // any other scheme
  kHttp = 1,
  kHttps = 2,
  kFtp = 3,
  kFile = 4,
  kRelative = 5,  // no scheme: a relative reference
  kSmb = 6,
};

/// Error codes of the URL functions.
enum URLError : std::int32_t {
  kURLOk = 0,
  kURLNullArgument = -2,
  kURLBufferTooSmall = -3,
  kURLMalformed = -5,
  kURLNoMemory = -7,
};

/// One part: a byte count and a pointer into the split text (null when the
/// count is not positive).
struct URLPart {
  std::int32_t length = 0;
  const char* text = nullptr;

  bool empty() const { return length <= 0; }
  std::string_view view() const {
    return empty() ? std::string_view{} : std::string_view(text, length);
  }
};

struct URLParts {
  URLKind kind = URLKind::kRelative;
  URLPart scheme;  // without its ":"
  URLPart user;
  URLPart password;  // after the first ":" of the user information
  URLPart host;
  std::int32_t port = 0;  // the scheme's default when none is written
  URLPart path;           // up to the query or fragment
  URLPart query;          // with its leading "?"
  URLPart fragment;       // with its leading "#"
};

/// The default port of a kind: http 80, https 443, ftp 21; 0 for the others.
std::int32_t DefaultPort(URLKind kind);

/// Splits a URL text. Answers kURLOk, kURLNullArgument or kURLMalformed.
std::int32_t SplitURL(const char* text, URLParts* parts);

/// Compares two byte ranges up to a stop character (0 for none, then the
/// lengths must be equal), upper-case letters folded when `ignoreCase`.
bool MatchURLPart(const char* a, std::int32_t lengthA, const char* b, std::int32_t lengthB,
                  char stop, bool ignoreCase);

/// The parts as URL text: scheme and host lower-cased, a port written only
/// when it is not the scheme's default.
std::string URLPartsString(const URLParts& parts);
/// The byte count URLPartsToText writes, without the NUL.
std::int32_t URLPartsTextLength(const URLParts& parts);
/// Writes the text and a NUL; the buffer holds URLPartsTextLength + 1 bytes.
void URLPartsToText(const URLParts& parts, char* buffer);

/// Mends a "file:" URL written with a drive letter and backslashes in place:
/// a ":" at index 8 becomes "|", every "\" before the NUL a "/". Other texts
/// stay. Answers 1, or 0 with kURLNullArgument for no buffer or no length.
std::int32_t FixFileURL(char* buffer, std::int32_t length, std::int32_t* error);

/// A URL text copied, mended with FixFileURL and split; the parts point
/// into the copy.
struct SplitURLCopy {
  std::string text;
  URLParts parts;

  /// Answers SplitURL's result.
  std::int32_t Split(const char* source);
};

/// Removes "." and ".." segments from a URL path; with `lowerEscapes` the
/// hexadecimal digits of "%XX" escapes are lower-cased first.
void NormalizeURLPath(std::string& path, bool lowerEscapes);

}  // namespace vidadi

/*
 * Takes URLs apart, combines and normalizes them, and reads HTTP dates. SplitURL is a parser of
 * its own: it walks over views of the caller's string and answers offsets and lengths, without
 * copying or decoding. CombineURL and CanonicalizeURL leave the parsing to curl through CurlURL
 * and share CopyOut for the result. No state is kept between calls.
 */
#include "host/net/conduit_urls.h"

#include <curl/curl.h>
#include <strings.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlCleanup>;

ConduitURLKind KindOf(std::string_view scheme) {
  struct Known {
    const char* name;
    ConduitURLKind kind;
  };
  static constexpr Known kKnown[] = {{"http", kConduitURLHttp},
                                     {"https", kConduitURLHttps},
                                     {"ftp", kConduitURLFtp},
                                     {"file", kConduitURLFile},
                                     {"smb", kConduitURLSmb}};
  // Case does not matter. The lengths must agree first, or a scheme "f" would match the start of
  // "ftp"; the view has no terminator, so the comparison is bounded by its size.
  for (const Known& known : kKnown)
    if (scheme.size() == std::strlen(known.name) &&
        strncasecmp(scheme.data(), known.name, scheme.size()) == 0)
      return known.kind;
  return kConduitURLOther;
}

std::int32_t DefaultPort(ConduitURLKind kind) {
  switch (kind) {
    case kConduitURLHttp:
      return 80;
    case kConduitURLHttps:
      return 443;
    case kConduitURLFtp:
      return 21;
    default:
      return 0;
  }
}

ConduitURLPart Part(std::string_view whole, std::string_view part) {
  if (part.empty()) return {0, 0};
  return {static_cast<std::int32_t>(part.data() - whole.data()),
          static_cast<std::int32_t>(part.size())};
}

/// A URL made absolute by curl, as text; none when it does not parse.
std::optional<std::string> CurlURL(const char* base, const char* url, unsigned getFlags) {
  UrlHandle handle(curl_url());
  if (!handle) RaiseError(kErrNoMemory, "Conduit: no memory for a URL");
  // Lets curl parse a URL whose scheme it cannot transfer.
  const unsigned setFlags = CURLU_NON_SUPPORT_SCHEME;
  if (base != nullptr && curl_url_set(handle.get(), CURLUPART_URL, base, setFlags) != CURLUE_OK)
    return std::nullopt;
  if (curl_url_set(handle.get(), CURLUPART_URL, url, setFlags) != CURLUE_OK) return std::nullopt;
  char* text = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_URL, &text, getFlags) != CURLUE_OK) return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

std::int32_t CopyOut(const std::string& text, char* buffer, std::size_t* inOutSize,
                     std::size_t* outLength) {
  // The capacity is read before the needed size overwrites it. "abc" reports a size of 4 with the
  // terminator and a length of 3, even when the buffer is null or too small; nothing is written to
  // the buffer then, and the caller can come back with a larger one.
  const std::size_t capacity = *inOutSize;
  *inOutSize = text.size() + 1;
  if (outLength != nullptr) *outLength = text.size();
  if (buffer == nullptr || capacity < text.size() + 1) return kConduitURLBufferTooSmall;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return kConduitURLOk;
}

}  // namespace

std::int32_t SplitURL(const char* url, ConduitURLParts* parts) {
  if (url == nullptr || parts == nullptr || parts->size < sizeof(ConduitURLParts))
    return kConduitURLNullArgument;
  const std::string_view whole(url);
  // Filled in a local record, so a malformed URL leaves the caller's record as it was.
  ConduitURLParts split{};
  split.size = sizeof(ConduitURLParts);
  split.kind = kConduitURLRelative;
  std::string_view rest = whole;
  // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
  std::size_t colon = 0;
  if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    colon = 1;
    while (colon < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[colon])) ||
                                   std::strchr("+-.", rest[colon]) != nullptr))
      ++colon;
    // Only a colon right after these characters makes a scheme. "mailto:x" has a scheme of 6
    // characters and the path "x"; "docs/a" stays relative and is all path.
    if (colon < rest.size() && rest[colon] == ':') {
      split.scheme = Part(whole, rest.substr(0, colon));
      split.kind = KindOf(rest.substr(0, colon));
      rest.remove_prefix(colon + 1);
    }
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    rest.remove_prefix(authority.size());
    // The last "@" divides, so earlier ones stay in the user information: "a@b:p@h" gives user
    // "a@b", password "p" and host "h".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      const std::string_view info = authority.substr(0, at);
      const std::size_t separator = info.find(':');
      split.user = Part(whole, info.substr(0, separator));
      if (separator != std::string_view::npos)
        split.password = Part(whole, info.substr(separator + 1));
      authority.remove_prefix(at + 1);
    }
    std::string_view port;
    // A bracketed IPv6 address has colons of its own, so the port is looked for only after the
    // "]": "[::1]:8080" gives host "::1" and port 8080.
    if (authority.starts_with('[')) {
      const std::size_t close = authority.find(']');
      if (close == std::string_view::npos) return kConduitURLMalformed;
      split.host = Part(whole, authority.substr(1, close - 1));
      authority.remove_prefix(close + 1);
      if (!authority.empty() && authority[0] != ':') return kConduitURLMalformed;
      if (!authority.empty()) port = authority.substr(1);
    } else {
      const std::size_t separator = authority.find(':');
      split.host = Part(whole, authority.substr(0, separator));
      if (separator != std::string_view::npos) port = authority.substr(separator + 1);
    }
    split.port = DefaultPort(split.kind);
    if (!port.empty()) {
      // Five digits at most keep the number at 99999 or below, far from overflow, before the test
      // against 65535. Leading zeros count as digits: "00080" is 80, but "000080" is malformed.
      if (port.size() > 5) return kConduitURLMalformed;
      std::int32_t number = 0;
      for (const char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return kConduitURLMalformed;
        number = number * 10 + (c - '0');
      }
      if (number > 65535) return kConduitURLMalformed;
      split.port = number;
    }
  } else {
    // Without "//" the scheme alone decides, so a relative URL gets 0.
    split.port = DefaultPort(split.kind);
  }
  const std::size_t query = rest.find_first_of("?#");
  split.path = Part(whole, rest.substr(0, query));
  // npos is replaced by the remaining size, because remove_prefix must not go past the end of the
  // view.
  rest.remove_prefix(query == std::string_view::npos ? rest.size() : query);
  if (rest.starts_with('?')) {
    const std::size_t hash = rest.find('#');
    // Query and fragment keep their marks: "/a?b#c" gives "/a", "?b" and "#c". In "#a?b" the "#"
    // comes first, so all of it is the fragment.
    split.query = Part(whole, rest.substr(0, hash));
    rest.remove_prefix(hash == std::string_view::npos ? rest.size() : hash);
  }
  if (rest.starts_with('#')) split.fragment = Part(whole, rest);
  *parts = split;
  return kConduitURLOk;
}

std::int32_t CombineURL(const char* base, const char* relative, char* buffer,
                        std::size_t* inOutSize, std::size_t* outLength) {
  if (base == nullptr || relative == nullptr || inOutSize == nullptr)
    return kConduitURLNullArgument;
  const std::optional<std::string> combined = CurlURL(base, relative, 0);
  if (!combined) return kConduitURLMalformed;
  return CopyOut(*combined, buffer, inOutSize, outLength);
}

bool CanonicalizeURL(const char* url, char* buffer, std::size_t* inOutSize,
                     std::size_t* outLength) {
  if (url == nullptr || inOutSize == nullptr) return false;
  const std::optional<std::string> canonical = CurlURL(nullptr, url, CURLU_NO_DEFAULT_PORT);
  if (!canonical) return false;
  // False also stands for a buffer that is too small; *inOutSize then holds the size needed, while
  // a URL that does not parse leaves it unchanged.
  return CopyOut(*canonical, buffer, inOutSize, outLength) == kConduitURLOk;
}

bool ParseHTTPDate(const char* text, DateTimeRec* date) {
  if (text == nullptr || date == nullptr) return false;
  const time_t seconds = curl_getdate(text, nullptr);
  if (seconds == -1) return false;
  std::tm utc{};
  if (gmtime_r(&seconds, &utc) == nullptr) return false;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  date->year = static_cast<std::int16_t>(utc.tm_year + 1900);
  date->month = static_cast<std::int16_t>(utc.tm_mon + 1);
  date->day = static_cast<std::int16_t>(utc.tm_mday);
  date->hour = static_cast<std::int16_t>(utc.tm_hour);
  date->minute = static_cast<std::int16_t>(utc.tm_min);
  date->second = static_cast<std::int16_t>(utc.tm_sec);
  date->millisecond = 0;
  date->dayOfWeek = static_cast<std::int16_t>(utc.tm_wday);
  // The fields are in UTC whatever zone the text named, so the offset is zero.
  date->offset = 0;
  return true;
}

}  // namespace verdant

/*
 * Splits URL texts into parts, matches parts, writes them back as text and normalizes paths.
 * SplitURL cuts the fragment off first, then the scheme, then the authority or the start of a file
 * path, then the query; what remains is the path. Its parts only point into the given text, so
 * case folding and the dropping of default ports wait until URLPartsString. SplitURLCopy runs
 * FixFileURL before SplitURL, because FilePathStart looks for "|" after a drive letter.
 */
#include "core/files/url_parts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vidadi {
namespace {

struct KnownScheme {
  const char* nameWithColon;
  URLKind kind;
};

// The colon is part of each name because MatchURLPart stops there. It also keeps "http:" from
// matching "https:", where ":" meets "s".
constexpr std::array kKnownSchemes{
    KnownScheme{"http:", URLKind::kHttp}, KnownScheme{"https:", URLKind::kHttps},
    KnownScheme{"file:", URLKind::kFile}, KnownScheme{"ftp:", URLKind::kFtp},
    KnownScheme{"smb:", URLKind::kSmb},
};

constexpr std::string_view kLocalHost = "localhost";

// Folds ASCII letters only and ignores the locale; bytes above 127 stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }
bool IsSchemeChar(char c) {
  return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z') || c == '+' || c == '.' || c == '-';
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// An empty range gives a null pointer with length 0, which is how the rest of the code sees an
// absent part.
URLPart PartOf(const char* text, std::size_t begin, std::size_t end) {
  if (end <= begin) return {};
  return URLPart{static_cast<std::int32_t>(end - begin), text + begin};
}

URLKind KindOfScheme(const char* scheme, std::size_t lengthWithColon) {
  for (const KnownScheme& known : kKnownSchemes)
    if (MatchURLPart(scheme, static_cast<std::int32_t>(lengthWithColon), known.nameWithColon,
                     static_cast<std::int32_t>(std::strlen(known.nameWithColon)), ':', true))
      return known.kind;
  return URLKind::kOther;
}

// The start of the path of a "file:" URL whose rest starts at `rest`. The
// authority of a file URL is never split into parts.
std::size_t FilePathStart(std::string_view url, std::size_t rest) {
  const std::string_view tail = url.substr(rest);
  if (tail.substr(0, 2) != "//") return rest;
  std::size_t pathStart = rest;
  std::size_t namePart = rest + 2;
  // file://///server/share keeps two leading slashes: //server/share.
  if (tail.size() > 5 && tail.substr(0, 5) == "/////" && tail[5] != '/') {
    // Of the five slashes at 5 to 9 the path keeps the last two, so it starts at 8 and the server
    // name at 10.
    pathStart = rest + 3;
    namePart = rest + 5;
  }
  const std::size_t slash = url.find('/', namePart);
  if (slash == std::string_view::npos || slash == namePart) return namePart;
  if (url[slash - 1] == '|') return rest + 1;  // a drive letter written C|
  // Only the whole name "localhost" is the local machine.
  if (EqualNoCase(url.substr(namePart, slash - namePart), kLocalHost)) return slash;
  return pathStart;
}

// Splits the authority [begin, end) into user, password, host and port text.
// Answers false when the host comes out empty.
bool SplitAuthority(const char* text, std::size_t begin, std::size_t end, URLParts& parts,
                    URLPart& portText, bool& hasPort) {
  const std::string_view authority(text + begin, end - begin);
  std::size_t hostBegin = begin;
  if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
    const std::string_view userInfo = authority.substr(0, at);
    // The first colon divides, so "u:p:q@h" has the user "u" and the password "p:q".
    if (const std::size_t colon = userInfo.find(':'); colon != std::string_view::npos) {
      parts.user = PartOf(text, begin, begin + colon);
      parts.password = PartOf(text, begin + colon + 1, begin + at);
    } else {
      parts.user = PartOf(text, begin, begin + at);
    }
    hostBegin = begin + at + 1;
  }
  const std::string_view hostPart(text + hostBegin, end - hostBegin);
  std::size_t hostEnd = end;
  if (const std::size_t colon = hostPart.find(':'); colon != std::string_view::npos) {
    hostEnd = hostBegin + colon;
    portText = PartOf(text, hostEnd + 1, end);
    // Records that a colon was written, even with nothing after it; SplitURL uses the default port
    // only when this stays false.
    hasPort = true;
  }
  parts.host = PartOf(text, hostBegin, hostEnd);
  return hostEnd > hostBegin;
}

// Reads leading digits only: "80x" gives 80, and no digits give 0. The sum is 64 bits wide, so
// passing INT32_MAX is noticed before the cast; the -1 then makes SplitURL answer kURLMalformed.
std::int32_t PortValue(const URLPart& portText) {
  std::int64_t value = 0;
  for (const char c : portText.view()) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return -1;
  }
  return static_cast<std::int32_t>(value);
}

// A negative length, as from a size too large for 32 bits, is refused before it is used as an
// offset.
bool EndsWithin(const URLPart& part, const char* limit) {
  return part.length >= 0 && (part.empty() || part.text + part.length <= limit);
}

bool PortWritten(const URLParts& parts) {
  const std::int32_t fallback = DefaultPort(parts.kind);
  // A kind without a default port keeps any port the URL gave.
  return fallback != 0 ? parts.port != fallback : parts.port != 0;
}

void AppendLower(std::string& out, std::string_view text) {
  for (const char c : text) out.push_back(Lower(c));
}

}  // namespace

std::int32_t DefaultPort(URLKind kind) {
  switch (kind) {
    case URLKind::kHttp:
      return 80;
    case URLKind::kHttps:
      return 443;
    case URLKind::kFtp:
      return 21;
    default:
      return 0;
  }
}

std::int32_t SplitURL(const char* text, URLParts* parts) {
  if (text == nullptr || parts == nullptr) return kURLNullArgument;
  *parts = URLParts{};
  const std::string_view whole(text);
  // An empty text is a valid relative reference. Its path has length 0 but a pointer that is not
  // null.
  if (whole.empty()) {
    parts->path.text = text;
    return kURLOk;
  }
  // Cutting at "#" first keeps a "?" or "/" inside the fragment from being taken for a query or a
  // path.
  const std::size_t hash = whole.find('#');
  const std::size_t end = hash == std::string_view::npos ? whole.size() : hash;
  if (hash != std::string_view::npos) parts->fragment = PartOf(text, hash, whole.size());

  std::size_t run = 0;
  while (run < end && IsSchemeChar(text[run])) ++run;
  std::size_t rest = 0;
  if (run < end && text[run] == ':') {
    // A colon with nothing before it names no scheme but is still skipped: ":x" is relative with
    // the path "x".
    if (run > 0) {
      parts->kind = KindOfScheme(text, run + 1);
      parts->scheme = PartOf(text, 0, run);
    }
    rest = run + 1;
  }
  const std::string_view url = whole.substr(0, end);

  std::size_t pathBegin = rest;
  std::size_t pathEnd = end;
  URLPart portText;
  bool hasPort = false;
  if (parts->kind == URLKind::kFile) {
    pathBegin = FilePathStart(url, rest);
  } else if (url.substr(rest, 2) == "//") {
    const std::size_t authorityBegin = rest + 2;
    // The authority ends at the path, the query or the fragment.
    const std::size_t stop = url.find_first_of("/?", authorityBegin);
    const std::size_t authorityEnd = stop == std::string_view::npos ? end : stop;
    const bool hostPresent =
        authorityEnd > authorityBegin &&
        SplitAuthority(text, authorityBegin, authorityEnd, *parts, portText, hasPort);
    if (!hostPresent && parts->kind != URLKind::kOther) return kURLMalformed;
    pathBegin = authorityEnd;
  } else if (parts->kind != URLKind::kOther && parts->kind != URLKind::kRelative) {
    // A known scheme without "//" is dropped: "http:page.html" becomes a relative reference with
    // the path "page.html" and default port 0.
    parts->kind = URLKind::kRelative;
    parts->scheme = {};
  }

  if (const std::size_t question = url.find('?', pathBegin); question != std::string_view::npos) {
    parts->query = PartOf(text, question, end);
    pathEnd = question;
  }
  parts->path = PartOf(text, pathBegin, pathEnd);
  if (parts->kind == URLKind::kFile && parts->path.empty()) return kURLMalformed;

  // The fragment is not in the list below because it lies beyond `end`.
  const char* limit = text + end;
  for (const URLPart* part :
       {&parts->scheme, &parts->user, &parts->password, &parts->host, &parts->path, &parts->query})
    if (!EndsWithin(*part, limit)) return kURLMalformed;
  parts->port = hasPort ? PortValue(portText) : DefaultPort(parts->kind);
  if (parts->port < 0) return kURLMalformed;
  return kURLOk;
}

// With a stop character the ranges match once both show it at the same place after equal bytes,
// and what follows is not compared. If it never comes up, the lengths must be equal as well.
bool MatchURLPart(const char* a, std::int32_t lengthA, const char* b, std::int32_t lengthB,
                  char stop, bool ignoreCase) {
  if (stop == 0 && lengthA != lengthB) return false;
  if (a != nullptr && b != nullptr) {
    const std::int32_t shorter = std::min(lengthA, lengthB);
    for (std::int32_t i = 0; i < shorter; ++i) {
      const char x = ignoreCase ? Lower(a[i]) : a[i];
      const char y = ignoreCase ? Lower(b[i]) : b[i];
      if (x != y) return false;
      if (stop != 0 && a[i] == stop) return true;
    }
    return stop == 0 || lengthA == lengthB;
  }
  // A null range matches another null one, an empty one, or one that begins with the stop
  // character.
  if (b == nullptr && a != nullptr) return lengthA <= 0 || a[0] == stop;
  return b == nullptr || lengthB <= 0 || b[0] == stop;
}

std::string URLPartsString(const URLParts& parts) {
  std::string out;
  if (!parts.scheme.empty()) {
    AppendLower(out, parts.scheme.view());
    out += ':';
  }
  const bool portWritten = PortWritten(parts);
  if (!parts.user.empty() || !parts.password.empty() || !parts.host.empty() || portWritten) {
    out += "//";
    out += parts.user.view();
    if (!parts.password.empty()) {
      out += ':';
      out += parts.password.view();
    }
    if (!parts.user.empty() || !parts.password.empty()) out += '@';
    AppendLower(out, parts.host.view());
    if (portWritten) {
      out += ':';
      out += std::to_string(parts.port);
    }
    if (parts.path.view().substr(0, 1) != "/") out += '/';
  } else if (parts.kind == URLKind::kFile) {
    out += "//";
  }
  out += parts.path.view();
  out += parts.query.view();
  out += parts.fragment.view();
  return out;
}

std::int32_t URLPartsTextLength(const URLParts& parts) {
  return static_cast<std::int32_t>(URLPartsString(parts).size());
}

void URLPartsToText(const URLParts& parts, char* buffer) {
  // The text is complete before the buffer is touched, so the parts may point into that buffer up
  // to this call.
  const std::string text = URLPartsString(parts);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

std::int32_t FixFileURL(char* buffer, std::int32_t length, std::int32_t* error) {
  if (error != nullptr) *error = kURLOk;
  if (buffer == nullptr || length <= 0) {
    if (error != nullptr) *error = kURLNullArgument;
    return 0;
  }
  constexpr std::string_view kFileScheme = "file://";
  constexpr std::int32_t kDriveColon = 8;  // file://C:\ -> file://C|/
  const std::size_t written = strnlen(buffer, static_cast<std::size_t>(length));
  if (written < kFileScheme.size() ||
      !EqualNoCase(std::string_view(buffer, kFileScheme.size()), kFileScheme))
    return 1;
  if (kDriveColon < static_cast<std::int32_t>(written) && buffer[kDriveColon] == ':')
    buffer[kDriveColon] = '|';
  std::replace(buffer, buffer + written, '\\', '/');
  return 1;
}

// The parts point into this object's own `text`: changing it, or copying the struct, leaves parts
// that do not follow the new text.
std::int32_t SplitURLCopy::Split(const char* source) {
  if (source == nullptr) return kURLNullArgument;
  text = source;
  std::int32_t ignored = 0;
  // The error is dropped because an empty text is refused here but accepted by SplitURL.
  FixFileURL(text.data(), static_cast<std::int32_t>(text.size()), &ignored);
  return SplitURL(text.c_str(), &parts);
}

void NormalizeURLPath(std::string& path, bool lowerEscapes) {
  if (lowerEscapes)
    for (std::size_t i = 0; i + 2 < path.size(); ++i)
      if (path[i] == '%' && IsHexDigit(path[i + 1]) && IsHexDigit(path[i + 2])) {
        path[i + 1] = Lower(path[i + 1]);
        path[i + 2] = Lower(path[i + 2]);
      }
  while (path.starts_with("./")) path.erase(0, 2);
  // "." segments must go before the ".." pass, which would take one for the name to remove:
  // "a/./../b" becomes "a/../b", then "b". The search resumes at `at`, since the slash kept there
  // can begin another "/./".
  for (std::size_t at = path.find("/./"); at != std::string::npos; at = path.find("/./", at))
    path.erase(at, 2);
  if (path.size() >= 2 && path.ends_with("/.")) path.pop_back();

  const auto isDotDotAt = [&path](std::size_t i) {
    return path.compare(i, 3, "/..") == 0 && (i + 3 == path.size() || path[i + 3] == '/');
  };
  // Starts at 1 because a ".." at the very front has no segment before it; the loops at the end
  // drop those.
  for (std::size_t i = 1; i < path.size();) {
    if (!isDotDotAt(i)) {
      ++i;
      continue;
    }
    // In "/a/b/../c" the match is at 4 and the segment at 3, so bytes 3 to 7 go and "/a/c" is
    // left.
    const std::size_t previousSlash = path.rfind('/', i - 1);
    const std::size_t segment = previousSlash == std::string::npos ? 0 : previousSlash + 1;
    const std::size_t removeEnd = std::min(path.size(), i + 4);  // with its "/" when one follows
    path.erase(segment, removeEnd - segment);
    // Steps back to the slash before the removed segment, which may now begin another "/..", as in
    // "/a/b/../../c".
    i = segment > 1 ? segment - 1 : 1;
  }
  // "/..x" is a name, not a step up.
  while (path.size() >= 3 && isDotDotAt(0)) path.erase(0, 3);
  while (path.starts_with("../")) path.erase(0, 3);
}

}  // namespace vidadi

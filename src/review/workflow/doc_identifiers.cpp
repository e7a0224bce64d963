/*
 * Works out the identifiers by which review records recognise a document. For the ID string,
 * DocFileURL settles where the document is, CanonicalDocURL rewrites that URL with its host
 * resolved to a numeric address, and DigestToIDString shortens the result; the other two
 * identifiers are raw bytes from the PDF. ResolveHostAddress and DocIDStringOfURL each remember
 * their last answer, which spares repeated name lookups. The canonical text and the digest's
 * alphabet must stay stable, because a change to either gives different ID strings and stored
 * records no longer match by them.
 */
#include "review/workflow/doc_identifiers.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/evp.h>
#include <sys/socket.h>

#include <array>
#include <cctype>
#include <memory>

#include "core/files/url_parts.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::size_t kMaxHostBytes = 255;
constexpr std::int32_t kFileIDBytes = 256;
constexpr const char* kIDAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
// An MD5 digest has 128 bits; 21 characters of six bits carry 126, and the 22nd carries the last
// two.
constexpr int kIDCharacters = 22;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// Percent escapes of the path turned into their bytes, while at least
/// three characters remain.
std::string UnescapedPath(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The length test keeps both digit reads inside the path. Decoded bytes are not scanned again,
    // so "%2541" becomes "%41" and not "A".
    if (path[i] == '%' && path.size() - i >= 3 && HexValue(path[i + 1]) >= 0 &&
        HexValue(path[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

/// The one-entry cache of ResolveHostAddress (main thread only).
struct ResolvedHost {
  std::string host;
  std::optional<std::string> address;
  bool valid = false;
};
ResolvedHost& LastResolved() {
  static ResolvedHost last;
  return last;
}

std::string PathOfFile(SXFile file) {
  const SXPath path = gHost.support->OpenFilePath(file);
  if (path == nullptr) return {};
  std::string text;
  // An error is held back until the path has been released, then raised again.
  const std::int32_t code = CatchHostError([&] {
    char* bytes = gHost.support->PathToCString(nullptr, path);
    if (bytes != nullptr) text = bytes;
    gHost.support->Free(bytes);
  });
  gHost.support->ReleasePath(nullptr, path);
  Reraise(code);
  return text;
}

}  // namespace

std::optional<std::string> ResolveHostAddress(const std::string& host) {
  if (host == "localhost") return std::string("127.0.0.1");
  ResolvedHost& last = LastResolved();
  // A failed lookup is remembered too, so the same unresolvable host gives nothing until another
  // name has been asked for.
  if (last.valid && last.host == host) return last.address;
  std::optional<std::string> address;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // With a socket type given, the system does not repeat an address for each type. Only the first
  // result is used below.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found != nullptr) {
    char text[INET6_ADDRSTRLEN] = {};
    // The address sits at a different place in the IPv4 and IPv6 structures, so the family picks
    // the cast; the text buffer is sized for the longer IPv6 form.
    const void* raw =
        found->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
    if (inet_ntop(found->ai_family, raw, text, sizeof text) != nullptr && text[0] != 0)
      address = std::string(text);
  }
  if (found != nullptr) freeaddrinfo(found);
  last = ResolvedHost{host, address, true};
  return address;
}

std::optional<std::string> CanonicalDocURL(std::string_view url) {
  const std::string copy(url);
  URLParts parts;
  if (SplitURL(copy.c_str(), &parts) != kURLOk || parts.scheme.empty()) return std::nullopt;
  if (parts.host.view().size() > kMaxHostBytes) return std::nullopt;
  const bool hasHost = !parts.host.empty();
  // A URL without a host, such as a file URL, takes the address of "localhost", which needs no
  // name lookup; its port is written as "_".
  const std::string host = hasHost ? std::string(parts.host.view()) : "localhost";
  const std::optional<std::string> address = ResolveHostAddress(host);
  if (!address || address->empty()) return std::nullopt;

  std::string out = Lower(parts.scheme.view());
  out += '/';
  out += hasHost ? std::to_string(parts.port) : "_";
  out += '/';
  out += Lower(*address);
  const std::string_view path = parts.path.view();
  if (!path.empty() && path.front() != '/') out += '/';
  out += UnescapedPath(path);
  // Also separates the address from the query part when the path is empty.
  if (out.back() != '/') out += '/';
  if (!parts.query.empty()) {
    std::string_view query = parts.query.view();
    if (query.front() == '?') query.remove_prefix(1);
    out += '=';
    out += query;
  } else {
    out += '_';
  }
  // Only the first double slash is rewritten: a path "/a//b" becomes "/a/_b".
  if (const std::size_t twice = out.find("//"); twice != std::string::npos) out[twice + 1] = '_';
  return out;
}

std::string DigestToIDString(std::string_view text) {
  // One byte longer than the largest digest, because the loop below also reads the byte after the
  // current one.
  std::array<unsigned char, EVP_MAX_MD_SIZE + 1> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != 16)
    RaiseHostError(kErrGeneral, "the document's identifier could not be computed");
  // The last step (21) starts at bit 126, that is byte 15 with shift 6, and reads this byte for
  // its upper bits; zero makes the last character depend only on the top two bits of byte 15.
  digest[16] = 0;
  std::string out;
  for (int step = 0; step < kIDCharacters; ++step) {
    const int offset = step * 6;
    const int byte = offset / 8;
    const int shift = offset % 8;
    // Joins the high bits of one byte to the low bits of the next. Step 1 starts at bit 6, taking
    // the top two bits of byte 0 and the low four of byte 1.
    const int value = ((digest[byte] >> shift) | (digest[byte + 1] << (8 - shift))) & 0x3F;
    out += kIDAlphabet[value];
  }
  return out;
}

std::optional<std::string> DocIDStringOfURL(std::string_view url) {
  // Asked again for every comment a page draws: the last answer is kept.
  struct Last {
    std::string url;
    std::optional<std::string> id;
    bool valid = false;
  };
  thread_local Last last;
  // A URL that gave no ID string is remembered as well, so the valid flag, not the presence of an
  // ID, tells whether the cache is filled.
  if (last.valid && last.url == url) return last.id;
  const std::optional<std::string> canonical = CanonicalDocURL(url);
  std::optional<std::string> id;
  if (canonical) id = DigestToIDString(*canonical);
  last = Last{std::string(url), id, true};
  return id;
}

namespace {

/// The URL the file's own file system gives it ("" when it gives none).
std::string URLOfFile(SXFile file) {
  std::string url;
  (void)CatchHostError([&] {  // a file without a URL has no location to give
    char* text = gHost.support->URLOfFile(file);
    if (text != nullptr) url = text;
    gHost.support->Free(text);
  });
  return url;
}

bool OnDisk(SXFile file) {
  return gHost.support->FileSystemOfFile(file) == gHost.support->DefaultFileSystem();
}

}  // namespace

bool ShownInBrowser(PDDoc doc) {
  if (doc == nullptr) return false;
  const VXDoc viewer =
      Guarded(static_cast<VXDoc>(nullptr), [&] { return gHost.verdView->DocOfPDDoc(doc); });
  return viewer != nullptr && gHost.verdView->IsExternalDoc(viewer);
}

bool DocOnWebFileSystem(PDDoc doc) {
  const SXFile file = doc != nullptr ? gHost.pdModel->FileOfDoc(doc) : nullptr;
  if (file == nullptr) return false;
  // When no file system has this name the answer is false; two nulls must not count as equal.
  const SXFileSys web = gHost.support->FileSystemByName(host_names::gCHTTP.Get());
  return web != nullptr && gHost.support->FileSystemOfFile(file) == web;
}

std::optional<std::string> DocWebAddress(PDDoc doc) {
  if (doc == nullptr) return std::nullopt;
  // The first call, without a buffer, only asks for the length. The second fills the string, and
  // the extra byte in its size is the terminator that std::string keeps after its characters.
  std::string address(gHost.verdView->WebAddressOfDoc(doc, nullptr, 0), '\0');
  if (address.empty()) return std::nullopt;
  gHost.verdView->WebAddressOfDoc(doc, address.data(), address.size() + 1);
  return address;
}

std::optional<std::string> DocFileURL(PDDoc doc) {
  const SXFile file = gHost.pdModel->FileOfDoc(doc);
  if (file == nullptr) return std::nullopt;
  // A file of another file system (a web server's) is where its URL says.
  if (!OnDisk(file)) {
    std::string url = URLOfFile(file);
    // The path is not tried as a substitute, because a local path would give a different ID string
    // for the same document.
    if (url.empty()) return std::nullopt;
    return url;
  }
  // The external window's private copy of a web server's document stands
  // for the document at its address, which every reviewer opens.
  if (std::optional<std::string> address = DocWebAddress(doc)) return address;
  const std::string path = PathOfFile(file);
  if (path.empty()) return std::nullopt;
  return FileURLOfPath(path);
}

std::string FileURLOfPath(const std::string& path) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

std::optional<std::string> PathOfFileURL(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  std::string path;
  for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
    // Both digits are checked first because std::stoi throws when it finds no number and would
    // quietly accept a single digit.
    if (url[i] == '%' && i + 2 < url.size() &&
        std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

std::optional<std::string> GetDocIDString(PDDoc doc) {
  const std::optional<std::string> url = DocFileURL(doc);
  // A document without a URL can still be matched by its permanent and instance identifiers.
  if (!url) return std::nullopt;
  return DocIDStringOfURL(*url);
}

std::string GetDocFileID(PDDoc doc, int element) {
  std::array<char, kFileIDBytes> buffer{};
  const std::int32_t length = gHost.pdModel->GetFileID(doc, element, buffer.data(), kFileIDBytes);
  // The explicit length keeps zero bytes inside the identifier, and the minimum stops the read at
  // the buffer's end if the reported length is larger.
  return std::string(buffer.data(), std::min(length, kFileIDBytes));
}

DocIdentifiers IdentifiersOfDoc(PDDoc doc) {
  // The values follow the field order of DocIdentifiers: element 0 is permanent, 1 is instance.
  // Both are strings, so a swap would still compile.
  return DocIdentifiers{GetDocIDString(doc), GetDocFileID(doc, 0), GetDocFileID(doc, 1)};
}

}  // namespace vidadi

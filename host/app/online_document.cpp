#include "host/app/online_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "host/net/conduit_urls.h"
#include "host/net/http_transfer.h"

namespace verdant {

namespace {

constexpr int kMostRedirections = 5;
constexpr std::uint32_t kConnectMs = 30000;
constexpr std::uint32_t kSilenceMs = 60000;
constexpr int kWaitMs = 200;
// A PDF file's header may follow some bytes of other matter.
constexpr std::size_t kHeaderWithin = 1024;
constexpr std::size_t kLongestName = 120;
constexpr const char* kFallbackName = "document.pdf";

/// "%PDF-" and the version's first digit, within the first kilobyte.
bool HasPDFHeader(std::string_view head) {
  for (std::size_t at = head.find("%PDF-"); at != std::string_view::npos && at < kHeaderWithin;
       at = head.find("%PDF-", at + 1))
    if (at + 5 < head.size() && std::isdigit(static_cast<unsigned char>(head[at + 5]))) return true;
  return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The last part of the address's path, unescaped, as a plain file name:
/// no folders, nothing hidden, no control characters.
std::string FileNameOf(const std::string& url) {
  std::string_view rest = url;
  if (const auto end = rest.find_first_of("?#"); end != std::string_view::npos)
    rest = rest.substr(0, end);
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
    rest = rest.substr(scheme + 3);
  const auto slash = rest.find('/');
  rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  if (const auto last = rest.rfind('/'); last != std::string_view::npos)
    rest = rest.substr(last + 1);
  std::string name;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      c = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\') c = '_';
    name += c;
  }
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  if (name.size() > kLongestName) name.erase(0, name.size() - kLongestName);
  return name.empty() ? kFallbackName : name;
}

std::filesystem::path CacheRoot() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache);
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr && home[0] == '/' ? home : "/tmp") / ".cache";
}

std::string HeaderValue(const std::vector<HttpReplyHeader>& headers, std::string_view name) {
  for (const HttpReplyHeader& header : headers)
    if (header.name.size() == name.size() && StartsWithNoCase(header.name, name))
      return header.value;
  return {};
}

/// The address a redirection names, made whole against the one asked.
std::string Resolved(const std::string& base, const std::string& location) {
  std::vector<char> buffer(base.size() + location.size() + 256);
  std::size_t size = buffer.size();
  std::size_t length = 0;
  if (CombineURL(base.c_str(), location.c_str(), buffer.data(), &size, &length) != 0) return {};
  return std::string(buffer.data(), std::min(length, buffer.size()));
}

std::shared_ptr<HttpTransfer> Ask(const std::string& url) {
  HttpRequestSpec spec;
  spec.url = url;
  spec.verb = "GET";
  spec.headers = {"Accept: application/pdf, */*;q=0.5"};
  spec.settings.userAgent = "verdant";
  spec.settings.connectMs = kConnectMs;
  spec.settings.transferMs = kSilenceMs;
  return HttpTransfer::Start(std::move(spec));
}

void WaitFor(HttpTransfer& transfer, bool (HttpTransfer::*ready)()) {
  for (;;) {
    const std::uint64_t seen = transfer.Changes();
    if ((transfer.*ready)()) return;
    transfer.WaitForChange(seen, kWaitMs);
  }
}

}  // namespace

bool IsWebAddress(const std::string& text) {
  return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

OnlineDocument::OnlineDocument(const std::string& url) {
  Fetch(url);
  if (!failure_.empty() && !folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

OnlineDocument::~OnlineDocument() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void OnlineDocument::Fetch(const std::string& url) {
  const std::string asked = "cannot fetch " + url + ": ";
  if (!IsWebAddress(url)) {
    failure_ = asked + "not a web address";
    return;
  }
  std::string current = url;
  std::shared_ptr<HttpTransfer> transfer;
  for (int redirections = 0;; ++redirections) {
    transfer = Ask(current);
    WaitFor(*transfer, &HttpTransfer::HeadersKnown);
    if (transfer->NetworkError() != 0) {
      failure_ = asked + transfer->ErrorText();
      return;
    }
    const std::int32_t status = transfer->Status();
    if (status >= 300 && status < 400 && status != 304) {
      const std::string next = Resolved(current, HeaderValue(transfer->Headers(), "location"));
      transfer->Cancel();
      if (next.empty() || !IsWebAddress(next)) {
        failure_ = asked + "the server sends it elsewhere, to no web address";
        return;
      }
      if (redirections == kMostRedirections) {
        failure_ = asked + "the server sends it elsewhere too many times";
        return;
      }
      current = next;
      continue;
    }
    if (status != 200) {
      transfer->Cancel();
      failure_ = asked + "the server answered " + std::to_string(status);
      return;
    }
    break;
  }

  const std::filesystem::path root = CacheRoot() / "verdant" / "online";
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error || chmod(root.c_str(), S_IRWXU) != 0) {
    transfer->Cancel();
    failure_ = asked + "cannot make the folder " + root.string();
    return;
  }
  std::string pattern = (root / "XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    transfer->Cancel();
    failure_ = asked + "cannot make a folder in " + root.string();
    return;
  }
  folder_ = pattern;
  path_ = folder_ / FileNameOf(current);
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  if (!file) {
    transfer->Cancel();
    failure_ = asked + "cannot write " + path_.string();
    return;
  }

  std::string head;
  bool isPDF = false;
  std::vector<char> block(64 * 1024);
  for (;;) {
    const std::uint64_t seen = transfer->Changes();
    const std::size_t count = transfer->TakeBytes(block.data(), block.size());
    if (count > 0) {
      if (!isPDF) {
        head.append(block.data(), std::min(count, kHeaderWithin + 6));
        isPDF = HasPDFHeader(head);
        if (!isPDF && head.size() >= kHeaderWithin + 6) break;
      }
      file.write(block.data(), static_cast<std::streamsize>(count));
      if (!file) {
        transfer->Cancel();
        failure_ = asked + "cannot write " + path_.string();
        return;
      }
      continue;
    }
    if (transfer->Finished() && !transfer->HasBytes()) break;
    transfer->WaitForChange(seen, kWaitMs);
  }
  if (!isPDF) {
    transfer->Cancel();
    const std::string type = HeaderValue(transfer->Headers(), "content-type");
    failure_ =
        asked + "it is no PDF document" + (type.empty() ? "" : " (the server sent " + type + ")");
    return;
  }
  if (transfer->NetworkError() != 0) {
    failure_ = asked + transfer->ErrorText();
    return;
  }
  file.close();
  if (!file) failure_ = asked + "cannot write " + path_.string();
}

}  // namespace verdant

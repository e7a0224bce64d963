/*
 * Cuts network-folder URLs into server, share and rest, and checks the rest as a path.
 * SplitNetworkFolderURL decodes nothing, so the rest must go through RestInsideShare before it is
 * joined to a local folder. SmbURI makes its own cut, on the path that URI has parsed.
 */
#include "net/smb/network_folder_url.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "net/runtime/pr_exception.h"

namespace vidadi::smb {

namespace {

// In the order they are tried.
constexpr std::array<std::string_view, 3> kPrefixes{"file://///", "file://localhost///", "smb://"};

/// The segment starting at `at`, which must end with "/"; `at` moves past it.
bool Segment(const std::string& text, std::size_t& at, std::string& segment) {
  if (at + 1 >= text.size() || text[at] == '/') return false;
  const std::size_t slash = text.find('/', at);
  if (slash == std::string::npos) return false;
  segment = text.substr(at, slash - at);
  at = slash + 1;
  return true;
}

}  // namespace

bool SplitNetworkFolderURL(const char* text, std::string& server, std::string& share,
                           std::string& rest) {
  if (text == nullptr) return false;
  std::string url = text;
  std::replace(url.begin(), url.end(), '\\', '/');
  std::size_t at = std::string::npos;
  for (const auto prefix : kPrefixes)
    if (url.size() > prefix.size() && url.starts_with(prefix)) {
      at = prefix.size();
      break;
    }
  if (at == std::string::npos) return false;
  // The server may already be overwritten when the share fails, so the outputs count only on true.
  if (!Segment(url, at, server) || !Segment(url, at, share)) return false;
  rest = url.substr(at);
  return true;
}

bool RestInsideShare(const std::string& rest, std::string& relative, std::string& why) {
  std::string decoded;
  try {
    // Decoding comes before the split, so "%2e%2e" is treated as ".." and "%2F" as a separator.
    decoded = PercentUnescape(rest, 0, rest.size());
  } catch (const PRException&) {
    decoded = rest;  // a "%" that starts no escape is itself
  }
  if (decoded.find('\0') != std::string::npos) {
    why = "the path holds a NUL byte";
    return false;
  }
  std::vector<std::string> kept;
  std::size_t start = 0;
  while (start <= decoded.size()) {
    const std::size_t slash = std::min(decoded.find('/', start), decoded.size());
    const std::string segment = decoded.substr(start, slash - start);
    if (segment == "..") {
      // "a/../b" comes out as "b"; "a/../../b" has nothing left to drop at the second ".." and is
      // refused.
      if (kept.empty()) {
        why = "the path climbs out of the share";
        return false;
      }
      kept.pop_back();
    } else if (!segment.empty() && segment != ".") {
      kept.push_back(segment);
    }
    start = slash + 1;
  }
  relative.clear();
  for (const auto& segment : kept) relative += (relative.empty() ? "" : "/") + segment;
  // "a/./b/" keeps its closing slash as "a/b/", but a path that resolves to the share itself stays
  // empty.
  if (!decoded.empty() && decoded.back() == '/' && !relative.empty()) relative += '/';
  return true;
}

SmbURI::SmbURI(const std::string& text, int mode) : URI(text, mode) {
  if (!path().specified()) return;
  const std::string& full = path().Value();
  std::size_t at = full.find_first_not_of('/');
  // A path of slashes alone names no share; both strings stay empty.
  if (at == std::string::npos) return;
  const std::size_t end = std::min(full.find('/', at), full.size());
  share_ = full.substr(at, end - at);
  std::transform(share_.begin(), share_.end(), share_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "//Docs/Sub" gives "/docs/Sub": the letter case changes in the share only.
  sharePath_ = "/" + share_ + full.substr(end);
}

}  // namespace vidadi::smb

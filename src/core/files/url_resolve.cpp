/*
 * Resolves a relative URL against a base and writes the result into the caller's buffer.
 * ResolveURL splits a copy of each text, builds a merged record that borrows its parts from both,
 * and turns that into text with URLPartsString. The copies and the joined path must therefore live
 * until the text is written.
 */
#include "core/files/url_resolve.h"

#include <string>

#include "core/files/url_parts.h"

namespace vidadi {
namespace {

URLPart PartOf(const std::string& text) {
  return text.empty() ? URLPart{} : URLPart{static_cast<std::int32_t>(text.size()), text.data()};
}

void TakeAuthority(URLParts& merged, const URLParts& from, URLKind baseKind) {
  merged.user = from.user;
  merged.password = from.password;
  merged.host = from.host;
  // A relative URL such as "//c/d" has no scheme and so port 0; against an https base it gets 443,
  // which is then not written.
  merged.port = from.port == 0 ? DefaultPort(baseKind) : from.port;
}

// The merged path; `joined` keeps the text that the path may point into.
void MergePath(URLParts& merged, const URLParts& base, const URLParts& relative,
               std::string& joined) {
  const std::string_view relativePath = relative.path.view();
  if (relativePath.starts_with('/')) {
    merged.path = relative.path;
    return;
  }
  // A reference such as "#x" stays on the base's page and keeps its query; "?q" keeps only the
  // path.
  if (relativePath.empty()) {
    merged.path = base.path;
    if (relative.query.empty()) merged.query = base.query;
    return;
  }
  const std::string_view basePath = base.path.view();
  const std::size_t slash = basePath.rfind('/');
  // The name after the base's last slash is replaced: "/a/b/c" with "../d" joins to "/a/b/../d"
  // and normalizes to "/a/d".
  joined =
      slash == std::string_view::npos ? std::string{} : std::string(basePath.substr(0, slash + 1));
  joined += relativePath;
  NormalizeURLPath(joined, false);
  merged.path = PartOf(joined);
}

}  // namespace

bool ResolveURL(const char* base, const char* relative, char* buffer, std::int32_t* size,
                std::int32_t* error) {
  std::int32_t ignored = 0;
  std::int32_t& code = error != nullptr ? *error : ignored;
  code = kURLOk;
  if (base == nullptr || relative == nullptr || buffer == nullptr || size == nullptr) {
    code = kURLNullArgument;
    return false;
  }
  SplitURLCopy baseCopy;
  SplitURLCopy relativeCopy;
  if ((code = baseCopy.Split(base)) != kURLOk) return false;
  if ((code = relativeCopy.Split(relative)) != kURLOk) return false;
  const URLParts& b = baseCopy.parts;
  const URLParts& r = relativeCopy.parts;

  URLParts merged;
  std::string joined;
  // With no base, or with a scheme of another kind, the relative URL stands alone.
  if (baseCopy.text.empty() || (r.kind != URLKind::kRelative && r.kind != b.kind)) {
    merged = r;
  } else if (relativeCopy.text.empty()) {
    merged = b;
  } else {
    merged.kind = b.kind;
    merged.scheme = b.scheme;
    const bool relativeAuthority = !r.user.empty() || !r.password.empty() || !r.host.empty() ||
                                   (DefaultPort(r.kind) != 0 && r.port != DefaultPort(r.kind));
    if (relativeAuthority) {
      TakeAuthority(merged, r, b.kind);
      merged.path = r.path;
    } else {
      merged.user = b.user;
      merged.password = b.password;
      merged.host = b.host;
      merged.port = b.port;
      MergePath(merged, b, r, joined);
    }
    // In this branch the base's fragment is not carried over.
    if (!r.query.empty()) merged.query = r.query;
    if (!r.fragment.empty()) merged.fragment = r.fragment;
  }

  const std::string text = URLPartsString(merged);
  const auto needed = static_cast<std::int32_t>(text.size());
  // `size` comes in as the capacity with the NUL. A 20-byte result needs 21, which is reported on
  // failure with the buffer untouched; success reports 20.
  if (*size < needed + 1) {
    *size = needed + 1;
    code = kURLBufferTooSmall;
    return false;
  }
  *size = needed;
  URLPartsToText(merged, buffer);
  return true;
}

}  // namespace vidadi

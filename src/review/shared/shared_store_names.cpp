#include "review/shared/shared_store_names.h"

#include <cctype>
#include <cstdio>

namespace vidadi {

std::string CollabStoreURN(const std::string& reviewKey) { return kCollabNamespaceURN + reviewKey; }

std::string CommentFolderOf(const std::string& commentSource) {
  const auto scheme = commentSource.find("://");
  const std::size_t pathStart =
      scheme == std::string::npos ? 0 : commentSource.find('/', scheme + 3);
  if (pathStart == std::string::npos || pathStart >= commentSource.size()) return {};
  const std::size_t slash = commentSource.rfind('/');
  if (slash + 1 < commentSource.size()) return commentSource.substr(0, slash + 1);
  return commentSource;
}

std::string OwnFeedName(const std::string& email) {
  std::string name;
  for (const char c : email) {
    if (c == '@')
      name += ".at.";
    else
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name + ".xml";
}

std::string AttachmentFileName(std::int32_t page, const std::string& name) {
  std::string out = std::to_string(page) + "-";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '~') {
      out += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out + ".bin";
}

}  // namespace vidadi

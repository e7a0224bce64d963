/*
 * Stateless string functions that bring author labels and feed URLs to comparable names. A label
 * goes through AddressOfAuthor and OwnFeedName, a URL through FeedFileNameOf; both end in lower
 * case, so MayDeleteAnnot can match them. Those that cut out a part return an empty string when it
 * is missing.
 */
#include "review/shared/shared_store_names.h"

#include <cctype>
#include <cstdio>
#include <string>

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

std::string AddressOfAuthor(const std::string& author) {
  if (!author.ends_with('>')) return {};
  const std::size_t open = author.rfind('<');
  // At least one character must stand between the brackets: "<>" has size 2 and open 0, and 2 > 1
  // returns "".
  if (open == std::string::npos || open + 2 > author.size() - 1) return {};
  return author.substr(open + 1, author.size() - open - 2);
}

bool SameReviewer(const std::string& a, const std::string& b) {
  const std::string first = AddressOfAuthor(a), second = AddressOfAuthor(b);
  if (first.empty() || second.empty()) return a == b;
  return OwnFeedName(first) == OwnFeedName(second);
}

std::string FeedFileNameOf(const std::string& feedURL) {
  // The query goes first, as a "/" inside it would be taken for the last one.
  std::string url = feedURL.substr(0, feedURL.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  if (slash == std::string::npos || slash + 1 >= url.size()) return {};
  std::string name;
  for (std::size_t i = slash + 1; i < url.size(); ++i) {
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Checking both digits keeps std::stoi from throwing; a malformed escape stays as written.
    if (url[i] == '%' && i + 2 < url.size() && hex(url[i + 1]) && hex(url[i + 2])) {
      name += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      name += url[i];
    }
  }
  // Lower-casing follows decoding, so "%41" also becomes "a".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string AttachmentFileName(std::int32_t page, const std::string& name) {
  std::string out = std::to_string(page) + "-";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '~') {
      out += c;
    } else {
      // Room for "%", two digits and the terminator: "a/b" on page 0 gives "0-a%2Fb.bin".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out + ".bin";
}

}  // namespace vidadi

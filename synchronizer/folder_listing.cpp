/*
 * Turns a folder URL into the URLs of the feeds directly inside it. ListFolder walks the directory
 * when LocalPathOf yields a path; otherwise it sends a PROPFIND through the caller's Transfer and
 * passes the body to FeedsOfMultistatus. There expat's callbacks fill a Multistatus, whose entries
 * are filtered only once the parse has succeeded. IsFeedName decides for both routes what counts
 * as a feed.
 */
#include "synchronizer/folder_listing.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace korvo {

namespace {

constexpr std::size_t kMostFeeds = 100000;

bool IsFeedName(const std::string& name) {
  // Five characters is the least that leaves a name before the suffix: "a.xml" passes, ".xml" does
  // not, and "a.xml.part" ends in "part".
  if (name.size() < 5 || name.front() == '.') return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".xml";
}

/// "scheme://host[:port]" of a URL.
std::string Origin(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  const auto path = url.find('/', scheme + 3);
  return path == std::string::npos ? url : url.substr(0, path);
}

std::string PathOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto path = url.find('/', scheme + 3);
  return path == std::string::npos ? "/" : url.substr(path);
}

// State of one parse. An entry is added when its response element closes, because the href and the
// collection mark may come in either order.
struct Multistatus {
  XML_Parser parser = nullptr;
  std::vector<std::pair<std::string, bool>> entries;  // href, is a folder
  std::string text;
  bool inHref = false;
  bool inResponse = false;
  std::string href;
  bool collection = false;
  std::size_t depth = 0;
  bool tooDeep = false;

  void Start(const char* name) {
    // XML_FALSE makes the stop final, so XML_Parse reports an error and the entries gathered so
    // far are not used.
    if (++depth > 64) {
      tooDeep = true;
      XML_StopParser(parser, XML_FALSE);
      return;
    }
    const std::string n = name;
    if (n == "DAV:|response") {
      inResponse = true;
      href.clear();
      collection = false;
    } else if (n == "DAV:|href" && inResponse) {
      inHref = true;
      text.clear();
    } else if (n == "DAV:|collection" && inResponse) {
      collection = true;
    }
  }
  void End(const char* name) {
    --depth;
    const std::string n = name;
    if (n == "DAV:|href" && inHref) {
      inHref = false;
      href = text;
    } else if (n == "DAV:|response") {
      inResponse = false;
      if (!href.empty() && entries.size() < kMostFeeds) entries.emplace_back(href, collection);
    }
  }
  void Characters(const char* bytes, int n) {
    // expat may deliver one text in several pieces, so they are appended. The limit is tested
    // before each piece, so the last one may go past it.
    if (inHref && text.size() < 8192) text.append(bytes, static_cast<std::size_t>(n));
  }
};

}  // namespace

bool FeedsOfMultistatus(const std::string& url, const std::string& body,
                        std::vector<std::string>& feeds, std::string& error) {
  Multistatus scan;
  // With this separator expat reports a name as namespace URI, '|' and local name, so "DAV:|href"
  // matches whatever prefix the server chose.
  XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
  scan.parser = parser;
  XML_SetUserData(parser, &scan);
  XML_SetElementHandler(
      parser, [](void* s, const char* n, const char**) { static_cast<Multistatus*>(s)->Start(n); },
      [](void* s, const char* n) { static_cast<Multistatus*>(s)->End(n); });
  XML_SetCharacterDataHandler(parser, [](void* s, const char* b, int n) {
    static_cast<Multistatus*>(s)->Characters(b, n);
  });
  // A listing needs no entities; a declaration ends the parse.
  XML_SetEntityDeclHandler(
      parser, [](void* s, const char*, int, const char*, int, const char*, const char*, const char*,
                 const char*) { XML_StopParser(static_cast<Multistatus*>(s)->parser, XML_FALSE); });
  const bool parsed =
      XML_Parse(parser, body.data(), static_cast<int>(body.size()), XML_TRUE) == XML_STATUS_OK;
  if (!parsed) error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  if (!parsed || scan.tooDeep) {
    if (error.empty()) error = "the listing is nested too deeply";
    return false;
  }
  const std::string origin = Origin(url), folderPath = PathOf(url);
  for (const auto& [href, collection] : scan.entries) {
    if (collection) continue;
    const std::string absolute = href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0
                                     ? href
                                     : origin + (href.empty() || href[0] != '/' ? "/" : "") + href;
    const std::string path = PathOf(absolute);
    // Only the folder's own files: never one elsewhere on the server.
    if (Origin(absolute) != origin || path.size() <= folderPath.size() ||
        path.compare(0, folderPath.size(), folderPath) != 0)
      continue;
    // For the folder "/r/", "/r/a.xml" leaves "a.xml" and is kept; "/r/sub/b.xml" leaves
    // "sub/b.xml", whose slash shows it lies deeper.
    const std::string name = path.substr(folderPath.size());
    if (name.find('/') != std::string::npos || !IsFeedName(name)) continue;
    if (std::find(feeds.begin(), feeds.end(), absolute) == feeds.end()) feeds.push_back(absolute);
  }
  return true;
}

FolderListing ListFolder(Transfer& transfer, const std::string& url, const Login& login) {
  FolderListing listing;
  if (const std::string path = LocalPathOf(url); !path.empty()) {
    std::error_code error;
    std::filesystem::directory_iterator it(path, error), end;
    if (error) {
      // A folder nobody wrote to yet is an empty review, not a failure.
      listing.status = error == std::errc::no_such_file_or_directory ? 404 : 0;
      listing.error = error.message();
      return listing;
    }
    std::vector<std::string> names;
    for (; it != end && names.size() < kMostFeeds; it.increment(error)) {
      if (error) break;
      const std::string name = it->path().filename().string();
      if (it->is_regular_file(error) && IsFeedName(name)) names.push_back(name);
    }
    // Directory iteration has no defined order; sorting gives the same list for the same files.
    std::sort(names.begin(), names.end());
    const std::string base = url.back() == '/' ? url : url + "/";
    for (const std::string& name : names) listing.feeds.push_back(base + name);
    listing.status = 200;
    return listing;
  }
  const TransferResult got = transfer.Propfind(url, login);
  listing.status = got.status;
  listing.realm = got.realm;
  listing.error = got.error;
  if (got.status != 207 && got.status != 200) return listing;
  // An answer that arrived but could not be parsed becomes 502, so it is not taken for an empty
  // folder.
  if (!FeedsOfMultistatus(url, got.body, listing.feeds, listing.error)) listing.status = 502;
  return listing;
}

}  // namespace korvo

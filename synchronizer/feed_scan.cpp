/*
 * Walks a document once with a namespace-aware expat parser and gathers its items, files, listed
 * feeds and fetch schedule into one FeedScan. ScanFeed registers callbacks that hand each start
 * tag, text run and end tag to a Scanner, which keeps its place by comparing the current depth
 * with that of the open item. Content inside an item is written out again as text and digested
 * when the item closes. What was gathered is returned only if the whole document parses.
 */
#include "synchronizer/feed_scan.h"

#include <expat.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "sync/wire/feed_limits.h"

namespace korvo {

namespace {

/// The local name of an expanded name "uri|local".
std::string_view LocalName(const char* name) {
  // The last bar is the separator, since a namespace URI may contain one but a local name cannot;
  // a name in no namespace arrives without a bar.
  const char* bar = std::strrchr(name, '|');
  return bar != nullptr ? bar + 1 : name;
}

/// Items' fingerprints: SHA-1 in hexadecimal, as the catalogue keeps them
/// (a change of form would make every stored item look changed). One
/// context for all items of a feed.
class ItemDigest {
 public:
  ItemDigest() : md_(EVP_MD_fetch(nullptr, "SHA1", nullptr)), context_(EVP_MD_CTX_new()) {}
  ~ItemDigest() {
    EVP_MD_CTX_free(context_);
    EVP_MD_free(md_);
  }
  ItemDigest(const ItemDigest&) = delete;
  ItemDigest& operator=(const ItemDigest&) = delete;

  std::string Of(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // If the fetch, the context or a digest step failed, the one-shot call below computes the same
    // SHA-1, so the fingerprint's form does not change.
    if (md_ == nullptr || context_ == nullptr || EVP_DigestInit_ex2(context_, md_, nullptr) != 1 ||
        EVP_DigestUpdate(context_, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context_, md, &length) != 1)
      EVP_Digest(text.data(), text.size(), md, &length, EVP_sha1(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex(2 * length, '\0');
    // High half of each byte first: 0xA3 becomes "a3", and SHA-1's 20 bytes give 40 characters.
    for (unsigned int i = 0; i < length; ++i) {
      hex[2 * i] = kHex[md[i] >> 4];
      hex[2 * i + 1] = kHex[md[i] & 15];
    }
    return hex;
  }

 private:
  EVP_MD* md_;
  EVP_MD_CTX* context_;
};

// Expat passes names and values alternately, ended by a null. An empty value counts as absent. The
// result points into expat's memory, so callers copy it before the callback returns.
const char* Attribute(const char** attributes, std::string_view wanted) {
  for (const char** a = attributes; *a != nullptr; a += 2)
    if (LocalName(a[0]) == wanted && a[1][0] != '\0') return a[1];
  return nullptr;
}

/// A feed may hold any number of items, files and listed feeds within its
/// size; the plug-in reads no feed of more items than this, so rows beyond
/// would only fill the catalogue, and listed feeds or files beyond would
/// each become a download.
bool HasRoom(std::size_t taken) { return taken < static_cast<std::size_t>(vidadi::kMostFeedItems); }

struct Scanner {
  FeedScan result;
  XML_Parser parser = nullptr;
  ItemDigest digest;
  // Raised first in Start and lowered last in End, so both see the same number for one element;
  // the root is 1.
  int depth = 0;
  int itemDepth = -1;      // depth of the open item or entry
  std::string itemText;    // everything inside it, for the fingerprint
  std::string guid, link;  // of the open item
  // Text since the latest tag of either kind, because Start and End both clear it.
  std::string text;
  bool inSkipHours = false, inSkipDays = false;
  bool entities = false;

  void Start(const char* name, const char** attributes) {
    ++depth;
    const std::string_view local = LocalName(name);
    if (itemDepth >= 0) {
      // The item's own tags and attributes stay out of the fingerprint: itemDepth is still -1 when
      // its start tag arrives.
      itemText += '<';
      itemText += local;
      for (const char** a = attributes; *a != nullptr; a += 2) {
        itemText += ' ';
        itemText += a[0];
        itemText += '=';
        itemText += a[1];
      }
      itemText += '>';
      if (local == "link") {
        const char* rel = Attribute(attributes, "rel");
        if (rel != nullptr && std::strcmp(rel, "enclosure") == 0) {
          if (const char* href = Attribute(attributes, "href")) AddEnclosure(href, attributes);
        } else if (link.empty()) {
          if (const char* href = Attribute(attributes, "href")) link = href;
        }
      }
      if (local == "enclosure" && depth == itemDepth + 1)
        if (const char* url = Attribute(attributes, "url")) AddEnclosure(url, attributes);
    } else if (local == "item" || local == "entry") {
      itemDepth = depth;
      itemText.clear();
      guid.clear();
      link.clear();
    } else if (local == "outline") {
      // The first spelling with a value wins, so an outline with both xmlUrl and url is listed
      // once.
      for (const char* key : {"xmlURL", "xmlUrl", "url"})
        if (const char* url = Attribute(attributes, key)) {
          if (HasRoom(result.listedFeeds.size())) result.listedFeeds.emplace_back(url);
          break;
        }
    }
    if (local == "skipHours") inSkipHours = true;
    if (local == "skipDays") inSkipDays = true;
    text.clear();
  }

  void AddEnclosure(const char* url, const char** attributes) {
    if (!HasRoom(result.enclosures.size())) return;
    const char* length = Attribute(attributes, "length");
    result.enclosures.push_back({url, length != nullptr ? std::atoll(length) : 0});
  }

  void End(const char* name) {
    const std::string_view local = LocalName(name);
    if (itemDepth >= 0 && depth > itemDepth) {
      itemText += "</";
      itemText += local;
      itemText += '>';
      if (depth == itemDepth + 1) {
        if (local == "guid" || local == "id") guid = text;
        if (local == "link" && link.empty()) link = text;
      }
    } else if (depth == itemDepth) {
      // An item without a guid is identified by its link. Past the limit the item is dropped, but
      // itemDepth must still be reset below.
      if (HasRoom(result.items.size()))
        result.items.push_back({!guid.empty() ? guid : link, digest.Of(itemText)});
      itemDepth = -1;
    } else if (local == "ttl") {
      result.ttl = std::atoi(text.c_str());
    } else if (local == "hour" && inSkipHours) {
      const int hour = std::atoi(text.c_str());
      // One bit per hour: 3 and 5 give 8 + 32 = 40. The range check drops values such as 24.
      if (hour >= 0 && hour < 24) result.skipHours |= 1 << hour;
    } else if (local == "day" && inSkipDays) {
      static const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
      // Sunday is bit 0, so Monday and Saturday give 2 + 64 = 66. Searching within the text
      // tolerates surrounding whitespace.
      for (int d = 0; d < 7; ++d)
        if (text.find(kDays[d]) != std::string::npos) result.skipDays |= 1 << d;
    }
    if (local == "skipHours") inSkipHours = false;
    if (local == "skipDays") inSkipDays = false;
    text.clear();
    --depth;
  }

  void Characters(const char* bytes, int length) {
    // Expat may deliver one text in several pieces, without a terminating null, hence appending by
    // length.
    text.append(bytes, static_cast<std::size_t>(length));
    if (itemDepth >= 0) itemText.append(bytes, static_cast<std::size_t>(length));
  }
};

}  // namespace

FeedScan ScanFeed(const std::string& bytes) {
  Scanner scanner;
  // The separator must be the character LocalName looks for.
  XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
  scanner.parser = parser;
  XML_SetUserData(parser, &scanner);
  XML_SetElementHandler(
      parser, [](void* s, const char* n, const char** a) { static_cast<Scanner*>(s)->Start(n, a); },
      [](void* s, const char* n) { static_cast<Scanner*>(s)->End(n); });
  XML_SetCharacterDataHandler(
      parser, [](void* s, const char* b, int n) { static_cast<Scanner*>(s)->Characters(b, n); });
  // Feeds need no entities of their own; refusing every declaration keeps
  // an expansion bomb from costing anything.
  XML_SetEntityDeclHandler(parser, [](void* s, const char*, int, const char*, int, const char*,
                                      const char*, const char*, const char*) {
    auto* self = static_cast<Scanner*>(s);
    self->entities = true;
    // XML_FALSE makes the stop final, so XML_Parse reports an error.
    XML_StopParser(self->parser, XML_FALSE);
  });
  // Passed as the final piece, so a document cut off midway fails.
  const bool parsed =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  if (!parsed || scanner.entities) return FeedScan{};
  scanner.result.wellFormed = true;
  return scanner.result;
}

}  // namespace korvo

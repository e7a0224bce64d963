/*
 * Merges a feed to be published with the server's copy by cutting and inserting at byte offsets,
 * so that text which is kept is not rewritten. ReadPublishedFeed takes out the element listing
 * removed guids and notes where the items and the channel's end lie. MergeServerCopy then adds
 * server items the new feed lacks and drops published ones that have gone from the server. It
 * needs a PublishedFeed whose merges is true, as no offsets are recorded otherwise. Both use Scan,
 * whose offsets hold only for the exact text it was given.
 */
#include "synchronizer/feed_merge.h"

#include "synchronizer/feed_scan.h"

#include <expat.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace korvo {

namespace {

// Expat puts this between namespace and local name: "urn:a|item" splits into "urn:a" and "item".
// The split is at the last bar, because a namespace may contain one but an XML name cannot. A name
// in no namespace has no bar.
constexpr char kSeparator = '|';

/// The local name of an expanded name "uri|local".
std::string LocalName(const char* name) {
  const char* bar = std::strrchr(name, kSeparator);
  return bar != nullptr ? bar + 1 : name;
}

std::string NamespaceOf(const char* name) {
  const char* bar = std::strrchr(name, kSeparator);
  return bar != nullptr ? std::string(name, bar) : std::string();
}

using Declarations = std::vector<std::pair<std::string, std::string>>;  // prefix ("" default), uri

/// An item of a channel, where its bytes are and what it needs.
struct ItemSpan {
  // Half-open: end is the offset just past the item's last byte.
  std::size_t begin = 0, end = 0;
  std::string guid;
  // Outermost ancestor first, so for a prefix declared twice the later entry is the one in force.
  Declarations inherited;  // declared by its ancestors
  std::set<std::string> ownPrefixes;
};

/// The structure of a feed, by byte offsets into its text.
struct FeedLayout {
  // Set by Scan only when the text parsed, declared no entity and had a channel with a known end.
  bool wellFormed = false;
  bool channel = false;
  std::size_t channelEnd = 0;
  bool defaultNamespace = false;  // a default namespace is in scope in the channel
  std::vector<ItemSpan> items;
  bool hasRemoved = false;
  std::size_t removedBegin = 0, removedEnd = 0;
  std::string removedText;
};

struct Scanner {
  XML_Parser parser = nullptr;
  FeedLayout layout;
  int depth = 0;
  int channelDepth = -1;
  int itemDepth = -1;
  bool inRemoved = false;
  bool inGuid = false;
  std::size_t openBegin = 0;
  // Length of the last item or removed start tag, needed to find the end of an empty element.
  int openCount = 0;
  std::vector<Declarations> scopes;  // declarations of each open element
  Declarations pending;              // declared for the element that starts next
  std::string text;
  bool entities = false;

  std::size_t Index() const { return static_cast<std::size_t>(XML_GetCurrentByteIndex(parser)); }
  std::size_t EndOfEvent() const {
    return Index() + static_cast<std::size_t>(XML_GetCurrentByteCount(parser));
  }

  void Start(const char* name) {
    ++depth;
    // One entry is pushed for each element, even an empty one, so that scopes keeps step with
    // depth and End can pop one each time.
    scopes.push_back(std::exchange(pending, {}));
    const std::string local = LocalName(name);
    if (depth == 2 && local == "channel" && channelDepth < 0) {
      channelDepth = depth;
      layout.channel = true;
      // Runs from the root inwards, so the innermost default declaration decides. An empty one on
      // the channel cancels the root's and leaves this false.
      for (const Declarations& scope : scopes)
        for (const auto& [prefix, uri] : scope)
          if (prefix.empty()) layout.defaultNamespace = !uri.empty();
    } else if (depth == channelDepth + 1 && channelDepth > 0) {
      if (local == "item") {
        itemDepth = depth;
        ItemSpan item;
        item.begin = Index();
        // Stops before the last scope, which is the item's own. Those prefixes go into
        // ownPrefixes, so that SelfContained does not declare one twice, which would make the tag
        // malformed.
        for (std::size_t level = 0; level + 1 < scopes.size(); ++level)
          for (const auto& declaration : scopes[level]) item.inherited.push_back(declaration);
        for (const auto& [prefix, uri] : scopes.back()) item.ownPrefixes.insert(prefix);
        openCount = XML_GetCurrentByteCount(parser);
        layout.items.push_back(std::move(item));
      } else if (local == "removed" && NamespaceOf(name) == kReviewFeedNamespace) {
        inRemoved = true;
        layout.hasRemoved = true;
        layout.removedBegin = Index();
        openCount = XML_GetCurrentByteCount(parser);
        text.clear();
      }
    } else if (depth == itemDepth + 1 && itemDepth > 0 && local == "guid") {
      inGuid = true;
      text.clear();
    }
  }

  void End() {
    // depth still belongs to the element being closed, as it is lowered only at the end of this
    // method.
    if (depth == itemDepth) {
      ItemSpan& item = layout.items.back();
      // An empty element's end event has no bytes of its own.
      const int count = XML_GetCurrentByteCount(parser);
      // An empty item of 7 bytes starting at 100 has an end event without bytes, so its end is 100
      // + 7 = 107.
      item.end = count > 0 ? EndOfEvent() : item.begin + static_cast<std::size_t>(openCount);
      itemDepth = -1;
    } else if (inRemoved && depth == channelDepth + 1) {
      const int count = XML_GetCurrentByteCount(parser);
      layout.removedEnd =
          count > 0 ? EndOfEvent() : layout.removedBegin + static_cast<std::size_t>(openCount);
      layout.removedText = text;
      inRemoved = false;
    } else if (inGuid && depth == itemDepth + 1) {
      layout.items.back().guid = text;
      inGuid = false;
    } else if (depth == channelDepth) {
      layout.channelEnd = Index();
      channelDepth = -2;  // one channel only
    }
    scopes.pop_back();
    --depth;
  }

  void Characters(const char* bytes, int length) {
    // Expat may deliver one run of text in several calls, so the pieces are appended, and Start
    // clears the buffer beforehand.
    if (inRemoved || inGuid) text.append(bytes, static_cast<std::size_t>(length));
  }
};

FeedLayout Scan(const std::string& bytes) {
  Scanner scanner;
  XML_Parser parser = XML_ParserCreateNS(nullptr, kSeparator);
  scanner.parser = parser;
  XML_SetUserData(parser, &scanner);
  XML_SetElementHandler(
      parser, [](void* s, const char* n, const char**) { static_cast<Scanner*>(s)->Start(n); },
      [](void* s, const char*) { static_cast<Scanner*>(s)->End(); });
  XML_SetCharacterDataHandler(
      parser, [](void* s, const char* b, int n) { static_cast<Scanner*>(s)->Characters(b, n); });
  // Expat reports an element's namespace declarations before its start event, so they wait in
  // pending until Start takes them.
  XML_SetStartNamespaceDeclHandler(parser, [](void* s, const char* prefix, const char* uri) {
    static_cast<Scanner*>(s)->pending.emplace_back(prefix != nullptr ? prefix : "",
                                                   uri != nullptr ? uri : "");
  });
  // Feeds need no entities of their own; refusing every declaration keeps
  // an expansion bomb from costing anything.
  XML_SetEntityDeclHandler(parser, [](void* s, const char*, int, const char*, int, const char*,
                                      const char*, const char*, const char*) {
    auto* self = static_cast<Scanner*>(s);
    self->entities = true;
    XML_StopParser(self->parser, XML_FALSE);
  });
  const bool parsed =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  // An empty layout is returned rather than a partly filled one, so callers need to test only
  // wellFormed.
  if (!parsed || scanner.entities || !scanner.layout.channel || scanner.layout.channelEnd == 0)
    return FeedLayout{};
  scanner.layout.wellFormed = true;
  return scanner.layout;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hex digits after it stays as it is. The text is decoded once: "a%20b"
    // becomes "a b", and "%2541" becomes "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string AttributeValue(const std::string& text) {
  std::string out;
  // Expat hands over namespace names already decoded, so these characters must be escaped again to
  // fit between double quotes.
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

/// The item's bytes with the declarations it inherited made its own, so
/// that it reads the same inside another document.
std::string SelfContained(const std::string& server, const ItemSpan& item, bool defaultInTarget) {
  std::string itemBytes = server.substr(item.begin, item.end - item.begin);
  // The search starts at 1 to skip the "<" and finds the end of the tag name, where the
  // declarations go, ahead of any attributes.
  const std::size_t nameEnd = itemBytes.find_first_of(" \t\r\n/>", 1);
  if (nameEnd == std::string::npos) return itemBytes;
  std::map<std::string, std::string> inScope;
  // Later entries overwrite earlier ones, which leaves the nearest ancestor's declaration for each
  // prefix.
  for (const auto& [prefix, uri] : item.inherited) inScope[prefix] = uri;
  // An item from a document without a default namespace would take on the target's, so an empty
  // default is declared to cancel it.
  if (defaultInTarget && !inScope.contains("")) inScope[""] = "";
  std::string declarations;
  for (const auto& [prefix, uri] : inScope) {
    if (item.ownPrefixes.contains(prefix)) continue;
    if (prefix.empty() && uri.empty() && !defaultInTarget) continue;
    declarations += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
    declarations += AttributeValue(uri) + "\"";
  }
  itemBytes.insert(nameEnd, declarations);
  return itemBytes;
}

}  // namespace

PublishedFeed ReadPublishedFeed(const std::string& bytes) {
  PublishedFeed feed;
  feed.bytes = bytes;
  const FeedLayout layout = Scan(bytes);
  if (!layout.wellFormed || !layout.hasRemoved || layout.removedEnd <= layout.removedBegin)
    return feed;
  feed.merges = true;
  feed.bytes.erase(layout.removedBegin, layout.removedEnd - layout.removedBegin);
  // Where everything is once that element is out.
  const FeedLayout stripped = Scan(feed.bytes);
  if (!stripped.wellFormed) return PublishedFeed{false, bytes};
  feed.channelEnd = stripped.channelEnd;
  feed.defaultNamespace = stripped.defaultNamespace;
  std::map<std::string, std::string> fingerprints;
  // A guid that ScanFeed does not report gets an empty fingerprint from the lookup below. That
  // never equals a usable last seen one, so MergeServerCopy keeps the item.
  for (const ScannedItem& item : ScanFeed(feed.bytes).items)
    fingerprints[item.guid] = item.fingerprint;
  for (const ItemSpan& item : stripped.items) {
    // Such an item stays in the bytes, but without a guid it can be neither matched nor dropped.
    if (item.guid.empty()) continue;
    feed.guids.insert(item.guid);
    feed.items.push_back({item.guid, fingerprints[item.guid], item.begin, item.end});
  }
  std::size_t at = 0;
  const std::string& text = layout.removedText;
  // Splits at white space, then decodes, so a guid containing a space must be written with %20: "a
  // b%20c" yields "a" and "b c".
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string::npos) break;
    const std::size_t end = text.find_first_of(" \t\r\n", start);
    feed.removed.insert(Unescape(text.substr(start, end == std::string::npos ? end : end - start)));
    at = end == std::string::npos ? text.size() : end;
  }
  return feed;
}

MergedFeed MergeServerCopy(const PublishedFeed& published, const std::string& server,
                           const std::map<std::string, std::string>& lastSeen) {
  MergedFeed merged;
  const FeedLayout layout = Scan(server);
  // ok stays false and bytes empty when the server's copy cannot be scanned.
  if (!layout.wellFormed) return merged;
  merged.ok = true;
  std::set<std::string> onServer;
  for (const ItemSpan& item : layout.items) onServer.insert(item.guid);
  std::string kept;
  for (const ItemSpan& item : layout.items) {
    // An item without a guid cannot be told apart from the new feed's own.
    if (item.guid.empty() || published.guids.contains(item.guid) ||
        published.removed.contains(item.guid))
      continue;
    kept += SelfContained(server, item, published.defaultNamespace) + "\n";
    ++merged.kept;
  }
  merged.bytes = published.bytes;
  // Inserted before anything is erased, while channelEnd still fits the bytes. The published items
  // lie before that point, so their offsets remain right.
  if (!kept.empty()) merged.bytes.insert(published.channelEnd, kept);
  // From the back, so that the places before stay where they are.
  for (auto item = published.items.rbegin(); item != published.items.rend(); ++item) {
    const auto seen = lastSeen.find(item->guid);
    // Dropped only if the item was seen before, is gone from the server and is unchanged here.
    // With "f1" last seen, a published "f1" goes, while an edited "f2" stays, as does an item
    // never seen before.
    if (onServer.contains(item->guid) || seen == lastSeen.end() || seen->second.empty() ||
        seen->second != item->fingerprint)
      continue;
    merged.bytes.erase(item->begin, item->end - item->begin);
    ++merged.dropped;
  }
  return merged;
}

}  // namespace korvo

#pragma once
// What the synchronizer reads of a downloaded document: its items (for
// read states and unread counts), the links of an OPML list (resources it
// fetches as dependencies) and the channel's ttl, skip hours and skip days.
// The plug-in reads feeds whole; this scan only looks at structure.

#include <cstdint>
#include <string>
#include <vector>

#include "synchronizer/catalogue.h"

namespace korvo {

/// A file an item carries (an RSS enclosure, an Atom enclosure link).
struct Enclosure {
  std::string url;
  std::int64_t length = 0;  // as the feed declares it; 0 = not said
};

struct FeedScan {
  bool wellFormed = false;
  std::vector<ScannedItem> items;
  std::vector<Enclosure> enclosures;     // in document order
  std::vector<std::string> listedFeeds;  // OPML outlines' feed URLs, in order
  std::int32_t ttl = 0;                  // minutes; 0 = not given
  std::int32_t skipHours = 0;
  std::int32_t skipDays = 0;
};

/// Scans the bytes; a document that is not well-formed XML (or declares
/// entities, which no feed needs) gives wellFormed false and nothing else.
FeedScan ScanFeed(const std::string& bytes);

}  // namespace korvo

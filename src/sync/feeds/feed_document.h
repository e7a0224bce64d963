#pragma once
// Whole documents: bytes parsed into a feed aggregate by the reader their
// root asks for, and a feed aggregate written as an RSS 2.0 document.

#include <cstdint>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

struct ParsedFeed {
  CAgg feed;              // empty for a document that is no feed
  std::int32_t type = 0;  // 4 RSS, 5 Atom, 6 OPML, 3 other XML, 0 not XML
  std::string error;      // why nothing was read (UTF-8), or ""
  /// About the heap the items read take, as counted against the feed's limits.
  std::int64_t itemBytes = 0;
};

/// Parses the bytes. Malformed or cut-off XML, and entity expansion beyond
/// the parser's limits, give type 0 and the parser's message.
ParsedFeed ParseFeedDocument(const std::string& bytes);

/// The RSS 2.0 document of the feed, with its XML declaration, UTF-8.
std::string WriteFeedDocument(CAgg& feed);

}  // namespace vidadi

#pragma once
// Reading feed aggregates for the tracker: texts of members and of the
// Inbox extension entries, as UTF-8.

#include <string>

#include "core/agg/agg.h"

namespace vidadi::feed_access {

/// The Inbox namespace's key for a local name ("feedUI", "groupBy", ...).
std::string InboxKey(const char* localName);
/// The member's text ("" when absent or not text-like).
std::string Text(CAgg& dict, const char* atomKey);
/// The dictionary's "Extension" entry under a full key, or null.
CAgg* Extension(CAgg& dict, const std::string& key);
/// The extension entry's text ("" when absent).
std::string ExtensionText(CAgg& dict, const std::string& key);
/// The extension entry as a boolean: true for a true value or the text
/// "true"; `absent` when there is none.
bool ExtensionBool(CAgg& dict, const std::string& key, bool absent);
/// The "Items" array of a feed, or null.
CAgg* Items(CAgg& feed);
std::int32_t ItemCount(CAgg& feed);

}  // namespace vidadi::feed_access

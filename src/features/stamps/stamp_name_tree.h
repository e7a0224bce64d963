#pragma once
// The "Pages" name tree of a stamp file: from a stamp's key to its page.

#include <cstdint>
#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi::stamps {

struct StampEntry {
  std::string key;    // name "=" label, in UTF-8
  std::int32_t page;  // the page's number in the file, -1 when no page
};

/// Whether the document has a "Pages" tree (a dictionary with "Names" or
/// "Kids").
bool HasStampTree(PDDoc doc);
/// The tree's entries in tree order.
std::vector<StampEntry> ReadStampTree(PDDoc doc);
/// Puts the key with the page (made when missing). False when no tree
/// can be had.
bool PutStampEntry(PDDoc doc, const std::string& key, std::int32_t page);
/// Removes every entry of the key; answers whether one was there.
bool RemoveStampEntry(PDDoc doc, const std::string& key);

}  // namespace vidadi::stamps

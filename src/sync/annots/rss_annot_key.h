#pragma once
// Where a comment sits in a review: its page, then its name. Feeds of a
// shared review identify their comments so, and merges match them so.

#include <cstdint>
#include <string>

namespace vidadi {

class CAgg;

struct AnnotKey {
  std::int32_t page = 0;
  bool hasName = false;  // a comment without a name sorts first on its page
  std::string name;      // UTF-8, compared byte by byte

  friend bool operator<(const AnnotKey& a, const AnnotKey& b) {
    if (a.page != b.page) return a.page < b.page;
    if (a.hasName != b.hasName) return !a.hasName;
    return a.name < b.name;
  }
  friend bool operator==(const AnnotKey&, const AnnotKey&) = default;
};

/// The key of a comment record ("page", "name"); false without a page.
bool AnnotKeyOf(const CAgg& record, AnnotKey& out);

}  // namespace vidadi

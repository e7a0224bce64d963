#pragma once
// The host's text range lists (verd_text_ranges.h) as the plug-in reads
// them: a list it was given to own, and the lines and text a list covers.

#include <cstdint>
#include <string>
#include <vector>

#include "verd_geometry.h"
#include "verd_text_ranges.h"

namespace vidadi {

/// Destroys a list the host made for the plug-in (and its chain) at the
/// end of the scope; null holds nothing.
class OwnedRangeList {
 public:
  explicit OwnedRangeList(PDTextRangeList list) : list_(list) {}
  ~OwnedRangeList();
  OwnedRangeList(const OwnedRangeList&) = delete;
  OwnedRangeList& operator=(const OwnedRangeList&) = delete;

  PDTextRangeList get() const { return list_; }

 private:
  PDTextRangeList list_;
};

/// The lines of one piece of text on one page.
struct PageLines {
  std::int32_t page = 0;
  std::vector<FixedQuad> quads;
};

/// The lines of a range list and of the lists chained after it, one entry
/// per page in ascending page order (none for a null list).
std::vector<PageLines> RangeListLines(PDTextRangeList list);

/// The text of a range list and its chain on a page, UTF-8, lines ending
/// "\n", as the host copies text.
std::string RangeListText(PDTextRangeList list, std::int32_t page);

}  // namespace vidadi

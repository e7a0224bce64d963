/*
 * Keeps the ordered list, the hashed set and the page in step, and tells the listener after each
 * change is complete.
 */
#include "host/records/annot_selection.h"

#include <algorithm>
#include <iterator>

namespace verdant {

void AnnotSelection::Tell(int page, PDAnnot annot, bool added) const {
  if (changed_) changed_(page, annot, added);
}

void AnnotSelection::Add(int page, PDAnnot annot) {
  if (annot == nullptr) return;
  // Clears first, so the listener hears the old page's annotations leave before the new one joins.
  if (page != page_) Clear();
  if (Contains(annot)) return;
  page_ = page;
  annots_.push_back(annot);
  members_.insert(annot);
  Tell(page, annot, true);
}

void AnnotSelection::Remove(PDAnnot annot) {
  if (members_.erase(annot) == 0) return;
  // From the end: a selection is taken apart last first.
  const auto found = std::find(annots_.rbegin(), annots_.rend(), annot);
  if (found == annots_.rend()) return;
  // A reverse iterator's base is one element further on, so next(found).base() points at the found
  // annotation itself.
  annots_.erase(std::next(found).base());
  const int page = page_;
  if (annots_.empty()) page_ = -1;
  Tell(page, annot, false);
}

void AnnotSelection::Clear() {
  // Emptied before anyone is told, so a listener that changes the selection does not disturb this
  // loop.
  const std::vector<PDAnnot> gone = std::move(annots_);
  annots_.clear();
  members_.clear();
  const int page = page_;
  page_ = -1;
  for (const PDAnnot annot : gone) Tell(page, annot, false);
}

bool AnnotSelection::Contains(PDAnnot annot) const { return members_.contains(annot); }

PDAnnot AnnotSelection::at(std::int32_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return annots_[static_cast<std::size_t>(index)];
}

}  // namespace verdant

#pragma once
// The annotations selected in one viewer document: all on one page, in the
// order they were added. Handles are the model's; an annotation that goes
// away is dropped (Forget). Membership is a hashed set kept beside the
// ordered list, so selecting one after another stays linear. Main thread only.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "verd_types.h"

namespace verdant {

class AnnotSelection {
 public:
  /// Told the page of every annotation that joined (`added`) or left.
  using Changed = std::function<void(int page, PDAnnot annot, bool added)>;

  void set_onChange(Changed changed) { changed_ = std::move(changed); }

  /// Adds an annotation of `page`; a selection on another page goes first.
  void Add(int page, PDAnnot annot);
  void Remove(PDAnnot annot);
  void Clear();
  /// Drops an annotation that is no longer in the document.
  void Forget(PDAnnot annot) { Remove(annot); }

  bool Contains(PDAnnot annot) const;
  int page() const { return page_; }
  std::int32_t count() const { return static_cast<std::int32_t>(annots_.size()); }
  PDAnnot at(std::int32_t index) const;

 private:
  void Tell(int page, PDAnnot annot, bool added) const;

  int page_ = -1;
  std::vector<PDAnnot> annots_;          // in the order they were added
  std::unordered_set<PDAnnot> members_;  // the same annotations, for Contains
  Changed changed_;
};

}  // namespace verdant

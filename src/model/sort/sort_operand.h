#pragma once
// One side of a sort comparison: a live annotation or the property
// dictionary of one about to be made, read property by property.

#include <cstdint>

#include "core/agg/agg.h"
#include "core/text/text_string.h"
#include "verd_date.h"
#include "verd_geometry.h"

namespace vidadi {

class CPDAnnot;

class SortOperand {
 public:
  explicit SortOperand(CPDAnnot& annot) : annot_(&annot) {}
  /// Reading a key the dictionary lacks adds it as an empty entry.
  explicit SortOperand(CAgg& props) : props_(&props) {}

  // A missing property reads as the empty value of its kind.
  std::int32_t Int(SXAtom key);
  CTextStringPtr Text(SXAtom key);
  DateTimeRec Date(SXAtom key);
  /// The "rect" as it lies on the page: an annotation's is turned back by
  /// its page's rotation; a dictionary's is taken as it stands.
  FixedRect Position();

 private:
  CAgg Read(SXAtom key);

  CPDAnnot* annot_ = nullptr;
  CAgg* props_ = nullptr;
};

}  // namespace vidadi

#pragma once
// Reading and writing the properties of several selected comments at once:
// the values they share, one change applied to all of them as one undo
// step, and selecting them again.

#include <vector>

#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnot;

using AnnotList = std::vector<CPDAnnot*>;

/// `props` holds the wanted keys (empty entries). Fills them from the
/// comments and keeps only those on which all of them agree; an empty list
/// leaves `props` as it is.
void GetCommonAnnotProperties(const AnnotList& annots, CAgg& props);
/// Writes `props` (with "modDate" set to now) into every comment; several
/// comments make one undo step.
void SetPropertiesOfVidadi(VXDoc doc, const AnnotList& annots, CAgg& props);
/// Makes the comments the document's selection, page by page.
void SelectVidadi(VXDoc doc, const AnnotList& annots);

struct TextMarkupKinds {
  bool squiggly = false;
  bool underline = false;
  bool other = false;
};
TextMarkupKinds ClassifyTextMarkups(const AnnotList& annots);

}  // namespace vidadi

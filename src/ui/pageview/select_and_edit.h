#pragma once
// Taking a new or chosen comment up for typing: it becomes the only
// selected annotation of its document's page view, comes into view, and
// its pop-up opens with the text cursor in it.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Nothing without a page view of the document. The comment must have a
/// pop-up. Host errors propagate.
void SelectAndEditAnnot(VXDoc doc, CPDAnnot& annot);

}  // namespace vidadi

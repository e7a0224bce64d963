#pragma once
// Text markup from the host's text selection: one comment per page the
// selection touches, made in one batch of the comments' factory.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"
#include "model/new_annot.h"
#include "verd_text_ranges.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotTool;

/// One new comment of the subtype per page of a range list and its chain (as
/// the host hands over selected or found text), pages in ascending order, with
/// "quads" (the lines) and, with `withText`, "contents" (the text of the
/// page's ranges). Empty for a null list or one without lines.
std::vector<NewAnnot> MakeTextMarkups(PDTextRangeList list, SXAtom subtype, bool withText);

/// How a new markup's pop-up is treated.
enum class MarkupPopup {
  kAsStored,  // opens when the new-comment defaults open it
  kOpen,      // always opens
  kUntouched  // left as the defaults make it, and nothing is selected after
};

/// Makes a `subtype` comment with `tool` over each page of the selection.
/// A pop-up opens only on the page shown; the last comment whose pop-up
/// opened is selected and revealed, otherwise the selection is cleared.
/// Answers the comments made, in page order.
std::vector<CPDAnnot*> CreateMarkupFromSelection(CVXAnnotTool& tool, VXDoc doc, SXAtom subtype,
                                                 MarkupPopup popup);

}  // namespace vidadi

#pragma once
// Marking text for redaction: the lines of selected or found text become
// marks, one per page of each piece of text, each line's quad grown by
// half a point on every side so that no edge of a letter stays outside.

#include <vector>

#include "verd_geometry.h"
#include "verd_text_ranges.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotTool;

/// A line's quad put in corner order and grown by half a point outwards.
FixedQuad GrownMarkQuad(FixedQuad quad);

/// Makes a mark for each page of a range list and its chain, with the
/// stored look of new marks and, when the user asks for it (the tool's
/// ShouldCopyText), the marked text as its contents; with `batch` they are
/// one step for undo. Answers the marks made.
std::vector<CPDAnnot*> MarkTextForRedaction(CVXAnnotTool& tool, VXDoc doc, PDTextRangeList list,
                                            bool batch);

/// Marks what the document's text selection holds, then clears the
/// selection.
std::vector<CPDAnnot*> MarkSelectedTextForRedaction(CVXAnnotTool& tool, VXDoc doc);

}  // namespace vidadi

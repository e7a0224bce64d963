#pragma once
// Marking text for redaction: the lines of selected or found text become
// marks, one per page of each piece of text, each line's quad grown by
// half a point on every side so that no edge of a letter stays outside.

#include <cstdint>
#include <vector>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotTool;

/// The lines of one piece of text on one page.
struct PageLines {
  std::int32_t page = 0;
  std::vector<FixedQuad> quads;
};

/// A line's quad put in corner order and grown by half a point outwards.
FixedQuad GrownMarkQuad(FixedQuad quad);

/// Makes a mark for each entry with quads, with the stored look of new
/// marks; with `batch` they are one step for undo. Answers the marks made.
std::vector<CPDAnnot*> MarkTextForRedaction(CVXAnnotTool& tool, VXDoc doc,
                                            const std::vector<PageLines>& pieces, bool batch);

/// Marks what the document's text selection holds, then clears the
/// selection.
std::vector<CPDAnnot*> MarkSelectedTextForRedaction(CVXAnnotTool& tool, VXDoc doc);

}  // namespace vidadi

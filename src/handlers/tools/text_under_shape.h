#pragma once
// Drawn boxes and polygons may take the page text they cover as their
// contents, when the user's "copy text to drawing comments" is on.

#include "verd_types.h"

namespace vidadi {

class CVXAnnotTool;
struct NewAnnot;

/// Sets the new comment's "contents" to the page text inside its "rect" on
/// its page, when the tool copies text and any lies there.
void CopyTextUnderShape(CVXAnnotTool& tool, VXDoc doc, NewAnnot& annot);

}  // namespace vidadi

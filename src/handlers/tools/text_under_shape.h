#pragma once
// Drawn boxes and polygons may take the page text they cover as their
// contents, when the user's "copy text to drawing comments" is on.

#include "verd_types.h"

namespace vidadi {

class CAgg;
class CVXAnnotTool;

/// Sets "contents" to the page text inside the properties' "rect" on their
/// "page", when the tool copies text and any lies there.
void CopyTextUnderShape(CVXAnnotTool& tool, VXDoc doc, CAgg& props);

}  // namespace vidadi

#pragma once
// Placing a stamp for the Stamp tool and the clipboard stamp tool: the
// current stamp of the catalogue, or the picture on the clipboard.

#include <cstdint>

#include "core/geometry/double_rect.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotTool;

/// Places a stamp through `tool` over the rectangle (page space; thinner
/// than a point either way: at its natural size about the rectangle's
/// corner), upright on a turned page. With `fromClipboard` the clipboard's
/// picture is the stamp, a point for each of its pixels. Answers the new
/// comment, or null (no current stamp, no picture, the document refused).
CPDAnnot* PlaceStamp(CVXAnnotTool& tool, VXDoc doc, std::int32_t page, const DoubleRect& rect,
                     bool fromClipboard);

}  // namespace vidadi

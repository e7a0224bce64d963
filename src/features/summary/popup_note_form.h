#pragma once
// The printed form of a pop-up note that has no appearance of its own.

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// Moves the rectangle (keeping its size) inside `area`: right and top
/// edges first, so that a rectangle larger than the area keeps its left and
/// bottom edges inside.
FixedRect MovedInside(const FixedRect& rect, const FixedRect& area);

/// A form of the pop-up's document: a title bar in the comment's colour with
/// author and date (and the subject below them), the text on white below,
/// and a corner mark when the text does not fit or the comment has
/// replies. Its /BBox is the pop-up's rectangle moved 36 points inside the
/// page's visible area, where it prints. Host errors travel on.
ZilObj BuildPrintedPopupForm(PDAnnot popup);

}  // namespace vidadi

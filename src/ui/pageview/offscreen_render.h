#pragma once
// Pictures drawn off the screen: an appearance form, or an area of a page
// fitted into a rectangle. The pictures are host icons the caller frees
// (VerdViewUserInterface.ReleaseIcon).

#include "verd_annot_handler_record.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A picture of the rectangle's size with the form drawn through `matrix`
/// (form space to the picture's pixels); on white, or see-through. An
/// object that is no form leaves the picture blank. Host errors propagate.
VerdIcon RenderFormToImage(ZilObj form, const DeviceRect& rect, const FixedMatrix& matrix,
                           bool whiteBackground);

}  // namespace vidadi

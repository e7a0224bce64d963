#pragma once
// Telling the host that a drag is under way in a page view (it auto-scrolls
// at the edges and repaints what the dragged rectangle covers), and drawing
// a line of feedback into the view's overlay.

#include "core/agg/color_value.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

void BeginPageViewDrag(VXPageView pageView);
/// The rectangle being dragged now, in device pixels.
void UpdatePageViewDrag(VXPageView pageView, const DeviceRect& rect);
void EndPageViewDrag(VXPageView pageView);

}  // namespace vidadi

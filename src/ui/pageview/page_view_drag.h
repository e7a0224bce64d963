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

/// One line of the colour (as RGB) and pen width in device pixels. Nothing
/// is drawn when the view has no port to draw into.
void DrawLineInPageView(VXPageView pageView, const ColorValue& color, double penWidth, double x1,
                        double y1, double x2, double y2);

/// Adds the four offsets to the four sides.
void OffsetRectBy(DeviceRect& rect, const DeviceRect& offsets);
/// Swaps sides so that left <= right and top <= bottom.
void NormalizeRect(DeviceRect& rect);

}  // namespace vidadi

#pragma once
// The pencil's stroke while the button is down: the pointer's path in page
// points, drawn in the pen's colour and width as it goes.

#include <optional>

#include "color_value.h"
#include "ink_strokes.h"
#include "page_view_space.h"

namespace vidadi {

struct PenStyle {
  ColorValue colour;
  double deviceWidth = 1;  // pixels of the page view
};

/// Follows the pointer from the press at a device point until the button
/// comes up; none when the user pressed Escape. A stroke may hold a single
/// point (a click without a move).
std::optional<InkStroke> TrackPenStroke(VXPageView pageView, const PageViewSpace& space,
                                        const DoublePoint& pressed, const PenStyle& pen);

}  // namespace vidadi

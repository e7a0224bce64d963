#pragma once
// The pencil's stroke while the button is down: the pointer's path in page
// points, drawn in the pen's colour and width as it goes.

#include <cstdint>
#include <functional>

#include "core/agg/color_value.h"
#include "handlers/ink/ink_strokes.h"
#include "handlers/viewer/pointer_track.h"
#include "ui/pageview/page_view_space.h"

namespace vidadi {

struct PenStyle {
  ColorValue colour;
  double deviceWidth = 1;  // pixels of the page view
};

/// Told of the stroke once the button comes up, with the release's event
/// time; it may hold a single point (a click without a move). Escape ends
/// the stroke without it.
using PenStrokeDone = std::function<void(const InkStroke& stroke, std::uint64_t endMs)>;

/// Follows the pointer from a press with the page view's events, drawing
/// the stroke as it goes; `owner` may end it early (PointerTrack).
void StartPenStroke(const PagePointer& press, const PageViewSpace& space, const PenStyle& pen,
                    PenStrokeDone done, const void* owner);

}  // namespace vidadi

#pragma once
// Where the FreeText tools put a new callout or typewriter box: sized from
// the stored tool defaults and their font, kept on the page, and (for a
// callout) with its line fitted from the point it points at.

#include "types/freetext/callout_geometry.h"
#include "types/freetext/callout_line.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;

/// Widths of a new callout box; its height follows its font.
inline constexpr double kDefaultCalloutWidth = 108.0;
/// A typewriter line's extent when its font gives none.
inline constexpr double kDefaultTypewriterExtent = 9.0;

/// The metrics of the `textFont` at `textSize` of the properties; zero
/// without `textFont`. A null document raises kErrBadParameter.
LineMetrics GetFontMetricsForProperties(PDDoc doc, CAgg& props);
/// The stored callout defaults' box: 108 wide, one line and the border's
/// room high.
void GetDefaultCalloutBoxSize(PDDoc doc, double& height, double& width);

/// A default box centred on `centre`, on the page, and the line fitted to
/// it from `start`; false when no side of the box gives a valid line.
bool PlaceDefaultCallout(CalloutLine& line, PDPage page, DoubleRect& box,
                         const DoublePoint& centre);
/// `rotate`, `callout` and `rect` of a new callout from `start` to a box
/// about `centre` (the box moved beside the start when the line would cross it).
void MakeDefaultCalloutProperties(PDPage page, const DoublePoint& start, const DoublePoint& centre,
                                  CAgg& props);
/// `rotate` and the one-line `rect` of a typewriter box whose baseline
/// starts at the point.
void MakeTypewriterProperties(PDPage page, const DoublePoint& point, CAgg& props);

}  // namespace vidadi

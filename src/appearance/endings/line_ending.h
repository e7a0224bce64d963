#pragma once
// The decorations at the ends of Line and PolyLine annotations and of a
// FreeText callout: squares, circles, diamonds, arrows, butts and slashes,
// named as the PDF "LE" entry names them. Each is sized from the writer's
// line width and painted with its current colours; callers set colours,
// width and dash first and draw one end at a time.

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CContentStreamWriter;

/// Draws `ending` at `end`, the line arriving there from `from`. With `flip`
/// arrows point the other way. Unknown names and "None" draw nothing; no
/// graphics state is saved and no colour is set.
void DrawLineEnding(CContentStreamWriter& writer, const FixedPoint& end, const FixedPoint& from,
                    SXAtom ending, bool flip);

/// The two barbs of an arrow at `end`, `length` long at `halfAngle` radians
/// to the line, with the apex set back by a third of `size` along the line
/// (forward when the half angle turns the arrow round). Leaves the path open.
void DrawArrowHead(CContentStreamWriter& writer, const FixedPoint& end, const FixedPoint& from,
                   double length, double halfAngle, double size);

}  // namespace vidadi

#pragma once
// Where a callout's points may lie: the edge a point sits on, whether a
// line from the start point past the knee reaches its box from outside,
// how the end and knee are chosen for a box, and where a box is moved when
// its line would cross it. All in page space.

#include "core/geometry/double_point.h"
#include "core/geometry/double_rect.h"

namespace vidadi {

/// Edges of a box, in the order they are tested.
enum CalloutEdge : int {
  kNoEdge = 0,
  kBottomEdge = 1,
  kLeftEdge = 2,
  kRightEdge = 3,
  kTopEdge = 4
};

inline constexpr double kEdgeTolerance = 0.001;
/// How far the knee stands off the box.
inline constexpr double kKneeDistance = 12.0;
/// Candidates are tested this far outside the box, against the box grown as much.
inline constexpr double kTestDistance = 9.0;
/// Gap between the start point and a box moved out of the line's way.
inline constexpr double kRelocationDistance = 24.0;

/// The first edge (bottom, left, right, top) the point lies on; kNoEdge when none.
CalloutEdge EdgeOfPoint(const DoublePoint& point, const DoubleRect& box);

/// Whether the end lies on an edge, the knee stands square off that edge
/// outside the box, and the line from the knee to the start passes the box.
bool IsCalloutValid(const DoublePoint& end, const DoublePoint& knee, const DoublePoint& start,
                    const DoubleRect& box);

/// Chooses end and knee for the box. Without `refit` a valid line snapped
/// onto its edge is kept. False when no side gives a valid line (the
/// nearer of left and right is taken then).
bool FitCallout(DoublePoint& end, DoublePoint& knee, bool refit, const DoublePoint& start,
                const DoubleRect& box);

/// Moves the box beside the start point (inside `pageBox` when one fits)
/// and fits the line again; nothing when the callout is valid.
void RelocateCalloutBox(DoublePoint& end, DoublePoint& knee, const DoubleRect& pageBox,
                        const DoublePoint& start, DoubleRect& box);

/// Shifts the box (never resizing it) so that it lies inside the page box.
void MoveRectIntoPage(const DoubleRect& pageBox, DoubleRect& box);

/// Extents of a font line: above and below the baseline, and the line's.
struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double lineExtent = 0;
};

/// A typewriter box of one line whose baseline starts at the point, turned
/// with the page (0, 90, 180 or 270; others raise kErrBadParameter).
DoubleRect TypewriterBox(const DoublePoint& point, const LineMetrics& metrics, int pageRotation);

}  // namespace vidadi

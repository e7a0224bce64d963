#pragma once
// Where a Line annotation's parts lie: the line moved off its defining
// points by the leader values, and the leader lines standing across it.
// Page space, doubles.

#include "core/geometry/double_point.h"

namespace vidadi {

struct LineLeaders {
  double length = 0;     // "LL"; its sign chooses the side
  double extension = 0;  // "LLE", beyond the line
  double offset = 0;     // "LLO", the gap at the defining point
};

struct LineGeometry {
  DoublePoint start, end;            // the defining points ("L")
  DoublePoint movedStart, movedEnd;  // the drawn line
  DoublePoint startFar, endFar;      // leader ends beyond the line
  DoublePoint startNear, endNear;    // leader ends towards the points
  bool hasLeaders = false;           // a leader value is set and the line has a length
};

/// The side of the leader lines: the positive normal unless "LL" is negative,
/// the same rule for drawing, hit testing and the popup.
double LeaderSide(double leaderLength);
LineGeometry ComputeLineGeometry(const DoublePoint& start, const DoublePoint& end,
                                 const LineLeaders& leaders);

}  // namespace vidadi

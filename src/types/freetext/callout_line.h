#pragma once
// The three points of a callout line ("CL"): the start the callout points
// at (where its ending is drawn), the knee, and the end on the box. A
// two-segment-less line has its knee on the end point.

#include "core/geometry/double_point.h"

namespace vidadi {

struct CalloutLine {
  DoublePoint start;
  DoublePoint knee;
  DoublePoint end;

  CalloutLine& Offset(double dx, double dy) {
    start.Offset(dx, dy);
    knee.Offset(dx, dy);
    end.Offset(dx, dy);
    return *this;
  }
};

}  // namespace vidadi

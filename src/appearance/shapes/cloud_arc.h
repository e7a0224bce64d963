#pragma once
// Scallops of a cloudy border, and how they are written into a stream.

#include <vector>

#include "core/geometry/double_point.h"

namespace vidadi {

class CContentStreamWriter;

/// One scallop: a circle whose visible part runs clockwise from the start
/// angle to the end angle (radians, counter-clockwise from the x axis).
struct CloudArc {
  double centerX = 0;
  double centerY = 0;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
};

/// The angles on circle A at which it crosses circle B (the first
/// clockwise of the line between the centres, the second counter-clockwise).
/// Raises kErrUnusableGeometry when a radius is not positive, the centres
/// coincide or the circles do not meet.
void CircleIntersectionAngles(const CloudArc& a, const CloudArc& b, double* first, double* second);

/// The most scallops one outline gets, whatever its intensity and width.
inline constexpr int kMaxCloudArcs = 10000;

/// The scallop count for an outline: ceil(perimeter / (8 intensity + width)).
int CloudArcCount(double perimeter, double intensity, double lineWidth);

/// Writes the arcs as one path: each from its start clockwise past its end
/// by 22.5 degrees and back, which draws the hook at the foot of a scallop.
/// Closing and painting are the caller's.
void WriteCloudArcs(CContentStreamWriter& writer, const std::vector<CloudArc>& arcs);

}  // namespace vidadi

/*
 * Lays overlapping circles of one radius along the segments of an outline, then sets the angles at
 * which neighbouring circles cut each other. DrawCloudyShape chooses radius and spacing and puts
 * the points in clockwise order, and SegmentGroup turns a segment into a group of arcs with equal
 * angles. A second pass corrects the angles where two groups meet, because a corner changes the
 * direction to the neighbour. The finished groups are appended in path order, and what the output
 * vector already holds stays.
 */
#include "appearance/shapes/cloudy_shape.h"

#include <algorithm>
#include <cmath>

#include "appearance/shapes/cloud_arc.h"
#include "core/geometry/vector_ops.h"
#include "core/host/host_error.h"
#include "core/objects/drawing_errors.h"

namespace vidadi {
namespace {

constexpr double kRadiusPerIntensity = 4;
// Below 2, so that neighbours on a segment overlap and have crossing points: with r = 6 the
// centres are 10 apart, less than the 12 of two radii.
constexpr double kSpacingPerRadius = 5.0 / 3.0;
// A segment this close to a whole number of spacings ends on a scallop centre.
constexpr double kCoincidence = 1e-9;

using Group = std::vector<CloudArc>;

// Shoelace sum, positive for counter-clockwise points. An open line is closed in a copy first, so
// it has an orientation too; two points or fewer enclose nothing and give 0.
double TwiceSignedArea(const std::vector<DoublePoint>& points, bool closed) {
  if (points.size() <= 2) return 0;
  std::vector<DoublePoint> ring = points;
  if (!closed) ring.push_back(points.front());
  double sum = 0;
  for (std::size_t k = 0; k + 1 < ring.size(); ++k)
    sum += ring[k].x * ring[k + 1].y - ring[k + 1].x * ring[k].y;
  return sum;
}

// Scallops of radius r spaced s apart from a towards b. `dropEnd` leaves out
// a scallop that would sit on b, where the next group starts.
Group SegmentGroup(DoublePoint a, DoublePoint b, double r, double s, bool dropEnd) {
  const double length = VectorLength(b - a);
  if (length == 0) return {};
  // A length of 35 with s = 10 gives m = 3 and centres at 0, 10, 20 and 30; the remaining 5 is
  // left to the join with the next group.
  int m = static_cast<int>(std::floor(length / s));
  const DoublePoint step = (b - a) * (s / length);
  CloudArc arc{a.x, a.y, r, 0, 0};
  CloudArc before{a.x - step.x, a.y - step.y, r, 0, 0};
  CloudArc after{a.x + step.x, a.y + step.y, r, 0, 0};
  CircleIntersectionAngles(arc, before, &arc.startAngle, nullptr);
  CircleIntersectionAngles(arc, after, nullptr, &arc.endAngle);
  // Without this, two circles would share the corner as centre, and CircleIntersectionAngles
  // raises when centres coincide.
  if (dropEnd && m > 0 && std::abs(m * s - length) <= kCoincidence * length) --m;
  Group group;
  for (int i = 0; i <= m; ++i) {
    CloudArc copy = arc;
    copy.centerX = a.x + i * step.x;
    copy.centerY = a.y + i * step.y;
    group.push_back(copy);
  }
  return group;
}

}  // namespace

void DrawCloudyShape(double intensity, double lineWidth, const std::vector<DoublePoint>& points,
                     std::vector<CloudArc>& out) {
  // Written as negated comparisons so that NaN is refused as well.
  if (!(intensity > 0) || !(lineWidth > 0))
    RaiseHostError(kErrUnusableGeometry,
                   "a cloudy border needs an intensity and a line width above 0");
  if (points.size() < 2)
    RaiseHostError(kErrUnusableGeometry, "a cloudy border needs at least two points");
  // Scallops too small to see are made larger, so that one outline never
  // holds more than kMaxCloudArcs of them.
  double perimeter = 0;
  for (std::size_t k = 0; k + 1 < points.size(); ++k)
    perimeter += VectorLength(points[k + 1] - points[k]);
  // The second term takes over on long outlines: a perimeter of 1,200,000 gives r = 72 and s = 120
  // at the least.
  const double r = std::max(kRadiusPerIntensity * intensity + lineWidth / 2,
                            perimeter / (kMaxCloudArcs * kSpacingPerRadius));
  const double s = r * kSpacingPerRadius;
  const bool closed = points.front() == points.back();
  std::vector<DoublePoint> work = points;
  if (TwiceSignedArea(points, closed) > 0) work.assign(points.rbegin(), points.rend());

  std::vector<Group> groups;
  for (std::size_t k = 0; k + 1 < work.size(); ++k) {
    const bool lastSegment = k + 2 == work.size();
    // The scallop on the end point is kept just for the last segment of an open line, where no
    // group follows to supply it.
    groups.push_back(SegmentGroup(work[k], work[k + 1], r, s, !lastSegment || closed));
  }
  const std::size_t count = groups.size();
  for (std::size_t g = 0; g < count; ++g) {
    Group& group = groups[g];
    if (group.empty()) continue;
    if (g == 0 && closed && !groups.back().empty())
      CircleIntersectionAngles(group.front(), groups.back().back(), &group.front().startAngle,
                               nullptr);
    if (g + 1 < count && !groups[g + 1].empty()) {
      CloudArc& next = groups[g + 1].front();
      // Both sides of the join are cut at the same pair of circles: this arc ends there and the
      // next one starts there.
      CircleIntersectionAngles(group.back(), next, nullptr, &group.back().endAngle);
      CircleIntersectionAngles(next, group.back(), &next.startAngle, nullptr);
    }
    if (g + 1 == count && closed && !groups.front().empty())
      CircleIntersectionAngles(group.back(), groups.front().front(), nullptr,
                               &group.back().endAngle);
    out.insert(out.end(), group.begin(), group.end());
  }
}

}  // namespace vidadi

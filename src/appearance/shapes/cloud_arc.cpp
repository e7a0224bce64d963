/*
 * Finds where two circles cross, estimates how many arcs an outline takes and writes finished arcs
 * to a content stream. Angles are in radians, measured at an arc's own centre.
 */
#include "appearance/shapes/cloud_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_error.h"
#include "core/objects/drawing_errors.h"

namespace vidadi {
namespace {

constexpr double kHookAngle = std::numbers::pi / 8;
constexpr double kScallopStep = 8;

}  // namespace

void CircleIntersectionAngles(const CloudArc& a, const CloudArc& b, double* first, double* second) {
  // Written as negations so that a NaN radius is refused too.
  if (!(a.radius > 0) || !(b.radius > 0))
    RaiseHostError(kErrUnusableGeometry, "a cloud arc has no radius");
  const double dx = b.centerX - a.centerX;
  const double dy = b.centerY - a.centerY;
  const double d = std::hypot(dx, dy);
  if (!(d > 0) || d > a.radius + b.radius)
    RaiseHostError(kErrUnusableGeometry, "two cloud arcs do not meet");
  const double theta = std::atan2(dy, dx);
  // Law of cosines for the angle at a's centre. Radii 5 and 5 at distance 6 give c = 36 / 12 / 5 =
  // 0.6, so alpha is about 0.927.
  const double c = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d) / a.radius;
  // A circle lying inside the other passes the distance test but is caught here: radii 5 and 1 at
  // distance 2 give c = 1.4.
  if (!(c >= -1 && c <= 1)) RaiseHostError(kErrUnusableGeometry, "two cloud arcs do not meet");
  const double alpha = std::acos(c);
  if (first != nullptr) *first = theta - alpha;
  if (second != nullptr) *second = theta + alpha;
}

int CloudArcCount(double perimeter, double intensity, double lineWidth) {
  // An intensity and width near zero from a file must not ask for millions.
  const double count = std::ceil(perimeter / (kScallopStep * intensity + lineWidth));
  return static_cast<int>(std::min(count, static_cast<double>(kMaxCloudArcs)));
}

void WriteCloudArcs(CContentStreamWriter& writer, const std::vector<CloudArc>& arcs) {
  bool first = true;
  for (const CloudArc& arc : arcs) {
    // Both calls stay on one circle and share the hook angle, 22.5 degrees before the end angle.
    // Only the first arc opens the path; later ones continue it.
    const double hook = arc.endAngle - kHookAngle;
    writer.ArcTo(arc.centerX, arc.centerY, arc.radius, hook, arc.startAngle, ArcDirection::kReverse,
                 first ? ArcStart::kMoveTo : ArcStart::kContinue);
    writer.ArcTo(arc.centerX, arc.centerY, arc.radius, hook, arc.endAngle, ArcDirection::kForward,
                 ArcStart::kContinue);
    first = false;
  }
}

}  // namespace vidadi

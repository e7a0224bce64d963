/*
 * Builds the curve between two boxes and strokes it onto a content stream. ConnectorBetween finds
 * a start, a middle and an end point and joins them with two Bezier pieces; StrokeConnector
 * replays those pieces once per pass, the wider halo first so that the line lies on top.
 */
#include "features/summary/report_connector.h"

#include <cmath>

#include "core/color/rgb_color.h"

namespace vidadi {

namespace {

constexpr double kEndGap = 10;
constexpr double kHaloWidth = 2;
constexpr double kLineWidth = 1;

ReportPoint Plus(ReportPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

ConnectorPath ConnectorBetween(const ReportBox& a, const ReportBox& b) {
  const bool aFirst = a.left <= b.left;
  const ReportBox& from = aFirst ? a : b;
  const ReportBox& to = aFirst ? b : a;
  const ReportPoint s{from.right, (from.top + from.bottom) / 2};
  const ReportPoint e{to.left - kEndGap, (to.top + to.bottom) / 2};
  const double dx = e.x - s.x;
  const double dy = e.y - s.y;
  const double length = std::hypot(dx, dy);
  const double bow = ((a.top - a.bottom) + (b.top - b.bottom)) / 6;
  ReportPoint m{(s.x + e.x) / 2, (s.y + e.y) / 2};
  // The chord turned by a quarter gives the direction of the bow, upwards when the chord runs
  // right: boxes 30 and 60 high shift the middle by 90 / 6 = 15 points. Coinciding ends would
  // divide by zero, so they keep the plain middle.
  if (length > 0) m = Plus(m, -dy * bow / length, dx * bow / length);
  // A smooth curve through the three points: each point's tangent runs
  // along its neighbours, as a Catmull-Rom spline's does.
  const ReportPoint ts{m.x - s.x, m.y - s.y};
  const ReportPoint tm{(e.x - s.x) / 2, (e.y - s.y) / 2};
  const ReportPoint te{e.x - m.x, e.y - m.y};
  ConnectorPath path;
  path.start = s;
  // A Bezier control point lies a third of the tangent away from its end point.
  path.curves.push_back({Plus(s, ts.x / 3, ts.y / 3), Plus(m, -tm.x / 3, -tm.y / 3), m});
  path.curves.push_back({Plus(m, tm.x / 3, tm.y / 3), Plus(e, -te.x / 3, -te.y / 3), e});
  return path;
}

void StrokeConnector(CContentStreamWriter& out, const ConnectorPath& path, const ColorValue& color,
                     float opacity) {
  RGBColor rgb{};
  ColorValueToRGBColor(color, rgb);
  // Weighted brightness from 0 to 1: pure red gives 0.3 and a white halo, pure green 0.59 and a
  // black one.
  const double gray = (0.3 * rgb.red + 0.59 * rgb.green + 0.11 * rgb.blue) / 0xFFFF;
  const Fixed halo = gray <= 0.5 ? Fixed::FromInt(1) : Fixed{};
  ColorValue haloColor{kColorGray, {halo}};
  const auto trace = [&] {
    out.MoveTo(path.start.x, path.start.y);
    for (const auto& c : path.curves) out.CurveTo(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
    out.Stroke();
  };
  out.SaveGState();
  const Fixed alpha = Fixed::FromDouble(opacity);
  out.SetExtGState(alpha, alpha, kNullAtom);
  out.SetLineWidth(Fixed::FromDouble(kHaloWidth));
  out.SetStrokeColor(haloColor);
  trace();
  out.SetLineWidth(Fixed::FromDouble(kLineWidth));
  out.SetStrokeColor(color);
  trace();
  out.RestoreGState();
}

}  // namespace vidadi

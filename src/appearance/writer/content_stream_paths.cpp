// The writer's path construction, painting and bounding box.
#include <array>
#include <cmath>
#include <numbers>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"

namespace vidadi {
namespace {

// Four curves of a quarter each, controls at 1/4.5 of the box from the ends.
constexpr double kEllipseControl = 4.5;
// ArcTo halves an arc until no piece is longer than this, short enough for one cubic curve to
// follow closely.
constexpr double kLargestArcPiece = std::numbers::pi / 4;

bool HasColor(const ColorValue& color) { return color.space != kColorNone; }

Fixed Abs(Fixed value) { return value.raw < 0 ? -value : value; }

}  // namespace

FixedRect CContentStreamWriter::GetBBox() const {
  FixedRect box = bbox_;
  // The stroke margin is added to the copy, not to bbox_, so repeated calls agree. A largest
  // stroke of 2 moves each side out by 1. A box given to SetBBox comes back unchanged until
  // drawing pushes one of its sides out.
  if (bboxDrawn_ && largestStroke_.raw > 0) {
    const Fixed half =
        gHost.support->FixedMultiply(largestStroke_, Fixed::FromRaw(Fixed::kOne / 2));
    box.left = box.left - half;
    box.bottom = box.bottom - half;
    box.right = box.right + half;
    box.top = box.top + half;
  }
  return box;
}

void CContentStreamWriter::SetBBox(const FixedRect& rect) {
  bbox_ = rect;
  bboxDrawn_ = false;
}

// Maps the point through the current matrix and grows the box to hold it. The pad uses the line
// width in force now, not at the later stroke, so the width has to be set before the path is
// built. With line width 2 and a plain scale of 3, the point (10, 10) maps to (30, 30) with a pad
// of 3 and covers 27 to 33 both ways.
void CContentStreamWriter::ExtendBBox(Fixed x, Fixed y, bool padded) {
  const GState& state = top();
  Fixed pad;
  if (padded) {
    const Fixed halfWidth = gHost.support->FixedDivide(state.lineWidth, Fixed::FromInt(2));
    pad = gHost.support->FixedMultiply(halfWidth, std::max(Abs(state.ctm.a), Abs(state.ctm.b)));
  }
  const FixedPoint point{x, y};
  FixedPoint mapped;
  gHost.support->TransformFixedPoint(&state.ctm, &point, &mapped);
  const auto grow = [this](Fixed& side, Fixed value, bool lower) {
    // Sides move outward only; a point inside the box changes nothing and leaves bboxDrawn_ as it
    // was.
    if (lower ? value < side : value > side) {
      side = value;
      bboxDrawn_ = true;
    }
  };
  grow(bbox_.left, mapped.x - pad, true);
  grow(bbox_.right, mapped.x + pad, false);
  grow(bbox_.bottom, mapped.y - pad, true);
  grow(bbox_.top, mapped.y + pad, false);
}

void CContentStreamWriter::MoveTo(Fixed x, Fixed y) {
  WriteNumber(x);
  WriteNumber(y);
  WriteOperator("m");
  // Both points are kept as given, before the matrix. ClosePath goes back to subpathStart, and
  // ArcCurveTo starts from current.
  top().current = top().subpathStart = {x, y};
  ExtendBBox(x, y, true);
}

void CContentStreamWriter::MoveTo(double x, double y) {
  MoveTo(FixedFromDouble(x), FixedFromDouble(y));
}

void CContentStreamWriter::LineTo(Fixed x, Fixed y) {
  WriteNumber(x);
  WriteNumber(y);
  WriteOperator("l");
  top().current = {x, y};
  ExtendBBox(x, y, true);
}

void CContentStreamWriter::LineTo(double x, double y) {
  LineTo(FixedFromDouble(x), FixedFromDouble(y));
}

void CContentStreamWriter::CurveTo(Fixed x1, Fixed y1, Fixed x2, Fixed y2, Fixed x3, Fixed y3) {
  for (const Fixed value : {x1, y1, x2, y2, x3, y3}) WriteNumber(value);
  WriteOperator("c");
  top().current = {x3, y3};
  // A cubic curve stays within the hull of its end and control points, so covering the controls
  // covers the curve, at times with room to spare.
  ExtendBBox(x1, y1, true);
  ExtendBBox(x2, y2, true);
  ExtendBBox(x3, y3, true);
}

void CContentStreamWriter::CurveTo(double x1, double y1, double x2, double y2, double x3,
                                   double y3) {
  CurveTo(FixedFromDouble(x1), FixedFromDouble(y1), FixedFromDouble(x2), FixedFromDouble(y2),
          FixedFromDouble(x3), FixedFromDouble(y3));
}

void CContentStreamWriter::ClosePath() {
  WriteOperator("h");
  top().current = top().subpathStart;
}

void CContentStreamWriter::Rect(const FixedRect& r) {
  // The corners may come in any order: left 50 and right 10 are written as x 10 and width 40.
  const Fixed x = std::min(r.left, r.right);
  const Fixed y = std::min(r.top, r.bottom);
  for (const Fixed value : {x, y, Abs(r.right - r.left), Abs(r.top - r.bottom)}) WriteNumber(value);
  WriteOperator("re");
  top().current = top().subpathStart = {x, y};
  ExtendBBox(r.left, r.bottom, true);
  ExtendBBox(r.right, r.top, true);
}

void CContentStreamWriter::Rect(Fixed x, Fixed y, Fixed width, Fixed height) {
  Rect(FixedRect{x, y + height, x + width, y});
}

void CContentStreamWriter::Rect(double x, double y, double width, double height) {
  Rect(FixedFromDouble(x), FixedFromDouble(y), FixedFromDouble(width), FixedFromDouble(height));
}

void CContentStreamWriter::Ellipse(double x, double y, double w, double h) {
  // For a box 90 wide kx is 20, which puts a control 25 from the midpoint of the side, close to
  // the 24.85 that suits a circle of radius 45. The curves run from the top midpoint by way of
  // right, bottom and left.
  const double kx = w / kEllipseControl;
  const double ky = h / kEllipseControl;
  const double right = x + w;
  const double top = y + h;
  MoveTo(x + w / 2, top);
  CurveTo(right - kx, top, right, top - ky, right, y + h / 2);
  CurveTo(right, y + ky, right - kx, y, x + w / 2, y);
  CurveTo(x + kx, y, x, y + ky, x, y + h / 2);
  CurveTo(x, top - ky, x + kx, top, x + w / 2, top);
  ClosePath();
}

void CContentStreamWriter::Ellipse(Fixed x, Fixed y, Fixed width, Fixed height) {
  Ellipse(DoubleFromFixed(x), DoubleFromFixed(y), DoubleFromFixed(width), DoubleFromFixed(height));
}

void CContentStreamWriter::Ellipse(const FixedRect& r) {
  Ellipse(r.left, r.bottom, Abs(r.right - r.left), Abs(r.top - r.bottom));
}

// Angles are in radians, and an end below the start is moved up by full turns: 3pi/2 to pi/2
// becomes 3pi/2 to 5pi/2, half a circle. A quarter circle is split into two pieces of pi/4.
void CContentStreamWriter::ArcTo(double cx, double cy, double radius, double start, double end,
                                 ArcDirection direction, ArcStart begin) {
  while (start > end) end += 2 * std::numbers::pi;
  if (end - start > kLargestArcPiece) {
    const double middle = start + (end - start) / 2;
    if (direction == ArcDirection::kForward) {
      ArcTo(cx, cy, radius, start, middle, direction, begin);
      ArcTo(cx, cy, radius, middle, end, direction, ArcStart::kContinue);
    } else {
      // In reverse the later half is drawn first, so the path runs from end to start. The first
      // piece drawn takes begin; the others continue from it.
      ArcTo(cx, cy, radius, middle, end, direction, begin);
      ArcTo(cx, cy, radius, start, middle, direction, ArcStart::kContinue);
    }
    return;
  }
  WriteArcSegment(cx, cy, radius, start, end, direction, begin);
}

void CContentStreamWriter::WriteArcSegment(double cx, double cy, double radius, double start,
                                           double end, ArcDirection direction, ArcStart begin) {
  if (end == start) return;  // nothing to draw, and the control formula divides by sin 0
  // The piece is built on the unit circle, symmetric about the x axis from -theta to theta, then
  // scaled, turned by phi and moved to the centre by one matrix. For a piece of pi/4, theta is
  // pi/8, t about -0.138 and cx1 about 1.025; the curve's middle falls exactly on the circle.
  const double theta = (end - start) / 2;
  const double phi = start + theta;
  const double cosT = std::cos(theta);
  const double sinT = std::sin(theta);
  const double t = (1 - cosT) * (cosT - 3) / (3 * sinT);
  const double cx1 = (4 - cosT) / 3;
  std::array<FixedPoint, 4> p{{{FixedFromDouble(cosT), FixedFromDouble(-sinT)},
                               {FixedFromDouble(cx1), FixedFromDouble(t)},
                               {FixedFromDouble(cx1), FixedFromDouble(-t)},
                               {FixedFromDouble(cosT), FixedFromDouble(sinT)}}};
  const double cosP = std::cos(phi);
  const double sinP = std::sin(phi);
  const FixedMatrix place{FixedFromDouble(radius * cosP),
                          FixedFromDouble(radius * sinP),
                          FixedFromDouble(-radius * sinP),
                          FixedFromDouble(radius * cosP),
                          FixedFromDouble(cx),
                          FixedFromDouble(cy)};
  for (FixedPoint& point : p) gHost.support->TransformFixedPoint(&place, &point, &point);
  // Swapping ends and controls gives the same curve drawn backwards.
  if (direction == ArcDirection::kReverse) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
  }
  // When continuing, the current point must already be p[0], because the curve operator starts
  // wherever that point is.
  if (begin == ArcStart::kMoveTo) MoveTo(p[0]);
  CurveTo(p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

namespace {

// The two control points of one cubic curve.
struct Controls {
  FixedPoint first;
  FixedPoint second;
};

// Each control lies ratio times the chord length from its end, turned away from the chord by
// angle; the opposite signs keep both on the same side. From (0, 0) to (10, 0) with ratio 0.3 and
// angle pi/2 they are (0, 3) and (10, 3). Equal ends give length 0 and controls on the point
// itself.
Controls ArcControls(const FixedPoint& from, const FixedPoint& to, double ratio, double angle) {
  const double dx = DoubleFromFixed(from.x - to.x);
  const double dy = DoubleFromFixed(from.y - to.y);
  const double a1 = std::atan2(-dy, -dx);
  const double a2 = std::atan2(dy, dx);
  const double length = ratio * std::sqrt(dx * dx + dy * dy);
  return {{from.x + FixedFromDouble(length * std::cos(a1 + angle)),
           from.y + FixedFromDouble(length * std::sin(a1 + angle))},
          {to.x + FixedFromDouble(length * std::cos(a2 - angle)),
           to.y + FixedFromDouble(length * std::sin(a2 - angle))}};
}

}  // namespace

void CContentStreamWriter::ArcCurveTo(Fixed x, Fixed y, double ratio, double angle) {
  // Starts from the tracked current point, so a path must already be under way; CurveTo then moves
  // that point, and calls can be chained.
  const Controls c = ArcControls(top().current, {x, y}, ratio, angle);
  CurveTo(c.first.x, c.first.y, c.second.x, c.second.y, x, y);
}

void CContentStreamWriter::ArcCurveTo(const FixedPoint& target, double ratio, double angle) {
  ArcCurveTo(target.x, target.y, ratio, angle);
}

// Grows the box as ArcCurveTo from p0 to p1 would, but writes nothing and leaves the current point
// alone.
void CContentStreamWriter::ExtendBBoxForCurve(const FixedPoint& p0, const FixedPoint& p1,
                                              double ratio, double angle) {
  const Controls c = ArcControls(p0, p1, ratio, angle);
  ExtendBBox(c.first.x, c.first.y, true);
  ExtendBBox(c.second.x, c.second.y, true);
  ExtendBBox(p1.x, p1.y, true);
  ExtendBBox(p0.x, p0.y, true);
}

void CContentStreamWriter::EndPath() { WriteOperator("n"); }

// W takes effect with the next painting operator, so EndPath or a paint call has to follow before
// the clip applies.
void CContentStreamWriter::Clip() { WriteOperator("W"); }

void CContentStreamWriter::Stroke() {
  // Without a colour the path still has to be ended, or it would run on into the next one.
  if (!HasColor(top().strokeColor)) return EndPath();
  WriteOperator("S");
  NoteStroke();
}

// The operator f fills by the nonzero winding rule.
void CContentStreamWriter::Fill() { WriteOperator(HasColor(top().fillColor) ? "f" : "n"); }

void CContentStreamWriter::FillStroke() {
  const bool fill = HasColor(top().fillColor);
  const bool stroke = HasColor(top().strokeColor);
  if (fill && stroke) {
    WriteOperator("B");
    NoteStroke();
  } else if (stroke) {
    Stroke();
  } else {
    Fill();  // writes "n" when neither is set
  }
}

void CContentStreamWriter::CloseStroke() {
  WriteOperator(HasColor(top().strokeColor) ? "s" : "h");
  if (HasColor(top().strokeColor)) NoteStroke();
  // Closing returns the current point to the start of the subpath, as in ClosePath.
  top().current = top().subpathStart;
}

void CContentStreamWriter::CloseFillStroke() {
  const bool fill = HasColor(top().fillColor);
  const bool stroke = HasColor(top().strokeColor);
  if (fill && stroke) {
    WriteOperator("b");
    top().current = top().subpathStart;
    NoteStroke();
  } else if (stroke) {
    CloseStroke();
  } else {
    // Needs no closing operator, since filling closes open subpaths by itself; with no colour at
    // all this writes "n".
    Fill();
  }
}

}  // namespace vidadi

/*
 * Draws the decoration at a line's end in two steps: a table row found by the ending's name gives
 * the shape, whose path goes to the writer, and the paint operator that then finishes that path.
 * The sizes derive from one unit, s, three times the line width, so the width must be set before
 * DrawLineEnding is called. Angles are taken from the line's other point towards the decorated
 * end.
 */
#include "appearance/endings/line_ending.h"

#include <cmath>
#include <iterator>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/cached_atom.h"

namespace vidadi {

namespace {

// The angles the decorations use, in 16.16 as the stored geometry keeps them.
constexpr Fixed kQuarterTurn = Fixed::FromRaw(102944);
constexpr Fixed kArrowHalfAngle = kQuarterTurn / Fixed::FromInt(3);  // 30 degrees
constexpr Fixed kHalfTurn = kQuarterTurn * Fixed::FromInt(2);
// The ending's size unit is this many line widths (one width for a hairline).
constexpr double kSizePerWidth = 3.0;
constexpr double kArrowLengthPerSize = 3.0;
constexpr double kSlashHalfLengthPerSize = 3.0;

enum class Shape { kSquare, kCircle, kDiamond, kArrow, kButt, kSlash };
// kCloseFillStroke joins the last point to the first, which the diamond and the closed arrows need
// because their paths are left open; kStroke leaves an open arrow as two barbs.
enum class Paint { kFillStroke, kCloseFillStroke, kStroke };

struct EndingRow {
  CachedAtom name;
  Shape shape;
  Paint paint;
  bool reversed;
};

EndingRow gEndings[] = {
    {CachedAtom("Square"), Shape::kSquare, Paint::kFillStroke, false},
    {CachedAtom("Circle"), Shape::kCircle, Paint::kFillStroke, false},
    {CachedAtom("Diamond"), Shape::kDiamond, Paint::kCloseFillStroke, false},
    {CachedAtom("OpenArrow"), Shape::kArrow, Paint::kStroke, false},
    {CachedAtom("ClosedArrow"), Shape::kArrow, Paint::kCloseFillStroke, false},
    {CachedAtom("ROpenArrow"), Shape::kArrow, Paint::kStroke, true},
    {CachedAtom("RClosedArrow"), Shape::kArrow, Paint::kCloseFillStroke, true},
    {CachedAtom("Butt"), Shape::kButt, Paint::kStroke, false},
    {CachedAtom("Slash"), Shape::kSlash, Paint::kStroke, false},
};

const EndingRow* FindEnding(SXAtom name) {
  if (name == kNullAtom) return nullptr;
  for (EndingRow& row : gEndings)
    if (row.name.Get() == name) return &row;
  return nullptr;
}

double X(const FixedPoint& p) { return p.x.ToDouble(); }
double Y(const FixedPoint& p) { return p.y.ToDouble(); }

/// The direction pointing out of the line beyond `end`.
double OutwardAngle(const FixedPoint& end, const FixedPoint& from) {
  const float dy = static_cast<float>(Y(end) - Y(from));
  const float dx = static_cast<float>(X(end) - X(from));
  // For equal points atan2(0, 0) gives 0, so the decoration is laid out as if the line ran to the
  // right.
  return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

void MoveTo(CContentStreamWriter& w, double x, double y) {
  w.MoveTo(Fixed::FromDouble(x), Fixed::FromDouble(y));
}
void LineTo(CContentStreamWriter& w, double x, double y) {
  w.LineTo(Fixed::FromDouble(x), Fixed::FromDouble(y));
}

bool HasDirection(const FixedPoint& end, const FixedPoint& from) { return !(end == from); }

// Runs across the line, s to each side. The caller must rule out equal points, since d would then
// be 0 and the quotients not numbers. A line from (0, 0) to (10, 0) with s = 3 gives a stroke from
// (10, 3) to (10, -3).
void DrawButt(CContentStreamWriter& w, const FixedPoint& end, const FixedPoint& from, double s) {
  const double dx = X(end) - X(from), dy = Y(end) - Y(from);
  const double d = std::hypot(dx, dy);
  MoveTo(w, X(end) - s * dy / d, Y(end) + s * dx / d);
  LineTo(w, X(end) + s * dy / d, Y(end) - s * dx / d);
}

void DrawSlash(CContentStreamWriter& w, const FixedPoint& end, const FixedPoint& from, double s) {
  // Turning back by 120 degrees puts the stroke at 60 degrees to the line: for a line running
  // right, a is -120 degrees and the path goes from the upper right of the end to its lower left.
  const double a = OutwardAngle(end, from) - (kArrowHalfAngle + kQuarterTurn).ToDouble();
  const double k = kSlashHalfLengthPerSize * s;
  MoveTo(w, X(end) - k * std::cos(a), Y(end) - k * std::sin(a));
  LineTo(w, X(end) + k * std::cos(a), Y(end) + k * std::sin(a));
}

void DrawShape(CContentStreamWriter& w, const EndingRow& row, const FixedPoint& end,
               const FixedPoint& from, bool flip, double s) {
  const double x = X(end), y = Y(end);
  switch (row.shape) {
    case Shape::kSquare:
      w.Rect(Fixed::FromDouble(x - s), Fixed::FromDouble(y - s), Fixed::FromDouble(2 * s),
             Fixed::FromDouble(2 * s));
      break;
    case Shape::kCircle:
      w.Ellipse(Fixed::FromDouble(x - s), Fixed::FromDouble(y - s), Fixed::FromDouble(2 * s),
                Fixed::FromDouble(2 * s));
      break;
    case Shape::kDiamond:
      MoveTo(w, x - s, y);
      LineTo(w, x, y + s);
      LineTo(w, x + s, y);
      LineTo(w, x, y - s);
      break;
    case Shape::kArrow: {
      // The two reversals cancel: ROpenArrow drawn with flip points as OpenArrow does without it.
      const bool reversed = row.reversed != flip;
      const double halfAngle = kArrowHalfAngle.ToDouble() + (reversed ? kHalfTurn.ToDouble() : 0.0);
      DrawArrowHead(w, end, from, kArrowLengthPerSize * s, halfAngle, s);
      break;
    }
    case Shape::kButt:
      DrawButt(w, end, from, s);
      break;
    case Shape::kSlash:
      DrawSlash(w, end, from, s);
      break;
  }
}

}  // namespace

void DrawArrowHead(CContentStreamWriter& writer, const FixedPoint& end, const FixedPoint& from,
                   double length, double halfAngle, double size) {
  const double phi = OutwardAngle(end, from);
  // At 30 degrees the sine is 0.5 and the apex moves back by size / 3; at 210, a reversed arrow,
  // it is -0.5 and the same formula moves the apex forward. The half angle must not be 0, as its
  // sine is a divisor.
  const double setBack = size / std::sin(halfAngle) / 6;
  const double tx = X(end) - setBack * std::cos(phi);
  const double ty = Y(end) - setBack * std::sin(phi);
  // Barb end, apex, barb end: one path in this order, so that closing it yields the arrow's
  // triangle.
  MoveTo(writer, tx - length * std::cos(phi - halfAngle), ty - length * std::sin(phi - halfAngle));
  LineTo(writer, tx, ty);
  LineTo(writer, tx - length * std::cos(phi + halfAngle), ty - length * std::sin(phi + halfAngle));
}

void DrawLineEnding(CContentStreamWriter& writer, const FixedPoint& end, const FixedPoint& from,
                    SXAtom ending, bool flip) {
  const EndingRow* row = FindEnding(ending);
  if (row == nullptr) return;
  // A butt needs a line to stand across; the others take a point's as 0.
  if (row->shape == Shape::kButt && !HasDirection(end, from)) return;
  const double width = writer.GetLineWidth().ToDouble();
  // Width 2 gives s = 6, so a square 12 wide and arrow barbs 18 long; width 0 counts as 1 and
  // gives s = 3.
  const double s = kSizePerWidth * (width == 0 ? 1.0 : width);
  DrawShape(writer, *row, end, from, flip, s);
  switch (row->paint) {
    case Paint::kFillStroke:
      writer.FillStroke();
      break;
    case Paint::kCloseFillStroke:
      writer.CloseFillStroke();
      break;
    case Paint::kStroke:
      writer.Stroke();
      break;
  }
}

}  // namespace vidadi

#pragma once
// Plane geometry of redaction: affine matrices, convex polygons in page
// space, and the questions the engine asks of them.

#include <array>
#include <optional>
#include <vector>

namespace verdant::redaction {

struct Point {
  double x = 0;
  double y = 0;
};

/// x' = a x + c y + e, y' = b x + d y + f (the order of a PDF "cm").
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  /// This matrix followed by `then`.
  Matrix Then(const Matrix& then) const;
  std::optional<Matrix> Inverse() const;
  /// How much lengths grow, on average.
  double Scale() const;
};

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

/// A convex polygon, counter-clockwise.
using Polygon = std::vector<Point>;

/// The convex hull of points, counter-clockwise (fewer than three points
/// give a degenerate polygon).
Polygon ConvexHull(std::vector<Point> points);
Polygon Transformed(const Polygon& polygon, const Matrix& m);
Box BoundsOf(const Polygon& polygon);
double AreaOf(const Polygon& polygon);
/// The part of `subject` inside the convex `clip`.
Polygon Clipped(const Polygon& subject, const Polygon& clip);
/// The part of `subject` between two horizontal lines.
Polygon ClippedToBand(const Polygon& subject, double low, double high);
bool Contains(const Polygon& convex, Point p);
/// The least distance between a segment and a convex polygon (0 when they
/// meet).
double Distance(Point from, Point to, const Polygon& convex);
/// The parallelogram of a rectangle under a matrix.
Polygon RectUnder(double left, double bottom, double right, double top, const Matrix& m);

}  // namespace verdant::redaction

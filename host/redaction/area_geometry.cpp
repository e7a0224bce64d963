/*
 * Builds, transforms, clips and measures polygons. Clipped, Contains and Distance expect their
 * convex polygon in counter-clockwise order with y up, where the inside lies to the left of each
 * edge and Cross is not negative; they do not check this. ConvexHull produces that order and
 * RectUnder goes through it, so their results can be passed on directly.
 */
#include "host/redaction/area_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace verdant::redaction {

namespace {

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double PointSegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A segment of length 0 keeps t at 0 and measures to `a`. The clamp sends points beyond an end
  // to that end: for a = (0,0), b = (4,0), p = (7,4), t drops from 1.75 to 1 and the distance is
  // 5.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool SegmentsCross(Point a, Point b, Point c, Point d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Segments on one line give false; Distance still gets 0 for overlapping ones from its end-point
  // distances.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

/// Keeps the part of a polygon on the side where `inside` holds, cutting
/// its edges where `at` says.
template <typename Inside, typename Cut>
Polygon ClipBy(const Polygon& subject, Inside inside, Cut cut) {
  Polygon out;
  for (std::size_t i = 0; i < subject.size(); ++i) {
    const Point current = subject[i];
    const Point previous = subject[(i + subject.size() - 1) % subject.size()];
    const bool in = inside(current), wasIn = inside(previous);
    // The cut goes in before the current corner to keep the outline in order: an entering edge
    // adds cut and corner, a leaving edge only the cut.
    if (in != wasIn) out.push_back(cut(previous, current));
    if (in) out.push_back(current);
  }
  return out;
}

}  // namespace

// This matrix applies first, then `n`: doubling and then moving by 10 gives e = 10, the reverse
// order e = 20.
Matrix Matrix::Then(const Matrix& n) const {
  return {a * n.a + b * n.c, a * n.b + b * n.d,       c * n.a + d * n.c,
          c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
}

std::optional<Matrix> Matrix::Inverse() const {
  const double det = a * d - b * c;
  if (std::abs(det) < 1e-12) return std::nullopt;
  return Matrix{d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

// The square root of the area factor: stretching by 2 one way and 8 the other gives 4.
double Matrix::Scale() const { return std::sqrt(std::abs(a * d - b * c)); }

Polygon ConvexHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  if (points.size() < 3) return points;
  Polygon hull(2 * points.size());
  std::size_t k = 0;
  // Builds the lower chain from left to right; popping on `<= 0` also drops repeated points and
  // points along a straight edge.
  for (const Point p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain runs back from right to left, and `lower` keeps it from popping the finished
  // lower chain. It ends on the starting point again, hence the resize to k - 1.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

Polygon Transformed(const Polygon& polygon, const Matrix& m) {
  Polygon out;
  out.reserve(polygon.size());
  for (const Point p : polygon) out.push_back(m.Apply(p));
  return out;
}

Box BoundsOf(const Polygon& polygon) {
  constexpr double kBig = std::numeric_limits<double>::max();
  Box box{kBig, kBig, -kBig, -kBig};
  for (const Point p : polygon) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

double AreaOf(const Polygon& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2;
}

Polygon Clipped(const Polygon& subject, const Polygon& clip) {
  Polygon out = subject;
  for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    const Point a = clip[i], b = clip[(i + 1) % clip.size()];
    out = ClipBy(
        out, [&](Point p) { return Cross(a, b, p) >= 0; },
        [&](Point p, Point q) {
          const double dp = Cross(a, b, p), dq = Cross(a, b, q);
          // A cut is asked for only when the ends lie on different sides, so the divisor is not 0:
          // dp = 3 and dq = -1 give t = 0.75.
          const double t = dp / (dp - dq);
          return Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        });
  }
  return out;
}

Polygon ClippedToBand(const Polygon& subject, double low, double high) {
  const auto cutAt = [](double y) {
    return [y](Point p, Point q) {
      const double t = (y - p.y) / (q.y - p.y);
      // `y` is stored as given, not computed, so the cut lies exactly on the band's limit.
      return Point{p.x + t * (q.x - p.x), y};
    };
  };
  const Polygon above = ClipBy(
      subject, [&](Point p) { return p.y >= low; }, cutAt(low));
  return ClipBy(
      above, [&](Point p) { return p.y <= high; }, cutAt(high));
}

bool Contains(const Polygon& convex, Point p) {
  if (convex.size() < 3) return false;
  for (std::size_t i = 0; i < convex.size(); ++i) {
    if (Cross(convex[i], convex[(i + 1) % convex.size()], p) < 0) return false;
  }
  return true;
}

double Distance(Point from, Point to, const Polygon& convex) {
  // Tested first because a segment wholly inside crosses no edge and would otherwise get a
  // distance above 0.
  if (Contains(convex, from) || Contains(convex, to)) return 0;
  double least = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < convex.size(); ++i) {
    const Point a = convex[i], b = convex[(i + 1) % convex.size()];
    if (SegmentsCross(from, to, a, b)) return 0;
    // Corner `b` needs no measure here, since the next edge starts with it.
    least = std::min({least, PointSegmentDistance(a, from, to), PointSegmentDistance(from, a, b),
                      PointSegmentDistance(to, a, b)});
  }
  return least;
}

Polygon RectUnder(double left, double bottom, double right, double top, const Matrix& m) {
  // The hull restores counter-clockwise order when `m` mirrors the rectangle.
  return ConvexHull({m.Apply({left, bottom}), m.Apply({right, bottom}), m.Apply({right, top}),
                     m.Apply({left, top})});
}

}  // namespace verdant::redaction

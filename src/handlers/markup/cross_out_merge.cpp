/*
 * Puts quads in reading order and fuses neighbours on one line of text. Each quad is turned back
 * by an angle into a Shape, so that slanted text can be compared by plain left, right, top and
 * bottom. MergeTouchingQuads depends on the sort, since it compares each quad only with the last
 * merged one.
 */
#include "handlers/markup/cross_out_merge.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vidadi {

namespace {

constexpr double kSameAngle = 0.01;     // radians
constexpr double kSameEdge = 1.0 / 16;  // of the smaller height

struct Shape {
  double angle;  // of the baseline, from the lower left corner
  double left;   // along the baseline, turned back by the angle
  double right;
  double top;  // across it
  double bottom;
  double height() const { return top - bottom; }
};

/// A quad turned back by `angle` about the origin.
Shape ShapeOf(const FixedQuad& quad, double angle) {
  const double c = std::cos(-angle);
  const double s = std::sin(-angle);
  const auto along = [&](const FixedPoint& p) { return p.x.ToDouble() * c - p.y.ToDouble() * s; };
  const auto across = [&](const FixedPoint& p) { return p.x.ToDouble() * s + p.y.ToDouble() * c; };
  Shape shape{};
  shape.angle = angle;
  shape.left = std::min(along(quad.p0), along(quad.p2));
  shape.right = std::max(along(quad.p1), along(quad.p3));
  shape.top = std::max(across(quad.p0), across(quad.p1));
  shape.bottom = std::min(across(quad.p2), across(quad.p3));
  return shape;
}

double AngleOf(const FixedQuad& quad) {
  return std::atan2(quad.p3.y.ToDouble() - quad.p2.y.ToDouble(),
                    quad.p3.x.ToDouble() - quad.p2.x.ToDouble());
}

/// Angles within the same hundredth of a radian sort together.
long long AngleStep(double angle) { return std::llround(angle / kSameAngle); }

bool OneLine(const Shape& a, const Shape& b) {
  if (std::abs(a.angle - b.angle) > kSameAngle) return false;
  // With heights 12 and 16 the slack is 12 / 16 = 0.75: tops at 700 and 700.5 agree, 700 and 701
  // do not.
  const double slack = kSameEdge * std::min(a.height(), b.height());
  return std::abs(a.top - b.top) <= slack && std::abs(a.bottom - b.bottom) <= slack;
}

}  // namespace

void SortQuadsInReadingOrder(std::vector<FixedQuad>& quads) {
  std::vector<Shape> shapes;
  for (const FixedQuad& quad : quads) shapes.push_back(ShapeOf(quad, AngleOf(quad)));
  // First by angle, then from the top down: exact keys.
  std::vector<long long> steps;
  for (const Shape& shape : shapes) steps.push_back(AngleStep(shape.angle));
  std::vector<std::size_t> order(quads.size());
  std::iota(order.begin(), order.end(), 0);
  // Comparing with a tolerance here would not be transitive, which std::sort requires; whole angle
  // steps and raw tops are.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (steps[a] != steps[b]) return steps[a] > steps[b];
    return shapes[a].top > shapes[b].top;
  });
  // Each quad joins the line of the one before when they share it.
  std::vector<std::size_t> line(quads.size(), 0);
  // Only neighbours are compared, so a chain stays one line: at height 12, quads with tops 701.2,
  // 700.6 and 700 all get the same number, though the first and last are more than 0.75 apart.
  for (std::size_t i = 1; i < order.size(); ++i)
    line[order[i]] = line[order[i - 1]] + (steps[order[i - 1]] == steps[order[i]] &&
                                                   OneLine(shapes[order[i - 1]], shapes[order[i]])
                                               ? 0
                                               : 1);
  std::vector<std::size_t> sorted = order;
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    if (line[a] != line[b]) return line[a] < line[b];
    return shapes[a].left < shapes[b].left;
  });
  std::vector<FixedQuad> result;
  for (const std::size_t i : sorted) result.push_back(quads[i]);
  quads = std::move(result);
}

std::vector<FixedQuad> MergeTouchingQuads(std::vector<FixedQuad> quads) {
  SortQuadsInReadingOrder(quads);
  std::vector<FixedQuad> merged;
  for (const FixedQuad& quad : quads) {
    if (!merged.empty()) {
      FixedQuad& last = merged.back();
      // Both shapes are turned back by the mean angle to share one frame. They then carry equal
      // angles, so OneLine's angle test passes by itself and the quads' own angles are compared
      // separately below.
      const double angle = (AngleOf(last) + AngleOf(quad)) / 2;
      const Shape a = ShapeOf(last, angle);
      const Shape b = ShapeOf(quad, angle);
      if (std::abs(AngleOf(last) - AngleOf(quad)) <= kSameAngle && OneLine(a, b) &&
          b.left <= a.right + std::min(a.height(), b.height())) {
        // A quad that ends no further right, such as a duplicate, is absorbed without changing the
        // last one. With heights of 12 and a right end at 100, a quad starting at 112 merges and
        // one at 113 does not.
        if (b.right > a.right) {
          last.p1 = quad.p1;
          last.p3 = quad.p3;
        }
        continue;
      }
    }
    merged.push_back(quad);
  }
  return merged;
}

}  // namespace vidadi

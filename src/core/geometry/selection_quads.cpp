/*
 * Turns word quads into one quad per run. Each quad gets its baseline angle, is grouped with
 * similar angles, measured in a frame where the group's baseline is level, split into lines and
 * sorted by left edge; neighbours are then merged. The steps depend on that order, since tops and
 * left edges compare meaningfully just within one frame. Rotation and fixed-point arithmetic use
 * the host's support table.
 */
#include "core/geometry/selection_quads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "core/geometry/quads.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr double kSameAngle = 0.01;  // radians
const Fixed kSixteen = Fixed::FromInt(16);
constexpr double kMergeGapShare = 0.75;

/// Rotation by -angle, as the host builds and applies it.
class Unrotation {
 public:
  explicit Unrotation(double angle) {
    // Negated, so that a baseline at this angle comes out level and later tests can compare x and
    // y alone.
    const double t = -angle;
    const auto f = [](double value) {
      return gHost.support->FloatToFixed(static_cast<float>(value));
    };
    matrix_ = {f(std::cos(t)), f(std::sin(t)), f(-std::sin(t)), f(std::cos(t)), Fixed{}, Fixed{}};
  }
  FixedPoint operator()(const FixedPoint& p) const {
    FixedPoint out;
    gHost.support->TransformFixedPoint(&matrix_, &p, &out);
    return out;
  }

 private:
  FixedMatrix matrix_{};
};

Fixed Abs(Fixed value) { return value.raw < 0 ? -value : value; }

/// A word quad with what ordering it needs, measured in its group's frame.
struct Placed {
  FixedQuad quad;
  double angle = 0;
  Fixed top;
  Fixed height;
  Fixed left;
};

/// Splits quads sorted by angle where neighbouring angles differ by more than kSameAngle.
std::vector<std::vector<Placed>> GroupByAngle(std::vector<Placed> placed) {
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.angle < b.angle; });
  std::vector<std::vector<Placed>> groups;
  for (const Placed& p : placed) {
    // Compared with the previous quad, not the group's first: angles 0, 0.008 and 0.016 share a
    // group although the ends differ by more than the limit.
    if (groups.empty() || p.angle - groups.back().back().angle > kSameAngle) groups.emplace_back();
    groups.back().push_back(p);
  }
  return groups;
}

/// Measures each quad in the group's frame and splits the group into lines.
std::vector<std::vector<Placed>> SplitIntoLines(std::vector<Placed> group) {
  // A group holds at least one quad, because GroupByAngle adds one as soon as it opens a group, so
  // the size is not zero.
  const double mean = std::accumulate(group.begin(), group.end(), 0.0,
                                      [](double sum, const Placed& p) { return sum + p.angle; }) /
                      static_cast<double>(group.size());
  const Unrotation unrotate(mean);
  for (Placed& p : group) {
    const FixedPoint upperLeft = unrotate(p.quad.p0);
    const FixedPoint lowerLeft = unrotate(p.quad.p2);
    p.top = upperLeft.y;
    p.height = upperLeft.y - lowerLeft.y;
    p.left = upperLeft.x;
  }
  std::stable_sort(group.begin(), group.end(),
                   [](const Placed& a, const Placed& b) { return b.top < a.top; });
  std::vector<std::vector<Placed>> lines;
  for (const Placed& p : group) {
    if (!lines.empty()) {
      // The front is the line's highest quad as long as lines are being built, which is why
      // sorting by left edge waits until afterwards. Measuring from it keeps small steps from
      // drifting down into the next line. Heights 12 and 16 allow 12 / 16 = 0.75.
      const Placed& anchor = lines.back().front();
      const Fixed tolerance =
          gHost.support->FixedDivide(std::min(anchor.height, p.height), kSixteen);
      if (!(Abs(anchor.top - p.top) > tolerance)) {
        lines.back().push_back(p);
        continue;
      }
    }
    lines.push_back({p});
  }
  for (auto& line : lines)
    std::stable_sort(line.begin(), line.end(),
                     [](const Placed& a, const Placed& b) { return a.left < b.left; });
  return lines;
}

/// Merges each quad into the one before it while they continue each other.
void MergeAdjacent(std::vector<FixedQuad>& out, const std::vector<Placed>& line) {
  // Marks where this line begins, so its first quad is not merged into the last quad of the line
  // before.
  const std::size_t start = out.size();
  for (const Placed& p : line) {
    if (out.size() > start && MergeQuadIfAligned(out.back(), p.quad)) continue;
    out.push_back(p.quad);
  }
}

}  // namespace

void AppendSelectionQuad(std::vector<FixedQuad>& list, const FixedQuad& quad) {
  FixedQuad q = quad;
  if (q.p1.x < q.p0.x && q.p2.y < q.p0.y) std::swap(q.p0, q.p3);
  list.push_back(q);
}

std::vector<FixedQuad> ArrangeSelectionQuads(std::vector<FixedQuad> words) {
  std::vector<Placed> placed;
  placed.reserve(words.size());
  for (const FixedQuad& q : words) placed.push_back({.quad = q, .angle = QuadBaselineAngle(q)});
  std::vector<FixedQuad> out;
  for (auto& group : GroupByAngle(std::move(placed)))
    for (const auto& line : SplitIntoLines(std::move(group))) MergeAdjacent(out, line);
  return out;
}

bool MergeQuadIfAligned(FixedQuad& a, const FixedQuad& b) {
  const double angleA = QuadBaselineAngle(a);
  const double angleB = QuadBaselineAngle(b);
  if (std::abs(angleA - angleB) > kSameAngle) return false;
  // Both quads are measured in one frame, at the mean of their angles, so neither is favoured.
  const Unrotation unrotate((angleA + angleB) * 0.5);
  const FixedPoint aUpperRight = unrotate(a.p1), aLowerRight = unrotate(a.p3);
  const FixedPoint bUpperLeft = unrotate(b.p0), bUpperRight = unrotate(b.p1);
  const FixedPoint bLowerLeft = unrotate(b.p2);

  const Fixed smallerHeight = std::min(aUpperRight.y - aLowerRight.y, bUpperLeft.y - bLowerLeft.y);
  // With a smaller height of 12, reach is 9 and the tolerance below is 9 / 16, about 0.56.
  const Fixed reach = gHost.support->FixedMultiply(
      smallerHeight, gHost.support->FloatToFixed(static_cast<float>(kMergeGapShare)));
  // Only too wide a gap fails here; overlapping quads pass.
  if (aUpperRight.x + reach < bUpperLeft.x) return false;
  const Fixed tolerance = gHost.support->FixedDivide(reach, kSixteen);
  if (Abs(aUpperRight.y - bUpperLeft.y) > tolerance ||
      Abs(aLowerRight.y - bLowerLeft.y) > tolerance)
    return false;
  // b ends inside a, so it counts as merged and a stays as it is.
  if (aUpperRight.x >= bUpperRight.x) return true;
  a.p1 = b.p1;
  a.p3 = b.p3;
  return true;
}

}  // namespace vidadi

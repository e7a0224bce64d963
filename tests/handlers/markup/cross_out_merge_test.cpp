// Quads of cross-outs in reading order, and touching ones on a line joined.
#include <gtest/gtest.h>

#include <algorithm>

#include "handlers/markup/cross_out_merge.h"

namespace vidadi {
namespace {

/// An upright quad from its left, bottom, right and top.
FixedQuad Quad(double left, double bottom, double right, double top) {
  const auto at = [](double x, double y) {
    return FixedPoint{Fixed::FromDouble(x), Fixed::FromDouble(y)};
  };
  return {at(left, top), at(right, top), at(left, bottom), at(right, bottom)};
}

double LeftOf(const FixedQuad& quad) { return quad.p0.x.ToDouble(); }

TEST(CrossOutMerge, QuadsSortByLineThenLeftEvenWhereTolerancesChain) {
  // Tops 0.5 apart, each within 1/16 of 10 of the next but the first and
  // the last not: the chain is one line, settled before sorting.
  std::vector<FixedQuad> quads{Quad(300, 90, 320, 100), Quad(10, 89.5, 30, 99.5),
                               Quad(200, 89, 220, 99), Quad(50, 50, 70, 60)};
  for (int turn = 0; turn < 4; ++turn) {
    std::rotate(quads.begin(), quads.begin() + 1, quads.end());
    std::vector<FixedQuad> sorted = quads;
    SortQuadsInReadingOrder(sorted);
    std::vector<double> lefts;
    for (const FixedQuad& quad : sorted) lefts.push_back(LeftOf(quad));
    EXPECT_EQ(lefts, (std::vector<double>{10, 200, 300, 50})) << "start " << turn;
  }
}

TEST(CrossOutMerge, TouchingQuadsOfALineBecomeOne) {
  struct Case {
    const char* name;
    std::vector<FixedQuad> quads;
    std::size_t merged;
  };
  const Case cases[] = {
      {"next to each other", {Quad(40, 90, 60, 100), Quad(10, 90, 40, 100)}, 1},
      {"a gap under a height", {Quad(10, 90, 40, 100), Quad(48, 90, 60, 100)}, 1},
      {"a gap over a height", {Quad(10, 90, 40, 100), Quad(55, 90, 60, 100)}, 2},
      {"another line", {Quad(10, 90, 40, 100), Quad(40, 70, 60, 80)}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<FixedQuad> merged = MergeTouchingQuads(c.quads);
    ASSERT_EQ(merged.size(), c.merged) << c.name;
    EXPECT_EQ(LeftOf(merged.front()), 10) << c.name;
  }
  const std::vector<FixedQuad> joined =
      MergeTouchingQuads({Quad(40, 90, 60, 100), Quad(10, 90, 40, 100)});
  EXPECT_EQ(joined.front().p1.x.ToDouble(), 60);  // the far end of the pair
}

}  // namespace
}  // namespace vidadi

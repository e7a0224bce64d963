// How the eraser cuts strokes: which segment goes, what is left of the
// stroke, and when the pointer is near enough, by the approximate measure
// of distance, also on segments far longer than a 16.16 square can hold.
#include <gtest/gtest.h>

#include <vector>

#include "handlers/ink/ink_eraser.h"
#include "handlers/ink/ink_strokes.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

FixedPoint P(double x, double y) { return {Fixed::FromDouble(x), Fixed::FromDouble(y)}; }

InkStroke Line(int from, int to) {
  InkStroke stroke;
  for (int i = from; i <= to; ++i) stroke.push_back(P(10 * i, 0));
  return stroke;
}

TEST(InkStrokes, CuttingASegmentLeavesTheRestOfTheStroke) {
  struct Case {
    const char* what;
    std::size_t points;
    std::size_t k;
    InkStrokes left;
  };
  const Case cases[] = {
      {"the third of five: two strokes, the later part first", 5, 3, {Line(3, 4), Line(0, 2)}},
      {"the first of three", 3, 1, {Line(1, 2)}},
      {"the last of three", 3, 2, {Line(0, 1)}},
      {"the only one", 2, 1, {}},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.what);
    InkStrokes strokes{Line(0, static_cast<int>(run.points) - 1)};
    CutSegment(strokes, 0, run.k);
    EXPECT_EQ(strokes, run.left);
  }
}

TEST(InkEraser, ErasesWithinHalfThePenAndTheReachByTheApproximateMeasure) {
  verdant::testing::LiveHost();  // 16.16 conversions are the host's
  // A pen 2.4 wide and a reach of 4: a point erases below 1.2 + 4 = 5.2.
  const Fixed reach = Fixed::FromInt(4);
  const InkStroke along{P(0, 0), P(50, 0), P(100, 0)};
  struct Case {
    const char* what;
    InkStroke stroke;
    FixedPoint at;
    bool erases;
  };
  const Case cases[] = {
      {"3 across and 4 up measures 3 + 4 - 1.5 = 5.5, not 5", along, P(103, 4), false},
      {"2 across and 3 up measures 4", along, P(102, 3), true},
      {"past the end, measured to the end", along, P(105, 0), true},
      {"past the end and too far", along, P(105.5, 0), false},
      {"near, but outside the rectangle grown by the reach",
       {P(0, 10), P(100, 10)},
       P(50, 14.5),
       false},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.what);
    std::vector<EraseTarget> targets(1);
    targets[0].width = Fixed::FromDouble(2.4);
    targets[0].rect = {P(-1, 10).x, P(-1, 10).y, P(110, -10).x, P(110, -10).y};
    targets[0].strokes = {run.stroke};
    const bool erased = ErasePassAt(targets, run.at, reach).has_value();
    EXPECT_EQ(erased, run.erases);
    EXPECT_EQ(targets[0].changed, run.erases);
  }
}

TEST(InkEraser, ALongSegmentIsMeasuredWithoutOverflow) {
  verdant::testing::LiveHost();
  // 800 by 600 units: the squared length of the segment is far past what a
  // 16.16 number holds.
  std::vector<EraseTarget> targets(1);
  targets[0].width = Fixed::FromInt(1);
  targets[0].rect = {Fixed::FromInt(0), Fixed::FromInt(600), Fixed::FromInt(800),
                     Fixed::FromInt(0)};
  targets[0].strokes = {InkStroke{P(0, 0), P(800, 600)}};
  const std::optional<ErasedSegment> cut = ErasePassAt(targets, P(400, 301), Fixed::FromInt(2));
  ASSERT_TRUE(cut.has_value()) << "the middle of the segment is one unit away";
  EXPECT_TRUE(targets[0].strokes.empty());
  std::vector<EraseTarget> untouched(1);
  untouched[0] = EraseTarget{
      nullptr, Fixed::FromInt(1), targets[0].rect, {InkStroke{P(0, 0), P(800, 600)}}, false};
  EXPECT_FALSE(ErasePassAt(untouched, P(400, 340), Fixed::FromInt(2)).has_value())
      << "40 units off the middle is far";
}

}  // namespace
}  // namespace vidadi

// Where a caret stands on an insertion line, for the four ways text runs.
#include <gtest/gtest.h>

#include "handlers/markup/caret_geometry.h"

namespace vidadi {
namespace {

FixedPoint At(double x, double y) { return {Fixed::FromDouble(x), Fixed::FromDouble(y)}; }

// In page space, where y grows upwards, so top is the larger number: 205.5 over 200 in the upright
// case.
struct Box {
  double left, top, right, bottom;
};

struct LineCase {
  const char* name;
  FixedPoint top;
  FixedPoint foot;
  std::int32_t rotation;
  Box expected;
};

TEST(CaretGeometry, ACaretStandsOnTheLinesFootTurnedWithTheText) {
  // A line of length 10: 7 wide, 5.5 high.
  const LineCase cases[] = {
      {"upright", At(100, 210), At(100, 200), 0, {96.5, 205.5, 103.5, 200}},
      {"reading up", At(90, 200), At(100, 200), 90, {94.5, 203.5, 100, 196.5}},
      {"upside down", At(100, 190), At(100, 200), 180, {96.5, 200, 103.5, 194.5}},
      {"reading down", At(110, 200), At(100, 200), 270, {100, 203.5, 105.5, 196.5}},
  };
  for (const LineCase& c : cases) {
    // Only the two ends go in, so the rotation has to come from the line's direction.
    const CaretPlace place = CaretRectFromLine(c.top, c.foot);
    EXPECT_EQ(place.rotation, c.rotation) << c.name;
    EXPECT_NEAR(place.rect.left.ToDouble(), c.expected.left, 1e-3) << c.name;
    EXPECT_NEAR(place.rect.top.ToDouble(), c.expected.top, 1e-3) << c.name;
    EXPECT_NEAR(place.rect.right.ToDouble(), c.expected.right, 1e-3) << c.name;
    EXPECT_NEAR(place.rect.bottom.ToDouble(), c.expected.bottom, 1e-3) << c.name;
  }
}

}  // namespace
}  // namespace vidadi

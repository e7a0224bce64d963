// Conversions between 16.16 and doubles go through the host's single-precision floats.
#include "core/geometry/geometry_conversions.h"

#include <gtest/gtest.h>

#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::gHost;

// Checks the conversions between fixed and double values, rectangles and quads, then the host's
// own multiply, divide and point transform that such code relies on. The fixture brings up the
// live host before each test, so gHost is filled by the time a conversion runs. Raw values are
// used where the exact bits matter.
class GeometryConversions : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(GeometryConversions, FixedValuesPassThroughSinglePrecision) {
  EXPECT_EQ(vidadi::DoubleFromFixed(Fixed::FromRaw(0x18000)), 1.5);
  // 0x7FFFFFFF needs 31 bits; a float keeps 24 of them.
  const double wide = vidadi::DoubleFromFixed(Fixed::FromRaw(0x7FFFFFFF));
  // The exact value is just under 32768, and rounding to 24 bits carries it up to 32768.
  EXPECT_EQ(wide, 32768.0);
  EXPECT_EQ(vidadi::FixedFromDouble(-2.25), Fixed::FromRaw(-0x24000));
}

TEST_F(GeometryConversions, RectanglesKeepTheirSidesInBothOrders) {
  // The four sides have different values because the two rectangle types list them in different
  // orders. A swapped side would show up at once.
  const FixedRect fixed{.left = Fixed::FromInt(1),
                        .top = Fixed::FromInt(4),
                        .right = Fixed::FromInt(3),
                        .bottom = Fixed::FromInt(2)};
  vidadi::DoubleRect d;
  d.AssignFixedRect(fixed);
  EXPECT_EQ(d, (vidadi::DoubleRect{.bottom = 2, .left = 1, .right = 3, .top = 4}));
  EXPECT_EQ(vidadi::FixedRectFromDoubleRect(d), fixed);

  const FixedQuad quad = vidadi::FixedQuadFromDoubleRect(d);
  EXPECT_EQ(quad.p0, (FixedPoint{fixed.left, fixed.top}));
  EXPECT_EQ(quad.p1, (FixedPoint{fixed.right, fixed.top}));
  EXPECT_EQ(quad.p2, (FixedPoint{fixed.left, fixed.bottom}));
  EXPECT_EQ(quad.p3, (FixedPoint{fixed.right, fixed.bottom}));
}

TEST_F(GeometryConversions, HostArithmeticSaturatesAndTransformsInSixtyFourBits) {
  const Fixed big = Fixed::FromInt(30000);
  // The product, 900 million, is far above the largest 16.16 value, so the result stops at the
  // maximum instead of wrapping.
  EXPECT_EQ(gHost.support->FixedMultiply(big, big).raw, std::numeric_limits<std::int32_t>::max());
  // Division by zero gives an extreme value whose sign follows the dividend, here -1.
  EXPECT_EQ(gHost.support->FixedDivide(Fixed::FromInt(-1), Fixed{}).raw,
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(gHost.support->FixedDivide(Fixed::FromInt(3), Fixed::FromInt(4)),
            Fixed::FromRaw(0xC000));

  // A quarter turn and a shift: (2, 1) -> (-1 + 10, 2 + 20).
  const FixedMatrix turn{Fixed{}, Fixed::FromInt(1),  Fixed::FromInt(-1),
                         Fixed{}, Fixed::FromInt(10), Fixed::FromInt(20)};
  FixedPoint p{Fixed::FromInt(2), Fixed::FromInt(1)};
  // Input and output are the same point, so both coordinates must be read before either is
  // written. If x were stored first, y would come out as 9 + 20 instead of 2 + 20.
  gHost.support->TransformFixedPoint(&turn, &p, &p);
  EXPECT_EQ(p, (FixedPoint{Fixed::FromInt(9), Fixed::FromInt(22)}));

  // Intermediate terms beyond 16 bits of integer part still sum correctly.
  const FixedMatrix scale{Fixed::FromInt(2),      Fixed{}, Fixed{}, Fixed::FromInt(2),
                          Fixed::FromInt(-20000), Fixed{}};
  FixedPoint q{Fixed::FromInt(20000), Fixed::FromInt(20000)};
  gHost.support->TransformFixedPoint(&scale, &q, &q);
  // Doubling gives 40000, which 16.16 cannot hold, but the offset of -20000 brings the sum back
  // into range. Clamping must therefore wait for the final sum. y has no offset and stays clamped.
  EXPECT_EQ(q.x, Fixed::FromInt(20000));
  EXPECT_EQ(q.y.raw, std::numeric_limits<std::int32_t>::max());
}

}  // namespace

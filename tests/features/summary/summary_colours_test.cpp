// Colours as drawing colours, and the unit square an icon is scaled to.
#include <gtest/gtest.h>

#include "core/color/rgb_color.h"
#include "script/report/report_icons.h"

namespace vidadi {
namespace {

// Checks with worked numbers that a colour value becomes 16-bit red, green and blue, and that an
// icon's box yields the matrix mapping it onto the unit square, or none.
Fixed F(double v) { return Fixed::FromDouble(v); }

TEST(SummaryColours, EveryColourSpaceBecomesItsDrawingColour) {
  struct Case {
    ColorValue color;
    RGBColor expected;
  };
  // Channels scale by 0xFFFF and drop the fraction: 0.5 gives 32767.5, so 0x7FFF. CMYK subtracts
  // both ink and black: 1 - 0.25 - 0.5 = 0.25, so red is 0x3FFF.
  const Case cases[] = {
      {{kColorGray, {F(1)}}, {0xFFFF, 0xFFFF, 0xFFFF}},
      {{kColorRGB, {F(0), F(0.5), F(1)}}, {0, 0x7FFF, 0xFFFF}},
      {{kColorCMYK, {F(0), F(1), F(0), F(0)}}, {0xFFFF, 0, 0xFFFF}},
      // Black ink darkens every channel: CMYK black is black, not white.
      {{kColorCMYK, {F(0), F(0), F(0), F(1)}}, {0, 0, 0}},
      {{kColorCMYK, {F(0.25), F(0), F(0), F(0.5)}}, {0x3FFF, 0x7FFF, 0x7FFF}},
  };
  for (const Case& c : cases) {
    RGBColor out{1, 2, 3};
    ColorValueToRGBColor(c.color, out);
    EXPECT_EQ(out.red, c.expected.red);
    EXPECT_EQ(out.green, c.expected.green);
    EXPECT_EQ(out.blue, c.expected.blue);
  }
  RGBColor untouched{1, 2, 3};
  ColorValueToRGBColor(ColorValue{kColorNone, {}}, untouched);
  EXPECT_EQ(untouched.red, 1);
  EXPECT_EQ(untouched.blue, 3);
}

TEST(SummaryColours, AnIconBoxWithoutWidthOrHeightHasNoUnitSquare) {
  EXPECT_FALSE(UnitSquareMatrix(FixedRect{F(10), F(30), F(10), F(0)}));
  // Edges 5 and 5.2 differ, yet the box is still refused.
  EXPECT_FALSE(UnitSquareMatrix(FixedRect{F(0), F(5), F(40), F(5.2)}));
  const auto unit = UnitSquareMatrix(FixedRect{F(10), F(30), F(50), F(10)});
  ASSERT_TRUE(unit);
  EXPECT_NEAR(unit->a.ToDouble(), 1 / 40.0, 1e-4);
  EXPECT_NEAR(unit->d.ToDouble(), 1 / 20.0, 1e-4);
  // The box starts at (10, 10), 40 wide and 20 high: the offsets are -10/40 and -10/20.
  EXPECT_NEAR(unit->h.ToDouble(), -0.25, 1e-4);
  EXPECT_NEAR(unit->v.ToDouble(), -0.5, 1e-4);
}

}  // namespace
}  // namespace vidadi

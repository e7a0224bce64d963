// Colour operators, arrays and conversions.
#include <gtest/gtest.h>

#include "core/color/color_value_ops.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

Fixed F(double value) { return Fixed::FromDouble(value); }
// Components left out are zero, so Color(kColorRGB) is black and Color(kColorCMYK) has no ink.
ColorValue Color(std::uint8_t space, double c1 = 0, double c2 = 0, double c3 = 0, double c4 = 0) {
  ColorValue color;
  SetColorValue(color, space, F(c1), F(c2), F(c3), F(c4));
  return color;
}

TEST(ColorValueOps, OperatorText) {
  verdant::testing::LiveHost();
  // White in RGB is expected as the shorter gray operator, and stroking selects the upper case
  // form. One third becomes 0.333328 because the fixed-point value is 21845/65536. No colour gives
  // an empty text.
  const struct {
    ColorValue color;
    bool stroke;
    const char* text;
  } cases[] = {
      {Color(kColorRGB, 1, 1, 1), false, "1 g"},
      {Color(kColorRGB, 1, 0, 0.5), true, "1 0 0.5 RG"},
      {Color(kColorCMYK), true, "0 0 0 0 K"},
      {Color(kColorGray, 1.0 / 3), false, "0.333328 g"},
      {Color(kColorNone), false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToOperator(c.color, c.stroke), c.text) << c.text;
}

TEST(ColorValueOps, ArraysRoundTripAndOddLengthsReadAsNone) {
  verdant::testing::LiveHost();
  const ZilTable& zil = *gHost.zil.table;
  const ZilDoc doc = zil.NewDoc(0);
  for (const ColorValue& color : {Color(kColorGray, 0.5), Color(kColorRGB, 0.25, 0.5, 1),
                                  Color(kColorCMYK, 0, 0.5, 0.75, 1)}) {
    // Starts as no colour, so that equality can only come from what the array held.
    ColorValue back = Color(kColorNone);
    ASSERT_NE(FromZilArray(ToZilArray(doc, color), back), nullptr);
    EXPECT_TRUE(ColorValuesEqual(&back, &color));
  }
  // One, three and four elements name a space; two or none read as no colour.
  const ZilObj two = zil.NewArray(doc, false, 2);
  zil.ArrayPut(two, 0, zil.NewInteger(doc, false, 1));
  zil.ArrayPut(two, 1, zil.NewInteger(doc, false, 1));
  ColorValue out = Color(kColorGray);
  EXPECT_EQ(FromZilArray(two, out)->space, kColorNone);
  EXPECT_EQ(FromZilArray(zil.NewArray(doc, false, 0), out)->space, kColorNone);
  out = Color(kColorRGB, 1);
  // An object that is no array answers null and leaves the output untouched, unlike an array of
  // odd length, which overwrites it.
  EXPECT_EQ(FromZilArray(zil.NewInteger(doc, false, 1), out), nullptr);
  EXPECT_EQ(out.space, kColorRGB);
  EXPECT_EQ(zil.ElementCount(ToZilArray(doc, Color(kColorNone))), 0);
  zil.CloseDoc(doc);
}

TEST(ColorValueOps, ConversionsBetweenSpaces) {
  verdant::testing::LiveHost();
  ColorValue black = Color(kColorCMYK, 0, 0, 0, 1);
  ColorValue gray = black;
  ASSERT_TRUE(ConvertTo(gray, kColorGray));
  EXPECT_EQ(gray.components[0], Fixed{});
  ColorValue rgb = black;
  ASSERT_TRUE(ConvertTo(rgb, kColorRGB));
  // The cast makes a temporary black whose address can be taken; it lives until the comparison is
  // done.
  EXPECT_TRUE(ColorValuesEqual(&rgb, &(const ColorValue&)Color(kColorRGB)));
  ColorValue red = Color(kColorRGB, 1, 0, 0);
  ASSERT_TRUE(ConvertTo(red, kColorGray));
  // Pure red weighs 0.3 in gray. The tolerance leaves room for fixed-point rounding.
  EXPECT_NEAR(red.components[0].ToDouble(), 0.3, 1e-4);
  // There is no space 9, so the conversion fails and the colour stays the gray it had become.
  EXPECT_FALSE(ConvertTo(red, 9));
  EXPECT_EQ(red.space, kColorGray);
  std::uint16_t r = 0, g = 0, b = 0;
  ASSERT_TRUE(GetRGB8(Color(kColorGray, 0.5), r, g, b));
  // Half of 255 is 127.5, so cutting off the fraction would give 127.
  EXPECT_EQ(r, 128);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 128);
  ColorValue none = Color(kColorNone);
  ASSERT_TRUE(ConvertTo(none, kColorRGB));
  // No colour converts without failure, and its second component comes out as one half, not zero.
  EXPECT_EQ(none.components[1], F(0.5));
}

}  // namespace
}  // namespace vidadi

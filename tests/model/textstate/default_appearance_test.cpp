// Default appearance strings read into the record and written back.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "model/textstate/default_appearance.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Parses appearance strings such as "0 g /Helv 12 Tf" into a DefaultAppearance and checks both the
// fields and the text written back. Small helpers build the expected atoms, fixed numbers and
// colours, so that a test row can stay in plain literals. One test runs a table of strings against
// whole records; the other writes records, parses the result and compares a second writing with
// the first. Atoms come through gHost, so the fixture brings up the live host before a test body
// runs.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

// Components left out are zero, so Colour(kColorGray) is gray level 0, which is black, and
// Colour(kColorRGB, 1) would be pure red.
ColorValue Colour(std::uint8_t space, double c1 = 0, double c2 = 0, double c3 = 0, double c4 = 0) {
  ColorValue colour;
  SetColorValue(colour, space, F(c1), F(c2), F(c3), F(c4));
  return colour;
}

// The bytes are copied out by length while `text` still holds them, so the result outlives the
// text record and a NUL would not cut it short.
std::string Written(const DefaultAppearance& record, bool onlyNonDefaults) {
  CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
  record.Write(onlyNonDefaults, text.get());
  return std::string(TextString::GetBytes(text.get()),
                     static_cast<std::size_t>(TextString::GetLength(text.get())));
}

class DefaultAppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(DefaultAppearanceTest, ParsesOperatorsAsTheyStand) {
  // A row states the whole record, not just what its string sets: gray 0 for both colours, size
  // 12, leading 0, scaling 100, mode 0 and Helv stand for "untouched". When an operator comes
  // twice the later one wins: "0 0 1 RG 0.5 G" must end as gray 0.5.
  const struct {
    const char* text;
    bool ok;
    ColorValue stroke, fill;
    double size, leading, scaling;
    std::int32_t renderMode;
    const char* font;
  } cases[] = {
      {"0 g /Helv 12 Tf", true, Colour(kColorGray), Colour(kColorGray), 12, 0, 100, 0, "Helv"},
      {"1 0 0 rg /TiRo 10 Tf 5 TL", true, Colour(kColorGray), Colour(kColorRGB, 1, 0, 0), 10, 5,
       100, 0, "TiRo"},
      {"[1 0 0] rg /TiRo 10 Tf", true, Colour(kColorGray), Colour(kColorRGB, 1, 0, 0), 10, 0, 100,
       0, "TiRo"},
      {"0 0 1 RG 0.5 G 0 0 0 1 k 80 Tz 2 Tr /Cour 9.5 Tf", true, Colour(kColorGray, 0.5),
       Colour(kColorCMYK, 0, 0, 0, 1), 9.5, 0, 80, 2, "Cour"},
      {"0.25 0.5 0.75 r /HeBo 14 Tf", true, Colour(kColorGray), Colour(kColorRGB, 0.25, 0.5, 0.75),
       14, 0, 100, 0, "HeBo"},
      // A fault keeps what came before it; the rest stays at the defaults.
      {"rg /Helv 10 Tf", false, Colour(kColorGray), Colour(kColorGray), 12, 0, 100, 0, "Helv"},
      {"0 0 1 RG g /Helv 10 Tf", false, Colour(kColorRGB, 0, 0, 1), Colour(kColorGray), 12, 0, 100,
       0, "Helv"},
      {"/Helv Tf", false, Colour(kColorGray), Colour(kColorGray), 12, 0, 100, 0, "Helv"},
      // Tokens split as PDF splits them: any white space, a "/" starting a
      // name, a comment to the line end; "#xx" in a name is its byte.
      {"0 g\n/Helv 12 Tf", true, Colour(kColorGray), Colour(kColorGray), 12, 0, 100, 0, "Helv"},
      {"0.5 g/Helv 12 Tf", true, Colour(kColorGray), Colour(kColorGray, 0.5), 12, 0, 100, 0,
       "Helv"},
      {"1 0 0 rg\r\n\t/TiRo 10 Tf % set by hand\n2 TL", true, Colour(kColorGray),
       Colour(kColorRGB, 1, 0, 0), 10, 2, 100, 0, "TiRo"},
      {"/My#20Font 9 Tf", true, Colour(kColorGray), Colour(kColorGray), 9, 0, 100, 0, "My Font"},
      {"0 g Helv 12 Tf", false, Colour(kColorGray), Colour(kColorGray), 12, 0, 100, 0, "Helv"},
      {"x g /Helv 12 Tf", true, Colour(kColorGray), Colour(kColorGray, 0), 12, 0, 100, 0, "Helv"},
  };
  for (const auto& c : cases) {
    DefaultAppearance record;
    // The fields are compared after a failed parse too. In "0 0 1 RG g /Helv 10 Tf" the g has no
    // operand, so the blue stroke stays and the size is still 12, not 10.
    EXPECT_EQ(ParseDefaultAppearance(c.text, record), c.ok) << c.text;
    EXPECT_TRUE(ColorValuesEqual(&record.strokeColour, &c.stroke)) << c.text;
    EXPECT_TRUE(ColorValuesEqual(&record.fillColour, &c.fill)) << c.text;
    // Table values are whole or simple binary fractions such as 9.5 and 0.75, so no row hangs on
    // how a decimal is rounded.
    EXPECT_EQ(record.fontSize, F(c.size)) << c.text;
    EXPECT_EQ(record.leading, F(c.leading)) << c.text;
    EXPECT_EQ(record.horizontalScaling, F(c.scaling)) << c.text;
    EXPECT_EQ(record.renderMode, c.renderMode) << c.text;
    // Equal names intern to equal atoms, so the "My Font" row passes only if #20 became a space
    // before the name was interned.
    EXPECT_EQ(record.fontName, A(c.font)) << c.text;
  }
}

TEST_F(DefaultAppearanceTest, WritesDefaultsAndRoundTrips) {
  DefaultAppearance record;
  record.Init();
  // The font operator is expected even when only non-defaults are asked for and font and size are
  // both defaults.
  EXPECT_EQ(Written(record, true), "/Helv 12 Tf");
  EXPECT_EQ(Written(record, false), "0 G 0 g 0 Tc 0 Tw 100 Tz 0 TL 0 Ts 0 Tr /Helv 12 Tf");
  // Without a stroke colour no G, RG or K is written, but the space that would follow it remains,
  // hence the leading blank in the expected text.
  record.strokeColour = Colour(kColorNone);
  EXPECT_EQ(Written(record, false), " 0 g 0 Tc 0 Tw 100 Tz 0 TL 0 Ts 0 Tr /Helv 12 Tf");

  for (const char* text :
       {"1 0 0 rg /TiRo 10.5 Tf", "0 0 1 RG 0.2 0.3 0.4 0.5 k 3 Tc -1.25 Ts 1 Tr /Cour 8 Tf",
        "0.5 g 90 Tz 14 TL /ZaDb 0 Tf"}) {
    DefaultAppearance parsed;
    ASSERT_TRUE(ParseDefaultAppearance(text, parsed)) << text;
    // The short form drops default values, so parsing it must fill them in again; the full form is
    // what gets compared, which shows a field lost on the way.
    for (const bool only : {true, false}) {
      DefaultAppearance again;
      ASSERT_TRUE(ParseDefaultAppearance(Written(parsed, only), again)) << Written(parsed, only);
      EXPECT_EQ(Written(again, false), Written(parsed, false)) << text;
    }
  }
  DefaultAppearance parsed;
  ParseDefaultAppearance("1 0 0 rg /TiRo 10.5 Tf", parsed);
  EXPECT_EQ(Written(parsed, true), "1 0 0 rg /TiRo 10.5 Tf");

  // A font name with bytes that PDF syntax reserves is written escaped and
  // read back whole.
  ParseDefaultAppearance("/My#20Font#2F2 9 Tf", parsed);
  // `parsed` held a red fill and size 10.5 from the string before. The expected text has no rg, so
  // a parse must reset the record first.
  EXPECT_EQ(Written(parsed, true), "/My#20Font#2F2 9 Tf");
}

}  // namespace
}  // namespace vidadi

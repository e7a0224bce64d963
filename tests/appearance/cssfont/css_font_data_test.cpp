// CSS font and style records: how runs and properties fill them, and the
// text they print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/cssfont/css_font_data.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

struct RunStyle {
  std::vector<const char*> families;
  std::int32_t weight = 0;  // 0: absent
  const char* style = nullptr;
  const char* stretch = nullptr;
};

CAgg Attributes(const RunStyle& run) {
  CAgg dict;
  dict.AsAtomDict();
  if (!run.families.empty()) {
    CAgg& array = dict.EntryByAtom(A("fontFamily"));
    for (const char* family : run.families) array.AsArray().PushBack(CAgg(A(family)));
  }
  if (run.weight != 0) dict.EntryByAtom(A("fontWeight")) = CAgg(run.weight);
  if (run.style) dict.EntryByAtom(A("fontStyle")) = CAgg(A(run.style));
  if (run.stretch) dict.EntryByAtom(A("fontStretch")) = CAgg(A(run.stretch));
  return dict;
}

class CSSFont : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(CSSFont, RunsPrintAsTheFontShorthand) {
  const struct {
    RunStyle run;
    double size;
    const char* css;
  } cases[] = {
      {{{"Lucida Grande", "sans-serif"}, 700, "italic", "normal"},
       12,
       "font: italic bold 'Lucida Grande',sans-serif 12.0pt"},
      {{{}, 0, nullptr, "normal"}, 9, "font: Helvetica 9.0pt"},
      {{{"Times", "serif", "Arial"}, 300, nullptr, "normal"},
       10.25,
       "font: 300 Times,Arial,serif 10.2pt"},
      {{{"serif"}, 0, nullptr, "normal"}, 8, "font: serif,serif 8.0pt"},
      {{{"Times"}, 450, nullptr, "normal"}, 8, "font:  Times 8.0pt"},
      {{{"O'Neil Sans"}, 0, nullptr, "condensed"},
       8,
       "font: 'O'Neil Sans' 8.0pt;font-stretch:condensed"},
      {{{"Times"}, 0, nullptr, nullptr}, 8, "font: Times 8.0pt;font-stretch:Normal"},
      {{{"symbol", "Symbol"}, 0, nullptr, "normal"}, 8, "font: symbol,Symbol 8.0pt"},
  };
  for (const auto& c : cases) {
    CSSFontData record(ZilObj{});
    RunAttributeRecord run(Attributes(c.run));
    record.SetFromAttributes(run);
    EXPECT_EQ(record.script, kCSSScriptAny);
    EXPECT_EQ(record.FormatFontText(Fixed::FromDouble(c.size)), c.css);
  }
}

TEST_F(CSSFont, PropertiesFillWithoutTheHelveticaDefault) {
  CSSFontData empty(ZilObj{});
  CAgg none;
  none.AsAtomDict();
  empty.SetFromProperties(none);
  EXPECT_TRUE(empty.families.empty());
  EXPECT_EQ(empty.weight, 400);
  EXPECT_EQ(empty.FormatFontText(Fixed::FromInt(12)), "font:  12.0pt");

  CSSFontData zero(ZilObj{});
  CAgg props = Attributes({{"monospace", "Courier"}, 0, "italic", nullptr});
  props.EntryByAtom(A("fontWeight")) = CAgg(std::int32_t{0});
  zero.SetFromProperties(props);
  EXPECT_EQ(zero.weight, 0) << "a stored 0 stays 0 here";
  EXPECT_EQ(zero.GetFamilyNames(), std::vector<SXAtom>{A("Courier")});
  EXPECT_EQ(zero.genericFamily, A("monospace"));
}

TEST_F(CSSFont, TheDefaultSizeFollowsTheInterfaceLanguage) {
  CSSFontData record(ZilObj{});
  char code[8] = {};
  gHost.verdView->GetLanguageCode(code, sizeof code);
  const char* expected = std::string(code) == "JPN" ? "font:  10.5pt" : "font:  12.0pt";
  EXPECT_EQ(record.FormatFontText(Fixed{}), expected);
}

TEST_F(CSSFont, StylesPrintAlignmentColourAndDecorations) {
  const struct {
    ColorValue color;
    RunAlignment alignment;
    bool underline, lineThrough;
    const char* tail;
  } cases[] = {
      {ColorFromRGB24(0xFF8000), kRunAlignLeft, false, false, "; text-align:left; color:#FF8000 "},
      {ColorFromRGB24(0x0000FF), kRunAlignCenter, true, false,
       "; text-align:center; color:#0000FF; text-decoration:underline "},
      {ColorFromRGB24(0), kRunAlignRight, false, true,
       "; text-align:right; color:#000000; text-decoration: line-through "},
      {ColorFromRGB24(0x123456), kRunAlignLeft, true, true,
       "; text-align:left; color:#123456; text-decoration:underline line-through "},
  };
  for (const auto& c : cases) {
    CSSStyleData style(ZilObj{});
    CAgg props = Attributes({{"Helvetica"}, 0, nullptr, nullptr});
    style.SetFromProperties(props);
    style.SetStyle(c.color, c.alignment, {.underline = c.underline, .lineThrough = c.lineThrough},
                   Fixed::FromInt(11));
    EXPECT_EQ(style.FormatStyleText(Fixed::FromInt(-1)),
              std::string("font: Helvetica 11.0pt") + c.tail);
  }
  // A CMYK colour prints as its RGB conversion.
  CSSStyleData cmyk(ZilObj{});
  SetColorValue(cmyk.color, kColorCMYK, Fixed{}, Fixed::FromInt(1), Fixed::FromInt(1), Fixed{});
  cmyk.fontSize = Fixed::FromInt(10);
  EXPECT_NE(cmyk.FormatStyleText(Fixed::FromInt(-1)).find("color:#FF0000"), std::string::npos);
}

TEST_F(CSSFont, StylesTakeEverythingFromARun) {
  CAgg attributes = Attributes({{"Courier"}, 700, nullptr, "normal"});
  attributes.EntryByAtom(A("textSize")) = CAgg(14.0);
  attributes.EntryByAtom(A("strikethrough")) = CAgg(true);
  attributes.EntryByAtom(A("alignment")) = CAgg(A("right"));
  attributes.EntryByAtom(A("textColor")) = CAgg(ColorFromRGB24(0x00FF00));
  RunAttributeRecord run(attributes);
  CSSStyleData style(ZilObj{});
  style.SetFromAttributes(run);
  EXPECT_EQ(style.FormatStyleText(Fixed::FromInt(-1)),
            "font: bold Courier 14.0pt; text-align:right; color:#00FF00; text-decoration: "
            "line-through ");
  SXText host = style.FormatStyle(Fixed::FromInt(9));
  ASSERT_NE(host, nullptr);
  gHost.sxExtra->DestroyText(host);
}

}  // namespace
}  // namespace vidadi

// FreeText appearances: where the border sits, what is painted for each
// colour and width, cloudy borders growing "Rect", the callout line and its
// ending, and lines that cannot be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using FreeTextAppearance = ShapeTest;

// Creates FreeText annotations from property sets and searches the text of their appearance
// streams for the operators and numbers that should be there. Line turns a list of numbers into
// the array value that "callout" takes, and BoxProps gives the shared box, which each test extends
// with a cloud, a line or text. Where the drawing reaches beyond the box, "Rect" is compared with
// the box that GetRectAndRD recovers.
CAgg Line(std::initializer_list<double> values) {
  CAgg agg;
  CAggArray& array = agg.AsArray();
  array.Resize(values.size());
  std::size_t i = 0;
  for (const double v : values) array[i++] = CAgg(v);
  return agg;
}

// The box is 100 wide and 50 high. Its stroke colour is red in each case, so a test can look for
// "1 0 0" whatever width and fill it passes.
CAgg BoxProps(double width, const ColorValue& fill) {
  return Props({{"rect", CAgg(DoubleRect{100, 100, 200, 150})},
                {"strokeColor", CAgg(Rgb(1, 0, 0))},
                {"width", CAgg(width)},
                {"fillColor", CAgg(fill)}});
}

TEST_F(FreeTextAppearance, WidthAndFillChooseWhatIsPainted) {
  const struct {
    double width;
    ColorValue fill;
    const char* paint;  // null: nothing painted
    // The path follows the middle of the stroke, so it is inset by half the width to keep the
    // border inside the box: width 2 gives a corner at 100 + 1 = 101 and a size of 100 - 2 = 98 by
    // 50 - 2 = 48.
    const char* rect;
  } cases[] = {
      {2, NoColor(), "S", "101 101 98 48 re"},
      {1, Rgb(0, 0, 1), "B", "100.5 100.5 99 49 re"},
      {0, Rgb(0, 0, 1), "f", "100 100 100 50 re"},
      {0, NoColor(), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    CPDAnnot* annot = Create("FreeText", BoxProps(c.width, c.fill));
    ASSERT_NE(annot, nullptr);
    // Asked before Appearance is called, so it is creation itself that must have left the
    // appearance up to date.
    EXPECT_FALSE(annot->impl().IsAppearanceDirty());
    const std::string content = Appearance(annot);
    if (c.paint == nullptr) {
      EXPECT_EQ(content.find("re"), std::string::npos) << content;
      // The expected strings are null in this row and must not reach find.
      continue;
    }
    EXPECT_EQ(CountOperator(content, c.paint), 1) << content;
    EXPECT_NE(content.find(c.rect), std::string::npos) << content;
    // The stroke colour is written even at width 0, where the fill alone is painted.
    EXPECT_NE(content.find("1 0 0 RG"), std::string::npos) << content;
  }
}

TEST_F(FreeTextAppearance, ACloudyBorderGrowsRectAndRDKeepsTheBox) {
  CAgg props = BoxProps(1, NoColor());
  props.EntryByAtom(A("borderEffectStyle")) = CAgg(A("C"));
  props.EntryByAtom(A("borderEffectIntensity")) = CAgg(1.0);
  CPDAnnot* annot = Create("FreeText", props);
  ASSERT_NE(annot, nullptr);
  // "c" is the curve operator; a plain border is a single "re" with no curves, so a count above 8
  // shows that the cloud was drawn.
  EXPECT_GT(CountOperator(Appearance(annot), "c"), 8);
  const FixedRect rect = RectEntry(annot, "Rect");
  EXPECT_LT(rect.left, F(100));
  EXPECT_GT(rect.top, F(150));
  DoubleRect box{};
  // The box comes from "Rect" with the "RD" insets taken off, so it must still be the one given
  // although "Rect" has grown.
  annot->impl().GetRectAndRD(box);
  EXPECT_NEAR(box.left, 100, 0.01);
  EXPECT_NEAR(box.top, 150, 0.01);
}

TEST_F(FreeTextAppearance, TheCalloutLineStopsShortOfArrowsOnly) {
  const struct {
    const char* ending;
    // The line runs right from 40 towards the knee at 88. An open arrow moves its first point one
    // unit along, to 41, at this border width of 1; the other endings leave it at 40.
    const char* start;  // where the line begins
  } cases[] = {
      {"OpenArrow", "41 125 m"},
      {"Butt", "40 125 m"},
      {"None", "40 125 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    CAgg props = BoxProps(1, NoColor());
    props.EntryByAtom(A("intent")) = CAgg(A("FreeTextCallout"));
    props.EntryByAtom(A("lineEnding")) = CAgg(A(c.ending));
    props.EntryByAtom(A("callout")) = Line({40, 125, 88, 125, 100, 125});
    CPDAnnot* annot = Create("FreeText", props);
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    EXPECT_NE(content.find(c.start), std::string::npos) << content;
    EXPECT_NE(content.find("88 125 l"), std::string::npos) << content;
    EXPECT_NE(content.find("100 125 l"), std::string::npos) << content;
    // "Rect" reaches over the line; "RD" keeps the box.
    EXPECT_LE(RectEntry(annot, "Rect").left, F(40));
    DoubleRect box{};
    annot->impl().GetRectAndRD(box);
    EXPECT_NEAR(box.left, 100, 0.01);
  }
}

TEST_F(FreeTextAppearance, CalloutsThatCannotBeDrawnStillShowTheirBox) {
  // Without a line: the box alone, and "Rect" is not stretched to the origin.
  CAgg bare = BoxProps(1, NoColor());
  bare.EntryByAtom(A("intent")) = CAgg(A("FreeTextCallout"));
  CPDAnnot* annot = Create("FreeText", bare);
  ASSERT_NE(annot, nullptr);
  EXPECT_NE(Appearance(annot).find(" re"), std::string::npos);
  // The box starts at 100. The limit of 90 leaves room for the border but fails if a missing line
  // is read as points at zero.
  EXPECT_GT(RectEntry(annot, "Rect").left, F(90));

  // A start on its knee with an arrow: no division by zero.
  CAgg onKnee = bare;
  onKnee.EntryByAtom(A("lineEnding")) = CAgg(A("OpenArrow"));
  // Start and knee coincide, so the first segment has length 0 and gives the arrow no direction.
  // The line must then begin at 88 itself, without the shift an arrow normally causes.
  onKnee.EntryByAtom(A("callout")) = Line({88, 125, 88, 125, 100, 125});
  CPDAnnot* second = Create("FreeText", onKnee);
  ASSERT_NE(second, nullptr);
  const std::string content = Appearance(second);
  EXPECT_EQ(content.find("nan"), std::string::npos) << content;
  EXPECT_NE(content.find("88 125 m"), std::string::npos) << content;
}

TEST_F(FreeTextAppearance, OnlyChangesThatShowDirtyTheAppearance) {
  CPDAnnot* annot = Create("FreeText", BoxProps(1, NoColor()));
  ASSERT_NE(annot, nullptr);
  ASSERT_FALSE(annot->impl().IsAppearanceDirty());
  annot->impl().SetRichContents(CAgg());
  CAgg author = CAgg(A("someone"));
  annot->impl().SetProperties(&author, A("subject"));
  EXPECT_FALSE(annot->impl().IsAppearanceDirty());
  CAgg ending = CAgg(A("Circle"));
  // A line ending counts as a visible change even here, where the box has no callout line to carry
  // it.
  annot->impl().SetProperties(&ending, A("lineEnding"));
  EXPECT_TRUE(annot->impl().IsAppearanceDirty());
}

}  // namespace
}  // namespace vidadi::types_tests

namespace vidadi::types_tests {
namespace {

TEST_F(FreeTextAppearance, TextIsLaidOutInsideTheBorderAndTurnedWithTheComment) {
  const struct {
    double size;
    std::int32_t rotation;
    bool drawn;
    const char* turn;  // the matrix the text is written under
    // The text area is the box inset by 4 on each side: 104, 104, 92 by 42. Turned by 90 the
    // matrix sends (x, y) to (-y, x), so the clip's x range 104..146 becomes the page's y range
    // and its y range -196..-104 becomes x 104..196, which is the same area again.
    const char* clip;  // the text area, upright
  } cases[] = {
      {12, 0, true, "1 0 0 1 0 0 cm", "104 104 92 42 re"},
      {12, 90, true, "0 1 -1 0 0 0 cm", "104 -196 42 92 re"},
      {0, 0, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    CAgg props = BoxProps(2, NoColor());
    props.EntryByAtom(A("contents")) = CAgg(A("Hello there"));
    props.EntryByAtom(A("textSize")) = CAgg(c.size);
    props.EntryByAtom(A("rotate")) = CAgg(c.rotation);
    CPDAnnot* annot = Create("FreeText", props);
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    EXPECT_EQ(CountOperator(content, "BT"), c.drawn ? 1 : 0) << content;
    // No text means no matrix or clip to look for, and both strings are null.
    if (!c.drawn) continue;
    EXPECT_NE(content.find(c.turn), std::string::npos) << content;
    EXPECT_NE(content.find(c.clip), std::string::npos) << content;
    // Lower-case "rg" sets the fill colour, which paints the glyphs. The box has no fill here, so
    // this red can't be the background's; it is the stroke colour reused for text.
    EXPECT_NE(content.find("1 0 0 rg"), std::string::npos) << content;  // the text colour
    const ZilObj form = gHost.zil->DictGet(gHost.zil->DictGet(DictOf(annot), A("AP")), A("N"));
    const ZilObj resources = gHost.zil->DictGet(form, A("Resources"));
    // The content stream names its font, and that name is resolved through the form's own
    // resources, so the text could not be shown without this entry.
    EXPECT_TRUE(gHost.zil->DictHasKey(resources, A("Font")));
  }
}

}  // namespace
}  // namespace vidadi::types_tests

// Appearances of Square and Circle annotations made through the factory:
// which painting operators the colours choose, where the stroke sits, the
// cloudy border, opacity and the fill colour property.
#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using ShapeAppearance = ShapeTest;

// ColorValuesEqual takes pointers; the references here let a test pass a temporary such as Rgb(0,
// 1, 0).
bool SameColor(const ColorValue& a, const ColorValue& b) { return ColorValuesEqual(&a, &b); }

// DoubleRect lists bottom, left, right, top, so this square is 100 wide, from 100 to 200, and 50
// high, from 100 to 150.
CAgg ColouredSquareProps(const ColorValue& stroke, const ColorValue& fill) {
  return Props({{"rect", CAgg(DoubleRect{100, 100, 200, 150})},
                {"strokeColor", CAgg(stroke)},
                {"fillColor", CAgg(fill)}});
}

TEST_F(ShapeAppearance, ColoursChooseThePaintingOperator) {
  const struct {
    const char* subtype;
    ColorValue stroke, fill;
    const char* paint;  // null: nothing is built
  } cases[] = {
      {"Square", Rgb(1, 0, 0), NoColor(), "S"},    {"Square", NoColor(), Rgb(0, 0, 1), "f"},
      {"Square", Rgb(1, 0, 0), Rgb(0, 0, 1), "B"}, {"Square", NoColor(), NoColor(), nullptr},
      {"Circle", Rgb(1, 0, 0), NoColor(), "S"},    {"Circle", NoColor(), Rgb(0, 0, 1), "f"},
      {"Circle", Rgb(1, 0, 0), Rgb(0, 0, 1), "B"}, {"Circle", NoColor(), NoColor(), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subtype) + " " + (c.paint ? c.paint : "none"));
    CPDAnnot* annot = Create(c.subtype, ColouredSquareProps(c.stroke, c.fill));
    ASSERT_NE(annot, nullptr);
    // Reading before the null check is fine: Appearance returns an empty string when there is no
    // "AP"/"N".
    const std::string content = Appearance(annot);
    if (c.paint == nullptr) {
      EXPECT_FALSE(HasAppearance(annot));
      // With neither colour there is nothing to paint. The annotation is still created, but it
      // gets no form and stays marked as needing one.
      EXPECT_TRUE(annot->impl().IsAppearanceDirty());
      continue;
    }
    EXPECT_FALSE(annot->impl().IsAppearanceDirty());
    EXPECT_EQ(CountOperator(content, c.paint), 1) << content;
    const bool square = std::string(c.subtype) == "Square";
    // A plain square is a single re, a plain circle four curves, one for each quarter.
    EXPECT_EQ(CountOperator(content, "re"), square ? 1 : 0) << content;
    EXPECT_EQ(CountOperator(content, "c"), square ? 0 : 4) << content;
  }
}

TEST_F(ShapeAppearance, TheStrokeStaysInsideTheShapesPlace) {
  CAgg props = ColouredSquareProps(Rgb(0, 0, 0), NoColor());
  props.EntryByAtom(A("rect")) = CAgg(DoubleRect{100, 100, 200, 150});  // 100 by 50
  props.EntryByAtom(A("width")) = CAgg(4.0);
  CPDAnnot* annot = Create("Square", props);
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  // The path runs along the middle of the stroke, so each side moves in by half the width of 4:
  // 100 + 2 = 102, 100 - 4 = 96 wide and 50 - 4 = 46 high. The painted edge then falls on 100 and
  // 200.
  EXPECT_NE(content.find("102 102 96 46 re"), std::string::npos) << content;
  const FixedRect rect = RectEntry(annot, "Rect");
  // "Rect" is the shape's place grown by 2 on each side, and "RD" holds that same 2. Taking one
  // from the other gives back 100 to 200 by 100 to 150.
  EXPECT_EQ(rect.left, F(98));
  EXPECT_EQ(rect.bottom, F(98));
  EXPECT_EQ(rect.right, F(202));
  EXPECT_EQ(rect.top, F(152));
  const FixedRect margins = RectEntry(annot, "RD");
  for (const Fixed m : {margins.left, margins.bottom, margins.right, margins.top})
    EXPECT_EQ(m, F(2));

  // A second build keeps the shape where it was.
  annot->UpdateAppearance(true);
  // Were "Rect" itself taken for the shape's place, without "RD", each build would push the sides
  // further out.
  EXPECT_EQ(RectEntry(annot, "Rect").left, F(98));
  EXPECT_NE(Appearance(annot).find("102 102 96 46 re"), std::string::npos);
}

TEST_F(ShapeAppearance, AStrokeWiderThanTheShapeStaysAboutItsCentre) {
  CAgg props = ColouredSquareProps(Rgb(0, 0, 0), NoColor());
  props.EntryByAtom(A("rect")) = CAgg(DoubleRect{100, 100, 104, 104});
  props.EntryByAtom(A("width")) = CAgg(10.0);
  CPDAnnot* annot = Create("Circle", props);
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  // Half the stroke is 5 and the shape only 4 across, so the inset sides pass each other: 100 + 5
  // = 105 and 104 - 5 = 99. They still lie evenly about 102, and the path starts at (102, 105), 3
  // from the centre.
  EXPECT_NE(content.find("102 105 m"), std::string::npos) << content;
}

TEST_F(ShapeAppearance, MissingOrEmptyRectanglesStartAtTheOrigin) {
  // DoubleRect members: bottom, left, right, top.
  const CAgg rects[] = {CAgg(), CAgg(DoubleRect{50, 30, 30, 90}), CAgg(DoubleRect{50, 30, 80, 50})};
  for (const char* subtype : {"Square", "Circle"}) {
    for (const CAgg& rect : rects) {
      CAgg props = Props({{"strokeColor", CAgg(Rgb(0, 0, 0))}});
      // The empty value stands for a missing key, so it is not put in at all. The other two
      // rectangles have no width (30 to 30) and no height (50 to 50).
      if (rect.GetKind() != kAggEmpty) props.EntryByAtom(A("rect")) = rect;
      CPDAnnot* annot = Create(subtype, props);
      ASSERT_NE(annot, nullptr);
      DoubleRect inner{};
      // The inner rectangle is compared, without the margins, so the result does not depend on the
      // line width.
      annot->impl().GetRectAndRD(inner);
      EXPECT_EQ(inner, (DoubleRect{0, 0, 100, 100})) << subtype;
    }
  }
}

TEST_F(ShapeAppearance, CloudyBordersDrawScallopsOnlyWhenTheyCan) {
  const struct {
    const char* subtype;
    double intensity;
    DoubleRect rect;
    bool scalloped;
    // Rows that leave the width out get 1; the last two set it to 0.
    double width = 1;
  } cases[] = {
      {"Square", 0, {100, 100, 200, 150}, false},
      {"Square", 1, {100, 100, 200, 150}, true},
      {"Circle", 1, {100, 100, 200, 160}, true},
      {"Circle", 1, {100, 100, 102, 102}, false},     // one scallop: a plain ellipse
      {"Square", 1, {100, 100, 200, 150}, false, 0},  // no line: filled plainly
      {"Circle", 1, {100, 100, 200, 160}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subtype) + " " + std::to_string(c.intensity));
    CAgg props = ColouredSquareProps(Rgb(0, 0, 0), NoColor());
    props.EntryByAtom(A("rect")) = CAgg(c.rect);
    props.EntryByAtom(A("borderEffectStyle")) = CAgg(A("C"));
    props.EntryByAtom(A("borderEffectIntensity")) = CAgg(c.intensity);
    props.EntryByAtom(A("width")) = CAgg(c.width);
    CPDAnnot* annot = Create(c.subtype, props);
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    const int curves = CountOperator(content, "c");
    if (c.scalloped) {
      // Plain shapes have at most 4 curves, so more than 20 can only be scallops.
      EXPECT_GT(curves, 20) << content;
      EXPECT_EQ(CountOperator(content, "re"), 0);
      // The scallops reach outside the inner rectangle; "Rect" grows to hold them.
      const FixedRect rect = RectEntry(annot, "Rect");
      // A plain line of width 1 would move the side out by only half a unit, so a move of more
      // than 2 must come from the scallops.
      EXPECT_LT(rect.left, F(c.rect.left - 2));
    } else {
      const bool square = std::string(c.subtype) == "Square";
      // Where no scallops can be drawn, the plain outline takes their place: four curves for the
      // circle, one re for the square.
      EXPECT_EQ(curves, square ? 0 : 4) << content;
      EXPECT_EQ(CountOperator(content, "re"), square ? 1 : 0) << content;
    }
  }
}

TEST_F(ShapeAppearance, DashesAndOpacityReachTheForm) {
  CAgg props = ColouredSquareProps(Rgb(0, 0, 1), Rgb(1, 1, 0));
  props.EntryByAtom(A("style")) = CAgg(A("D"));
  CAgg dash;
  dash.AsArray().PushBack(CAgg(6.0));
  dash.AsArray().PushBack(CAgg(2.0));
  props.EntryByAtom(A("dash")) = dash;
  props.EntryByAtom(A("opacity")) = CAgg(0.5);
  CPDAnnot* annot = Create("Circle", props);
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  // The writer puts a space after each number in the array, also the last; the 0 is the dash
  // phase.
  EXPECT_NE(content.find("[6 2 ] 0 d"), std::string::npos) << content;
  EXPECT_EQ(CountOperator(content, "gs"), 1) << content;
  const ZilObj form = gHost.zil->DictGet(gHost.zil->DictGet(DictOf(annot), A("AP")), A("N"));
  const ZilObj states =
      gHost.zil->DictGet(gHost.zil->DictGet(form, A("Resources")), A("ExtGState"));
  // An ASSERT, because the lookups below need a dictionary to search.
  ASSERT_EQ(gHost.zil->ObjectType(states), kZilDict);
  const ZilObj state = gHost.zil->DictGet(states, A("R0"));
  // CA applies to strokes and ca to fills. This circle has both, so the one opacity property must
  // reach both keys.
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->DictGet(state, A("CA"))), F(0.5));
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->DictGet(state, A("ca"))), F(0.5));
}

TEST_F(ShapeAppearance, FillColourIsReadWrittenAndRemoved) {
  CPDAnnot* annot = Create("Square", ColouredSquareProps(Rgb(1, 0, 0), Rgb(0, 1, 0)));
  ASSERT_NE(annot, nullptr);
  CAgg read;
  annot->GetProperty(A("fillColor"), read);
  EXPECT_TRUE(SameColor(read.AsColor(), Rgb(0, 1, 0)));
  CAgg all;
  annot->GetProperties(all, false);
  EXPECT_TRUE(SameColor(all.EntryByAtom(A("fillColor")).AsColor(), Rgb(0, 1, 0)));

  CAgg none = Props({{"fillColor", CAgg(NoColor())}});
  annot->SetProperties(none, AnnotChange::kQuiet);
  // Setting no colour takes the key away instead of storing an empty value.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("IC")));
  annot->UpdateAppearance(false);
  // The square began with stroke and fill, which paint with B. Finding S shows the stream was
  // written anew and not just the dictionary changed.
  EXPECT_EQ(CountOperator(Appearance(annot), "S"), 1);  // rebuilt without the fill
}

}  // namespace
}  // namespace vidadi::types_tests

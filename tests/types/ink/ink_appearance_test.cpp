// Ink appearances: smoothing up to a size, repeated points, a lone click,
// the border and what is left alone when nothing can be drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using InkAppearance = ShapeTest;

// Builds a stroke in the shape "gestures" expects, an array of points. Repeats are kept as given,
// so a test can pass the same point twice.
CAgg Stroke(const std::vector<std::pair<double, double>>& points) {
  CAgg stroke;
  for (const auto& [x, y] : points) stroke.AsArray().PushBack(CAgg(FixedPoint{F(x), F(y)}));
  return stroke;
}

/// n points along a wave from x 100.
CAgg Wave(int n) {
  // Neighbouring points are 0.5 apart in x, so no two are equal and the count asked for is the
  // count of distinct points. With 501 points the wave ends at x 350 and stays between y 280 and
  // 320.
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < n; ++i) points.emplace_back(100 + i * 0.5, 300 + 20 * std::sin(i * 0.05));
  return Stroke(points);
}

CAgg Gestures(std::initializer_list<CAgg> strokes) {
  CAgg all;
  for (const CAgg& s : strokes) all.AsArray().PushBack(s);
  return all;
}

CAgg InkProps(CAgg gestures) {
  return Props({{"strokeColor", CAgg(Rgb(0, 0, 1))}, {"gestures", std::move(gestures)}});
}

TEST_F(InkAppearance, StrokesAreSmoothedUpToFiveHundredPoints) {
  // The two cases sit on either side of the limit, so moving it by one point in either direction
  // fails one of them.
  const struct {
    int points;
    bool smoothed;
  } cases[] = {{500, true}, {501, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    CPDAnnot* annot = Create("Ink", InkProps(Gestures({Wave(c.points)})));
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    // Whether smoothed or not, the gesture is painted as one path with one stroking operator.
    EXPECT_EQ(CountOperator(content, "S"), 1);
    if (c.smoothed) {
      EXPECT_GT(CountOperator(content, "c"), 0);
      EXPECT_EQ(CountOperator(content, "l"), 0);
    } else {
      EXPECT_EQ(CountOperator(content, "c"), 0);
      // One point opens the path with a move and the others add a line, so 501 points give 500 "l"
      // operators.
      EXPECT_EQ(CountOperator(content, "l"), c.points - 1);
    }
  }
}

TEST_F(InkAppearance, RepeatedPointsCountOnceAndAClickIsADot) {
  // The first stroke has four points but two distinct ones. Joining them as they stand would give
  // three segments, two of them without length, instead of the single curve expected below. The
  // second stroke shrinks to one point.
  CPDAnnot* annot =
      Create("Ink", InkProps(Gestures({Stroke({{100, 100}, {100, 100}, {150, 120}, {150, 120}}),
                                       Stroke({{300, 300}, {300, 300}})})));
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  EXPECT_EQ(CountOperator(content, "c"), 1) << content;          // two distinct points: one curve
  EXPECT_NE(content.find("1 J"), std::string::npos) << content;  // the click, round
  EXPECT_NE(content.find("300 300 m"), std::string::npos) << content;
}

TEST_F(InkAppearance, TheBorderDrawsTheStrokesAndRectHoldsThem) {
  CAgg props = InkProps(Gestures({Stroke({{100, 100}, {200, 100}})}));
  props.EntryByAtom(A("width")) = CAgg(4.0);
  props.EntryByAtom(A("style")) = CAgg(A("D"));
  CAgg dash;
  dash.AsArray().PushBack(CAgg(3.0));
  dash.AsArray().PushBack(CAgg(1.0));
  props.EntryByAtom(A("dash")) = dash;
  props.EntryByAtom(A("opacity")) = CAgg(0.5);
  CPDAnnot* annot = Create("Ink", props);
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  EXPECT_NE(content.find("4 w"), std::string::npos) << content;
  // The match is on the writer's exact text, including the space before the closing bracket.
  EXPECT_NE(content.find("[3 1 ] 0 d"), std::string::npos) << content;
  EXPECT_EQ(CountOperator(content, "gs"), 1) << content;
  const FixedRect rect = RectEntry(annot, "Rect");
  // "Rect" holds the stroke's width, and not much more.
  EXPECT_LE(rect.left, F(98));
  // Half of the width 4 around a stroke from (100, 100) to (200, 100) gives 98 to 202 across and
  // 98 to 102 upwards. The limits 95 and 105 allow three units more at the left and the top.
  EXPECT_LE(rect.bottom, F(98));
  EXPECT_GE(rect.right, F(202));
  EXPECT_GE(rect.top, F(102));
  EXPECT_GE(rect.left, F(95));
  EXPECT_LE(rect.top, F(105));
  EXPECT_FALSE(annot->impl().IsAppearanceDirty());
}

TEST_F(InkAppearance, NothingDrawnLeavesRectAndAppearanceAsTheyWere) {
  CPDAnnot* annot = Create("Ink", InkProps(Gestures({Stroke({{100, 100}, {200, 150}})})));
  ASSERT_NE(annot, nullptr);
  const FixedRect before = RectEntry(annot, "Rect");
  const std::string shown = Appearance(annot);
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  // A list with one stroke whose two coordinates are names where numbers belong.
  const ZilObj unreadable = gHost.zil->NewArray(zdoc, false, 1);
  const ZilObj names = gHost.zil->NewArray(zdoc, false, 2);
  gHost.zil->ArrayPut(names, 0, gHost.zil->NewName(zdoc, false, A("x")));
  gHost.zil->ArrayPut(names, 1, gHost.zil->NewName(zdoc, false, A("y")));
  gHost.zil->ArrayPut(unreadable, 0, names);
  for (const ZilObj list : {unreadable, gHost.zil->NewArray(zdoc, false, 0)}) {
    // The list goes straight into the dictionary, past SetProperty, so the rebuild has to be asked
    // for. The second pass starts from what the first one left behind, and is still compared with
    // the state before both.
    gHost.zil->DictPut(DictOf(annot), A("InkList"), list);
    annot->ForceAppearanceRebuild();
    const FixedRect after = RectEntry(annot, "Rect");
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(Appearance(annot), shown);
  }
}

}  // namespace
}  // namespace vidadi::types_tests

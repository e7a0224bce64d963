// PolyLine annotations made through the factory: endings, properties, hit
// distances, resizing and the tools' drawings.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/linebase/line_draw_request.h"
#include "types/poly/polyline_tools.h"

namespace vidadi::types_tests {
namespace {

using PolyLine = ShapeTest;

// Builds polylines from property lists and checks the drawn operators, the dictionary entries and
// the distances that result. Most tests start from one or two straight segments, so that the share
// of the line width or of an ending can be read from the numbers. Some go around the properties on
// purpose, writing to the dictionary or holding one of its arrays, to see what the annotation does
// with the data itself. The last one needs no annotation and compares two tool drawings through
// their writers.
CAgg Points(std::initializer_list<std::pair<double, double>> points) {
  CAgg array;
  for (const auto& [x, y] : points) array.AsArray().PushBack(CAgg(FixedPoint{F(x), F(y)}));
  return array;
}

// Lies flat at a height of 100, so a rectangle that reaches well above that owes it to the
// endings.
CAgg Segment() { return Points({{100, 100}, {200, 100}}); }

ZilObj Entry(ZilObj dict, const char* key) { return gHost.zil->DictGet(dict, A(key)); }

TEST_F(PolyLine, EndingsAreDrawnAtBothEndsAndClosedOnesFilled) {
  CPDAnnot* annot = Create("PolyLine", Props({{"vertices", Segment()},
                                              {"strokeColor", CAgg(Rgb(1, 0, 0))},
                                              {"fillColor", CAgg(Rgb(0, 0, 1))},
                                              {"arrowBegin", CAgg(A("OpenArrow"))},
                                              {"arrowEnd", CAgg(A("ClosedArrow"))}}));
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  EXPECT_EQ(CountOperator(content, "S"), 2) << content;  // the line and the open arrow
  // The operator b closes, fills and strokes the path in one go. That is why the closed arrow adds
  // neither an S nor an h to the counts.
  EXPECT_EQ(CountOperator(content, "b"), 1) << content;
  EXPECT_EQ(CountOperator(content, "h"), 0) << content;
  // The open arrow's barbs trail back from the first vertex, the closed one's from the last.
  EXPECT_NE(content.find("101 100 l"), std::string::npos) << content;
  EXPECT_NE(content.find("199 100 l"), std::string::npos) << content;
  const FixedRect rect = RectEntry(annot, "Rect");
  // The segment is at 100 and the default line is thin; a box computed from the vertices alone
  // would not get past 104.
  EXPECT_GT(rect.top, F(104));  // the barbs are inside "Rect"
}

TEST_F(PolyLine, NoStrokeColourBuildsNothingAndFewNumbersNoPath) {
  // A fill colour alone is not enough: it belongs to the endings, and the line needs a stroke
  // colour to be drawn.
  CPDAnnot* unstroked = Create("PolyLine", Props({{"vertices", Segment()},
                                                  {"strokeColor", CAgg(NoColor())},
                                                  {"fillColor", CAgg(Rgb(0, 0, 1))}}));
  ASSERT_NE(unstroked, nullptr);
  EXPECT_FALSE(HasAppearance(unstroked));
  // The flag stays set because nothing was built, so a later build still knows that the appearance
  // is due.
  EXPECT_TRUE(unstroked->impl().IsAppearanceDirty());

  CPDAnnot* annot =
      Create("PolyLine", Props({{"vertices", Segment()}, {"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(annot, nullptr);
  const ZilObj dict = DictOf(annot);
  const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
  // Three numbers make one pair and a half. That is too little for a line, and the reader must not
  // run past the end looking for the missing y.
  const ZilObj three = gHost.zil->NewArray(zdoc, false, 3);
  for (int i = 0; i < 3; ++i) gHost.zil->ArrayPut(three, i, gHost.zil->NewInteger(zdoc, false, 5));
  gHost.zil->DictPut(dict, A("Vertices"), three);
  // The array went straight into the dictionary without passing a property, so the rebuild has to
  // be asked for.
  annot->ForceAppearanceRebuild();
  EXPECT_EQ(CountOperator(Appearance(annot), "l"), 0);
  CAgg vertices;
  annot->GetProperty(A("vertices"), vertices);
  EXPECT_EQ(vertices.AsArray().size(), 1u);  // the unpaired number is left out
}

TEST_F(PolyLine, EndingPropertiesChangeOneEndOrRemoveThePair) {
  CPDAnnot* annot = Create("PolyLine", Props({{"vertices", Segment()},
                                              {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                              {"arrowBegin", CAgg(A("Circle"))},
                                              {"arrowEnd", CAgg(A("Square"))}}));
  ASSERT_NE(annot, nullptr);
  // Both endings live in one LE array, so writing one end has to read the pair and put the other
  // end back: Circle must survive.
  annot->SetProperty(A("arrowEnd"), CAgg(A("Slash")), AnnotChange::kQuiet);
  CAgg begin, end;
  annot->GetProperty(A("arrowBegin"), begin);
  annot->GetProperty(A("arrowEnd"), end);
  EXPECT_EQ(begin.AsAtom(), A("Circle"));
  EXPECT_EQ(end.AsAtom(), A("Slash"));
  CAgg none = Props({{"arrowBegin", CAgg(A("None"))}, {"arrowEnd", CAgg(A("None"))}});
  // With both ends at None the pair says nothing, and the key goes away. Reading an ending without
  // the key gives None again.
  annot->SetProperties(none, AnnotChange::kQuiet);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("LE")));
  annot->GetProperty(A("arrowEnd"), end);
  EXPECT_EQ(end.AsAtom(), A("None"));
  CAgg clear = Props({{"fillColor", CAgg(NoColor())}});
  annot->SetProperties(clear, AnnotChange::kQuiet);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("IC")));
}

TEST_F(PolyLine, HitDistanceIsFromTheStroke) {
  CPDAnnot* annot =
      Create("PolyLine", Props({{"vertices", Points({{100, 100}, {200, 100}, {200, 200}})},
                                {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                {"width", CAgg(4.0)}}));
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(annot->DistanceToPoint({F(150), F(100)}), Fixed{});
  // The point is 3 above the middle of the line, and half the width of 4 is taken off: 3 - 2 = 1.
  EXPECT_EQ(annot->DistanceToPoint({F(150), F(103)}), F(1));
  // The point is 50 from both segments, less 2 for the half width. It also lies exactly on the
  // line from the last vertex back to the first, so a closed shape would give 0.
  EXPECT_EQ(annot->DistanceToPoint({F(150), F(150)}), F(48));  // no closing edge
}

TEST_F(PolyLine, ResizingRewritesTheExistingNumbers) {
  CPDAnnot* annot = Create("PolyLine", Props({{"vertices", Points({{100, 100}, {200, 150}})},
                                              {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                              {"width", CAgg(0.0)}}));
  ASSERT_NE(annot, nullptr);
  // The handle has to be fetched before the resize; if a new array were stored instead, this one
  // would still hold the old numbers.
  const ZilObj before = Entry(DictOf(annot), "Vertices");
  annot->SetProperty(A("rect"), CAgg(DoubleRect{100, 100, 300, 200}), AnnotChange::kQuiet);
  // The array held before the change holds the new numbers.
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->ArrayGet(before, 2)), F(300));
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->ArrayGet(before, 1)), F(100));
}

TEST_F(PolyLine, CreationFeedbackLeavesTheLastPointBare) {
  CContentStreamWriter feedback;
  LineDrawRequest request;
  DrawPolyLineCreationFeedback(feedback, request, {{0, 0}, {50, 0}});
  CContentStreamWriter outline;
  DrawPolyLineOutline(A("Square"), A("Square"), outline, {{0, 0}, {50, 0}});
  // A Square is drawn as one rectangle, so two re mean that the outline carries an ending at both
  // ends.
  EXPECT_EQ(CountOperator(outline.Text(), "re"), 2) << outline.Text();
  EXPECT_NE(outline.Text().find("0 0 1 rg"), std::string::npos) << outline.Text();
  SXAtom begin{}, end{};
  BorderStyleRec border{};
  ColorValue fill{}, stroke{};
  // The begin ending is read from the tool's defaults and not written down here, so the limit
  // below follows those defaults.
  GetPolyLineToolDefaults(begin, end, border, fill, stroke);
  // Whatever the tool's end ending, the feedback draws at most the begin one.
  const int endings = CountOperator(feedback.Text(), "re") + CountOperator(feedback.Text(), "b") +
                      CountOperator(feedback.Text(), "B");
  EXPECT_LE(endings, CPDAnnotImpl::IsDrawnLineEnding(begin) ? 1 : 0) << feedback.Text();
}

}  // namespace
}  // namespace vidadi::types_tests

// Drawing lines from requests: leader lines, pull-back for the endings and
// the marker square; and the line-ending pair that lines and polylines share.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/linebase/line_drawing.h"
#include "types/linebase/line_preview.h"
#include "types/linebase/pd_line_base.h"

namespace vidadi::types_tests {
namespace {

using LineDrawing = ShapeTest;

// Feeds hand-made requests and border records to the line drawing functions and looks for the
// expected operators in the text they leave in a content stream writer. Leader lines are checked
// one step earlier, on the points computed for them. Only the last test goes through an
// annotation, a PolyLine, to follow the ending pair into its dictionary and to watch the flag that
// asks for a new appearance.
BorderStyleRec Solid(double width) { return {A("S"), F(width), {}, 0}; }

TEST_F(LineDrawing, LeaderLinesMoveTheLineAlongItsNormal) {
  // The shift is ll plus llo, with llo taking the sign of ll: 10 and 3 give 13, -10 and 3 give
  // -13. A zero ll counts as negative here, so an llo of 4 alone gives -4. The extension lle does
  // not enter the sum.
  const struct {
    double ll, lle, llo;
    bool moved;
    double shift;  // along the normal (0, 1) of a line running towards +x
  } cases[] = {{0, 0, 0, false, 0},
               {10, 0, 0, true, 10},
               {10, 2, 3, true, 13},
               {0, 0, 4, true, -4},
               {-10, 0, 3, true, -13}};
  for (const auto& c : cases) {
    LineDrawRequest request;
    request.leaderLength = c.ll;
    request.leaderExtension = c.lle;
    request.leaderOffset = c.llo;
    DoublePoint s{}, f1{}, n1{}, e{}, f2{}, n2{};
    const bool moved = ComputeLeaderLines({0, 0}, s, f1, n1, {100, 0}, e, f2, n2, request);
    EXPECT_EQ(moved, c.moved) << c.ll << " " << c.llo;
    if (!moved) continue;
    EXPECT_DOUBLE_EQ(s.y, c.shift);
    EXPECT_DOUBLE_EQ(e.x, 100);
    // For the third case this is 13 - 10 = 3.
    EXPECT_DOUBLE_EQ(n1.y, c.shift - c.ll);  // the near end stays off the line by LLO
  }
  // Two equal end points give no direction and so no normal to shift along; the call must report
  // false even though a leader length is set.
  LineDrawRequest request;
  request.leaderLength = 5;
  DoublePoint s{}, f1{}, n1{}, e{}, f2{}, n2{};
  EXPECT_FALSE(ComputeLeaderLines({3, 3}, s, f1, n1, {3, 3}, e, f2, n2, request));
}

TEST_F(LineDrawing, EndingsPullTheLineBackOnlyWhereTheyNeedIt) {
  CContentStreamWriter writer;
  LineDrawRequest request;
  request.startEnding = A("ClosedArrow");
  request.endEnding = A("ClosedArrow");
  // With a closed arrow at both ends the stroke runs from 2 to 98, not from 0 to 100, so that it
  // does not poke through the tips.
  DrawLineShape(Solid(2), writer, request, Rgb(0, 0, 1), Rgb(1, 0, 0), {0, 0}, {100, 0}, nullptr);
  EXPECT_NE(writer.Text().find("2 0 m\n98 0 l"), std::string::npos) << writer.Text();

  // Running right to left, the negative difference is not moved.
  CContentStreamWriter back;
  DrawLineShape(Solid(2), back, request, Rgb(0, 0, 1), Rgb(1, 0, 0), {100, 0}, {0, 0}, nullptr);
  EXPECT_NE(back.Text().find("100 0 m\n0 0 l"), std::string::npos) << back.Text();

  CContentStreamWriter butts;
  // Same width and same points as the first drawing, but a Butt leaves the line at its full
  // length.
  request.startEnding = request.endEnding = A("Butt");
  DrawLineShape(Solid(2), butts, request, Rgb(0, 0, 1), Rgb(1, 0, 0), {0, 0}, {100, 0}, nullptr);
  EXPECT_NE(butts.Text().find("0 0 m\n100 0 l"), std::string::npos) << butts.Text();
}

TEST_F(LineDrawing, MarkerSquaresStayUprightOnTurnedPages) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  gHost.zil->DictPut(gHost.pdModel->PageObject(page.get()), A("Rotate"),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 90));
  const FixedPoint marker{F(50), F(20)};
  LineDrawRequest request;
  // The request keeps only a pointer, so the marker has to outlive the drawing calls below.
  request.marker = &marker;
  request.doc = gHost.pdModel->ZilDocOfDoc(doc_);
  CContentStreamWriter writer;
  // The marker at (50, 20) becomes (20, -50) in the turned frame; taking 1.5 off both gives the
  // corner 18.5, -51.5 of a square with side 3.
  DrawMarkerSquare(request, writer, page.get(), F(2));
  // Centre (y, -x) in the turned frame, 1.5 either side at a zoom of 2.
  EXPECT_NE(writer.Text().find("18.5 -51.5 3 3 re"), std::string::npos) << writer.Text();
  EXPECT_EQ(CountOperator(writer.Text(), "cm"), 1);
  EXPECT_EQ(writer.GetLineWidth(), F(1));  // the caller's width comes back

  FixedRect box{};
  request.drawLine = false;
  const ZilObj form =
      MakeLineDriverPreview(page.get(), F(1), {F(10), F(10)}, {F(90), F(10)}, request, box);
  EXPECT_EQ(gHost.zil->ObjectType(form), kZilStream);
  EXPECT_EQ(CountOperator(StreamText(form), "l"), 0);  // the marker only
}

TEST_F(LineDrawing, EndingPairsAreReadWrittenAndRemoved) {
  CPDAnnot* annot = Create("PolyLine", Props({{"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(annot, nullptr);
  // The cast is not checked at run time: it holds only while a PolyLine's implementation derives
  // from CPDLineBase.
  auto& line = static_cast<CPDLineBase&>(annot->impl());
  SXAtom start{}, end{};
  line.GetLineEndings(start, end);
  EXPECT_EQ(start, A("None"));
  EXPECT_EQ(end, A("None"));
  line.SetLineEndings(A("Diamond"), A("Butt"));
  line.GetLineEndings(start, end);
  EXPECT_EQ(start, A("Diamond"));
  EXPECT_EQ(end, A("Butt"));
  line.SetLineEndings(A("None"), A("None"));
  // A pair of None is stored by deleting the key, which reads back as None at both ends, just as
  // on a new annotation.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("LE")));

  // The flag is cleared first so that the checks below see the effect of SetFillColor alone: no
  // colour on an unfilled line changes nothing and returns false, red does both.
  line.ClearAppearanceDirty();
  EXPECT_FALSE(line.SetFillColor(NoColor()));
  EXPECT_FALSE(line.IsAppearanceDirty());
  EXPECT_TRUE(line.SetFillColor(Rgb(1, 0, 0)));
  EXPECT_TRUE(line.IsAppearanceDirty());
}

}  // namespace
}  // namespace vidadi::types_tests

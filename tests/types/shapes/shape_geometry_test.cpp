// Hit distances of Square and Circle annotations, the outlines drawn while
// one is moved or turned, and the tools' rectangle on the page.
#include <gtest/gtest.h>

#include <cmath>

#include "appearance/feedback/rotate_outline.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "model/impl/outline_painter.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/shapes/closed_shape_tools.h"
#include "types/shapes/pd_circle.h"
#include "types/shapes/pd_square.h"

namespace vidadi::types_tests {
namespace {

using ShapeGeometry = ShapeTest;

FixedPoint P(double x, double y) { return {F(x), F(y)}; }

TEST_F(ShapeGeometry, HitDistancesMeasureFromTheDrawnOutline) {
  // Inner rectangle 100..200 by 100..160; a 2-wide stroke leaves margins of 1.
  const struct {
    const char* subtype;
    bool filled;
    FixedPoint point;
    // The distance to the outline less half the stroke, and not below 0: a point on the open
    // circle's outline gives 0, not -1. Points inside a filled shape give 0 too. For the open
    // circle the radius is the geometric mean of the half axes, so the centre is sqrt(50 * 30) =
    // 38.73 away, less 1.
    double expected;
  } cases[] = {
      {"Square", true, P(150, 130), 0},
      {"Square", false, P(150, 130), 30 - 1},  // nearest sides are 30 away
      {"Square", false, P(150, 171), 11 - 1},  // above the top side
      {"Square", true, P(100, 130), 0},        // on a side
      {"Circle", false, P(200, 130), 0},       // on the outline
      {"Circle", true, P(150, 130), 0},        // inside a filled one
      {"Circle", false, P(150, 130), std::sqrt(50.0 * 30.0) - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subtype) + (c.filled ? " filled " : " open ") +
                 std::to_string(c.point.x.ToDouble()) + "," + std::to_string(c.point.y.ToDouble()));
    CAgg props = Props({{"rect", CAgg(DoubleRect{100, 100, 200, 160})},
                        {"strokeColor", CAgg(Rgb(0, 0, 0))},
                        {"width", CAgg(2.0)},
                        {"fillColor", CAgg(c.filled ? Rgb(1, 1, 0) : NoColor())}});
    CPDAnnot* annot = Create(c.subtype, props);
    ASSERT_NE(annot, nullptr);
    EXPECT_NEAR(annot->impl().DistanceToPoint(c.point).ToDouble(), c.expected, 0.01);
  }
}

TEST_F(ShapeGeometry, TheMoveOutlineIsAThinBlueStrokeWhateverTheBorder) {
  // Each setting here differs from what the outline should show: red, filled, 5 wide and cloudy. A
  // trace of any of them in the output would mean that the annotation's own style was used.
  CAgg props = Props({{"rect", CAgg(DoubleRect{100, 100, 200, 160})},
                      {"strokeColor", CAgg(Rgb(1, 0, 0))},
                      {"fillColor", CAgg(Rgb(0, 1, 0))},
                      {"width", CAgg(5.0)},
                      {"borderEffectStyle", CAgg(A("C"))},
                      {"borderEffectIntensity", CAgg(2.0)}});
  for (const char* subtype : {"Square", "Circle"}) {
    CPDAnnot* annot = Create(subtype, props);
    ASSERT_NE(annot, nullptr);
    CContentStreamWriter writer;
    annot->impl().DrawMoveOutline(writer, 10, -20, 1.0);
    const std::string& content = writer.Text();
    EXPECT_NE(content.find("0.5 w"), std::string::npos) << content;
    EXPECT_NE(content.find("0 0 1 RG"), std::string::npos) << content;
    EXPECT_EQ(CountOperator(content, "S"), 1) << content;
    EXPECT_EQ(CountOperator(content, "B") + CountOperator(content, "f"), 0) << content;
    if (std::string(subtype) == "Square") {
      // The corner moves by (10, -20), from (100, 100) to (110, 80), while the size stays 100 by
      // 60. The sides are not moved in for the border's width of 5, as they are in an appearance.
      EXPECT_NE(content.find("110 80 100 60 re"), std::string::npos) << content;
    } else {
      EXPECT_EQ(CountOperator(content, "c"), 4) << content;  // no scallops
    }
  }
}

TEST_F(ShapeGeometry, TheTurnOutlineIsStrokedByThePainterTheStartUpSet) {
  CAgg props = Props({{"rect", CAgg(DoubleRect{100, 100, 200, 160})},
                      {"strokeColor", CAgg(Rgb(1, 0, 0))},
                      {"width", CAgg(2.0)}});
  CPDAnnot* annot = Create("Square", props);
  ASSERT_NE(annot, nullptr);
  // Corners in QuadPoints order: upper left, upper right, lower left, lower right.
  const Fixed quad[8] = {F(0), F(10), F(20), F(10), F(0), F(0), F(20), F(0)};
  const struct {
    double degrees;
    const char* path;
  } cases[] = {
      {0, "0 0 m\n20 0 l\n20 10 l\n0 10 l\n0 0 l\nS\n"},
      {180, "20 10 m\n0 10 l\n0 0 l\n20 0 l\n20 10 l\nS\n"},  // about the centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    CContentStreamWriter writer;
    annot->DrawRotateOutline(writer, c.degrees, quad);
    EXPECT_EQ(writer.Text(), std::string("0.5 w\n0 0 1 RG\n") + c.path);
  }

  // Without a painter the outline is refused, not skipped.
  SetOutlinePainter(nullptr);
  // A new writer, so that the empty text below shows the refusal came before anything was written.
  CContentStreamWriter writer;
  EXPECT_EQ(CatchHostError([&] { annot->DrawRotateOutline(writer, 0, quad); }), kErrGeneral);
  EXPECT_EQ(writer.Text(), "");
  // The painter is shared by the whole process, so it has to be put back for later tests. Keep the
  // checks in between as EXPECT: a failed ASSERT would return before this line.
  SetOutlinePainter(&StrokeRotateOutline);
}

TEST_F(ShapeGeometry, ToolsDrawWithTheStoredDefaults) {
  CAgg all;
  factory_->GetAllDefaults(all);
  // The tool defaults outlive this test, so the Square section is kept for putting back; if there
  // is none, an empty one stands in.
  CAgg saved = all.HasEntryByAtom(A("Square")) ? all.EntryByAtom(A("Square")) : Props({});
  CAgg dash;
  // Whole numbers and fractions are mixed on purpose: 5 and the width of 3 are stored as integers,
  // 2.5 as a double, and both kinds must reach the stream.
  dash.AsArray().PushBack(CAgg(std::int32_t{5}));
  dash.AsArray().PushBack(CAgg(2.5));
  CAgg sections = Props({{"Square", Props({{"style", CAgg(A("D"))},
                                           {"width", CAgg(std::int32_t{3})},
                                           {"dash", dash},
                                           {"strokeColor", CAgg(Rgb(1, 0, 0))},
                                           {"fillColor", CAgg(NoColor())}})}});
  factory_->MergeDefaults(sections, false);

  CContentStreamWriter writer;
  DrawShapeWithStyle(ClosedShape::kSquare, GetShapeToolDefaults(ClosedShape::kSquare), writer,
                     DoubleRect{10, 10, 50, 30});
  CAgg restore = Props({{"Square", saved}});
  // Restored before the checks, so that a failing one cannot leave the changed defaults behind.
  factory_->MergeDefaults(restore, false);
  const std::string& content = writer.Text();
  EXPECT_NE(content.find("[5 2.5 ] 0 d"), std::string::npos) << content;
  EXPECT_NE(content.find("3 w"), std::string::npos) << content;
  EXPECT_NE(content.find("1 0 0 RG"), std::string::npos) << content;
  // Width and height are 50 - 10 = 40 and 30 - 10 = 20. Unlike in an annotation's appearance, the
  // path is not moved in by half the line width.
  EXPECT_NE(content.find("10 10 40 20 re"), std::string::npos) << content;  // the rectangle itself
  EXPECT_EQ(CountOperator(content, "S"), 1) << content;
}

TEST_F(ShapeGeometry, DraggedRectanglesAreClippedToThePage) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  FixedRect box{};
  gHost.pdModel->GetPageBox(page.get(), &box);
  const double right = box.right.ToDouble();

  // Half outside: clipped, corners in any order.
  CAgg props;
  props.AsAtomDict();
  MakeShapeProperties(page.get(), {right + 50, 80}, {right - 40, 20}, props);
  // The drag runs from upper right to lower left. Its x range, right - 40 to right + 50, is cut at
  // the page's edge, while y from 20 to 80 lies inside and is only sorted. DoubleRect order puts
  // the bottom, 20, first.
  EXPECT_EQ(props.EntryByAtom(A("rect")).AsDoubleRect(), (DoubleRect{20, right - 40, right, 80}));
  EXPECT_EQ(props.EntryByAtom(A("rotate")).AsInt(), 0);

  // Wholly outside: an error, and nothing drawn.
  CContentStreamWriter writer;
  const std::int32_t error = CatchHostError([&] {
    DrawShapeCreationFeedback(ClosedShape::kCircle, page.get(), {right + 10, 10}, {right + 60, 60},
                              writer);
  });
  EXPECT_EQ(error, kErrBadIndex);
  // The error has to come before the first operator is written, or half a drawing would be left in
  // the writer.
  EXPECT_TRUE(writer.Text().empty());
}

TEST_F(ShapeGeometry, NewShapesOnARotatedPageTakeItsRotation) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  // This changes only the open document, which each test opens anew, so the turn does not reach
  // other tests.
  gHost.zil->DictPut(gHost.pdModel->PageObject(page.get()), A("Rotate"),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 90));
  CAgg props;
  props.AsAtomDict();
  MakeShapeProperties(page.get(), {100, 100}, {200, 180}, props);
  EXPECT_EQ(props.EntryByAtom(A("rotate")).AsInt(), 90);

  // Create falls back to page 0 when no page is given, and the shape would then land on the
  // unturned page.
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{1});
  props.EntryByAtom(A("strokeColor")) = CAgg(Rgb(0, 0, 1));
  CPDAnnot* annot = Create("Circle", props);
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(annot->GetPageIndex(), 1);
  EXPECT_EQ(annot->impl().GetRotate(), 90);
  EXPECT_TRUE(HasAppearance(annot));
}

}  // namespace
}  // namespace vidadi::types_tests

// Ink geometry: resizing scales the strokes, hits are measured to the
// segments, the drag outline and the pop-up anchor follow the points, and
// scripts read and write "gestures".
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/script/annots/annot_script_fixture.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using InkGeometry = ShapeTest;

CAgg Stroke(const std::vector<std::pair<double, double>>& points) {
  CAgg stroke;
  for (const auto& [x, y] : points) stroke.AsArray().PushBack(CAgg(FixedPoint{F(x), F(y)}));
  return stroke;
}

CAgg InkProps(std::initializer_list<CAgg> strokes) {
  CAgg gestures;
  for (const CAgg& s : strokes) gestures.AsArray().PushBack(s);
  return Props({{"strokeColor", CAgg(Rgb(0, 0, 0))}, {"gestures", gestures}});
}

// Reads "gestures" back as one flat list, stroke after stroke, so expected values can be listed
// without their grouping. A test that cares where a stroke ends has to read the property itself.
std::vector<FixedPoint> Points(CPDAnnot* annot) {
  CAgg gestures;
  annot->GetProperty(A("gestures"), gestures);
  std::vector<FixedPoint> points;
  for (CAgg& stroke : gestures.AsArray())
    for (CAgg& p : stroke.AsArray()) points.push_back(p.AsFixedPoint());
  return points;
}

TEST_F(InkGeometry, ResizingScalesTheStrokesIntoTheNewRectangle) {
  // In the first case x doubles and y halves, so (0, 100) becomes (0, 50) and (50, 50) becomes
  // (100, 25). In the second the old rectangle has no height: x still doubles, while each y rises
  // by 50, the distance from the flat side at 50 to the new top at 100.
  const struct {
    DoubleRect from, to;  // bottom, left, right, top
    std::vector<FixedPoint> expected;
  } cases[] = {
      {{0, 0, 100, 100}, {0, 0, 200, 50}, {{F(0), F(50)}, {F(200), F(0)}, {F(100), F(25)}}},
      // A flat side has no scale: the points keep their spread along it.
      {{50, 0, 100, 50}, {0, 0, 200, 100}, {{F(0), F(150)}, {F(200), F(50)}, {F(100), F(100)}}},
  };
  for (const auto& c : cases) {
    CPDAnnot* annot = Create("Ink", InkProps({Stroke({{0, 100}, {100, 0}}), Stroke({{50, 50}})}));
    ASSERT_NE(annot, nullptr);
    // The old rectangle as stored, without telling anyone.
    const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
    const ZilObj rect = gHost.zil->NewArray(zdoc, false, 4);
    // The stored array runs left, bottom, right, top, while DoubleRect begins with bottom and then
    // left, so the fields are picked by name.
    const double numbers[] = {c.from.left, c.from.bottom, c.from.right, c.from.top};
    for (std::int32_t i = 0; i < 4; ++i)
      gHost.zil->ArrayPut(rect, i, gHost.zil->NewReal(zdoc, false, numbers[i]));
    gHost.zil->DictPut(DictOf(annot), A("Rect"), rect);
    // The scale comes from the "Rect" stored just above, not from the box of the strokes. That is
    // what lets the table choose any old rectangle, even a flat one, for the same three points.
    annot->SetProperty(A("rect"), CAgg(c.to), AnnotChange::kQuiet);
    const std::vector<FixedPoint> points = Points(annot);
    // The sizes have to agree before the loop indexes the expected list.
    ASSERT_EQ(points.size(), c.expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].x, c.expected[i].x) << i;
      EXPECT_EQ(points[i].y, c.expected[i].y) << i;
    }
    // Rebuilt: "Rect" is the drawing's box, not rescaled a second time.
    EXPECT_FALSE(annot->impl().IsAppearanceDirty());
    // A new right edge of 200 gives a limit of 202, enough for half the stroke's width and a small
    // margin. Scaling the box again would take it well past that.
    EXPECT_LT(RectEntry(annot, "Rect").right, F(c.to.right + 2));
  }
}

TEST_F(InkGeometry, TheSameRectangleOrNoStrokesChangeNothing) {
  CPDAnnot* annot = Create("Ink", InkProps({Stroke({{10, 10}, {60, 80}})}));
  ASSERT_NE(annot, nullptr);
  DoubleRect inner{};
  annot->impl().GetRectAndRD(inner);
  // The rectangle just read goes back in unchanged. The false result means nothing was changed,
  // and the appearance must not be marked for a rebuild either.
  EXPECT_FALSE(annot->impl().SetRect(inner, nullptr));
  EXPECT_FALSE(annot->impl().IsAppearanceDirty());

  CPDAnnot* empty = Create("Ink", Props({{"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(empty, nullptr);
  const FixedRect before = RectEntry(empty, "Rect");
  // This rectangle does differ from the stored one, but without strokes there is nothing to scale,
  // so the call reports no change and "Rect" stays.
  EXPECT_FALSE(empty->impl().SetRect(DoubleRect{300, 300, 400, 400}, nullptr));
  EXPECT_EQ(RectEntry(empty, "Rect").left, before.left);
}

TEST_F(InkGeometry, ALowLevelInkListIsTakenAsItStands) {
  CPDAnnot* annot = Create("Ink", InkProps({Stroke({{0, 0}, {10, 10}})}));
  ASSERT_NE(annot, nullptr);
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  const ZilObj list = gHost.zil->NewArray(zdoc, false, 2);
  for (std::int32_t s = 0; s < 2; ++s) {
    const ZilObj stroke = gHost.zil->NewArray(zdoc, false, 4);
    // Stroke 0 runs from (0, 100) to (50, 150) and stroke 1 from (100, 100) to (150, 150), so the
    // last of the four points read back is (150, 150).
    const double numbers[] = {100.0 * s, 100, 100.0 * s + 50, 150};
    for (std::int32_t i = 0; i < 4; ++i)
      gHost.zil->ArrayPut(stroke, i, gHost.zil->NewReal(zdoc, false, numbers[i]));
    gHost.zil->ArrayPut(list, s, stroke);
  }
  // The value wraps the list object itself instead of an array of points, and reading the property
  // must still give points.
  annot->SetProperty(A("gestures"), CAgg(list), AnnotChange::kQuiet);
  const std::vector<FixedPoint> points = Points(annot);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3].x, F(150));
  EXPECT_EQ(points[3].y, F(150));
}

TEST_F(InkGeometry, HitsAreMeasuredToTheSegments) {
  CPDAnnot* annot =
      Create("Ink", InkProps({Stroke({{100, 100}, {200, 100}}), Stroke({{300, 300}})}));
  ASSERT_NE(annot, nullptr);
  // The distance is that to the nearest segment less 0.5, and not below 0 on the line itself. For
  // (203, 104) the end (200, 100) is 3 and 4 away, so 5 less 0.5 is 4.5. For (300, 300) the root
  // of 100² + 200² is 223.6068, less 0.5.
  const struct {
    FixedPoint point;
    double distance;  // less half the border width of 1
  } cases[] = {
      {{F(150), F(100)}, 0},
      {{F(150), F(110)}, 9.5},
      {{F(203), F(104)}, 4.5},       // beyond the end: to the end point
      {{F(300), F(300)}, 223.1068},  // a lone point is no segment: to (200, 100)
  };
  for (const auto& c : cases)
    EXPECT_NEAR(annot->impl().DistanceToPoint(c.point).ToDouble(), c.distance, 0.01);
}

TEST_F(InkGeometry, TheDragOutlineJoinsEveryStrokeAndThePopupHangsFromTheFirst) {
  CPDAnnot* annot = Create("Ink", InkProps({Stroke({{100, 100}, {120, 130}, {140, 100}}),
                                            Stroke({{200, 200}, {220, 210}})}));
  ASSERT_NE(annot, nullptr);
  CContentStreamWriter writer;
  // The outline is shifted by 10 and 5, so the first point (100, 100) shows as 110 105 and the
  // last, (220, 210), as 230 215. Five points in one path make one move and four lines, one of
  // which bridges the gap between the strokes.
  annot->impl().DrawMoveOutline(writer, 10, 5, 1);
  const std::string outline = writer.Text();
  EXPECT_EQ(CountOperator(outline, "m"), 1) << outline;
  EXPECT_EQ(CountOperator(outline, "l"), 4) << outline;
  EXPECT_NE(outline.find("110 105 m"), std::string::npos) << outline;
  EXPECT_NE(outline.find("230 215 l"), std::string::npos) << outline;
  FixedPoint anchor{};
  annot->GetPopupAnchor(anchor, true);
  EXPECT_EQ(anchor.x, F(100));
  EXPECT_EQ(anchor.y, F(100));
}

}  // namespace
}  // namespace vidadi::types_tests

namespace vidadi::script_tests {
namespace {

TEST_F(AnnotScriptTest, InkFromAScript) {
  // The first gesture reaches x 70, so with width 2 the right edge stays below 80. The new
  // gestures reach x 140 and the edge must pass it, which shows that assigning "gestures" rebuilds
  // the rectangle too.
  EXPECT_EQ(Run("(() => { const a = this.addAnnot({type: 'Ink', page: 0, width: 2,"
                " strokeColor: ['RGB', 0, 0, 1], gestures: [[[10, 10], [40, 60], [70, 20]]]});"
                " const before = a.rect[2];"
                " a.gestures = [[[10, 10], [40, 60]], [[100, 100], [140, 120]]];"
                " return [a.gestures.length, a.gestures[1][1].join(' '), before < 80,"
                " a.rect[2] > 140].join('|'); })()"),
            "2|140 120|true|true");
}

}  // namespace
}  // namespace vidadi::script_tests

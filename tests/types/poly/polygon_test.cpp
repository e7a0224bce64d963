// Polygon annotations made through the factory: painting, clouds, hit
// distances, resizing and the vertex tools.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/poly/pd_polygon.h"
#include "types/poly/polygon_tools.h"

namespace vidadi::types_tests {
namespace {

using Polygon = ShapeTest;

// Creates polygons from property lists on the fixture's document and checks what the build leaves
// behind: the operators in the appearance stream, the Rect entry and the vertices read back. The
// vertices come from small point lists, and the expected numbers follow from those corners. The
// even-odd test and the outline test call the geometry and drawing functions directly, with no
// annotation in between. The vertex tools are given a finished annotation and have to keep its
// vertices, page and rectangle in step.
CAgg Points(std::initializer_list<std::pair<double, double>> points) {
  CAgg array;
  for (const auto& [x, y] : points) array.AsArray().PushBack(CAgg(FixedPoint{F(x), F(y)}));
  return array;
}

// Spans 100 to 200 across and 100 to 180 up; the limits in the rectangle, resizing and vertex
// tests are worked out from these numbers.
CAgg Triangle() { return Points({{100, 100}, {200, 100}, {150, 180}}); }

TEST_F(Polygon, ColoursChooseThePaintingOperator) {
  const struct {
    ColorValue stroke, fill;
    const char* paint;  // null: nothing is built
  } cases[] = {{Rgb(1, 0, 0), NoColor(), "S"},
               {NoColor(), Rgb(0, 0, 1), "f"},
               {Rgb(1, 0, 0), Rgb(0, 0, 1), "B"},
               {NoColor(), NoColor(), nullptr}};
  for (const auto& c : cases) {
    CPDAnnot* annot = Create("Polygon", Props({{"vertices", Triangle()},
                                               {"strokeColor", CAgg(c.stroke)},
                                               {"fillColor", CAgg(c.fill)}}));
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    // With neither colour there is nothing to paint, and the annotation must end up without an
    // appearance, not with an empty one.
    if (c.paint == nullptr) {
      EXPECT_FALSE(HasAppearance(annot));
      continue;
    }
    EXPECT_EQ(CountOperator(content, "h"), 1) << content;
    EXPECT_EQ(CountOperator(content, c.paint), 1) << content;
    // Three corners take one move and two lines; the third side comes from the closing h, so a
    // third l would mean the first corner was repeated.
    EXPECT_EQ(CountOperator(content, "l"), 2) << content;
  }
}

TEST_F(Polygon, RectangleFollowsTheDrawing) {
  // Without "rect" the polygon starts 100 by 100 at the origin; the build
  // replaces that with the drawn box.
  CPDAnnot* annot = Create(
      "Polygon",
      Props({{"vertices", Triangle()}, {"strokeColor", CAgg(Rgb(0, 0, 0))}, {"width", CAgg(2.0)}}));
  ASSERT_NE(annot, nullptr);
  const FixedRect rect = RectEntry(annot, "Rect");
  // Half the width of 2 lies outside the leftmost corner at 100, so the edge is at 99 or further
  // out; the lower limit of 97 leaves room for a small margin. The top works the same way from the
  // corner at 180.
  EXPECT_LE(rect.left, F(99));
  EXPECT_GE(rect.left, F(97));
  EXPECT_GE(rect.top, F(180));
  EXPECT_LE(rect.top, F(183));

  // One vertex draws no path and keeps the rectangle it had.
  CPDAnnot* lone = Create("Polygon", Props({{"vertices", Points({{10, 10}})},
                                            {"rect", CAgg(DoubleRect{5, 5, 50, 50})},
                                            {"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(CountOperator(Appearance(lone), "l"), 0);
  EXPECT_EQ(RectEntry(lone, "Rect").right, F(50));
}

TEST_F(Polygon, CloudyBordersNeedAnIntensityAndALine) {
  // A cloud needs both numbers above zero: no intensity gives straight sides, and so does a width
  // of 0 with an intensity of 1.
  const struct {
    double intensity, width;
    bool scalloped;
  } cases[] = {{0, 1, false}, {1, 1, true}, {1, 0, false}};
  for (const auto& c : cases) {
    // The sum names the failing case: 10, 11 and 1 for the three rows.
    SCOPED_TRACE(c.intensity + 10 * c.width);
    CPDAnnot* annot = Create("Polygon", Props({{"vertices", Triangle()},
                                               {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                               {"fillColor", CAgg(Rgb(1, 1, 0))},
                                               {"borderEffectStyle", CAgg(A("C"))},
                                               {"borderEffectIntensity", CAgg(c.intensity)},
                                               {"width", CAgg(c.width)}}));
    ASSERT_NE(annot, nullptr);
    const std::string content = Appearance(annot);
    // Scallops are made of curves and replace the straight sides, so more than ten c operators
    // tell a cloud from a plain triangle, which keeps its two l.
    EXPECT_EQ(CountOperator(content, "c") > 10, c.scalloped) << content;
    // A cloud without a line is still the filled shape, in a real rectangle.
    EXPECT_EQ(CountOperator(content, "l"), c.scalloped ? 0 : 2) << content;
    const FixedRect rect = RectEntry(annot, "Rect");
    EXPECT_LT(rect.left, rect.right);
    EXPECT_LT(rect.bottom, rect.top);
  }
}

TEST_F(Polygon, ContainsPointsByTheEvenOddRule) {
  const VertexList square = {{F(0), F(0)}, {F(10), F(0)}, {F(10), F(10)}, {F(0), F(10)}};
  // Points on the border are not treated alike: the middle of the right and of the top side count
  // as inside, the middle of the bottom side does not. Code that has to hit the border cannot rely
  // on this function alone.
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{5, 5, true},  {10, 5, true},  {5, 10, true},
               {5, 0, false}, {11, 5, false}, {-1, 5, false}};
  for (const auto& c : cases)
    EXPECT_EQ(PolygonContainsPoint(square, F(c.x), F(c.y)), c.inside) << c.x << "," << c.y;
  // An empty list contains no point, not even the origin.
  EXPECT_FALSE(PolygonContainsPoint({}, F(0), F(0)));
}

TEST_F(Polygon, HitDistanceUsesTheFillAndTheEdges) {
  CAgg square = Points({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  CPDAnnot* filled = Create("Polygon", Props({{"vertices", square},
                                              {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                              {"fillColor", CAgg(Rgb(0, 1, 0))}}));
  CPDAnnot* hollow =
      Create("Polygon", Props({{"vertices", square}, {"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(hollow, nullptr);
  const FixedPoint centre{F(150), F(150)};
  // The fill counts as part of the shape, so a point inside it is at distance zero however far the
  // edges are.
  EXPECT_EQ(filled->DistanceToPoint(centre), Fixed{});
  // 50 to the nearest edge, less the half line width between vertices and "Rect".
  const FixedRect rect = RectEntry(hollow, "Rect");
  EXPECT_EQ(hollow->DistanceToPoint(centre), F(50) - (rect.top - F(200))) << rect.top.ToDouble();
  // On the edge itself, taking off the half width would give a negative number; the distance stops
  // at zero.
  EXPECT_EQ(hollow->DistanceToPoint({F(100), F(150)}), Fixed{});
}

TEST_F(Polygon, ResizingStretchesTheVertices) {
  // A width of 0 adds no half line around the corners, so the scaling below gives round numbers.
  CPDAnnot* annot = Create(
      "Polygon",
      Props({{"vertices", Triangle()}, {"strokeColor", CAgg(Rgb(0, 0, 0))}, {"width", CAgg(0.0)}}));
  ASSERT_NE(annot, nullptr);
  DoubleRect inner{};
  annot->impl().GetRectAndRD(inner);
  EXPECT_FALSE(annot->impl().SetRect(inner, nullptr));  // the same rectangle changes nothing

  DoubleRect wider = inner;
  // Only the right side moves out, which doubles the width and leaves the height alone: x is
  // stretched from the left edge and y stays as it was.
  wider.right = inner.left + 2 * (inner.right - inner.left);
  annot->SetProperty(A("rect"), CAgg(wider), AnnotChange::kQuiet);
  CAgg vertices;
  annot->GetProperty(A("vertices"), vertices);
  ASSERT_EQ(vertices.AsArray().size(), 3u);
  EXPECT_EQ(vertices.AsArray()[1].AsFixedPoint().x, F(300));  // 100 from the left edge, now 200
  EXPECT_EQ(vertices.AsArray()[2].AsFixedPoint().y, F(180));

  // From a flat rectangle there is no ratio: the vertices move, unscaled.
  CPDAnnot* flat = Create("Polygon", Props({{"vertices", Points({{10, 50}, {90, 50}})},
                                            {"strokeColor", CAgg(Rgb(0, 0, 0))},
                                            {"width", CAgg(0.0)}}));
  ASSERT_NE(flat, nullptr);
  flat->SetProperty(A("rect"), CAgg(DoubleRect{60, 20, 180, 70}), AnnotChange::kQuiet);
  CAgg moved;
  flat->GetProperty(A("vertices"), moved);
  ASSERT_EQ(moved.AsArray().size(), 2u);
  EXPECT_EQ(moved.AsArray()[0].AsFixedPoint().x, F(20));
  EXPECT_EQ(moved.AsArray()[1].AsFixedPoint().x, F(180));
  EXPECT_EQ(moved.AsArray()[0].AsFixedPoint().y, F(70));
}

TEST_F(Polygon, MovingAVertexStoresAClosedList) {
  CPDAnnot* annot =
      Create("Polygon", Props({{"vertices", Triangle()}, {"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(annot, nullptr);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  // The vertex to move is named by its old position, (150, 180), and not by an index.
  MovePolygonVertex(*annot, page.get(), {150, 180}, {150, 220});
  CAgg vertices;
  annot->GetProperty(A("vertices"), vertices);
  CAggArray& points = vertices.AsArray();
  // Three corners went in and four come back, because the stored list repeats the first point at
  // its end. Code that counts corners after a move has to allow for that.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[2].AsFixedPoint().y, F(220));
  EXPECT_EQ(points[3].AsFixedPoint(), points[0].AsFixedPoint());
  // The rectangle has to follow the raised corner, or the drawing would stick out of it.
  EXPECT_GE(RectEntry(annot, "Rect").top, F(220));

  // The second argument is the target page, the others the offset: the annotation goes to page 1
  // and its first corner from (100, 100) to (110, 90).
  MovePolygonBy(*annot, 1, 10, -10);
  EXPECT_EQ(annot->GetPageIndex(), 1);
  // This writes into the variable that points refers to, so the checks on the moved corner have to
  // come before it.
  annot->GetProperty(A("vertices"), vertices);
  EXPECT_EQ(vertices.AsArray()[0].AsFixedPoint(), (FixedPoint{F(110), F(90)}));
}

TEST_F(Polygon, ToolShapesAreStrokedOpenAndOutlinesThinAndBlue) {
  CContentStreamWriter writer;
  DrawPolygonOutline(writer, {{0, 0}, {50, 0}, {50, 50}});
  const std::string& text = writer.Text();
  EXPECT_NE(text.find("0.5 w"), std::string::npos) << text;
  EXPECT_NE(text.find("0 0 1 RG"), std::string::npos) << text;
  EXPECT_EQ(CountOperator(text, "S"), 1) << text;
  // The outline is stroked with S and has no h, so the side back to the first point stays open
  // while a polygon is being drawn.
  EXPECT_EQ(CountOperator(text, "h"), 0) << text;

  // Drawn for a tool, a cloud without a line is drawn straight instead of failing.
  BorderStyleRec border{A("S"), Fixed{}, {}, 0};
  DrawPolygonShape({A("C"), F(1)}, border, writer, NoColor(), Rgb(0, 0, 0),
                   {{0, 0}, {50, 0}, {50, 50}});
  EXPECT_EQ(CountOperator(writer.Text(), "l"), 2) << writer.Text();
}

}  // namespace
}  // namespace vidadi::types_tests

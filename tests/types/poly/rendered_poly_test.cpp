// Polygons and polylines in every border style and with every ending, on
// pages turned by 0 to 270 degrees, saved, checked by qpdf and rendered by
// two independent renderers. The pictures stay in the test output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/support/look_folder.h"
#include "tests/support/rendered_page.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using RenderedPoly = ShapeTest;

// Puts a grid of polygons and polylines on two pages, saves the document, runs the outside tools
// on the file and then probes single spots of the rendered first page. The order matters, since
// the tools and the probes work on the saved file and not on the open document. The probe
// positions repeat the offsets used to place the shapes, so moving a row means changing both. The
// error output joins the normal output, and a redirection already in the command takes both.
int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

// The shapes are given around their own origin and shifted into their column by dx and dy.
CAgg Points(std::initializer_list<std::pair<double, double>> points, double dx, double dy) {
  CAgg array;
  for (const auto& [x, y] : points)
    array.AsArray().PushBack(CAgg(FixedPoint{F(x + dx), F(y + dy)}));
  return array;
}

TEST_F(RenderedPoly, SaveCheckAndRender) {
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  const char* endings[] = {"Square",     "Circle",       "Diamond", "OpenArrow", "ClosedArrow",
                           "ROpenArrow", "RClosedArrow", "Butt",    "Slash"};
  for (const std::int32_t page : {0, 1}) {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(doc_, page));
    // The turn is page times 90, so page 0 stays upright and page 1 is turned by 90 degrees. It is
    // set before the shapes are created, so that their appearances are built on a page already
    // turned.
    gHost.zil->DictPut(gHost.pdModel->PageObject(held.get()), A("Rotate"),
                       gHost.zil->NewInteger(zdoc, false, page * 90));
    // Four columns, 140 apart: solid, dashed, a cloud of intensity 1, and a filled cloud of
    // intensity 2.
    for (int i = 0; i < 4; ++i) {
      CAgg props =
          Props({{"page", CAgg(page)},
                 {"vertices", Points({{0, 0}, {60, 70}, {120, 10}, {70, -20}}, 40 + i * 140, 600)},
                 {"strokeColor", CAgg(Rgb(0, 0.3, 0.7))},
                 {"width", CAgg(1.5)}});
      if (i == 1) {
        props.EntryByAtom(A("style")) = CAgg(A("D"));
        CAgg dash;
        dash.AsArray().PushBack(CAgg(5.0));
        dash.AsArray().PushBack(CAgg(3.0));
        props.EntryByAtom(A("dash")) = dash;
      }
      if (i >= 2) {
        props.EntryByAtom(A("borderEffectStyle")) = CAgg(A("C"));
        props.EntryByAtom(A("borderEffectIntensity")) = CAgg(i == 2 ? 1.0 : 2.0);
      }
      if (i == 3) props.EntryByAtom(A("fillColor")) = CAgg(Rgb(1, 1, 0.6));
      ASSERT_TRUE(HasAppearance(Create("Polygon", props)));
    }
    // Nine columns, 60 apart, with the same ending at both ends; the widths alternate between 1
    // and 2.
    for (int i = 0; i < 9; ++i) {
      CAgg props = Props({{"page", CAgg(page)},
                          {"vertices", Points({{0, 0}, {25, 60}, {50, 10}}, 40 + i * 60, 400)},
                          {"strokeColor", CAgg(Rgb(0.7, 0.1, 0.1))},
                          {"fillColor", CAgg(Rgb(1, 0.8, 0.2))},
                          {"arrowBegin", CAgg(A(endings[i]))},
                          {"arrowEnd", CAgg(A(endings[i]))},
                          {"width", CAgg(i % 2 == 0 ? 1.0 : 2.0)}});
      ASSERT_TRUE(HasAppearance(Create("PolyLine", props)));
    }
  }

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_poly");
  const std::string pdf = (out / "poly.pdf").string();
  verdant::SaveDocument(doc_, pdf);
  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(RunTool("pdftoppm -r 60 -png '" + pdf + "' '" + (out / "poppler").string() + "'"), 0);
  // The %d is filled in by mutool with the page number, so the picture for page 2 shows that the
  // turned page was rendered as well.
  EXPECT_EQ(
      RunTool("mutool draw -q -r 60 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'"),
      0);
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf-2.png"));
  std::cout << "pictures in " << out << "\n";

  // The upright page: each polygon's border on its first edge, the last
  // one's fill inside it and bare paper inside the others; each polyline's
  // stroke on its first segment.
  using verdant::testing::Rgb;
  const auto upright = verdant::testing::RenderedPage::Render(pdf, 1, 60);
  ASSERT_TRUE(upright);
  // These are the stroke colours from above as bytes: 0.3 times 255 is 76.5, rounded to 77, and
  // 0.7 gives 179. From the using line on, Rgb means this byte colour and hides the one used for
  // the properties.
  const Rgb blue{0, 77, 179}, red{179, 26, 26}, paper{255, 255, 255};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("polygon " + std::to_string(i));
    // The first edge runs from (0, 0) to (60, 70) above the base at 600, so its middle is 30
    // across and at 635. The spot 60 across at 620 is well inside the outline.
    const double left = 40 + i * 140;
    // A cloudy border's arcs stand out past the edge.
    EXPECT_TRUE(upright->NearAround(left + 30, 635, i >= 2 ? 10 : 4, blue, 60)) << "the first edge";
    EXPECT_TRUE(upright->NearAround(left + 60, 620, 2, i == 3 ? Rgb{255, 255, 153} : paper))
        << "inside";
  }
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(std::string("polyline ending ") + endings[i]);
    // Halfway along the first segment, 12.5 across and 30 up from the base at 400, the stroke is
    // clear of the endings at the outer vertices.
    EXPECT_TRUE(upright->NearAround(40 + i * 60 + 12.5, 430, 3, red, 60)) << "the first segment";
  }
  // The polylines reach up to 460 and the polygons' corners down to 580, so 520 is in the gap.
  EXPECT_TRUE(upright->Near(300, 520, paper)) << "paper between the rows";
}

}  // namespace
}  // namespace vidadi::types_tests

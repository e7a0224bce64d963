// Squares and circles, plain, dashed, cloudy and translucent, made through
// the factory on an upright and a turned page, saved, checked by qpdf and
// rendered by two independent renderers; the upright page shows each
// shape's colours where they belong. The pictures stay in the test output
// folder for a look.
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

using RenderedShapes = ShapeTest;

int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

CAgg Dashes(double on, double off) {
  CAgg dash;
  dash.AsArray().PushBack(CAgg(on));
  dash.AsArray().PushBack(CAgg(off));
  return dash;
}

TEST_F(RenderedShapes, SaveCheckAndRender) {
  const ScopedPDPage turned(gHost.pdModel->AcquirePage(doc_, 1));
  gHost.zil->DictPut(gHost.pdModel->PageObject(turned.get()), A("Rotate"),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 90));
  const struct {
    const char* subtype;
    DoubleRect rect;
    ColorValue stroke, fill;
    double width;
    bool dashed;
    double cloud;  // intensity, 0 for a plain border
    double opacity;
  } shapes[] = {
      {"Square", {560, 60, 240, 720}, Rgb(0.8, 0, 0), NoColor(), 3, false, 0, 1},
      {"Circle", {560, 320, 500, 720}, Rgb(0, 0, 0.8), Rgb(0.8, 0.9, 1), 2, true, 0, 1},
      {"Square", {330, 60, 240, 480}, Rgb(0.5, 0, 0.5), Rgb(1, 0.9, 1), 1.5, false, 2, 1},
      {"Circle", {330, 320, 520, 460}, Rgb(0, 0.5, 0), Rgb(0.85, 1, 0.85), 1.5, false, 1, 1},
      {"Square", {80, 60, 300, 260}, Rgb(0, 0, 0), Rgb(1, 0.6, 0), 4, false, 0, 0.4},
      {"Circle", {80, 200, 500, 260}, Rgb(0, 0, 1), Rgb(0, 0.8, 0.8), 6, true, 0, 0.5},
  };
  for (const std::int32_t page : {0, 1}) {
    for (const auto& s : shapes) {
      CAgg props = Props({{"rect", CAgg(s.rect)},
                          {"page", CAgg(page)},
                          {"strokeColor", CAgg(s.stroke)},
                          {"fillColor", CAgg(s.fill)},
                          {"width", CAgg(s.width)},
                          {"opacity", CAgg(s.opacity)}});
      if (s.dashed) {
        props.EntryByAtom(A("style")) = CAgg(A("D"));
        props.EntryByAtom(A("dash")) = Dashes(8, 4);
      }
      if (s.cloud > 0) {
        props.EntryByAtom(A("borderEffectStyle")) = CAgg(A("C"));
        props.EntryByAtom(A("borderEffectIntensity")) = CAgg(s.cloud);
      }
      if (page == 1) props.EntryByAtom(A("rotate")) = CAgg(std::int32_t{90});
      CPDAnnot* annot = Create(s.subtype, props);
      ASSERT_NE(annot, nullptr);
      ASSERT_TRUE(HasAppearance(annot)) << s.subtype;
    }
  }

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_types");
  const std::string pdf = (out / "shapes.pdf").string();
  verdant::SaveDocument(doc_, pdf);

  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(RunTool("pdftoppm -r 60 -png '" + pdf + "' '" + (out / "poppler").string() + "'"), 0);
  EXPECT_EQ(
      RunTool("mutool draw -q -r 60 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'"),
      0);
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf-2.png"));
  std::cout << "pictures in " << out << "\n";

  // The upright page: borders and fills where each shape was put, the
  // translucent ones over the paper, and bare paper inside a shape
  // without a fill.
  using verdant::testing::Rgb;
  const auto upright = verdant::testing::RenderedPage::Render(pdf, 1, 60);
  ASSERT_TRUE(upright);
  const struct {
    const char* what;
    double x, y;
    Rgb colour;
  } looks[] = {
      {"the red square's left border", 60, 640, {204, 0, 0}},
      {"inside the red square, no fill", 150, 640, {255, 255, 255}},
      {"the blue circle's fill", 410, 640, {204, 230, 255}},
      {"the cloudy square's fill", 150, 405, {255, 230, 255}},
      {"the cloudy circle's fill", 420, 395, {217, 255, 217}},
      {"the orange square at 0.4", 180, 170, {255, 214, 153}},
      {"the cyan circle at 0.5", 380, 170, {128, 230, 230}},
      {"the paper between them", 280, 520, {255, 255, 255}},
  };
  for (const auto& look : looks)
    EXPECT_TRUE(upright->NearAround(look.x, look.y, 1.5, look.colour)) << look.what;
}

}  // namespace
}  // namespace vidadi::types_tests

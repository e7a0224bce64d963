// Shapes drawn as form XObjects on a real page, saved, checked by qpdf and
// rendered by two independent renderers; the page shows each shape's
// colours where they belong. The pictures stay in the build's test output
// folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "appearance/shapes/cloud_arc.h"
#include "appearance/shapes/cloudy_shape.h"
#include "appearance/shapes/param_shape.h"
#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/look_folder.h"
#include "tests/support/rendered_page.h"

namespace vidadi {
namespace {

// Draws four shapes, each in a function that fills a CContentStreamWriter and returns a form
// XObject, and paints them together on one page. The test stores each form in the page's XObject
// resources under a name, and the page's content paints it by that same name. The document is
// saved and closed before the tools run, since they work on the file: qpdf checks it, pdftoppm and
// mutool make the pictures, and RenderedPage gives the colours to compare at chosen points.
const ZilTable& Zil() { return *gHost.zil.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, F(r), F(g), F(b), Fixed{});
  return color;
}

ZilObj PlainCircle(ZilDoc doc) {
  CContentStreamWriter w;
  w.SetStrokeColor(Rgb(0.8, 0, 0));
  w.SetFillColor(Rgb(1, 0.85, 0.85));
  w.SetLineWidth(F(3));
  // The four numbers are the box around the ellipse, so the circle has its centre at (70, 70) and
  // its corner at the origin, like the square below.
  w.Ellipse(0.0, 0.0, 140.0, 140.0);
  w.FillStroke();
  return w.MakeFormXObject(doc, 0);
}

ZilObj DashedSquare(ZilDoc doc) {
  CContentStreamWriter w;
  w.SetStrokeColor(Rgb(0, 0, 0.8));
  w.SetLineWidth(F(2));
  CContentStreamWriter::DashPattern dash;
  dash.values[0] = F(9);
  dash.values[1] = F(4);
  // count tells how many of the values are in use; here that is a dash of 9 and a gap of 4.
  dash.count = 2;
  w.SetDash(dash);
  w.Rect(0.0, 0.0, 140.0, 140.0);
  w.Stroke();
  return w.MakeFormXObject(doc, 0);
}

ZilObj CloudyCircle(ZilDoc doc) {
  const double radius = 70;
  const double intensity = 2;
  const double width = 1.5;
  std::vector<CloudArc> arcs;
  CEllipse(radius, radius)
      .MakeCloudArcs(CloudArcCount(EllipsePerimeter(radius, radius), intensity, width), 0.6, arcs);
  // CEllipse lays its arcs round the origin. Moving each centre by the radius puts the circle
  // between 0 and 140 like the other shapes, so that one offset per shape is enough on the page.
  // The arcs bulge out past that range.
  for (CloudArc& arc : arcs) {
    arc.centerX += radius;
    arc.centerY += radius;
  }
  CContentStreamWriter w;
  w.SetStrokeColor(Rgb(0, 0.5, 0));
  w.SetFillColor(Rgb(0.85, 1, 0.85));
  w.SetLineWidth(F(width));
  WriteCloudArcs(w, arcs);
  w.CloseFillStroke();
  return w.MakeFormXObject(doc, 0);
}

ZilObj CloudySquare(ZilDoc doc) {
  std::vector<CloudArc> arcs;
  // The first corner is given again at the end, so that the fourth side gets its arcs too. The
  // outline is 140 wide and only 100 high.
  DrawCloudyShape(2, 1.5, {{0, 0}, {140, 0}, {140, 100}, {0, 100}, {0, 0}}, arcs);
  CContentStreamWriter w;
  w.SetStrokeColor(Rgb(0.5, 0, 0.5));
  w.SetLineWidth(F(1.5));
  WriteCloudArcs(w, arcs);
  w.CloseStroke();
  const ZilObj form = w.MakeFormXObject(doc, 0);
  // The page paints the grouped appearance made here, not form itself. No fill colour was set, so
  // the inside has to stay paper.
  return MakeGroupedAppearance(form, F(0.6), A("Multiply"));
}

// A result of 0 means that the tool ran and was content. The 2>&1 comes last, after any
// redirection in the command, so error messages follow the normal output into check.txt.
int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

TEST(RenderedShapes, SaveCheckAndRender) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs files;
  const PDDoc pdDoc = verdant::OpenDocument(files.WithPages(1));
  const ZilDoc doc = gHost.pdModel->ZilDocOfDoc(pdDoc);
  const PDPage page = gHost.pdModel->AcquirePage(pdDoc, 0);
  const ZilObj pageDict = gHost.pdModel->PageObject(page);
  // pageDict is used on after the release: it is an object of the document, which stays open until
  // CloseDoc.
  gHost.pdModel->ReleasePage(page);

  const ZilObj xobjects = GetZilDictEntry(GetZilDictEntry(pageDict, A("Resources")), A("XObject"));
  const struct {
    const char* name;
    ZilObj (*make)(ZilDoc);
    double x, y;
  } shapes[] = {{"Plain", PlainCircle, 60, 560},
                {"Dashed", DashedSquare, 320, 560},
                {"Cloudy", CloudyCircle, 60, 300},
                {"CloudySquare", CloudySquare, 320, 320}};
  CContentStreamWriter pageWriter;
  for (const auto& shape : shapes) {
    const ZilObj form = shape.make(doc);
    ASSERT_EQ(Zil().ObjectType(form), kZilStream) << shape.name;
    Zil().DictPut(xobjects, A(shape.name), form);
    // Each shape needs its own save and restore because a matrix is added to the current one.
    // Without them the second shape would land at (60 + 320, 560 + 560), off the page.
    pageWriter.SaveGState();
    pageWriter.ConcatMatrix({F(1), F(0), F(0), F(1), F(shape.x), F(shape.y)});
    pageWriter.PaintXObject(A(shape.name), false);
    pageWriter.RestoreGState();
  }
  const ZilObj contents = pageWriter.FinishStream(doc);
  Zil().DictPut(pageDict, A("Contents"), contents);

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_shapes");
  const std::string pdf = (out / "shapes.pdf").string();
  verdant::SaveDocument(pdDoc, pdf);
  gHost.pdModel->CloseDoc(pdDoc);

  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(
      RunTool("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + (out / "poppler").string() + "'"),
      0);
  EXPECT_EQ(RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf.png").string() + "' '" + pdf + "'"),
            0);
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf.png"));
  std::cout << "pictures in " << out << "\n";

  // Each form 140 points across, painted at its corner: its border and its
  // fill (or bare paper) where they belong.
  using verdant::testing::Rgb;
  const auto drawn = verdant::testing::RenderedPage::Render(pdf, 1, 72);
  ASSERT_TRUE(drawn);
  // The points are on the page: a shape's corner plus a place within the shape. The plain circle
  // at (60, 560) has its centre at (130, 630) and the top of its border at (130, 700). The cloudy
  // square at (320, 320), 100 high, has its middle at (390, 370).
  const struct {
    const char* what;
    double x, y;
    Rgb colour;
  } looks[] = {
      {"the plain circle's fill", 130, 630, {255, 217, 217}},
      {"the plain circle's border", 130, 700, {204, 0, 0}},
      {"inside the dashed square, no fill", 390, 630, {255, 255, 255}},
      {"the dashed square's border", 320, 630, {0, 0, 204}},
      {"the cloudy circle's fill", 130, 370, {217, 255, 217}},
      {"the cloudy circle's border, its arcs out past the circle", 130, 450, {0, 128, 0}},
      {"inside the grouped cloudy square, no fill", 390, 370, {255, 255, 255}},
      {"the paper between the shapes", 260, 500, {255, 255, 255}},
  };
  // The colour is looked for around the point, not just on it, because a gap in the dashes or a
  // bulge of the cloud may lie on the exact spot.
  for (const auto& look : looks)
    EXPECT_TRUE(drawn->NearAround(look.x, look.y, 12, look.colour, 40)) << look.what;
}

}  // namespace
}  // namespace vidadi

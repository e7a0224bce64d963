// The polygon, cloud and polyline tools as a person uses them in the real
// window: pick the button, click the vertices out, then edit a vertex of
// the selected comment; on an upright page and on a turned one.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "types/poly/poly_moves.h"

namespace vidadi {
namespace {

using Step = verdant::testing::ViewerDriver::ClickStep;
using verdant::testing::ViewerDriver;

class PolyToolsTest : public ::testing::Test {
 protected:
  void PickTool(const char* type) {
    QAction* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:") +
                                                          QString::fromUtf8(type));
    ASSERT_NE(button, nullptr) << type << " has its button";
    button->trigger();
  }
  /// Where a page point of page 0 shows, by the host's own mapping.
  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }
  /// Presses at the first point, then clicks the others one by one, far
  /// enough apart not to make double clicks; `doubled` ends with a second
  /// quick press on the last point.
  void ClickOut(const std::vector<QPoint>& points, bool doubled) {
    const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    std::vector<Step> steps{{points.front(), false}};
    for (std::size_t i = 1; i < points.size(); ++i) {
      steps.push_back({points[i], true, apart});
      steps.push_back({points[i], false});
    }
    if (doubled) {
      steps.push_back({points.back(), true});
      steps.push_back({points.back(), false});
    }
    viewer.ClickSteps(points.front(), steps);
  }
  /// The comments of a subtype on page 0.
  std::vector<CPDAnnot*> Made(const char* subtype) {
    const PDDoc doc = viewer.window().document()->doc();
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    std::vector<CPDAnnot*> found;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page.get(), i);
      if (gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom(subtype))
        found.push_back(AnnotFactory()->FindOrCreateAnnot(0, annot));
    }
    return found;
  }
  static FixedRect RectOf(CPDAnnot& annot) {
    FixedRect rect{};
    gHost.pdModel->GetAnnotRect(annot.GetAnnotHandle(), &rect);
    return rect;
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(PolyToolsTest, EachToolClicksOutItsShape) {
  viewer.Open(samples.WithPages(1));
  struct Case {
    const char* tool;
    const char* subtype;
    bool closesOnFirst;  // the last click is on the first vertex, else a double click ends
    std::size_t stored;
  };
  const DoublePoint a{100, 400}, b{300, 400}, c{200, 600};
  for (const Case& run :
       {Case{"Polygon", "Polygon", true, 4}, Case{"PolygonCloud", "Polygon", true, 4},
        Case{"PolyLine", "PolyLine", false, 4}}) {
    SCOPED_TRACE(run.tool);
    const std::size_t before = Made(run.subtype).size();
    PickTool(run.tool);
    // The polyline also ends on its first vertex, with a double click there.
    const QPoint back = run.closesOnFirst ? Shown(a.x + 4, a.y - 4) : Shown(a.x, a.y);
    ClickOut({Shown(a.x, a.y), Shown(b.x, b.y), Shown(c.x, c.y), back}, !run.closesOnFirst);
    const std::vector<CPDAnnot*> made = Made(run.subtype);
    ASSERT_EQ(made.size(), before + 1);
    CPDAnnot& annot = *made.back();
    EXPECT_EQ(annot.GetIntent(), gHost.core->InternAtom(run.tool));
    const VertexList vertices = ReadAnnotVertices(annot);
    ASSERT_EQ(vertices.size(), run.stored) << "a polygon closes its list, a polyline keeps it";
    const double pixel = 1.5 / viewer.canvas().layout().scale();
    EXPECT_NEAR(vertices[1].x.ToDouble(), b.x, pixel);
    EXPECT_NEAR(vertices[2].y.ToDouble(), c.y, pixel);
    if (run.closesOnFirst) {
      EXPECT_EQ(vertices.front(), vertices.back());
    }
    // The cloud's arcs reach out past its vertices.
    const FixedRect rect = RectOf(annot);
    const double margin = a.x - rect.left.ToDouble();
    if (std::string(run.tool) == "PolygonCloud") {
      EXPECT_GT(margin, 3);
    } else {
      EXPECT_LT(margin, 3);
    }
    EXPECT_FALSE(viewer.window().tools().active().name() == run.tool)
        << "one shape, then the tool hands back";
  }
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PolyToolsTest, DraggingAVertexHandleMovesEveryCopyOfIt) {
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  PickTool("Polygon");
  ClickOut({Shown(100, 400), Shown(300, 400), Shown(200, 600), Shown(100, 400)}, false);
  ASSERT_EQ(Made("Polygon").size(), 1u);
  CPDAnnot& polygon = *Made("Polygon").front();
  // A press on an edge selects it: its handles show.
  viewer.QueueDrag(Shown(200, 400), Shown(200, 400), 1);
  ASSERT_TRUE(
      gHost.verdView->IsAnnotInSelection(viewer.canvas().pageView(), polygon.GetAnnotHandle()));
  viewer.QueueDrag(Shown(100, 400), Shown(150, 350), 6);
  const VertexList moved = ReadAnnotVertices(polygon);
  ASSERT_EQ(moved.size(), 4u);
  const double pixel = 1.5 / viewer.canvas().layout().scale();
  EXPECT_NEAR(moved.front().x.ToDouble(), 150, pixel);
  EXPECT_NEAR(moved.front().y.ToDouble(), 350, pixel);
  EXPECT_EQ(moved.front(), moved.back()) << "the closing copy moves with the first vertex";
  EXPECT_NEAR(RectOf(polygon).bottom.ToDouble(), 350, 2) << "the rectangle follows";

  // Pressed inside its rectangle away from its edges, it is not hit.
  viewer.QueueDrag(Shown(200, 450), Shown(250, 500), 6);
  EXPECT_EQ(ReadAnnotVertices(polygon), moved);

  ASSERT_TRUE(window.Save());
  QPDF saved;
  saved.processFile(window.document()->savePath().c_str());
  QPDFObjectHandle page = saved.getAllPages().at(0);
  QPDFObjectHandle annot = page.getKey("/Annots").getArrayItem(1);
  EXPECT_TRUE(annot.getKey("/Subtype").isNameAndEquals("/Polygon"));
  EXPECT_EQ(annot.getKey("/Vertices").getArrayNItems(), 8);
  EXPECT_TRUE(annot.getKey("/AP").getKey("/N").isStream());
}

/// A copy of a one-page sample whose page is turned a quarter clockwise.
std::string TurnedSample(verdant::testing::SamplePdfs& samples) {
  QPDF pdf;
  pdf.processFile(samples.WithPages(1).c_str());
  QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle().replaceKey(
      "/Rotate", QPDFObjectHandle::newInteger(90));
  const std::string turned = (samples.folder() / "turned.pdf").string();
  QPDFWriter writer(pdf, turned.c_str());
  writer.write();
  return turned;
}

TEST_F(PolyToolsTest, OnATurnedPageTheVerticesAreWhereTheClicksWere) {
  viewer.Open(TurnedSample(samples));
  const verdant::PageSlot slot = viewer.canvas().layout().slot(0);
  const double scale = viewer.canvas().layout().scale();
  const QPointF offset = viewer.canvas().ContentOffset();
  // Turned clockwise, the page's bottom edge is on the left, its left edge on top.
  const auto shown = [&](double x, double y) {
    return QPoint(static_cast<int>(std::lround(slot.x - offset.x() + scale * y)),
                  static_cast<int>(std::lround(slot.y - offset.y() + scale * x)));
  };
  PickTool("PolyLine");
  ClickOut({shown(100, 100), shown(200, 100), shown(200, 300)}, true);
  ASSERT_EQ(Made("PolyLine").size(), 1u);
  const VertexList vertices = ReadAnnotVertices(*Made("PolyLine").front());
  ASSERT_EQ(vertices.size(), 3u);
  const double pixel = 1.5 / scale;
  EXPECT_NEAR(vertices[1].x.ToDouble(), 200, pixel);
  EXPECT_NEAR(vertices[1].y.ToDouble(), 100, pixel);
  EXPECT_NEAR(vertices[2].y.ToDouble(), 300, pixel);
  CAgg rotate;
  Made("PolyLine").front()->GetProperty(gHost.core->InternAtom("rotate"), rotate);
  EXPECT_EQ(rotate.AsInt(), 90) << "drawn upright on the screen";
}

}  // namespace
}  // namespace vidadi

/*
 * Drives a real viewer window for the shape tests and translates between page units and view
 * pixels. A test opens a sample first, since the conversions, the tool buttons and the annotation
 * lookup all work on the window's current document. It then picks a tool, converts page points to
 * pixels, drags, and reads the result back from page 0 of the active document.
 */
#include "tests/handlers/shapes/shape_window.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cmath>

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"

namespace vidadi::testing {

void ShapeWindowTest::OpenSample(int rotation) {
  std::string path = samples.WithPages(1);
  // An upright page uses the sample as it is. For a turned one a copy with its own /Rotate entry
  // is written in full before the viewer opens it.
  if (rotation != 0) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
    const std::string turned = (samples.folder() / "turned.pdf").string();
    QPDFWriter writer(pdf, turned.c_str());
    writer.write();
    path = turned;
  }
  viewer.Open(path);
}

QPoint ShapeWindowTest::Shown(double x, double y) const {
  double atX = 0, atY = 0;
  gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
  // Rounds to the nearest whole pixel, so converting back can miss the page point by up to half a
  // pixel each way.
  return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
}

DoublePoint ShapeWindowTest::OnPage(QPoint at) const {
  DoublePoint point;
  gHost.verdView->DevicePointToPage(viewer.canvas().pageView(), 0, at.x(), at.y(), &point.x,
                                    &point.y);
  return point;
}

void ShapeWindowTest::PickTool(const char* type) {
  const QString name = QStringLiteral("Vidadi:Tool:") + QString::fromUtf8(type);
  QAction* button = viewer.window().findChild<QAction*>(name);
  // A fatal assertion needs a function that returns void, and it leaves only this method, so the
  // button is not used when it was not found.
  ASSERT_NE(button, nullptr) << type << " has a button";
  button->trigger();
}

void ShapeWindowTest::DragOut(QPoint from, QPoint to, bool shift) {
  // Shift goes down after the press, while the pointer moves. As from the
  // window system, the key's event carries the state before it.
  const auto holdShift = [this, shift] {
    if (!shift) return;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&viewer.canvas(), &key);
  };
  const QPoint middle = (from + to) / 2;
  viewer.Press(from);
  // Going by way of the middle gives the tool a real movement before the end point. Shift is sent
  // again ahead of each move and of the release.
  for (const QPoint at : {middle, to}) {
    holdShift();
    viewer.MoveTo(at, true);
  }
  holdShift();
  viewer.Release(to);
  // Keeps the next press out of the double-click interval, so that two drags in a row are not
  // taken for a double click.
  verdant::testing::ViewerDriver::Later(QTest::mouseDoubleClickInterval);
}

std::vector<PDAnnot> ShapeWindowTest::AnnotsOf(const char* subtype) const {
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
  std::vector<PDAnnot> found;
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
    const PDAnnot annot = gHost.pdModel->PageAnnotAt(page.get(), i);
    if (gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom(subtype))
      found.push_back(annot);
  }
  return found;
}

std::string ShapeWindowTest::ActiveTool() const { return viewer.window().tools().active().name(); }

// At a scale of 2 view pixels per page unit this is 0.5, so tolerances written in pixels hold at
// any zoom.
double ShapeWindowTest::Pixel() const { return 1.0 / viewer.canvas().layout().scale(); }

}  // namespace vidadi::testing

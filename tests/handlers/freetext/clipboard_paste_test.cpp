// Edit > Paste with text on the clipboard and no comment copied: a text box
// holding the text appears in the middle of what the view shows of the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

CPDAnnot& Wrapped(PDAnnot annot) {
  CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(0, annot);
  EXPECT_NE(found, nullptr);
  return *found;
}

std::string Contents(PDAnnot annot) {
  CHostText text;
  Wrapped(annot).GetTextProperty(gHost.core->InternAtom("contents"), text);
  std::size_t length = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&length, HostTextForm::kScript, 0);
  return bytes == nullptr ? std::string() : std::string(bytes, length);
}

DoubleRect Box(PDAnnot annot) {
  CAgg rect;
  Wrapped(annot).GetProperty(gHost.core->InternAtom("rect"), rect);
  DoubleRect box;
  box.AssignFixedRect(rect.AsFixedRect());
  return box.Normalize();
}

class ClipboardPasteTest : public ShapeWindowTest {
 protected:
  bool PasteEnabled() {
    // The window follows the clipboard once the events under way are done.
    for (int i = 0; i < 3; ++i) QGuiApplication::processEvents();
    return viewer.window().findChild<QAction*>(QStringLiteral("Paste"))->isEnabled();
  }
  /// The middle of the part of page 0 the view shows.
  DoublePoint MiddleShown() const {
    DeviceRect aperture{};
    gHost.verdView->PageViewAperture(viewer.canvas().pageView(), &aperture);
    const DoublePoint a = OnPage({aperture.left, aperture.top});
    const DoublePoint b = OnPage({aperture.right, aperture.bottom});
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    FixedRect crop{};
    gHost.pdModel->GetCropBox(page.get(), &crop);
    const double left = std::max(std::min(a.x, b.x), crop.left.ToDouble());
    const double right = std::min(std::max(a.x, b.x), crop.right.ToDouble());
    const double bottom = std::max(std::min(a.y, b.y), crop.bottom.ToDouble());
    const double top = std::min(std::max(a.y, b.y), crop.top.ToDouble());
    return {(left + right) / 2, (top + bottom) / 2};
  }
};

TEST_F(ClipboardPasteTest, ClipboardTextBecomesATextBoxInTheMiddleOfTheShownPage) {
  OpenSample();
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(PasteEnabled()) << "nothing to paste";
  // The whole page, then a corner of it enlarged: the box keeps to the page.
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed in" : "the whole page");
    if (zoomed) {
      viewer.canvas().SetZoom(4);
      QGuiApplication::processEvents();
    } else {
      viewer.canvas().SetFit(verdant::PageCanvas::Fit::kPage);
    }
    const std::size_t before = AnnotsOf("FreeText").size();
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted words\nover two lines"));
    ASSERT_TRUE(PasteEnabled());
    viewer.Command("Paste");
    const std::vector<PDAnnot> made = AnnotsOf("FreeText");
    ASSERT_EQ(made.size(), before + 1);
    // Comment text keeps its line breaks as carriage returns.
    EXPECT_EQ(Contents(made.back()), "Pasted words\rover two lines");
    const DoubleRect box = Box(made.back());
    EXPECT_NEAR(box.right - box.left, 100, 0.01);
    EXPECT_NEAR(box.top - box.bottom, 100, 0.01);
    const DoublePoint middle = MiddleShown();
    EXPECT_NEAR((box.left + box.right) / 2, middle.x, 2 * Pixel());
    EXPECT_NEAR((box.top + box.bottom) / 2, middle.y, 2 * Pixel());
  }
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi

// The box handles of a real Square in the window: registered with the
// host's handle group, hit at their device points, drawn over the page and
// gone with the group.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>

#include <optional>
#include <stdexcept>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/handles/box_handles.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

constexpr double kHandleHalfSide = 4;

/// The shared handler for a subtype, with no handles of its own.
class PlainHandler : public CVXAnnotAnnotHandler {
 public:
  explicit PlainHandler(const char* type) : type_(type) { Register(); }
  SXAtom GetType() override { return type_.Get(); }
  StringId DisplayNameId() override { return IDS_FULL_NAME; }
  void GetTypeText(CPDAnnot&, CHostText& out) override {
    out.SetCString("Plain", HostTextForm::kPDFText);
  }

 private:
  CachedAtom type_;
};  // the host draws handles 8 pixels square

class BoxHandlesWindowTest : public ::testing::Test {
 protected:
  CPDAnnot& Square() {
    const PDDoc doc = viewer.window().document()->doc();
    const PDPage page = gHost.pdModel->AcquirePage(doc, 0);
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(0, handle);
    if (annot == nullptr) throw std::runtime_error("the sample's square is not wrapped");
    return *annot;
  }
  DoublePoint Device(const DoublePoint& pagePoint) {
    DoublePoint out;
    gHost.verdView->PagePointToDevice(view(), 0, pagePoint.x, pagePoint.y, &out.x, &out.y);
    return out;
  }
  VXPageView view() { return viewer.canvas().pageView(); }
  /// Whether the pixel is the handles' blue rather than page or comment.
  static bool IsHandleBlue(const QImage& image, const DoublePoint& at) {
    const QColor pixel = image.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
    return pixel.blue() > pixel.red() + 60 && pixel.blue() > pixel.green() + 40;
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(BoxHandlesWindowTest, HandlesAreHitAtTheirPointsAndDrawnUntilTheGroupGoes) {
  viewer.Open(samples.WithPages(2));
  // The sample's square is 10 points wide: zoom in on it, so that its
  // handles stand apart.
  const DoublePoint centre = Device({15, 15});
  viewer.canvas().SetZoomAt(6, QPointF(centre.x, centre.y));
  const QPoint middle = viewer.canvas().viewport()->rect().center();
  viewer.canvas().ScrollViewBy(QPointF(centre.x - middle.x(), centre.y - middle.y()));
  CPDAnnot& square = Square();
  std::vector<AnnotHandle> handles;
  std::optional<HandlePage> page;
  {
    const ScopedPDPage held = square.AcquirePage();
    page.emplace(held.get());
  }
  BuildBoxHandles(square, {.corners = true, .edges = true, .rotation = false}, *page, handles);

  ASSERT_EQ(handles.size(), 8u);
  const std::vector<std::int32_t> parts{kHitBottomLeft, kHitTopLeft,  kHitBottomRight, kHitTopRight,
                                        kHitBottomEdge, kHitLeftEdge, kHitRightEdge,   kHitTopEdge};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const AnnotHandle& handle = handles[i];
    EXPECT_EQ(handle.part, parts[i]);
    ASSERT_NE(handle.hostHandle, 0);
    const DoublePoint at = Device(handle.point);
    EXPECT_EQ(gHost.verdViewUI->HitGroupHandle(page->group(), view(), at.x + 2, at.y - 2),
              handle.hostHandle)
        << "handle of part " << handle.part;
    EXPECT_EQ(gHost.verdViewUI->HitGroupHandle(page->group(), view(), at.x + 9, at.y + 9), 0);
  }
  EXPECT_NE(handles[0].cursor, nullptr);  // corners show resize cursors

  // The outline runs along the box: a quarter up its left side is on it.
  const DoublePoint bottomLeft = Device(handles[0].point);
  const DoublePoint topLeft = Device(handles[1].point);
  const DoublePoint onSide{bottomLeft.x, bottomLeft.y + (topLeft.y - bottomLeft.y) / 4};
  EXPECT_TRUE(gHost.verdViewUI->HitGroupOutline(page->group(), view(), onSide.x - 2, onSide.y, 3));
  EXPECT_FALSE(gHost.verdViewUI->HitGroupOutline(page->group(), view(), onSide.x - 6, onSide.y, 3));

  // Drawn: the left frame of the bottom-left handle, outside the box.
  const DoublePoint frame{bottomLeft.x - kHandleHalfSide, bottomLeft.y - 2};
  EXPECT_TRUE(IsHandleBlue(viewer.Grab(), frame));

  const VerdHandleGroup group = page->group();
  page.reset();
  EXPECT_FALSE(IsHandleBlue(viewer.Grab(), frame));
  EXPECT_EQ(CatchHostError([&] { gHost.verdViewUI->HitGroupHandle(group, view(), 1, 1); }),
            kErrBadParameter);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(BoxHandlesWindowTest, ASelectedGroupUnderACaretShowsTheCaretsHandlesAlone) {
  viewer.Open(samples.WithPages(2));
  const PlainHandler carets("Caret"), squares("Square");
  CPDAnnot& square = Square();
  const ScopedPDPage page = square.AcquirePage();
  const FixedRect at{Fixed::FromInt(50), Fixed::FromInt(80), Fixed::FromInt(60),
                     Fixed::FromInt(70)};
  const PDAnnot caret = gHost.pdModel->CreateAnnotOnPage(
      page.get(), gHost.core->InternAtom("Caret"), &at, kPDAnnotAppend);
  gHost.coreTool->AddToGroup(page.get(), caret, square.GetAnnotHandle());
  gHost.verdView->AddAnnotToSelection(view(), caret);
  gHost.verdView->AddAnnotToSelection(view(), square.GetAnnotHandle());
  const VXDoc doc = gHost.verdView->DocOfPageView(view());
  RebuildSelectedHandleSets(doc);
  EXPECT_NE(FindHandleSet(*AnnotFactory()->FindOrCreateAnnot(kNoPageHint, caret)), nullptr);
  EXPECT_EQ(FindHandleSet(square), nullptr);

  gHost.coreTool->UngroupAnnot(page.get(), caret);  // apart, each shows its own
  RebuildSelectedHandleSets(doc);
  EXPECT_NE(FindHandleSet(square), nullptr);
}

}  // namespace
}  // namespace vidadi

// The page-view functions on a real page view: points kept on the page,
// annotations scrolled into view only when hidden, a pop-up moved into the
// visible part once, and an icon drawn off the screen into a picture.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>

#include <stdexcept>
#include <tuple>

#include "appearance/icons/icon_catalog.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "ui/pageview/clipboard_image_form.h"
#include "ui/pageview/fit_geometry.h"
#include "ui/pageview/offscreen_render.h"
#include "ui/pageview/page_view_constraints.h"
#include "ui/pageview/page_view_reveal.h"
#include "ui/pageview/rich_text_runs.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Runs the page-view functions against a document in a real viewer window, and checks rich text
// runs and pictures made for drawing. Tests of points convert page coordinates with Device, call
// the function on the device point and convert back with Page, so they state their expectations in
// page units, whatever the zoom or scroll. Tests of scrolling compare device rectangles with the
// visible aperture, and tests of pictures draw them through the page's port and read pixels from a
// grab of the window.
class PageViewWindowTest : public ::testing::Test {
 protected:
  VXPageView view() { return viewer.canvas().pageView(); }
  PDAnnot SquareHandle() {
    // The page is held only for the lookup; callers go on using the annotation handle after the
    // page is released.
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    return handle;
  }
  DoublePoint Device(double x, double y) {
    DoublePoint out;
    gHost.verdView->PagePointToDevice(view(), 0, x, y, &out.x, &out.y);
    return out;
  }
  DoublePoint Page(const DoublePoint& device) {
    DoublePoint out;
    gHost.verdView->DevicePointToPage(view(), 0, device.x, device.y, &out.x, &out.y);
    return out;
  }
  QPoint Scroll() {
    return {viewer.canvas().horizontalScrollBar()->value(),
            viewer.canvas().verticalScrollBar()->value()};
  }
  // Touching edges count as inside. Device y grows downwards, so top is the smaller value.
  static bool Inside(const DeviceRect& outer, const DeviceRect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(PageViewWindowTest, PointsOffThePageComeBackToItsEdge) {
  viewer.Open(samples.WithPages(2));
  const DoublePoint inside = Device(100, 100);
  EXPECT_TRUE(IsPointInsidePage(view(), inside.x, inside.y));
  const DoublePoint leftOfPage = Device(-30, 100);
  EXPECT_FALSE(IsPointInsidePage(view(), leftOfPage.x, leftOfPage.y));

  // ClampAndSnapPoint changes its argument in place, hence the copy. Page x goes from -30 to the
  // edge at 0, while y, already on the page, keeps its 100.
  DoublePoint point = leftOfPage;
  ClampAndSnapPoint(view(), point);
  EXPECT_NEAR(Page(point).x, 0, 1e-6);
  EXPECT_NEAR(Page(point).y, 100, 1e-6);
  point = inside;
  ClampAndSnapPoint(view(), point);
  // Compared exactly, not nearly: a point already on the page must come back unchanged.
  EXPECT_EQ(point, inside);

  // Without Shift a handle stays on the horizontal of its anchor, and the
  // segment stops at the page's edge.
  DoublePoint end = Device(-50, 110);
  // From (50, 100) to (-50, 110) is 100 across and 10 up, so the horizontal wins: y returns to 100
  // and x stops at 0 instead of -50.
  ConstrainDragPointAxis(view(), Device(50, 100), end);
  EXPECT_NEAR(Page(end).x, 0, 1e-6);
  EXPECT_NEAR(Page(end).y, 100, 1e-6);
}

TEST_F(PageViewWindowTest, WithSnappingOnPointsLandOnTheGridButAxisDragsDoNot) {
  viewer.Open(samples.WithPages(2));
  const VerdViewUserInterfaceTable& ui = *gHost.verdViewUI.table;
  ui.SetPrefBool("Originals", "SnapToGrid", true);
  ui.SetPrefDouble("Originals", "GridWidth", 25);
  ui.SetPrefDouble("Originals", "GridHeight", 40);
  // The destructor removes the three preferences however the test ends, a failed assertion
  // included, so the grid does not carry over into other tests.
  struct Restore {
    const VerdViewUserInterfaceTable& ui;
    ~Restore() {
      for (const char* key : {"SnapToGrid", "GridWidth", "GridHeight"})
        ui.RemovePref("Originals", key);
    }
  } restore{ui};

  DoublePoint point = Device(-30, 103);  // clamped to the left edge, then snapped
  ClampAndSnapPoint(view(), point);
  EXPECT_NEAR(Page(point).x, 0, 1e-3);
  // Grid lines lie 40 apart, so 103 falls between 80 and 120. It is past the midpoint of 100 and
  // goes up to 120.
  EXPECT_NEAR(Page(point).y, 120, 1e-3);
  DoublePoint diagonal = Device(61, 58);
  // On the diagonal from (0, 0), the point nearest (61, 58) has both offsets at about 59.5.
  // Across, that is nearer 50 than 75; upwards, it is just short of the midpoint 60 and goes to
  // 40. The grid has the last word, so the result need not lie at 45 degrees.
  ConstrainDragPoint45(view(), Device(0, 0), diagonal);
  EXPECT_NEAR(Page(diagonal).x, 50, 1e-3);
  EXPECT_NEAR(Page(diagonal).y, 40, 1e-3);
  DoublePoint end = Device(-50, 110);
  ConstrainDragPointAxis(view(), Device(50, 100), end);
  // 100 is no multiple of 40, so a snapped point would have gone to 80 or 120. Staying at 100
  // shows that the axis drag passes the grid by.
  EXPECT_NEAR(Page(end).y, 100, 1e-3);
}

TEST_F(PageViewWindowTest, RichTextRunsTakeTheInterfaceFontScaledAndAColour) {
  char family[256] = {};
  double fontSize = 0;
  gHost.verdViewUI->GetUIFont(0, kVerdUIFontStandard, family, sizeof family, &fontSize);
  // The expected sizes are multiples of this one; with zero they would all be zero and prove
  // nothing.
  ASSERT_GT(fontSize, 0);
  const SXAtom text = gHost.core->InternAtom("text"), size = gHost.core->InternAtom("textSize");
  const SXAtom style = gHost.core->InternAtom("fontStyle");
  const SXAtom weight = gHost.core->InternAtom("fontWeight");
  const SXAtom colour = gHost.core->InternAtom("textColor");
  CAgg runs;
  for (const double given : {0.0, 15.0, -2.0}) {  // the font's size, 1.5 tenths of ten, twice
    CAgg run;
    run.EntryByAtom(text) = CAgg(CHostText("Run", HostTextForm::kPDFText));
    run.EntryByAtom(size) = CAgg(given);
    runs.AsArray().PushBack(run);
  }
  // Each run gets one special entry: a null style that must become "normal", a weight given as
  // text that must become the integer 700, and a colour of its own that the default blue must not
  // replace.
  runs.ElementAt(0).EntryByAtom(style) = CAgg(kNullAtom);
  runs.ElementAt(1).EntryByAtom(weight) = CAgg(CHostText("700", HostTextForm::kPDFText));
  ColorValue blue{};
  SetColorValue(blue, kColorRGB, Fixed::FromInt(0), Fixed::FromInt(0), Fixed::FromInt(1), {});
  ColorValue red{};
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed::FromInt(0), Fixed::FromInt(0), {});
  runs.ElementAt(2).EntryByAtom(colour) = CAgg(red);

  PrepareRichTextRuns(runs, kVerdUIFontStandard, 2.0, &blue);
  // Size 0 means the font's own size, a positive size counts tenths of it and a negative one is a
  // plain multiple; the scale of 2 then applies to each. With a font size of 9 the results are 18,
  // 27 and 36.
  const double expected[] = {fontSize * 2, 1.5 * fontSize * 2, 2 * fontSize * 2};
  for (std::int32_t i = 0; i < 3; ++i) {
    CAgg& run = runs.ElementAt(i);
    EXPECT_DOUBLE_EQ(run.EntryByAtom(size).AsDouble(), expected[i]) << i;
    CAggArray& families = run.EntryByAtom(gHost.core->InternAtom("fontFamily")).AsArray();
    ASSERT_EQ(families.size(), 1U);
    EXPECT_EQ(families[0].AsAtom(), gHost.core->InternAtom(family));
  }
  EXPECT_EQ(runs.ElementAt(0).EntryByAtom(style).AsAtom(), gHost.core->InternAtom("normal"));
  EXPECT_EQ(runs.ElementAt(1).EntryByAtom(weight).GetKind(), kAggInt);
  EXPECT_EQ(runs.ElementAt(1).EntryByAtom(weight).AsInt(), 700);
  // Component 2 is blue and component 0 is red: the first run had no colour and took the default,
  // the last kept its own.
  EXPECT_EQ(runs.ElementAt(0).EntryByAtom(colour).AsColor().components[2].raw,
            Fixed::FromInt(1).raw);
  EXPECT_EQ(runs.ElementAt(2).EntryByAtom(colour).AsColor().components[0].raw,
            Fixed::FromInt(1).raw);
}

TEST_F(PageViewWindowTest, AnnotationScrollsIntoViewOnlyWhenHidden) {
  viewer.Open(samples.WithPages(2));
  const QPoint before = Scroll();
  ScrollPageViewToAnnot(view(), 0, SquareHandle());
  EXPECT_EQ(Scroll(), before);  // the whole page shows: it is visible

  // Enlarged four times and moved to the second page, the view no longer shows the square on the
  // first. The assertion below makes sure of that, since otherwise the scroll would have nothing
  // to prove.
  viewer.canvas().SetZoom(4);
  viewer.canvas().GoToPage(1);
  DeviceRect aperture;
  DeviceRect rect;
  gHost.verdView->PageViewAperture(view(), &aperture);
  ASSERT_TRUE(GetAnnotDeviceRect(view(), SquareHandle(), rect));
  ASSERT_FALSE(Inside(aperture, rect));
  ScrollPageViewToAnnot(view(), -1, SquareHandle());  // the page its "P" names
  // Both rectangles are read again because scrolling changes where the annotation lies relative to
  // the aperture; the earlier values would be stale.
  gHost.verdView->PageViewAperture(view(), &aperture);
  ASSERT_TRUE(GetAnnotDeviceRect(view(), SquareHandle(), rect));
  EXPECT_TRUE(Inside(aperture, rect));
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PageViewWindowTest, PopupMovedIntoViewStaysThere) {
  viewer.Open(samples.WithPages(2));
  CPDAnnot* square = AnnotFactory()->FindOrCreateAnnot(0, SquareHandle());
  ASSERT_NE(square, nullptr);
  const VXDoc doc = gHost.verdView->DocOfPageView(view());
  MovePopupIntoView(doc, *square);
  FixedRect placed{};
  gHost.pdModel->GetAnnotRect(square->EnsurePopup(), &placed);
  // Now inside the visible part: a second call leaves it exactly as it is.
  MovePopupIntoView(doc, *square);
  FixedRect again{};
  gHost.pdModel->GetAnnotRect(square->EnsurePopup(), &again);
  EXPECT_EQ(again, placed);
  DeviceRect aperture;
  gHost.verdView->PageViewAperture(view(), &aperture);
  // Page y grows upwards, so left and top name the upper left corner in device space too. Only
  // this corner is compared with the aperture.
  const DoublePoint corner = Device(placed.left.ToDouble(), placed.top.ToDouble());
  EXPECT_GE(corner.x, aperture.left);
  EXPECT_GE(corner.y, aperture.top);
}

TEST_F(PageViewWindowTest, IconPictureShowsTheIconInItsColour) {
  viewer.Open(samples.WithPages(1));
  CIconCatalog* icons = CIconCatalog::Instance();
  // The catalogue is one shared instance that may exist already; it is created only when there is
  // none.
  if (icons == nullptr) icons = &CIconCatalog::CreateInstance();
  const CTextStringPtr name = CIconCatalog::NameText("Note");
  Fixed width;
  Fixed height;
  ASSERT_TRUE(icons->GetIconSize(name.get(), width, height));
  ColorValue yellow;
  SetColorValue(yellow, kColorRGB, Fixed::FromInt(1), Fixed::FromInt(1), Fixed{}, Fixed{});
  const DeviceRect box{0, 0, 40, 40};
  // The rectangle's order is left, top, right, bottom, so the icon's page-space box runs from (0,
  // 0) up to (width, height). The matrix fits it into the 40 by 40 picture.
  const FixedMatrix fit = MakeFitMatrix(box, FixedRect{Fixed{}, height, width, Fixed{}});
  const VerdIcon picture =
      icons->RenderIconImage(viewer.window().document()->doc(), name.get(), yellow, box, fit, true);
  ASSERT_NE(picture, nullptr);

  // Shown on the page view: yellow inside, on white.
  const VerdDrawPort port = gHost.verdView->AcquirePagePort(view());
  ASSERT_NE(port, nullptr);
  // The same 40 by 40 size as the picture's box, so it is drawn without scaling.
  const DeviceRect at{100, 100, 140, 140};
  gHost.verdView->PortDrawIcon(port, picture, &at);
  gHost.verdView->ReleasePagePort(view(), port);
  const QImage shot = viewer.Grab();
  int yellowPixels = 0;
  for (int y = at.top; y < at.bottom; ++y)
    for (int x = at.left; x < at.right; ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The limits leave room for blended edges. White passes on red and green but fails on blue,
      // so the background is not counted.
      if (c.red() > 200 && c.green() > 200 && c.blue() < 80) ++yellowPixels;
    }
  EXPECT_GT(yellowPixels, 200);
  // One pixel in from the corner the page's white still shows: the picture does not paint its
  // whole box.
  EXPECT_EQ(shot.pixelColor(at.left + 1, at.top + 1), QColor(Qt::white));
  gHost.verdViewUI->ReleaseIcon(picture);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi

namespace vidadi {
namespace {

// Reads a number stored either as an integer or as a real. Whatever is not an integer is read as a
// real, so the entry must be a number.
double NumberAt(ZilObj array, int index) {
  const ZilObj item = gHost.zil->ArrayGet(array, index);
  return gHost.zil->ObjectType(item) == kZilInteger
             ? static_cast<double>(gHost.zil->IntegerValue(item))
             : gHost.zil->RealValue(item);
}

TEST_F(PageViewWindowTest, TheClipboardsPictureBecomesAFormOfItsSizeTurnedAsAsked) {
  viewer.Open(samples.WithPages(1));
  const ZilDoc doc = gHost.pdModel->ZilDocOfDoc(viewer.window().document()->doc());
  QGuiApplication::clipboard()->setText("no picture");
  // With only text on the clipboard the function answers with a null object, not with an empty
  // form.
  EXPECT_EQ(gHost.zil->ObjectType(MakeClipboardImageForm(doc, 0)), kZilNull);

  QImage picture(30, 20, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 40, 40));
  QGuiApplication::clipboard()->setImage(picture);
  CachedAtom bbox("BBox");
  // The picture is 30 by 20, so a quarter turn swaps the sides to 20 by 30 and a half turn leaves
  // them alone.
  for (const auto& [rotation, width, height] :
       {std::tuple{0, 30.0, 20.0}, {90, 20.0, 30.0}, {180, 30.0, 20.0}}) {
    const ZilObj form = MakeClipboardImageForm(doc, rotation);
    ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream) << rotation;
    const ZilObj box = gHost.zil->DictGet(form, bbox.Get());
    // The box holds two opposite corners, x before y. Taking differences checks its size wherever
    // its origin lies.
    EXPECT_NEAR(NumberAt(box, 2) - NumberAt(box, 0), width, 0.01) << rotation;
    EXPECT_NEAR(NumberAt(box, 3) - NumberAt(box, 1), height, 0.01) << rotation;
    // Drawn, it is the picture's colour through and through.
    const DeviceRect rect{0, 0, static_cast<std::int32_t>(width),
                          static_cast<std::int32_t>(height)};
    // Turns the form's upward y into the picture's downward one as height - y: with a height of
    // 20, y 20 lands on row 0 and y 0 on row 20.
    const FixedMatrix flip{Fixed::FromInt(1),  Fixed{}, Fixed{},
                           Fixed::FromInt(-1), Fixed{}, Fixed::FromDouble(height)};
    const VerdIcon icon = RenderFormToImage(form, rect, flip, true);
    ASSERT_NE(icon, nullptr);
    const VerdDrawPort port = gHost.verdView->AcquirePagePort(view());
    ASSERT_NE(port, nullptr);
    const DeviceRect at{100, 100, 100 + rect.right, 100 + rect.bottom};
    gHost.verdView->PortDrawIcon(port, icon, &at);
    gHost.verdView->ReleasePagePort(view(), port);
    // The centre is sampled because blending at the edges cannot reach it. The limits lie loosely
    // around the fill's red of 200 and green of 40.
    const QColor centre =
        viewer.Grab().pixelColor((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    EXPECT_GT(centre.red(), 150) << rotation;
    EXPECT_LT(centre.green(), 90) << rotation;
    // Each turn renders a picture of its own, so it is released within the pass.
    gHost.verdViewUI->ReleaseIcon(icon);
  }
}

}  // namespace
}  // namespace vidadi

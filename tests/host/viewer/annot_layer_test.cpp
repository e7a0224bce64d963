// The annotation layer in the real window: appearances drawn over page
// pictures that lack them, a plug-in handler's drawing, presses and the
// drags they begin, hovering and keys reaching the handler of the
// annotation under them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/icons/host_icons.h"
#include "host/render/page_pictures.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/viewer/annot_fixture.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/viewer_driver.h"
#include "verd_cursors.h"

namespace verdant {
namespace {

using testing::AnnotFixturePlace;
using testing::ViewerDriver;

const VerdViewTable& View() { return VerdViewServed().table; }

QPointF Shown(const PageCanvas& canvas, double x, double y) {
  const auto at = canvas.layout().PageToContent(0).Map(x, y);
  return QPointF(at[0], at[1]) - canvas.ContentOffset();
}

QColor ColourAt(ViewerDriver& viewer, AnnotFixturePlace place) {
  const QImage shot = viewer.Grab();
  const QPointF at = Shown(viewer.canvas(), place.centreX(), place.centreY());
  return shot.pixelColor((at * shot.devicePixelRatio()).toPoint());
}

/// A plug-in's handler of the test subtype: what the host asked of it. A
/// press on its annotation selects it and follows the drag to the release
/// with a tracker, drawing feedback at each step.
struct TestHandler {
  VerdAnnotHandlerRecord record{};
  VerdPointerTracker tracker{sizeof(VerdPointerTracker), &OnPointer, &OnDropped, this};
  std::vector<std::string> calls;
  std::vector<QPointF> followed;  // the press, then the pointer at each step
  std::uint16_t key = 0;
  int dropped = 0;
  VXPageView dragView = nullptr;     // the drag's page view
  std::function<void()> duringDrag;  // run at each step of the drag

  /// A black square the drag's feedback shows up and right of the pointer.
  static DeviceRect TagNear(double x, double y) {
    const auto left = static_cast<std::int32_t>(x) + 8;
    const auto top = static_cast<std::int32_t>(y) - 14;
    return DeviceRect{left, top, left + 4, top + 4};
  }

  static TestHandler& Of(VerdAnnotHandlerRecord* record) {
    return *reinterpret_cast<TestHandler*>(record);
  }

  static bool OnPointer(VerdPointerTracker* tracker, const VerdPointerEvent* event) {
    TestHandler& self = *static_cast<TestHandler*>(tracker->clientData);
    if (event->kind == VerdPointerKind::kRelease) {
      // Where the button came up.
      if (self.followed.back() != QPointF(event->x, event->y))
        self.followed.emplace_back(event->x, event->y);
      View().PageViewDragPhase(self.dragView, 1, nullptr);
      View().ClearOverlay(self.dragView);
      return false;
    }
    if (event->kind != VerdPointerKind::kMove) return true;
    self.followed.emplace_back(event->x, event->y);
    if (self.duringDrag) self.duringDrag();
    // Feedback on the overlay, drawn anew each time.
    const QPointF from = self.followed.front();
    VerdDrawPort port = View().AcquirePagePort(self.dragView);
    View().PortSetPen(port, 0, 0, 0, 1, 1);
    View().PortDrawLine(port, from.x(), from.y(), event->x, event->y);
    const DeviceRect tag = TagNear(event->x, event->y);
    View().PortFillRect(port, &tag, 0, 0, 0, 1);
    View().ReleasePagePort(self.dragView, port);
    return true;
  }
  static void OnDropped(VerdPointerTracker* tracker) {
    ++static_cast<TestHandler*>(tracker->clientData)->dropped;
  }

  TestHandler() {
    record.size = sizeof(VerdAnnotHandlerRecord);
    record.GetType = [](VerdAnnotHandlerRecord*) { return InternAtom(testing::kTestSubtype); };
    record.Draw = [](VerdAnnotHandlerRecord* r, PDAnnot annot, VXPageView view, VerdDrawPort port) {
      DeviceRect rect;
      View().AnnotDeviceRect(view, annot, &rect, nullptr);
      View().PortFillRect(port, &rect, 1, 0, 1, 1);
      Of(r).calls.push_back("draw");
    };
    record.DrawDecorations = [](VerdAnnotHandlerRecord* r, PDAnnot, VXPageView, VerdDrawPort,
                                std::uintptr_t) { Of(r).calls.push_back("decorate"); };
    record.DoClick = [](VerdAnnotHandlerRecord* r, PDAnnot annot, VXPageView view,
                        const VerdClickRecord* click) {
      TestHandler& self = Of(r);
      self.calls.push_back("click");
      self.followed = {QPointF(click->x, click->y)};
      self.dragView = view;
      View().AddAnnotToSelection(view, annot);
      View().PageViewDragPhase(view, 0, nullptr);
      View().TrackPointer(view, &self.tracker);
      return true;
    };
    record.DoKeyDown = [](VerdAnnotHandlerRecord* r, PDAnnot, VXPageView, std::uint16_t code,
                          std::int16_t) {
      Of(r).key = code;
      return true;
    };
    record.MouseEnter = [](VerdAnnotHandlerRecord* r, PDAnnot, VXPageView) {
      Of(r).calls.push_back("enter");
    };
    record.MouseLeave = [](VerdAnnotHandlerRecord* r, PDAnnot, VXPageView) {
      Of(r).calls.push_back("leave");
    };
    record.AdjustCursor = [](VerdAnnotHandlerRecord*, PDAnnot, VXPageView, const VerdPointRecord*) {
      View().SetCursor(View().GetCursor(kVerdCursorMove));
      return true;
    };
    const StHostFrame frame;
    View().RegisterAnnotHandler(&record);
  }
  ~TestHandler() {
    View().EndPointerTracking(&tracker);
    View().UnregisterAnnotHandler(&record);
  }
  TestHandler(const TestHandler&) = delete;
  TestHandler& operator=(const TestHandler&) = delete;

  long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

class AnnotLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testing::WriteAnnotFixture(folder_.string());
    viewer.Open(path_);
    ASSERT_TRUE(viewer.WaitUntilDrawn());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  QPoint At(AnnotFixturePlace place) const {
    return Shown(viewer.canvas(), place.centreX(), place.centreY()).toPoint();
  }
  VXDoc Doc() { return reinterpret_cast<VXDoc>(viewer.window().document()); }

  std::filesystem::path folder_ = verdant::testing::MakeFreshTempFolder("annot-layer-");
  std::string path_;
  ViewerDriver viewer;
};

TEST_F(AnnotLayer, AppearancesAreDrawnOverPicturesThatLackThem) {
  const struct {
    AnnotFixturePlace place;
    QColor colour;
  } kCases[] = {
      {testing::kShownSquare, Qt::blue},     {testing::kHiddenSquare, Qt::white},
      {testing::kUnviewedSquare, Qt::white}, {testing::kStatefulCircle, Qt::green},
      {testing::kMarked, Qt::yellow},        {testing::kField, Qt::cyan},
  };
  for (const auto& test : kCases)
    EXPECT_EQ(ColourAt(viewer, test.place), test.colour)
        << test.place.left << " " << test.place.bottom;

  // The page's own picture has the field but none of the comments.
  const QImage* picture =
      viewer.window().document()->pictures().FindAny(PagePictures::Kind::kPage, 0);
  ASSERT_NE(picture, nullptr);
  const auto pixel = [&](AnnotFixturePlace place) {
    return picture->pixelColor(static_cast<int>(place.centreX() / 612 * picture->width()),
                               static_cast<int>((1 - place.centreY() / 792) * picture->height()));
  };
  EXPECT_EQ(pixel(testing::kShownSquare), QColor(Qt::white));
  EXPECT_EQ(pixel(testing::kField), QColor(Qt::cyan));
}

TEST_F(AnnotLayer, AHandlerDrawsItsSubtypeAndDecoratesAfterEveryDraw) {
  {
    TestHandler handler;
    EXPECT_EQ(View().AnnotHandlerOfType(InternAtom(testing::kTestSubtype)), &handler.record);
    EXPECT_EQ(ColourAt(viewer, testing::kMarked), QColor(Qt::magenta));
    EXPECT_EQ(ColourAt(viewer, testing::kShownSquare), QColor(Qt::blue));
    ASSERT_FALSE(handler.calls.empty());
    // Each pass draws, then decorates.
    EXPECT_EQ(handler.calls.front(), "draw");
    EXPECT_EQ(handler.calls.back(), "decorate");
    EXPECT_EQ(handler.count("draw"), handler.count("decorate"));
  }
  // Withdrawn: the host draws the appearance again, and never calls the record.
  EXPECT_EQ(View().AnnotHandlerOfType(InternAtom(testing::kTestSubtype)), nullptr);
  EXPECT_EQ(ColourAt(viewer, testing::kMarked), QColor(Qt::yellow));
}

TEST_F(AnnotLayer, APressGoesToTheHandlerWhichFollowsTheDragToItsEnd) {
  TestHandler handler;
  const QPoint from = At(testing::kMarked);
  const QPoint to = from + QPoint(40, 30);
  viewer.QueueDrag(from, to, 6);
  ASSERT_EQ(handler.count("click"), 1);
  ASSERT_GE(handler.followed.size(), 2u);
  EXPECT_EQ(handler.followed.front(), QPointF(from));
  EXPECT_EQ(handler.followed.back(), QPointF(to));
  // The handler selected it; the feedback is gone with the click.
  EXPECT_EQ(View().AnnotSelectionCount(Doc()), 1);

  // Keys go to the selected annotation's handler.
  viewer.Keys(QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(handler.key, 0x7F);

  // A press on the bare page clears the selection, and no handler hears it.
  QTest::mouseClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::NoModifier,
                    Shown(viewer.canvas(), 550, 100).toPoint());
  EXPECT_EQ(View().AnnotSelectionCount(Doc()), 0);
  EXPECT_EQ(handler.count("click"), 1);
}

TEST_F(AnnotLayer, ADragsFeedbackRepaintsWhereItWasAndIsNotTheWholeView) {
  TestHandler handler;
  PageCanvas& canvas = viewer.canvas();
  // What the window shows, not a fresh drawing of it.
  const auto shownAt = [&](QPointF point) {
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(canvas.window()->winId()).toImage();
    const QPoint at = canvas.viewport()->mapTo(canvas.window(), point.toPoint());
    return shot.pixelColor(at * shot.devicePixelRatio());
  };
  const auto tagCentre = [](QPointF pointer) {
    const DeviceRect tag = TestHandler::TagNear(pointer.x(), pointer.y());
    return QPointF(tag.left + 2, tag.top + 2);
  };
  std::vector<PageCanvas::PaintTally> steps;
  int checked = 0;
  handler.duringDrag = [&] {
    // The window paints what the step before drew before this step draws.
    QApplication::processEvents();
    steps.push_back(canvas.paintTally());
    // The tag of the step before shows; the one before that was wiped.
    const std::vector<QPointF>& seen = handler.followed;
    if (seen.size() < 4 || (seen.end()[-2] - seen.end()[-3]).manhattanLength() < 8) return;
    EXPECT_EQ(shownAt(tagCentre(seen.end()[-2])), QColor(Qt::black));
    EXPECT_NE(shownAt(tagCentre(seen.end()[-3])), QColor(Qt::black));
    ++checked;
  };
  const QPoint from = At(testing::kMarked);
  viewer.QueueDrag(from, from + QPoint(90, 60), 8);
  EXPECT_GT(checked, 0);
  ASSERT_GE(steps.size(), 4u);
  // The first steps repaint the selection; then each repaints the
  // feedback's old and new place.
  const double view = static_cast<double>(canvas.viewport()->width()) * canvas.viewport()->height();
  for (std::size_t i = 3; i < steps.size(); ++i) {
    const int passes = steps[i].passes - steps[i - 1].passes;
    if (passes == 0) continue;
    EXPECT_LT((steps[i].pixels - steps[i - 1].pixels) / passes, view / 10) << "step " << i;
  }
}

TEST_F(AnnotLayer, WhileADragIsFollowedAPressIsItsAndClosingEndsIt) {
  TestHandler handler;
  const QPointer<ViewerWindow> window(&viewer.window());
  const QPoint from = At(testing::kMarked);
  viewer.Press(from);
  viewer.MoveTo(from + QPoint(10, 0), true);
  // A press from elsewhere does not start a second click: it is the drag's.
  viewer.Press(from);
  EXPECT_EQ(handler.count("click"), 1);
  EXPECT_EQ(handler.dropped, 0);
  // Closing does not wait for the drag: the window goes, and the drag with it.
  viewer.window().close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
  EXPECT_EQ(handler.dropped, 1);
}

TEST_F(AnnotLayer, APressOnAnAnnotationWithoutHandlerGoesToTheTool) {
  TestHandler handler;  // of another subtype: the square is not its
  viewer.Command("Tool:Hand");
  viewer.canvas().SetZoom(2);
  viewer.canvas().GoToPage(0);
  const int start = viewer.canvas().verticalScrollBar()->value();
  viewer.Drag(At(testing::kShownSquare), At(testing::kShownSquare) + QPoint(0, -50));
  EXPECT_EQ(viewer.canvas().verticalScrollBar()->value(), start + 50);
  EXPECT_EQ(handler.count("click"), 0);
}

TEST_F(AnnotLayer, HoveringAsksTheHandlerForTheCursorAndTellsEnterAndLeave) {
  TestHandler handler;
  QTest::mouseMove(viewer.canvas().viewport(), At(testing::kMarked));
  EXPECT_EQ(viewer.canvas().viewport()->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(View().GetCurrentCursor(), View().GetCursor(kVerdCursorMove));
  QTest::mouseMove(viewer.canvas().viewport(), Shown(viewer.canvas(), 550, 100).toPoint());
  EXPECT_EQ(viewer.canvas().viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(handler.count("enter"), 1);
  EXPECT_EQ(handler.count("leave"), 1);
}

TEST_F(AnnotLayer, OffscreenImagesTakeFormsAndPagesAndBecomePictures) {
  const VerdViewUserInterfaceTable& ui = VerdViewUserInterfaceServed().table;
  const StHostFrame frame;
  const PDDoc doc = viewer.window().document()->doc();
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  ObjectRef square = ResolveObject(pdmodel::AnnotObject(pdmodel::PageAnnotAt(page, 0)), "");
  const ZilObj form = WrapObject(*square.doc, square.object.getKey("/AP").getKey("/N"));

  // The 10-unit blue box at twice its size, on white, its bottom up; the
  // tiny skew (as turned pages give) must not reach the drawing as an exponent.
  const VerdOffscreen image = ui.BeginOffscreenImage(30, 30);
  const double white[] = {1, 1, 1};
  ui.SetOffscreenBackground(image, white);
  ui.EraseOffscreen(image, nullptr);
  const double twice[] = {2, 1e-13, 0, -2, 0, 30};
  ui.OffscreenDrawForm(image, form, twice);
  // The page itself leaves the comments out: the square's place stays white.
  const double pageToImage[] = {0.05, 0, 0, -0.05, 0, 40};
  ui.OffscreenDrawPage(image, page, nullptr, pageToImage);
  const VerdIcon icon = ui.EndOffscreenImage(image);
  pdmodel::ReleasePage(page);
  const QImage& picture = HostIconImage(icon, "");
  EXPECT_EQ(picture.pixelColor(15, 15), QColor(Qt::blue));
  EXPECT_EQ(picture.pixelColor(25, 5), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(7, 7), QColor(Qt::white));  // where the page has its square
  EXPECT_THROW(ui.EndOffscreenImage(image), HostError);    // ended once

  // A page port draws the picture, centred.
  const VXPageView view = viewer.canvas().handle();
  const VerdDrawPort port = View().AcquirePagePort(view);
  const DeviceRect where{0, 100, 10, 140};
  View().PortDrawIcon(port, icon, &where);
  View().ReleasePagePort(view, port);
  const QImage shot = viewer.Grab();
  EXPECT_EQ(shot.pixelColor(QPoint(5, 120) * shot.devicePixelRatio()), QColor(Qt::blue));
  View().ClearOverlay(view);
  ui.ReleaseIcon(icon);
  EXPECT_THROW(HostIconImage(icon, "drawing"), HostError);
}

TEST_F(AnnotLayer, BadRecordsAndNumbersAreRefused) {
  // The plug-in's own handler of squares, if any, stays the one consulted.
  const VerdAnnotHandlerRecord* squares = View().AnnotHandlerOfType(InternAtom("Square"));
  VerdAnnotHandlerRecord wrongSize{};
  wrongSize.size = sizeof(VerdAnnotHandlerRecord) - 8;
  wrongSize.GetType = [](VerdAnnotHandlerRecord*) { return InternAtom("Square"); };
  VerdAnnotHandlerRecord noType{};
  noType.size = sizeof(VerdAnnotHandlerRecord);
  for (VerdAnnotHandlerRecord* record :
       {&wrongSize, &noType, static_cast<VerdAnnotHandlerRecord*>(nullptr)}) {
    EXPECT_THROW(
        {
          const StHostFrame frame;
          View().RegisterAnnotHandler(record);
        },
        HostError);
  }
  EXPECT_EQ(View().AnnotHandlerOfType(InternAtom("Square")), squares);
  EXPECT_EQ(View().GetCursor(4242), nullptr);
  EXPECT_NE(View().GetCursor(kVerdCursorCrosshair), nullptr);
  const VXPageView view = viewer.canvas().handle();
  EXPECT_THROW(
      {
        const StHostFrame frame;
        View().PageViewDragPhase(view, 7, nullptr);
      },
      HostError);
  EXPECT_THROW(
      {
        const StHostFrame frame;
        View().GoToPage(view, 1);
      },
      HostError);
}

}  // namespace
}  // namespace verdant

// The window as a reader uses it: opening, zooming, moving through pages.
#include <gtest/gtest.h>

#include <array>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "host/render/page_pictures.h"
#include "host/runtime/core/event_loop.h"
#include "host/viewer/navigation/page_field.h"
#include "host/viewer/navigation/thumbnail_model.h"
#include "host/viewer/navigation/thumbnail_pane.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/pages/zoom_steps.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

// The sample is read from the build folder, so the build has to have put it there before these
// tests run.
std::string WelcomePdf() {
  return (testing::BuildFolder() / "share" / "verdant" / "sample" / "Welcome.pdf").string();
}

/// Where a page sits in the view, in view pixels.
QRectF PageInView(const PageCanvas& canvas, int page) {
  // Slots are in content coordinates; taking off the scroll offset gives view pixels. A page
  // scrolled partly out above or to the left therefore has a negative top or left.
  const PageSlot slot = canvas.layout().slot(page);
  const QPointF offset = canvas.ContentOffset();
  return {slot.x - offset.x(), slot.y - offset.y(), slot.width, slot.height};
}

// Compares channel by channel, limits included and alpha ignored: with the default tolerance a
// wanted red of 0x2f (47) accepts 23 to 71. The slack keeps small drawing differences from failing
// a test.
bool Near(QColor seen, QColor wanted, int tolerance = 24) {
  return std::abs(seen.red() - wanted.red()) <= tolerance &&
         std::abs(seen.green() - wanted.green()) <= tolerance &&
         std::abs(seen.blue() - wanted.blue()) <= tolerance;
}

TEST(ViewerWindow, OpensWithTheWholeFirstPageCentred) {
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(WelcomePdf());
  PageCanvas& canvas = viewer.canvas();
  const QRectF page = PageInView(canvas, 0);
  const QSize view = canvas.viewport()->size();
  EXPECT_GE(page.top(), 0);
  EXPECT_LE(page.bottom(), view.height());
  EXPECT_NEAR(page.center().x(), view.width() / 2.0, 1);
  // The gap above the page equals the gap below it, which together with the horizontal check makes
  // the page centred both ways.
  EXPECT_NEAR(page.top(), view.height() - page.bottom(), 2);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Welcome.pdf \u2014 verdant"));

  // The picture: the page's green band at its top, white below, grey around.
  const QImage shot = viewer.Grab();
  // Takes view pixels, while the grabbed image is in device pixels: at a ratio of 2, the spot (10,
  // 5) is read at (20, 10).
  const auto at = [&](double x, double y) {
    return shot.pixelColor(static_cast<int>(x * shot.devicePixelRatio()),
                           static_cast<int>(y * shot.devicePixelRatio()));
  };
  EXPECT_TRUE(Near(at(page.left() + page.width() * 0.9, page.top() + page.height() * 0.05),
                   QColor(0x2f, 0x6b, 0x4f)));
  EXPECT_TRUE(
      Near(at(page.left() + page.width() * 0.9, page.top() + page.height() * 0.5), Qt::white));
  // Two pixels in from the left edge is beside the page, as long as the page leaves a margin
  // there.
  EXPECT_TRUE(Near(at(2, view.height() / 2.0), QColor(0x5c, 0x60, 0x66)));
  // Sharp: the picture shown was drawn at the size it is shown.
  const int deviceWidth = static_cast<int>(std::lround(page.width() * canvas.pixelRatio()));
  // The lookup goes by width in device pixels, so a page 500 wide at a pixel ratio of 2 is asked
  // for as 1000.
  EXPECT_NE(window.document()->pictures().Find(PagePictures::Kind::kPage, 0, deviceWidth), nullptr);
}

TEST(ViewerWindow, ZoomsByKeysWheelAndFits) {
  ViewerDriver viewer;
  viewer.Open(WelcomePdf());
  PageCanvas& canvas = viewer.canvas();
  const double opened = canvas.zoom();
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_DOUBLE_EQ(canvas.zoom(), ZoomInFrom(opened));
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  // Expected from the zoomed-in value and not as the opening zoom, which fits the page to the view
  // and need not be one of the steps.
  EXPECT_DOUBLE_EQ(canvas.zoom(), ZoomOutFrom(ZoomInFrom(opened)));
  // Also gives the wheel part below a known start: one step in from 1.0 is 1.25.
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);

  // Ctrl and the wheel zoom around the pointer: the spot under it stays.
  const QPoint pointer(canvas.viewport()->width() / 3, canvas.viewport()->height() / 3);
  const QPointF before = PageInView(canvas, 0).topLeft();
  viewer.Wheel(pointer, 1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.25);
  const QPointF after = PageInView(canvas, 0).topLeft();
  // The distance from pointer to page corner grows by the zoom. With the pointer at 300 and the
  // page's left at 100, the 200 between them become 250 and the left moves to 50. The tolerance
  // leaves room for whole-pixel scrolling.
  EXPECT_NEAR(after.x(), pointer.x() - (pointer.x() - before.x()) * 1.25, 1.5);
  EXPECT_NEAR(after.y(), pointer.y() - (pointer.y() - before.y()) * 1.25, 1.5);
  const int top = canvas.verticalScrollBar()->value();
  viewer.Wheel(pointer, -2);  // without Ctrl it scrolls, here down
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.25);
  EXPECT_GT(canvas.verticalScrollBar()->value(), top);

  viewer.Command("FitWidth");
  // Fitting the width leaves one gap free on each side of the page.
  EXPECT_NEAR(PageInView(canvas, 0).width(), canvas.viewport()->width() - 2 * PageLayout::kGap, 1);
  viewer.Command("FitPage");
  EXPECT_LE(PageInView(canvas, 0).height(), canvas.viewport()->height());
  EXPECT_TRUE(viewer.WaitUntilDrawn());
}

TEST(ViewerWindow, MovesThroughPagesByKeysFieldAndThumbnails) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  // Canvas pages count from 0 and the page field from 1, so the last of the twelve is 11 to the
  // canvas and "12" in the field.
  ViewerWindow& window = viewer.Open(files.WithPages(12));
  PageCanvas& canvas = viewer.canvas();
  EXPECT_FALSE(window.command("PreviousPage")->isEnabled());
  struct Step {
    QKeySequence keys;
    int page;
  };
  // The steps share one view, each starting where the last one ended: 0, 1, 2, 1, 11, 0. Their
  // order can't be changed without changing the expected pages.
  for (const Step& step :
       {Step{QKeySequence(Qt::Key_PageDown), 1}, Step{QKeySequence(Qt::Key_PageDown), 2},
        Step{QKeySequence(Qt::Key_PageUp), 1}, Step{QKeySequence(Qt::Key_End), 11},
        Step{QKeySequence(Qt::Key_Home), 0}}) {
    viewer.Keys(step.keys);
    EXPECT_EQ(canvas.currentPage(), step.page) << step.keys.toString().toStdString();
  }
  // The loop ended on the first page; this goes back to the last, where there is no next page and
  // the field reads 12.
  viewer.Keys(QKeySequence(Qt::Key_End));
  EXPECT_FALSE(window.command("NextPage")->isEnabled());

  QLineEdit* field = window.pageField()->edit();
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  // With the whole text selected, the typed 7 replaces the 12 instead of being added to it.
  field->selectAll();
  viewer.TypeInto(field, QStringLiteral("7"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(canvas.currentPage(), 6);
  EXPECT_EQ(field->text(), QStringLiteral("7"));

  QListView* thumbnails = window.navigation()->list();
  const QModelIndex fourth = thumbnails->model()->index(3, 0);
  // The row has to be in view before the click: visualRect gives its place in the viewport at the
  // current scroll position, and the click is sent to that place.
  thumbnails->scrollTo(fourth);
  QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, Qt::NoModifier,
                    thumbnails->visualRect(fourth).center());
  EXPECT_EQ(canvas.currentPage(), 3);
  EXPECT_TRUE(viewer.WaitUntilDrawn());

  // Thumbnails come for the rows in view, also after the list scrolled.
  auto* rows = static_cast<ThumbnailModel*>(thumbnails->model());
  viewer.Keys(QKeySequence(Qt::Key_End));
  // Thumbnails arrive while the event loop turns, so the last two rows are polled for and not
  // checked at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows->Shown(11) && rows->Shown(10); }));
}

TEST(ViewerWindow, TheHandDragsThePagesAndSelectDoesNot) {
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(WelcomePdf());
  PageCanvas& canvas = viewer.canvas();
  // Large enough that the pages overflow the view both ways; otherwise the scroll bars would have
  // no range and neither drag could show anything.
  canvas.SetZoom(3);
  const auto scrolled = [&] {
    return QPoint(canvas.horizontalScrollBar()->value(), canvas.verticalScrollBar()->value());
  };
  EXPECT_TRUE(window.command("Tool:Select")->isChecked());
  QPoint start = scrolled();
  viewer.Drag({400, 400}, {300, 250});
  EXPECT_EQ(scrolled(), start);

  viewer.Command("Tool:Hand");
  EXPECT_TRUE(window.command("Tool:Hand")->isChecked());
  EXPECT_EQ(canvas.viewport()->cursor().shape(), Qt::OpenHandCursor);
  viewer.Drag({400, 400}, {300, 250});
  // The pages follow the pointer: it moves by (-100, -150), so the scroll values grow by (100,
  // 150). The start is still the one read before the first drag, which left it unchanged.
  EXPECT_EQ(scrolled(), start + QPoint(100, 150));
}

TEST(ViewerWindow, OpenShowsAnotherFileInANewWindowAndCloseEmptiesThisOne) {
  testing::SamplePdfs files;
  const std::string second = files.WithPages(4);
  ViewerDriver viewer;
  ViewerWindow& first = viewer.Open(WelcomePdf());
  ThumbnailPane* pane = first.navigation();
  ASSERT_TRUE(pane->isVisible());
  const int paneWidth = pane->width();
  // The answer is set up before the command that asks for a file.
  viewer.AnswerFileDialog(second);
  viewer.Command("Open");
  ASSERT_EQ(viewer.app().windows().size(), 2u);
  // Takes whichever window isn't the first, so the test doesn't depend on the order of the list.
  ViewerWindow* other = viewer.app().windows().front() == &first ? viewer.app().windows().back()
                                                                 : viewer.app().windows().front();
  ASSERT_NE(other->document(), nullptr);
  EXPECT_EQ(other->canvas()->layout().pageCount(), 4);

  viewer.Command("Close");  // nothing changed: no question
  EXPECT_EQ(first.document(), nullptr);
  // The empty window is its hint alone: no pane of no pages beside it.
  QApplication::processEvents();
  EXPECT_FALSE(pane->isVisible());
  EXPECT_FALSE(first.command("ShowNavigation")->isEnabled());
  // The toolbar's zoom buttons go grey with the commands they stand for.
  const auto zoomButtons = [&first] {
    // Looked up by object name on each call; a renamed button comes back null, which the check in
    // the first loop reports.
    return std::array{first.findChild<QAction*>(QStringLiteral("zoomOutButton")),
                      first.findChild<QAction*>(QStringLiteral("zoomInButton"))};
  };
  for (QAction* button : zoomButtons()) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
  }
  EXPECT_EQ(first.centralWidget()->objectName(), QStringLiteral("emptyView"));
  // A hidden pane that still held its space would fail here: in a window 1000 wide the hint must
  // be wider than 900.
  EXPECT_GT(first.centralWidget()->width(), first.width() * 9 / 10);

  viewer.AnswerFileDialog(second);
  viewer.Command("Open");  // an empty window takes the file itself
  EXPECT_EQ(viewer.app().windows().size(), 2u);
  ASSERT_NE(first.document(), nullptr);
  EXPECT_EQ(first.canvas()->layout().pageCount(), 4);
  // The pane comes back as it was.
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_TRUE(first.command("ShowNavigation")->isEnabled());
  for (QAction* button : zoomButtons()) EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(pane->width(), paneWidth);

  // One the user put away stays away over a close and an open.
  viewer.Command("ShowNavigation");
  ASSERT_FALSE(pane->isVisible());
  viewer.Command("Close");
  viewer.AnswerFileDialog(second);
  viewer.Command("Open");
  ASSERT_NE(first.document(), nullptr);
  EXPECT_FALSE(pane->isVisible());
  // The command follows whether a document is open, while the pane's visibility follows the user's
  // choice, so the command is enabled although the pane is hidden.
  EXPECT_TRUE(first.command("ShowNavigation")->isEnabled());
}

void CountCall(void* calls) { ++*static_cast<int*>(calls); }

TEST(ViewerWindow, TheHostsIdleWorkRunsBetweenEvents) {
  ViewerDriver viewer;
  viewer.Open(WelcomePdf());
  int calls = 0;
  RegisterIdleProc(&CountCall, &calls, 1);
  // Three calls, not one, show that the procedure is repeated for as long as it is registered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 3; }, 5000));
  // Taken off before the deferred call is posted, so that only that call can raise the count from
  // here on. The counter is also a local that must not be written after the test returns.
  UnregisterIdleProc(&CountCall, &calls);
  PostDeferredCall(&CountCall, &calls);
  // Read after posting but before the event loop turns: a call made at once would already be
  // counted here, and the wait below would fail.
  const int before = calls;
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls == before + 1; }, 5000));
}

TEST(ViewerWindow, PicturesStayWithinTheirBudgetThroughALongDocument) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(30));
  PageCanvas& canvas = viewer.canvas();
  canvas.SetZoom(4);  // some 55 MB a page
  const PictureCache& cache = window.document()->pictures().cache(PagePictures::Kind::kPage);
  // Visits ten pages, 0 to 27. The budget is checked after each is drawn, so going over it midway
  // is caught too.
  for (int page = 0; page < 30; page += 3) {
    canvas.GoToPage(page);
    ASSERT_TRUE(viewer.WaitUntilDrawn()) << "page " << page;
    EXPECT_LE(cache.bytes(), cache.budget());
  }
  // With one picture kept for each of the ten pages the count would be at least 10; fewer means
  // earlier ones were let go.
  EXPECT_LT(cache.count(), 10u);
}

}  // namespace
}  // namespace verdant

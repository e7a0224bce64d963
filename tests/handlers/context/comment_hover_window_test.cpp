// What a comment tells about itself in the real window: the title line of
// its tooltip, the tooltip shown while the pointer rests on it, and the
// texts assistive technology reads from the page view.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QToolTip>

#include <string>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "handlers/context/annot_descriptions.h"
#include "handlers/popups/popup_commands.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Drives a real window on a one-page sample and compares the words a comment gives about itself in
// a title, a tooltip and the accessibility tree. SetUp makes the handler first, then keeps the
// model of the page's square in `square`, which the tests change through SetText and Reply before
// they ask for a text. Reply works through the view's selection and clears it afterwards, so calls
// can follow one another. TearDown drops the handler while the window still exists.
class CommentHoverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    handler = std::make_unique<testing::TestSquareHandler>();
    square = Model(FirstOfType("Square"));
  }
  void TearDown() override { handler.reset(); }

  PDAnnot FirstOfType(const char* subtype) {
    // The page is released whether or not the loop finds a match. The loop ends at the first one,
    // and null comes back when the page has none.
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
    PDAnnot found = nullptr;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page) && !found; ++i)
      if (gHost.pdModel->VidadIubtype(gHost.pdModel->PageAnnotAt(page, i)) ==
          gHost.core->InternAtom(subtype))
        found = gHost.pdModel->PageAnnotAt(page, i);
    gHost.pdModel->ReleasePage(page);
    return found;
  }
  CPDAnnot* Model(PDAnnot annot) { return AnnotFactory()->FindOrCreateAnnot(kNoPageHint, annot); }
  VXPageView View() { return viewer.canvas().pageView(); }
  void SetText(CPDAnnot& annot, const char* key, const std::string& text) {
    annot.SetProperty(gHost.core->InternAtom(key),
                      CAgg(CHostText(text.c_str(), HostTextForm::kPDFText)), AnnotChange::kQuiet);
  }
  /// Replies to `parent` as the menu's command does; the thread's note is
  /// closed again so that hovering may show a tooltip.
  CPDAnnot* Reply(CPDAnnot& parent) {
    SelectAnnot(gHost.verdView->DocOfPageView(View()), parent);
    CPDAnnot* reply = ReplyToSelectedAnnot(View());
    // The note closed is the square's, whichever comment `parent` is, because the threads in these
    // tests start at the square.
    square->SetProperty(gHost.core->InternAtom("popupOpen"), CAgg(false), AnnotChange::kQuiet);
    gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(View()));
    return reply;
  }
  std::string Utf8(const CHostText& text) {
    std::size_t count = 0;
    // CopyBytes hands over a buffer that the caller frees with HostFree. The string is built from
    // the count, so it relies on no closing zero.
    char* bytes = text.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8);
    std::string utf8(bytes, count);
    HostFree(bytes);
    return utf8;
  }
  QPoint Centre() {
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(View(), square->GetAnnotHandle(), &rect, nullptr);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // Members are destroyed in reverse order, so the sample files outlive the window that opened
  // them.
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  std::unique_ptr<testing::TestSquareHandler> handler;
  CPDAnnot* square = nullptr;
};

TEST_F(CommentHoverWindowTest, TheTitleCutsLongAuthorsAndCountsReplies) {
  const std::string fifty(50, 'a');
  const struct {
    std::string author;
    int replies;
    std::string title;
  } cases[] = {{fifty, 0, fifty},
               {fifty + "b", 0, fifty + "…"},
               {"Ann", 1, "Ann - 1 reply"},
               {"Ann", 2, "Ann - 2 replies"}};
  // Replies are never removed, so `made` runs on across the cases and the table must list reply
  // counts in rising order. The first two rows add none, the third adds one, and the fourth adds
  // one more to reach two.
  int made = 0;
  for (const auto& one : cases) {
    SetText(*square, "author", one.author);
    for (; made < one.replies; ++made) Reply(*square);
    EXPECT_EQ(Utf8(TooltipTitleText(*square)), one.title);
  }
}

TEST_F(CommentHoverWindowTest, TheTypeLabelAddsTheTextOnlyWhenThereIsOne) {
  CHostText label;
  AppendTypeAndContentsText(*handler, *square, label);
  EXPECT_EQ(Utf8(label), "Square");
  SetText(*square, "contents", "Check the total");
  // The function appends to the text it is given, so the second check needs a fresh one; `label`
  // already holds "Square".
  CHostText withText;
  AppendTypeAndContentsText(*handler, *square, withText);
  EXPECT_EQ(Utf8(withText), "Square,\u00a0Check the total");
}

TEST_F(CommentHoverWindowTest, RestingOnACommentShowsItsTooltip) {
  SetText(*square, "author", "Ann");
  SetText(*square, "contents", "Check the total");
  Reply(*square);
  QApplication::processEvents();
  // The first move stops one pixel below the centre, so the second is a real change of position
  // wherever the pointer was before.
  QTest::mouseMove(viewer.canvas().viewport(), Centre() + QPoint(0, 1));
  QTest::mouseMove(viewer.canvas().viewport(), Centre());
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Ann - 1 reply")));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Check the total")));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<hr>")));
}

TEST_F(CommentHoverWindowTest, AssistiveTechnologyReadsEachCommentOfTheView) {
  SetText(*square, "author", "Ann");
  CPDAnnot* first = Reply(*square);
  // With the square itself this makes a thread of three, hence "of 3" below.
  Reply(*square);
  SetText(*first, "contents", "Agreed");
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&viewer.canvas());
  ASSERT_NE(view, nullptr);
  QStringList details;
  QAccessibleInterface* reply = nullptr;
  for (int i = 0; i < view->childCount(); ++i) {
    QAccessibleInterface* child = view->child(i);
    // Keeps what stands before the first comma, which is the place in the thread; the comment's
    // own words come later in the description.
    details << child->text(QAccessible::Description).section(QLatin1Char(','), 0, 0);
    if (child->text(QAccessible::Description).endsWith(QStringLiteral("Agreed"))) reply = child;
  }
  // Sorting makes the check independent of the order in which the view lists its children.
  details.sort();
  EXPECT_EQ(details, (QStringList{"Comment 1 of 3 in its thread", "Comment 2 of 3 in its thread",
                                  "Comment 3 of 3 in its thread"}));
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(reply->text(QAccessible::Name).startsWith(QStringLiteral("Sticky")));
  EXPECT_FALSE(reply->actionInterface()->actionNames().isEmpty());
}

}  // namespace
}  // namespace vidadi

// The sticky note tool as a person uses it: pick it, click or drag on the
// page, type into the pop-up that opens, undo and redo, save. On a locked
// document the note, and every other way of making a comment, is refused
// and said once.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/note/vx_note.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/front_page.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;
using vidadi::testing::FrontPageAnnots;
using vidadi::testing::ShownOnPage;

// Searches the page viewport's whole child tree by object name and skips hidden frames, so a note
// window that still exists but is closed counts as not shown. Null means that none is visible at
// this moment; the tests poll it, because the window may come or go after the click.
QFrame* ShownPopup(ViewerDriver& viewer) {
  for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
    if (frame->isVisible()) return frame;
  return nullptr;
}

class NoteToolTest : public ::testing::Test {
 protected:
  void PickTool() {
    // The button is found by its object name and triggered as a click would. A disabled action
    // ignores trigger(), so the tests on locked documents activate the tool through the view
    // instead.
    QAction* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Text"));
    ASSERT_NE(button, nullptr) << "the note's button is on the commenting toolbar";
    button->trigger();
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(NoteToolTest, AClickPlacesANoteWhosePopUpTakesWhatIsTyped) {
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  PickTool();
  const QPoint at = ShownOnPage(viewer, 100, 500);
  // The press is at the first argument; each step then gives a point and whether the button is
  // still down there. This single step with false is a release on the spot, a plain click.
  viewer.ClickSteps(at, {{at, false}});
  ASSERT_EQ(FrontPageAnnots("Text").size(), 1u);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Text")[0], &rect);
  // One and a half screen pixels in page units, since the click lands on a whole pixel. At a scale
  // of 1.5 that allows 1 unit either way.
  const double pixel = 1.5 / viewer.canvas().layout().scale();
  EXPECT_NEAR(rect.left.ToDouble(), 100, pixel);  // the note hangs from the point
  EXPECT_NEAR(rect.top.ToDouble(), 500, pixel);

  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownPopup(viewer) != nullptr; }));
  auto* text = ShownPopup(viewer)->findChild<QTextEdit*>("noteText");
  ASSERT_TRUE(text->hasFocus()) << "a new note is typed into at once";
  QTest::keyClicks(text, "Check the figures");
  // The focus leaves the editor before the save, as when the user goes back to the page after
  // typing.
  viewer.canvas().setFocus();
  ASSERT_TRUE(window.Save());
  // The file is read back with qpdf rather than through the host's model, so the checks are on
  // what was really written.
  QPDF saved;
  saved.processFile(window.document()->savePath().c_str());
  QPDFObjectHandle page = saved.getAllPages().at(0);
  // Without this flag a saved page with no note at all would pass, as the loop would check
  // nothing.
  bool found = false;
  for (QPDFObjectHandle annot : page.getKey("/Annots").aitems()) {
    if (!annot.getKey("/Subtype").isNameAndEquals("/Text")) continue;
    found = true;
    EXPECT_EQ(annot.getKey("/Contents").getUTF8Value(), "Check the figures");
    EXPECT_TRUE(annot.getKey("/Popup").getKey("/Open").getBoolValue());
  }
  EXPECT_TRUE(found);

  viewer.Command("Undo");  // the typing
  viewer.Command("Undo");  // the note
  EXPECT_TRUE(FrontPageAnnots("Text").empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShownPopup(viewer) == nullptr; }));
  // One redo brings back the note alone; the typing was a later step and stays undone.
  viewer.Command("Redo");
  EXPECT_EQ(FrontPageAnnots("Text").size(), 1u);
}

TEST_F(NoteToolTest, OnlyADragPastTheThresholdSizesThePopUp) {
  viewer.Open(samples.WithPages(1));
  const CachedAtom popupRect("popupRect");
  const double zoom = gHost.verdView->GetZoom(viewer.canvas().pageView());
  const double scale = gHost.verdView->GetDeviceScale(viewer.canvas().pageView());
  struct Case {
    QPoint by;
    bool sized;
  };
  // The drag that must not size the pop-up is the taller one, 150 against 120, so height alone is
  // not enough to pass the threshold.
  for (const Case& drag : {Case{{101, 150}, false}, Case{{150, 120}, true}}) {
    SCOPED_TRACE(drag.by.x());
    PickTool();
    // Notes from earlier rounds stay on the page, so each round counts from what is there already.
    const std::size_t before = FrontPageAnnots("Text").size();
    const QPoint at = ShownOnPage(viewer, 100, 600);
    viewer.ClickSteps(at, {{at + drag.by, true}, {at + drag.by, false}});
    ASSERT_EQ(FrontPageAnnots("Text").size(), before + 1);
    FixedRect popup{};
    // Relies on the newest note being the last in the list.
    const PDAnnot made = FrontPageAnnots("Text").back();
    // The pop-up is reached through the note's own Popup entry, so the rectangle measured belongs
    // to this note and not to one from another round.
    ZilObj dict = gHost.pdModel->AnnotObject(made);
    const PDAnnot window =
        gHost.pdModel->AnnotFromObject(gHost.zil->DictGet(dict, gHost.core->InternAtom("Popup")));
    gHost.pdModel->GetAnnotRect(window, &popup);
    const double width = popup.right.ToDouble() - popup.left.ToDouble();
    if (drag.sized) {
      // The drag is in screen pixels, the rectangle in page units. With a zoom of 2 and a device
      // scale of 4, a drag of 150 by 120 gives a pop-up of 75 by 60.
      EXPECT_NEAR(width, drag.by.x() * zoom / scale, 0.5);
      EXPECT_NEAR(popup.top.ToDouble() - popup.bottom.ToDouble(), drag.by.y() * zoom / scale, 0.5);
      EXPECT_NEAR(popup.left.ToDouble(), 100, 1);
    } else {
      EXPECT_NEAR(width, 180, 0.5) << "the stored default";
    }
  }
}

TEST_F(NoteToolTest, ANoteAtTheTextCursorWaitsForATextCursor) {
  viewer.Open(samples.WithPages(1));
  // The viewer edits no page text: no page view has an insertion point.
  EXPECT_EQ(gHost.verdViewUI->TextCursorOfPageView(viewer.canvas().pageView()), nullptr);
  EXPECT_FALSE(CVXNote::CanAddNoteAtCursor(nullptr));
  // Called although the check above said no: adding must itself do nothing without a cursor,
  // whether or not its caller asked first.
  CVXNote::AddNoteAtCursor(nullptr);
  EXPECT_TRUE(FrontPageAnnots("Text").empty());
}

/// A copy of a one-page sample locked against new comments by its permissions.
std::string LockedCopy(verdant::testing::SamplePdfs& samples,
                       const std::string& name = "locked.pdf") {
  QPDF pdf;
  pdf.processFile(samples.WithPages(1).c_str());
  const std::string path = (samples.folder() / name).string();
  QPDFWriter writer(pdf, path.c_str());
  // The one false is qpdf's permission to annotate. The other permissions stay granted, so a
  // refusal can only come from the ban on comments.
  writer.setR6EncryptionParameters("", "owner", true, true, true, false, true, true, qpdf_r3p_full,
                                   true);
  writer.write();
  return path;
}

TEST_F(NoteToolTest, ANoteTheDocumentDoesNotTakeIsToldToTheUser) {
  viewer.Open(LockedCopy(samples));
  QAction* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Text"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled()) << "a locked document offers no note tool";
  // The tool chosen all the same (by a script, say): the click is refused and said.
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Text"), true));
  std::vector<std::string> told;
  // The presenter collects the messages in place of a dialog. It holds a reference to the local
  // list, so it must be removed before the list goes out of scope.
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    told.push_back(request.message);
    return 1;
  });
  const QPoint at = ShownOnPage(viewer, 100, 500);
  viewer.ClickSteps(at, {{at, false}});
  EXPECT_TRUE(FrontPageAnnots("Text").empty());
  // The message may come after the click has been handled, so events are pumped until it does. The
  // result is kept rather than asserted here, because a failed assertion leaves the test at once
  // and would skip removing the presenter.
  const bool wasTold = verdant::testing::PumpUntil([&] { return !told.empty(); }, 10);
  verdant::SetAlertPresenter(nullptr);
  ASSERT_TRUE(wasTold) << "nobody was told that the note was not made";
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front(),
            "Could not add the comment (locked.pdf): the document does not allow comments "
            "to be added");
}

TEST_F(NoteToolTest, EachWayOfMakingACommentOnALockedDocumentIsRefusedOnce) {
  using Step = ViewerDriver::ClickStep;
  // Longer than the double click interval, so the polygon's first two presses after the initial
  // one count as separate clicks. Its last press comes without this wait.
  const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
  struct Case {
    const char* type;         // the tool, chosen by a script as the buttons are off
    std::vector<Step> after;  // the gesture's steps after the press at (100, 500)
  };
  std::vector<std::string> told;
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    told.push_back(request.message);
    return 1;
  });
  for (const Case& one : {Case{"Square", {{{}, true}, {{}, false}}},
                          Case{"Ink", {{{}, true}, {{}, true}, {{}, false}}},
                          Case{"Polygon",
                               {{{}, true, apart},
                                {{}, false},
                                {{}, true, apart},
                                {{}, false},
                                {{}, true},
                                {{}, false}}}}) {
    SCOPED_TRACE(one.type);
    // A file of its own for each: a failure said again within seconds is only logged.
    const std::string file = std::string("locked-") + one.type + ".pdf";
    viewer.Open(LockedCopy(samples, file));
    ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom(one.type), true));
    // Emptied after the file is open and the tool active, so only what the gesture itself causes
    // is counted.
    told.clear();
    // The sample page already holds a square of its own, so the count is compared with this one
    // and not with zero.
    const std::size_t before = FrontPageAnnots(one.type).size();
    const QPoint at = ShownOnPage(viewer, 100, 500);
    std::vector<Step> steps = one.after;
    // The cases leave their points blank, as page points can be mapped to the screen only once the
    // document is open. Steps go in pairs that share an x and differ in y: steps 0 and 1 are at
    // (140, 530) and (140, 560), steps 2 and 3 at (180, 530) and (180, 560).
    for (std::size_t i = 0; i < steps.size(); ++i)
      steps[i].at = ShownOnPage(viewer, 100 + 40.0 * static_cast<double>(i / 2 + 1),
                                500 + 30.0 * static_cast<double>(i % 2 + 1));
    viewer.ClickSteps(at, steps);
    EXPECT_EQ(FrontPageAnnots(one.type).size(), before);
    ASSERT_TRUE(verdant::testing::PumpUntil([&] { return !told.empty(); }, 10))
        << "nobody was told that the comment was not made";
    // Comparing the whole list checks the wording and that it was said once; a second message
    // would make the lists differ.
    EXPECT_EQ(told, std::vector<std::string>{"Could not add the comment (" + file +
                                             "): the document does not allow comments to be "
                                             "added"});
  }
  verdant::SetAlertPresenter(nullptr);
}

}  // namespace
}  // namespace vidadi

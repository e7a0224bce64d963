// The text-markup and Text Edits tools as a person uses them in the real
// window: drag or double-click over page text, type over a selection,
// then save and read the file back with qpdf and pdftotext.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QStyleHints>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "handlers/markup/vx_caret.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/viewer/textselect/text_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::TextPdfs;
using verdant::testing::ViewerDriver;

/// A comment as the saved file holds it.
struct SavedComment {
  // Names keep the leading slash qpdf returns, as in "/Highlight".
  std::string subtype;
  std::string intent;
  std::string contents;
  // In page space with y upwards, so top() is the smaller y, the lower edge on the page.
  QRectF quadsBox;  // around every quad
  int quadCount = 0;
  QPDFObjGen self;
  // Stays at the default 0 0 when there is no indirect /IRT, which matches no real object, as
  // object numbers start at 1.
  QPDFObjGen inReplyTo;
  std::string replyType;
  std::string subject;
  bool popupOpen = false;
};

// The tests go through the helpers in one order: Open sets path_, Pick and a gesture make
// comments, Saved writes saved_ and reads it back, and Covers compares with that saved file.
class MarkupToolsTest : public ::testing::Test {
 protected:
  void Open(int pages) {
    path_ = pdfs_.Write(pages);
    viewer_.Open(path_);
  }

  // A failed ASSERT in here ends only this helper; the calling test records the failure and goes
  // on.
  void Pick(const char* tool) {
    if (QAction* button = viewer_.window().findChild<QAction*>(
            QStringLiteral("Vidadi:Tool:%1").arg(QLatin1String(tool)))) {
      button->trigger();
      return;
    }
    // Tools without a button (Squiggly) are chosen by type.
    ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom(tool), true)) << tool;
  }

  // Gives the first match on the page. A word that is not found fails the test but yields an empty
  // box, so front() is never called on an empty vector.
  QRectF Box(const QString& word, const std::string& path, int page = 0) {
    const std::vector<QRectF> boxes = TextPdfs::WordBoxes(path, page, word);
    EXPECT_FALSE(boxes.empty()) << word.toStdString();
    return boxes.empty() ? QRectF() : boxes.front();
  }
  // Looks on the first page of the file as it was opened, which is where gestures get their
  // positions.
  QRectF Box(const QString& word) { return Box(word, path_); }

  // Goes through the canvas's own mapping, then rounds to whole pixels, because mouse events are
  // sent at integer points.
  QPoint Shown(int page, QPointF at) const {
    const auto device = viewer_.canvas().PageToDevicePoint(page, at.x(), at.y());
    return QPointF(device[0], device[1]).toPoint();
  }

  /// Drags from just inside a word of page 0 to just inside the end of a
  /// word of `lastPage`.
  void DragOverWords(const char* first, const char* last, int lastPage = 0) {
    // Both words are looked up on page 0 and the end point reuses those coordinates on lastPage,
    // so the last word must stand at the same place on both pages.
    const QRectF from = Box(QString::fromLatin1(first));
    const QRectF to = Box(QString::fromLatin1(last));
    // One point inside each end keeps the drag on the words themselves: a word from 100 to 130 is
    // entered at 101 or left at 129. A drag to a later page is longer and gets 30 moves instead of
    // 8.
    viewer_.QueueDrag(Shown(0, {from.left() + 1, from.center().y()}),
                      Shown(lastPage, {to.right() - 1, to.center().y()}), lastPage > 0 ? 30 : 8);
  }

  void DoubleClick(QPoint at) { viewer_.Clicks(at, 2); }

  /// Saves the document and reads the comments of a page back.
  std::vector<SavedComment> Saved(int page) {
    // The name is fixed, so each call overwrites the file of the one before; saved_ is kept for
    // Covers and for checks on the whole file.
    saved_ = (std::filesystem::path(path_).parent_path() / "saved.pdf").string();
    viewer_.window().document()->SaveAs(saved_);
    QPDF pdf;
    pdf.processFile(saved_.c_str());
    std::vector<SavedComment> comments;
    // A page without annotations gives a null object here, which isArray() below turns into an
    // empty result. A page number past the end throws from at().
    QPDFObjectHandle annots = QPDFPageDocumentHelper(pdf)
                                  .getAllPages()
                                  .at(static_cast<std::size_t>(page))
                                  .getObjectHandle()
                                  .getKey("/Annots");
    for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i) {
      QPDFObjectHandle annot = annots.getArrayItem(i);
      SavedComment comment;
      comment.self = annot.getObjGen();
      comment.subtype = annot.getKey("/Subtype").getName();
      // A pop-up is an annotation of its own in /Annots. Skipping it makes the sizes the tests
      // compare counts of comments: a highlight with its pop-up counts as 1.
      if (comment.subtype == "/Popup") continue;
      // Optional keys are checked for their type before they are read, so an absent one leaves its
      // field empty instead of raising a type error in qpdf.
      if (annot.getKey("/IT").isName()) comment.intent = annot.getKey("/IT").getName();
      if (annot.getKey("/Contents").isString())
        comment.contents = annot.getKey("/Contents").getUTF8Value();
      // Only a reference has an object number to compare with another comment's self.
      if (annot.getKey("/IRT").isIndirect()) comment.inReplyTo = annot.getKey("/IRT").getObjGen();
      if (annot.getKey("/RT").isName()) comment.replyType = annot.getKey("/RT").getName();
      if (annot.getKey("/Subj").isString()) comment.subject = annot.getKey("/Subj").getUTF8Value();
      // A comment without a pop-up, or a pop-up without /Open, counts as closed.
      QPDFObjectHandle popup = annot.getKey("/Popup");
      comment.popupOpen = popup.isDictionary() && popup.getKey("/Open").isBool() &&
                          popup.getKey("/Open").getBoolValue();
      QPDFObjectHandle quads = annot.getKey("/QuadPoints");
      std::vector<double> xs;
      std::vector<double> ys;
      // The array alternates x and y. For 10 100 40 100 10 90 40 90 the box runs from 10 to 40 and
      // from 90 to 100. Testing q + 1 keeps an odd number at the end from being read as a pair.
      for (int q = 0; quads.isArray() && q + 1 < quads.getArrayNItems(); q += 2) {
        xs.push_back(quads.getArrayItem(q).getNumericValue());
        ys.push_back(quads.getArrayItem(q + 1).getNumericValue());
      }
      // min_element and max_element return the end iterator for an empty range, which must not be
      // dereferenced.
      if (!xs.empty())
        comment.quadsBox = QRectF(QPointF(*std::min_element(xs.begin(), xs.end()),
                                          *std::min_element(ys.begin(), ys.end())),
                                  QPointF(*std::max_element(xs.begin(), xs.end()),
                                          *std::max_element(ys.begin(), ys.end())));
      // Four corners of two numbers each make a quad, so 16 numbers count as 2.
      if (quads.isArray()) comment.quadCount = quads.getArrayNItems() / 8;
      comments.push_back(comment);
    }
    return comments;
  }

  /// Whether a word of the saved file lies under the quads (a point of
  /// slack for the rounding of fixed point).
  ::testing::AssertionResult Covers(const SavedComment& comment, const QString& word,
                                    int page = 0) {
    // The word is looked up in the saved file, so Saved has to run first, and the page must be the
    // one the comment was read from.
    const QRectF box = Box(word, saved_, page);
    // The test is against the box around all quads, so with several quads a word lying between
    // them counts as covered too. With the slack, quads starting at 100 still cover a word
    // starting at 99.5.
    if (comment.quadsBox.adjusted(-1, -1, 1, 1).contains(box)) return ::testing::AssertionSuccess();
    const QRectF& quads = comment.quadsBox;
    return ::testing::AssertionFailure()
           << "quads " << quads.left() << " " << quads.top() << " " << quads.right() << " "
           << quads.bottom() << ", word " << box.left() << " " << box.top() << " " << box.right()
           << " " << box.bottom();
  }

  ViewerDriver viewer_;
  TextPdfs pdfs_;
  // The file the viewer has open; Box and Saved both depend on it.
  std::string path_;
  // Empty until the first call of Saved.
  std::string saved_;
};

TEST_F(MarkupToolsTest, AHighlightDraggedOverTextCoversItsWordsInTheSavedFile) {
  Open(1);
  Pick("Highlight");
  DragOverWords("quick", "fox");
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].subtype, "/Highlight");
  // Three words on one line share a single quad rather than having one each.
  EXPECT_EQ(comments[0].quadCount, 1);
  for (const char* word : {"quick", "brown", "fox"})
    EXPECT_TRUE(Covers(comments[0], QString::fromLatin1(word))) << word;
  // Quads that spread too far would pass the three checks above; a word outside the drag shows
  // that they end where they should.
  EXPECT_FALSE(Covers(comments[0], QStringLiteral("jumps")));
  QProcess check;
  // With --check, qpdf exits with 0 only when it finds neither errors nor warnings, so this tests
  // the structure of the whole file, not just the comment.
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(saved_)});
  ASSERT_TRUE(check.waitForFinished());
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST_F(MarkupToolsTest, AMarkupTakesTheTextItMarksWhenTheUserAsks) {
  Open(2);
  // Both rounds run in the same document. The false round comes last, so the preference, which
  // lives in a singleton, is off when the test ends.
  for (bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "copying the text" : "not copying it");
    CVXPrefMgr::Instance().SetValue("copyTextToMarkupAnnot", CAgg(copy));
    Pick("Highlight");
    DragOverWords("quick", "fox");
    // Over a page break: each page's comment takes its page's text, lines
    // apart as the note keeps them.
    Pick("Squiggly");
    DragOverWords("dog", "The", 1);
    // The two calls save the same state twice; only the page they read differs.
    const std::vector<SavedComment> first = Saved(0);
    const std::vector<SavedComment> second = Saved(1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].subtype, "/Highlight");
    EXPECT_EQ(first[0].contents, copy ? "quick brown fox" : "");
    // The drag leaves page 0 after "dog", so the mark there runs on through the following line,
    // and a carriage return parts the two in the contents.
    EXPECT_EQ(first[1].contents, copy ? "dog\r" + TextPdfs::Lines()[2].toStdString() : "");
    EXPECT_EQ(second[0].contents, copy ? "The" : "");
    // Three comments were made but two undos clear them, as the squiggly's pair over two pages is
    // one step. If they stayed, the next round would find 4 comments on page 0 instead of 2.
    viewer_.Command("Undo");
    viewer_.Command("Undo");
  }
}

TEST_F(MarkupToolsTest, AFileThatForbidsCopyingItsTextKeepsItOutOfTheMarkup) {
  const std::string plain = pdfs_.Write(1);
  // path_ moves to the restricted copy, since Box and Saved work from it.
  path_ = (std::filesystem::path(plain).parent_path() / "no-copying.pdf").string();
  {
    // The block closes the writer and its source before the viewer opens the copy.
    QPDF pdf;
    pdf.processFile(plain.c_str());
    QPDFWriter writer(pdf, path_.c_str());
    // Everything but taking out the text is allowed.
    writer.setR6EncryptionParameters("", "owner", true, false, true, true, true, true,
                                     qpdf_r3p_full, true);
    writer.write();
  }
  // Opened directly, because the fixture's Open would write a fresh file and point path_ at that
  // one.
  viewer_.Open(path_);
  CVXPrefMgr::Instance().SetValue("copyTextToMarkupAnnot", CAgg(true));
  Pick("Highlight");
  DragOverWords("quick", "fox");
  // Switched off before the first ASSERT of this test, so a failure below cannot leave the
  // preference on for later tests.
  CVXPrefMgr::Instance().SetValue("copyTextToMarkupAnnot", CAgg(false));
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 1u) << "the highlight is made";
  // The preference was on during the drag, so it is the file's permission that keeps the text out.
  EXPECT_EQ(comments[0].contents, "");
}

TEST_F(MarkupToolsTest, TwoClicksWithTheStrikeOutToolStrikeOutTheWord) {
  Open(1);
  Pick("StrikeOut");
  DoubleClick(Shown(0, Box("lazy").center()));
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].subtype, "/StrikeOut");
  EXPECT_TRUE(Covers(comments[0], QStringLiteral("lazy")));
  // The double-click takes the one word and not its neighbour.
  EXPECT_FALSE(Covers(comments[0], QStringLiteral("dog")));
}

TEST_F(MarkupToolsTest, ASquigglyOverTwoPagesMakesOneCommentOnEachPage) {
  Open(2);
  Pick("Squiggly");
  // The drag starts on page 0 and ends on page 1; one gesture has to make two annotations, since
  // each belongs to a single page.
  DragOverWords("dog", "The", 1);
  const std::vector<SavedComment> first = Saved(0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].subtype, "/Squiggly");
  EXPECT_TRUE(Covers(first[0], QStringLiteral("dog"), 0));
  const std::vector<SavedComment> second = Saved(1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].subtype, "/Squiggly");
  // Page 1 is passed on so that the word is looked up there; the default would compare with page
  // 0.
  EXPECT_TRUE(Covers(second[0], QStringLiteral("The"), 1));
  EXPECT_FALSE(Covers(second[0], QStringLiteral("quick"), 1));
}

TEST_F(MarkupToolsTest, TypingOverASelectedWordWithTextEditsProposesAReplacement) {
  Open(1);
  Pick("TextEdits");
  DoubleClick(Shown(0, Box("brown").center()));
  // Keys go to the canvas itself, while mouse positions are in its viewport.
  QTest::keyClicks(&viewer_.canvas(), QStringLiteral("red"));
  // A character beyond 16 bits, typed as one key.
  QTest::sendKeyEvent(QTest::KeyAction::Click, &viewer_.canvas(), Qt::Key_unknown,
                      QString::fromUtf8("\U0001F600"), Qt::NoModifier);
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 2u);
  // The two are found by subtype, so the test does not depend on which of them the file lists
  // first.
  const auto caret = std::find_if(comments.begin(), comments.end(),
                                  [](const SavedComment& c) { return c.subtype == "/Caret"; });
  const auto strike = std::find_if(comments.begin(), comments.end(),
                                   [](const SavedComment& c) { return c.subtype == "/StrikeOut"; });
  // Both iterators are dereferenced below, so a missing comment must stop the test here.
  ASSERT_NE(caret, comments.end());
  ASSERT_NE(strike, comments.end());
  EXPECT_EQ(caret->intent, "/Replace");
  EXPECT_EQ(caret->contents, "red\U0001F600");  // the typing went into the one caret
  EXPECT_EQ(strike->intent, "/StrikeOutTextEdit");
  EXPECT_EQ(strike->contents, "brown");
  EXPECT_TRUE(Covers(*strike, QStringLiteral("brown")));
  // One group, the caret at its head.
  EXPECT_EQ(strike->inReplyTo, caret->self);
  EXPECT_EQ(strike->replyType, "/Group");
}

// The tip the first choice of Text Edits shows stays beside the page: the
// double-click and typing that follow still make the replacement, and its
// box, ticked later, keeps it from showing again.
TEST_F(MarkupToolsTest, TheTextEditsTipLeavesTheGestureThatFollowsToThePage) {
  constexpr const char* kTipKey = "Vidadi:TextEditsNotify";
  // Puts the real dialog in place as presenter, so that the tip appears as a window the test can
  // find.
  verdant::InstallRichAlertDialog();
  // The presenter and the counter outlast the test, so the destructor resets them on every way
  // out, a failed ASSERT included.
  struct Restore {
    ~Restore() {
      verdant::SetRichAlertPresenter(nullptr);
      gHost.verdView->PutDontShowAgain(kTipKey, 0);
    }
  } restore;
  // An earlier 1 under this key would keep the tip from showing, so it is cleared before the tool
  // is picked.
  gHost.verdView->PutDontShowAgain(kTipKey, 0);
  Open(1);
  Pick("TextEdits");
  QDialog* tip = nullptr;
  // Events are pumped while looking, as the tip need not be up when Pick returns. It is recognised
  // by object name among the visible top-level windows.
  verdant::testing::PumpUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == QLatin1String("RichAlert") && window->isVisible())
        tip = qobject_cast<QDialog*>(window);
    return tip != nullptr;
  });
  ASSERT_NE(tip, nullptr);
  // A modal tip would block the mouse and keys sent to the page below.
  EXPECT_FALSE(tip->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  DoubleClick(Shown(0, Box("brown").center()));
  QTest::keyClicks(&viewer_.canvas(), QStringLiteral("red"));
  // The tip is still open here, and the result is the same pair as without it: a caret and its
  // strike-out.
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_TRUE(std::any_of(comments.begin(), comments.end(), [](const SavedComment& c) {
    return c.subtype == "/Caret" && c.contents == "red";
  }));

  // Ticked only after the replacement is made, which shows that the tip is still alive and working
  // after the gesture.
  QCheckBox* box = tip->findChild<QCheckBox*>();
  ASSERT_NE(box, nullptr);
  box->click();
  EXPECT_EQ(gHost.verdView->GetDontShowAgain(kTipKey), 1);
}

TEST_F(MarkupToolsTest, WithTextEditsTypingInsertsAndBackspacesGrowOneCrossOut) {
  Open(1);
  Pick("TextEdits");
  const QRectF lazy = Box("lazy");
  // Half a point inside the word's left edge, so the nearest gap between characters is the one
  // before "lazy".
  const QPoint before = Shown(0, {lazy.left() + 0.5, lazy.center().y()});
  // A drag from a point to itself selects nothing and only sets the insertion point.
  viewer_.QueueDrag(before, before, 1);
  QTest::keyClicks(&viewer_.canvas(), QStringLiteral("very "));
  // Backspace does not take back what was just typed: the caret keeps "very " with its space, and
  // the page text before the insertion point is struck out instead.
  QTest::keyClick(&viewer_.canvas(), Qt::Key_Backspace);
  QTest::keyClick(&viewer_.canvas(), Qt::Key_Backspace);
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0].subtype, "/Caret");
  EXPECT_EQ(comments[0].contents, "very ");
  // A plain insertion carries no intent, unlike the caret of a replacement, which has "/Replace".
  EXPECT_EQ(comments[0].intent, "");
  EXPECT_EQ(comments[1].subtype, "/StrikeOut");
  EXPECT_EQ(comments[1].contents, "he");  // the end of "the", struck out twice
  // The second character widens the existing cross-out; two separate strokes would give two
  // comments or two quads.
  EXPECT_EQ(comments[1].quadCount, 1);
}

TEST_F(MarkupToolsTest, LeavingTextEditsTakesItsInsertionPointAlongButKeepsSelectedText) {
  Open(1);
  // The host tables take the document as an opaque handle, which here is the document's pointer
  // itself.
  const VXDoc doc = reinterpret_cast<VXDoc>(viewer_.window().document());
  // Null for the three outputs: only the answer whether there is an insertion line matters.
  const auto insertionPoint = [&] {
    return gHost.verdView->TextInsertionLine(doc, nullptr, nullptr, nullptr);
  };
  Pick("TextEdits");
  const QRectF lazy = Box("lazy");
  const QPoint before = Shown(0, {lazy.left() + 0.5, lazy.center().y()});
  viewer_.QueueDrag(before, before, 1);
  // Shows that there was an insertion point to lose; otherwise the check after the switch would
  // pass without testing anything.
  ASSERT_TRUE(insertionPoint());
  viewer_.window().tools().Activate("Select");
  EXPECT_FALSE(insertionPoint()) << "the mark of where Text Edits types outlives the tool";

  // The second half makes a real selection by double-click, which the same change of tool must
  // leave alone.
  Pick("TextEdits");
  DoubleClick(Shown(0, lazy.center()));
  ASSERT_TRUE(gHost.verdView->TextSelectionPages(doc, nullptr, nullptr));
  viewer_.window().tools().Activate("Select");
  EXPECT_TRUE(gHost.verdView->TextSelectionPages(doc, nullptr, nullptr));
}

TEST_F(MarkupToolsTest, TheTextEditsButtonsMenuMarksTheSelectionAtOnce) {
  Open(1);
  QAction* button = viewer_.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:TextEdits"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr) << "a menu drops down from the button";
  // The menu is refilled for each lookup because whether an item is enabled depends on the
  // selection at that moment. Fetch an item again after changing the selection. Null means no item
  // has the title.
  const auto item = [&](const QString& title) -> QAction* {
    Q_EMIT button->menu()->aboutToShow();  // filled as it opens
    for (QAction* action : button->menu()->actions())
      if (action->text() == title) return action;
    return nullptr;
  };
  Q_EMIT button->menu()->aboutToShow();
  QStringList titles;
  for (QAction* action : button->menu()->actions())
    if (!action->isSeparator()) titles << action->text();
  // Compared as a list, so the order of the items counts as well as their wording.
  EXPECT_EQ(titles, QStringList({"Text Edits Tool", "Replace Selected Text",
                                 "Highlight Selected Text", "Add Note to Selected Text",
                                 "Insert Text at Cursor", "Underline Selected Text",
                                 "Strike Out Selected Text", "How to Edit Text"}));
  EXPECT_FALSE(item(QStringLiteral("Strike Out Selected Text"))->isEnabled())
      << "nothing is selected yet";

  const QPoint lazy = Shown(0, Box("lazy").center());
  viewer_.Clicks(lazy, 2);
  QAction* strike = item(QStringLiteral("Strike Out Selected Text"));
  ASSERT_TRUE(strike->isEnabled());
  strike->trigger();
  // Waits past the double-click interval, so the next two clicks start a new double-click instead
  // of counting as the third and fourth of the last one.
  ViewerDriver::Later(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  const QPoint dog = Shown(0, Box("dog").center());
  viewer_.Clicks(dog, 2);
  item(QStringLiteral("Replace Selected Text"))->trigger();

  // The replacement's caret stands for its struck-out text, until its group
  // holds more than the two.
  const PDPage page = gHost.pdModel->AcquirePage(viewer_.window().document()->doc(), 0);
  PDAnnot caret = nullptr;
  PDAnnot struck = nullptr;
  std::vector<PDAnnot> strikes;
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i) {
    const PDAnnot annot = gHost.pdModel->PageAnnotAt(page, i);
    const SXAtom subtype = gHost.pdModel->VidadIubtype(annot);
    if (subtype == gHost.core->InternAtom("Caret")) caret = annot;
    if (subtype == gHost.core->InternAtom("StrikeOut")) strikes.push_back(annot);
  }
  ASSERT_NE(caret, nullptr);
  // One for "lazy", struck out alone, and one for "dog", which belongs to the caret's group.
  ASSERT_EQ(strikes.size(), 2u);
  CPDAnnot& model = *AnnotFactory()->FindOrCreateAnnot(0, caret);
  struck = ReplacedStrikeOut(model);
  ASSERT_NE(struck, nullptr);
  // Annotation handles are compared through the model's own function, not with ==. The one that is
  // not the caret's partner is the strike-out over "lazy".
  const PDAnnot other = gHost.pdModel->VidadiEqual(struck, strikes[0]) ? strikes[1] : strikes[0];
  // The group now holds three, the caret and two strike-outs, so the caret no longer stands for a
  // single one and the next call gives null.
  gHost.coreTool->AddToGroup(page, caret, other);
  EXPECT_EQ(ReplacedStrikeOut(model), nullptr);
  // Pairs with AcquirePage above; the annotation handles taken from the page are not used after
  // this.
  gHost.pdModel->ReleasePage(page);

  const std::vector<SavedComment> comments = Saved(0);
  // The strike-out over "lazy", then the caret and strike-out for "dog". Regrouping added no
  // comment.
  ASSERT_EQ(comments.size(), 3u);
  EXPECT_EQ(comments[0].subtype, "/StrikeOut");
  EXPECT_TRUE(Covers(comments[0], QStringLiteral("lazy")));
}

TEST_F(MarkupToolsTest, TheHowToItemShowsTheTextEditsPageBesideThePages) {
  Open(1);
  QAction* button = viewer_.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:TextEdits"));
  ASSERT_NE(button, nullptr);
  // The panel is not there until it is first asked for, so finding it later shows that the menu
  // item made it.
  EXPECT_EQ(viewer_.window().findChild<QDockWidget*>(QStringLiteral("howToPanel")), nullptr);
  // The menu is filled as it opens, so without this signal there might be no item to trigger.
  Q_EMIT button->menu()->aboutToShow();
  for (QAction* action : button->menu()->actions())
    if (action->text() == QStringLiteral("How to Edit Text")) action->trigger();
  auto* panel = viewer_.window().findChild<QDockWidget*>(QStringLiteral("howToPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  const auto* text = panel->findChild<QTextBrowser*>(QStringLiteral("howToText"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Proposing text edits")))
      << text->toPlainText().toStdString();
  // The host's own table must agree with what the window shows.
  EXPECT_TRUE(gHost.verdViewUI->IsHowToPanelShown(gHost.verdView->GetActiveDoc()));
}

TEST_F(MarkupToolsTest, TheMenuOfSelectedTextMarksItOrProposesAReplacement) {
  Open(1);
  QWidget* view = viewer_.canvas().viewport();
  // Right-clicks at a viewport point and looks up an item of the menu by object name. Null means
  // either that no such menu opened or that it lacks the item.
  const auto menuItem = [&](const QPoint at, const char* name) -> QAction* {
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    // sendEvent returns once the event is handled, so the search below can start at once without
    // pumping events.
    QApplication::sendEvent(view, &right);
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(shown);
          menu != nullptr && menu->isVisible() && menu->objectName() == QLatin1String("Select"))
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    return nullptr;
  };
  // Nothing selected: no menu.
  const QPoint quick = Shown(0, Box("quick").center());
  EXPECT_EQ(menuItem(quick, "Vidadi:MakeHighlightContext"), nullptr);
  viewer_.Clicks(quick, 2);
  QAction* highlight = menuItem(quick, "Vidadi:MakeHighlightContext");
  ASSERT_NE(highlight, nullptr);
  highlight->trigger();
  ViewerDriver::Later(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  const QPoint dog = Shown(0, Box("dog").center());
  viewer_.Clicks(dog, 2);
  QAction* replace = menuItem(dog, "Vidadi:MakeReplaceContext");
  ASSERT_NE(replace, nullptr);
  replace->trigger();
  // A highlight with a note opens its pop-up at once, under its own subject.
  ViewerDriver::Later(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  const QPoint fox = Shown(0, Box("fox").center());
  viewer_.Clicks(fox, 2);
  QAction* note = menuItem(fox, "Vidadi:MakeAddNoteContext");
  ASSERT_NE(note, nullptr);
  note->trigger();
  const std::vector<SavedComment> comments = Saved(0);
  // The highlight on "quick", the caret and strike-out for "dog", and the highlight on "fox", in
  // the order they were made.
  ASSERT_EQ(comments.size(), 4u);
  EXPECT_EQ(comments[3].subtype, "/Highlight");
  EXPECT_TRUE(Covers(comments[3], QStringLiteral("fox")));
  EXPECT_EQ(comments[3].subject, "Comment on Text");
  EXPECT_TRUE(comments[3].popupOpen);
  // The plain highlight keeps its pop-up closed, so opening belongs to the note item and not to
  // highlights in general.
  EXPECT_FALSE(comments[0].popupOpen);
  EXPECT_EQ(comments[0].subtype, "/Highlight");
  EXPECT_TRUE(Covers(comments[0], QStringLiteral("quick")));
  const auto strike = std::find_if(comments.begin(), comments.end(),
                                   [](const SavedComment& c) { return c.subtype == "/StrikeOut"; });
  ASSERT_NE(strike, comments.end());
  EXPECT_TRUE(Covers(*strike, QStringLiteral("dog")));
  // Being part of a group tells this strike-out of a replacement from one made alone.
  EXPECT_EQ(strike->replyType, "/Group");
}

TEST_F(MarkupToolsTest, ARectangleTakesTheTextItCoversWhenTheUserAsks) {
  Open(1);
  CVXPrefMgr::Instance().SetValue("copyTextToDrawAnnot", CAgg(true));
  Pick("Square");
  const QRectF quick = Box("quick");
  const QRectF brown = Box("brown");
  // Starts 3 points left of "quick" and ends 3 points right of "brown", so both words lie whole
  // within the rectangle's width.
  viewer_.QueueDrag(Shown(0, {quick.left() - 3, quick.top() + 3}),
                    Shown(0, {brown.right() + 3, brown.bottom() - 3}));
  // Off again before anything can end the test early, so later tests do not inherit it.
  CVXPrefMgr::Instance().SetValue("copyTextToDrawAnnot", CAgg(false));
  const std::vector<SavedComment> comments = Saved(0);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].subtype, "/Square");
  // Just the two words, with a single space between them and nothing from their neighbours.
  EXPECT_EQ(comments[0].contents, "quick brown");
}

}  // namespace
}  // namespace vidadi

// Pop-up notes in the real window: a double click opens and closes a
// comment's note, the context menu offers the note commands without making
// a pop-up just to ask, Reply threads a new note under the comment, and
// deleting the comment takes its thread along whoever made the replies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/comments/popups/windows/note_text_edit.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/names/derived_annot_name.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_factory_observer.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class PopupNotesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    handler = std::make_unique<testing::TestSquareHandler>();
  }
  void TearDown() override { handler.reset(); }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  /// The annotations of a subtype on the first page, in page order.
  std::vector<PDAnnot> OnFirstPage(const char* subtype) {
    const PDPage page = gHost.pdModel->AcquirePage(Doc(), 0);
    std::vector<PDAnnot> found;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page, i);
      if (gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom(subtype))
        found.push_back(annot);
    }
    gHost.pdModel->ReleasePage(page);
    return found;
  }
  PDAnnot Square() { return OnFirstPage("Square").at(0); }
  QPoint SquareCentre() {
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(viewer.canvas().pageView(), Square(), &rect, nullptr);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  bool PopupOpen(PDAnnot annot) {
    CAgg value;
    AnnotFactory()->FindOrCreateAnnot(kNoPageHint, annot)->GetProperty(popupOpen_.Get(), value);
    return value.GetKind() == kAggBool && value.AsBool();
  }
  std::int32_t Selected() {
    return gHost.verdView->AnnotSelectionCount(
        gHost.verdView->DocOfPageView(viewer.canvas().pageView()));
  }
  /// Once the next pop-up menu shows: what it offers (disabled items in
  /// brackets), and the item chosen; none closes the menu.
  void ChooseInNextMenu(QString item) {
    QTimer::singleShot(20, [this, item] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return ChooseInNextMenu(item);
      for (QAction* action : menu->actions())
        offered << (action->isEnabled() ? action->text() : "[" + action->text() + "]");
      for (QAction* action : menu->actions())
        if (!item.isEmpty() && action->text() == item && action->isEnabled()) {
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      menu->close();
    });
  }
  void RightClickSquare(const QString& item) {
    offered.clear();
    ChooseInNextMenu(item);
    QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {}, SquareCentre());
  }
  /// Opens the square's note window with a double click; null when none shows.
  QWidget* OpenSquaresNote() {
    QTest::mouseDClick(viewer.canvas().viewport(), Qt::LeftButton, {}, SquareCentre());
    if (!PopupOpen(Square())) return nullptr;
    QApplication::processEvents();
    return viewer.canvas().viewport()->findChild<QWidget*>(QStringLiteral("popupNote"));
  }
  void ChooseInNoteMenu(QWidget* window, const QString& item) {
    offered.clear();
    ChooseInNextMenu(item);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("noteMenu")), Qt::LeftButton);
  }
  /// The note editor that has the focus, once a reply's is laid out.
  static verdant::popup_notes::NoteTextEdit* TypingEditor() {
    return dynamic_cast<verdant::popup_notes::NoteTextEdit*>(QApplication::focusWidget());
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  QStringList offered;
  std::unique_ptr<testing::TestSquareHandler> handler;
  CachedAtom popupOpen_{"popupOpen"};
};

TEST_F(PopupNotesWindowTest, DoubleClickOpensAndClosesTheNoteLeavingTheChangedFlag) {
  const std::uint32_t flags = gHost.pdModel->DocFlags(Doc()) & 0x1;
  QTest::mouseDClick(viewer.canvas().viewport(), Qt::LeftButton, {}, SquareCentre());
  EXPECT_TRUE(PopupOpen(Square()));
  EXPECT_EQ(gHost.pdModel->DocFlags(Doc()) & 0x1, flags);
  QTest::mouseDClick(viewer.canvas().viewport(), Qt::LeftButton, {}, SquareCentre());
  EXPECT_FALSE(PopupOpen(Square()));
  EXPECT_EQ(gHost.pdModel->DocFlags(Doc()) & 0x1, flags);
  EXPECT_EQ(Selected(), 0);  // closing deselects while pop-ups follow the selection
}

TEST_F(PopupNotesWindowTest, AskingWhetherTheNoteItemsAreEnabledMakesNoPopup) {
  ASSERT_TRUE(OnFirstPage("Popup").empty());
  RightClickSquare(QString());
  // The whole menu is the context menu's own test; here its note items.
  EXPECT_TRUE(offered.contains(QStringLiteral("Open Pop-up Note")));
  EXPECT_TRUE(offered.contains(QStringLiteral("Reset Pop-up Note Location")));
  EXPECT_TRUE(OnFirstPage("Popup").empty());
  EXPECT_FALSE(
      gHost.zil->DictHasKey(gHost.pdModel->AnnotObject(Square()), gHost.core->InternAtom("Popup")));
}

TEST_F(PopupNotesWindowTest, OpenNoteFromTheMenuThenOffersCloseNote) {
  RightClickSquare(QStringLiteral("Open Pop-up Note"));
  EXPECT_TRUE(PopupOpen(Square()));
  RightClickSquare(QStringLiteral("Close Pop-up Note"));
  EXPECT_TRUE(offered.contains(QStringLiteral("Close Pop-up Note")));
  EXPECT_FALSE(offered.contains(QStringLiteral("Open Pop-up Note")));
  EXPECT_FALSE(PopupOpen(Square()));
}

TEST_F(PopupNotesWindowTest, ReplyThreadsANoteUnderTheCommentAsOneUndoStep) {
  const SXAtom subjectKey = gHost.core->InternAtom("subject");
  AnnotFactory()
      ->FindOrCreateAnnot(kNoPageHint, Square())
      ->SetProperty(subjectKey, CAgg(CHostText("Budget", HostTextForm::kPDFText)),
                    AnnotChange::kQuiet);
  RightClickSquare(QStringLiteral("Reply"));
  const std::vector<PDAnnot> notes = OnFirstPage("Text");
  ASSERT_EQ(notes.size(), 1U);
  CPDAnnot* reply = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, notes[0]);
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(reply->IsReply());
  CPDAnnot* parent = reply->GetInReplyTo();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->GetAnnotHandle(), Square());
  // The note handler sets the note up before the viewer threads it, so it
  // keeps a note's own subject.
  CHostText subject;
  reply->GetTextProperty(subjectKey, subject);
  EXPECT_EQ(subject.Compare(CHostText("Sticky Note", HostTextForm::kPDFText)), 0);
  // Its file names it with a unique name of its own, as a tool's comment,
  // not the one made up for an unnamed comment of another program's file.
  const auto writtenName = [](PDAnnot note) {
    const ZilObj name =
        gHost.zil->DictGet(gHost.pdModel->AnnotObject(note), gHost.core->InternAtom("NM"));
    if (gHost.zil->ObjectType(name) != kZilString) return std::string();
    std::string bytes(gHost.zil->StringValue(name, nullptr, 0), '\0');
    gHost.zil->StringValue(name, bytes.data(), bytes.size());
    return bytes;
  };
  const std::string name = writtenName(notes[0]);
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(IsDerivedAnnotName(name)) << name;
  // It sits at the comment's top left, and the thread's note opens for typing.
  FixedRect replyRect{}, squareRect{};
  gHost.pdModel->GetAnnotRect(notes[0], &replyRect);
  gHost.pdModel->GetAnnotRect(Square(), &squareRect);
  EXPECT_EQ(replyRect.left.raw, squareRect.left.raw);
  EXPECT_EQ(replyRect.top.raw, squareRect.top.raw);
  EXPECT_TRUE(gHost.verdViewUI->IsAnnotPopupOpen(notes[0]));
  EXPECT_TRUE(PopupOpen(Square()));
  viewer.Command("Undo");
  EXPECT_TRUE(OnFirstPage("Text").empty());
}

TEST_F(PopupNotesWindowTest, ClosingTheNoteFromItsMenusIsNoEditOfTheComment) {
  // An old date, so that a new one would differ whenever the test runs.
  constexpr std::string_view kOldDate = "D:20010203040506Z";
  const auto modDate = [this] {
    const ZilObj date =
        gHost.zil->DictGet(gHost.pdModel->AnnotObject(Square()), gHost.core->InternAtom("M"));
    char buffer[64] = {};
    const std::size_t length = gHost.zil->StringValue(date, buffer, sizeof buffer);
    return std::string(buffer, std::min(length, sizeof buffer));
  };
  const ZilObj dict = gHost.pdModel->AnnotObject(Square());
  gHost.zil->DictPut(
      dict, gHost.core->InternAtom("M"),
      gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, kOldDate.data(), kOldDate.size()));
  const std::uint32_t flags = gHost.pdModel->DocFlags(Doc()) & 0x1;
  // From the note window's own menu, then from the comment's context menu.
  QWidget* window = OpenSquaresNote();
  ASSERT_NE(window, nullptr);
  ChooseInNoteMenu(window, QStringLiteral("Close Pop-up Note"));
  QTRY_VERIFY(!PopupOpen(Square()));
  RightClickSquare(QStringLiteral("Open Pop-up Note"));
  EXPECT_TRUE(PopupOpen(Square()));
  RightClickSquare(QStringLiteral("Close Pop-up Note"));
  EXPECT_FALSE(PopupOpen(Square()));
  EXPECT_EQ(modDate(), kOldDate);
  EXPECT_EQ(gHost.pdModel->DocFlags(Doc()) & 0x1, flags) << "the file is not marked changed";
}

TEST_F(PopupNotesWindowTest, TheNoteWindowsMenuOffersTheCommentCommandsAndARepliesGetsTheCursor) {
  QWidget* window = OpenSquaresNote();
  ASSERT_NE(window, nullptr);
  // Choosing from the window's menu acts on its comment, selected or not.
  gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(viewer.canvas().pageView()));
  ChooseInNoteMenu(window, QStringLiteral("Reply"));
  QTRY_VERIFY(!OnFirstPage("Text").empty());
  // The comment's own commands first, then the window's; its closing the
  // comments' items supply already.
  for (const char* item : {"Set Status", "Close Pop-up Note", "Reply", "Delete"})
    EXPECT_TRUE(offered.contains(QString::fromUtf8(item))) << item;
  EXPECT_FALSE(offered.contains(QStringLiteral("Close Note"))) << offered.join(", ").toStdString();
  EXPECT_EQ(offered.last(), QStringLiteral("Delete Comment"));
  const PDAnnot reply = OnFirstPage("Text").at(0);
  // The thread's note opens and lays out first: the editor takes the focus after that.
  QTRY_VERIFY_WITH_TIMEOUT(TypingEditor() != nullptr, 10000);
  EXPECT_EQ(TypingEditor()->comment(), reply);
}

/// The saved file's annotations: the /Subtype of each, and how many answer
/// (/IRT) an object that is no annotation of the file any more.
struct SavedThreads {
  std::multiset<std::string> subtypes;
  std::multiset<std::string> texts;  // the /Contents there are
  int answeringNothing = 0;
};
SavedThreads ReadSaved(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  SavedThreads saved;
  std::set<QPDFObjGen> listed;
  std::vector<QPDFObjectHandle> annots;
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle list = page.getKey("/Annots");
    if (!list.isArray()) continue;
    for (QPDFObjectHandle annot : list.aitems()) {
      listed.insert(annot.getObjGen());
      annots.push_back(annot);
      saved.subtypes.insert(annot.getKey("/Subtype").getName());
      QPDFObjectHandle text = annot.getKey("/Contents");
      if (text.isString()) saved.texts.insert(text.getUTF8Value());
    }
  }
  for (QPDFObjectHandle annot : annots) {
    QPDFObjectHandle parent = annot.getKey("/IRT");
    if (parent.isIndirect() && !listed.contains(parent.getObjGen())) ++saved.answeringNothing;
  }
  return saved;
}

TEST_F(PopupNotesWindowTest, DeletingACommentTakesTheRepliesOfItsNoteWindowAlongAsOneStep) {
  // One reply typed in the comment's note window, one the host threads
  // under that reply: the plug-in made neither's record.
  QWidget* window = OpenSquaresNote();
  ASSERT_NE(window, nullptr);
  ChooseInNoteMenu(window, QStringLiteral("Reply"));
  QTRY_VERIFY(!OnFirstPage("Text").empty());
  QTRY_VERIFY_WITH_TIMEOUT(TypingEditor() != nullptr, 10000);
  QTest::keyClicks(TypingEditor(), "Agreed");
  const PDAnnot reply = OnFirstPage("Text").at(0);
  const PDPage page = gHost.pdModel->AcquirePage(Doc(), 0);
  const FixedRect at{Fixed::FromInt(300), Fixed::FromInt(300), Fixed::FromInt(320),
                     Fixed::FromInt(280)};
  const PDAnnot answer =
      gHost.pdModel->CreateAnnotOnPage(page, gHost.core->InternAtom("Text"), &at, kPDAnnotAppend);
  gHost.coreTool->AttachAnnotToAnnot(page, reply, answer);
  gHost.pdModel->ReleasePage(page);
  QApplication::processEvents();
  const std::string path = (samples.folder() / "threads.pdf").string();
  viewer.window().document()->SaveAs(path);
  const SavedThreads before = ReadSaved(path);
  ASSERT_EQ(before.subtypes.count("/Text"), 2U);

  RightClickSquare(QStringLiteral("Delete"));
  QTRY_VERIFY(OnFirstPage("Square").empty());
  viewer.window().document()->SaveAs(path);
  const SavedThreads deleted = ReadSaved(path);
  EXPECT_EQ(deleted.subtypes.count("/Text"), 0U);
  EXPECT_EQ(deleted.subtypes.count("/Popup"), 0U);
  EXPECT_EQ(deleted.answeringNothing, 0);

  viewer.Command("Undo");
  viewer.window().document()->SaveAs(path);
  const SavedThreads back = ReadSaved(path);
  EXPECT_EQ(back.subtypes.count("/Square"), 1U);
  EXPECT_EQ(back.subtypes.count("/Text"), 2U);
  EXPECT_EQ(back.texts.count("Agreed"), 1U);
  EXPECT_EQ(back.answeringNothing, 0);
}

/// The saved file's circles, in page order, each as what its /IRT names:
/// "square", "circle N" (its place among them), "?" (no listed object) or
/// "" (none), then its /RT.
std::vector<std::string> SavedCircles(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle first = pdf.getAllPages().at(0);
  QPDFObjectHandle list = first.getKey("/Annots");
  std::vector<QPDFObjectHandle> circles;
  QPDFObjectHandle square;
  for (QPDFObjectHandle annot : list.aitems()) {
    if (annot.getKey("/Subtype").getName() == "/Circle") circles.push_back(annot);
    if (annot.getKey("/Subtype").getName() == "/Square") square = annot;
  }
  std::vector<std::string> named;
  for (QPDFObjectHandle circle : circles) {
    QPDFObjectHandle head = circle.getKey("/IRT");
    std::string text = head.isNull() ? "" : "?";
    if (square.isInitialized() && head.isIndirect() && head.getObjGen() == square.getObjGen())
      text = "square";
    for (std::size_t i = 0; i < circles.size(); ++i)
      if (head.isIndirect() && head.getObjGen() == circles[i].getObjGen())
        text = "circle " + std::to_string(i);
    QPDFObjectHandle type = circle.getKey("/RT");
    named.push_back(text + (type.isName() ? " " + type.getName() : ""));
  }
  return named;
}

TEST_F(PopupNotesWindowTest, AGroupWhoseHeadIsDeletedKeepsTogetherAndUndoBringsTheHeadBack) {
  const PDPage page = gHost.pdModel->AcquirePage(Doc(), 0);
  for (int i = 0; i < 2; ++i) {
    const FixedRect at{Fixed::FromInt(300 + 40 * i), Fixed::FromInt(300),
                       Fixed::FromInt(330 + 40 * i), Fixed::FromInt(270)};
    const PDAnnot circle = gHost.pdModel->CreateAnnotOnPage(page, gHost.core->InternAtom("Circle"),
                                                            &at, kPDAnnotAppend);
    gHost.coreTool->AddToGroup(page, Square(), circle);
  }
  gHost.pdModel->ReleasePage(page);
  const std::string path = (samples.folder() / "group.pdf").string();
  viewer.window().document()->SaveAs(path);
  ASSERT_EQ(SavedCircles(path), (std::vector<std::string>{"square /Group", "square /Group"}));

  AnnotFactory()->DeleteVidadi({AnnotFactory()->FindOrCreateAnnot(kNoPageHint, Square())}, true);
  viewer.window().document()->SaveAs(path);
  EXPECT_EQ(SavedCircles(path), (std::vector<std::string>{"", "circle 0 /Group"}));

  viewer.Command("Undo");
  viewer.window().document()->SaveAs(path);
  EXPECT_EQ(OnFirstPage("Square").size(), 1U);
  EXPECT_EQ(SavedCircles(path), (std::vector<std::string>{"square /Group", "square /Group"}));
}

TEST_F(PopupNotesWindowTest, TheViewersNewAnnotationsGetTheirFirstProperties) {
  const SXAtom subjectKey = gHost.core->InternAtom("subject");
  AnnotFactory()
      ->FindOrCreateAnnot(kNoPageHint, Square())
      ->SetProperty(subjectKey, CAgg(CHostText("Budget", HostTextForm::kPDFText)),
                    AnnotChange::kQuiet);
  const VXPageView view = viewer.canvas().pageView();
  const PDPage page = gHost.pdModel->AcquirePage(Doc(), 0);
  const FixedRect at{Fixed::FromInt(300), Fixed::FromInt(300), Fixed::FromInt(320),
                     Fixed::FromInt(280)};
  const PDAnnot note =
      gHost.pdModel->CreateAnnotOnPage(page, gHost.core->InternAtom("Text"), &at, kPDAnnotAppend);
  const PDAnnot square =
      gHost.pdModel->CreateAnnotOnPage(page, gHost.core->InternAtom("Square"), &at, kPDAnnotAppend);
  // A note the viewer threads before it is set up answers its parent.
  gHost.coreTool->AttachAnnotToAnnot(page, Square(), note);
  // The changes recorded for the note that name an author: a review tells
  // from them whose comment changed, so the note's author is written with
  // its other first properties, never alone as a name the next replaces.
  struct AuthorChanges : CPDAnnotFactoryObserver {
    PDAnnot watched{};
    int named = 0;       // changes that write an author
    int alone = 0;       // of them, those without the note's other first properties
    int authorless = 0;  // changes while the note has no author yet
    void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* props, CAgg*) override {
      if (annot == nullptr || annot->GetAnnotHandle() != watched || props == nullptr) return;
      CHostText had, given;
      annot->GetTextProperty(gHost.core->InternAtom("author"), had);
      if (props->HasEntryByName("author"))
        if (CAgg written = props->EntryByName("author"); written.GetKind() != kAggEmpty)
          given = CHostText(written.AsTextString());
      if (kind == AnnotChangeKind::kChange && had.IsEmpty() && given.IsEmpty()) ++authorless;
      if (!props->HasEntryByName("author")) return;
      ++named;
      if (!props->HasEntryByName("creationDate")) ++alone;
    }
  } authors;
  authors.watched = note;
  AnnotFactory()->AddObserver(&authors);
  for (const PDAnnot made : {note, square}) {
    VerdAnnotHandlerRecord* record =
        gHost.verdView->AnnotHandlerOfType(gHost.pdModel->VidadIubtype(made));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->InitNewAnnot(record, made, view));
  }
  AnnotFactory()->RemoveObserver(&authors);
  gHost.pdModel->ReleasePage(page);
  EXPECT_GT(authors.named, 0);
  EXPECT_EQ(authors.alone, 0);
  EXPECT_EQ(authors.authorless, 0) << "the note changed before it had its author";

  CPDAnnot* model = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, note);
  CHostText subject, author;
  model->GetTextProperty(subjectKey, subject);
  EXPECT_EQ(subject.Compare(CHostText("Re: Budget", HostTextForm::kPDFText)), 0);
  model->GetTextProperty(gHost.core->InternAtom("author"), author);
  EXPECT_FALSE(author.IsEmpty());
  CAgg created;
  model->GetProperty(gHost.core->InternAtom("creationDate"), created);
  EXPECT_NE(created.GetKind(), kAggEmpty);
  // Print, with NoZoom and NoRotate for an icon.
  EXPECT_EQ(gHost.pdModel->AnnotFlags(note), 0x04U | 0x08U | 0x10U);
  EXPECT_EQ(gHost.pdModel->AnnotFlags(square), 0x04U);
  EXPECT_EQ(gHost.coreTool->GetThreadPosition(note), 1);
  EXPECT_EQ(gHost.coreTool->GetThreadRoot(note), Square());
}

}  // namespace
}  // namespace vidadi

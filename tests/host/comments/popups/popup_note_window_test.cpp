// Pop-up note windows driven as a person would: typing, moving, resizing,
// closing and deleting, then what the saved file holds.
#include <unistd.h>

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/comments/popups/windows/note_text_edit.h"
#include "host/comments/popups/windows/popup_drag_handle.h"
#include "host/comments/popups/windows/popup_note_window.h"
#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/edit_styling_ops.h"
#include "host/console/console_dock.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/numbered_prefs.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/undo/undo_stack.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/support/viewer_driver.h"

namespace verdant::popup_notes {
namespace {

using testing::ViewerDriver;

/// A one-page file: a note by "Ann" whose pop-up is open, two replies to
/// it, a reply to the first reply, and a square that belongs to no thread.
class NoteFile {
 public:
  /// `rich`: the note's /RC, with `plain` its /Contents; else "Hello".
  /// `annotsForbidden`: encrypted so that comments may not be changed.
  /// `replier`: the author of the first reply.
  explicit NoteFile(const std::string& rich = {}, const std::string& plain = {},
                    const std::string& author = "Ann", bool annotsForbidden = false,
                    const std::string& replier = "Bob")
      : folder_(std::filesystem::temp_directory_path() /
                ("verdant-popup-notes-" + std::to_string(::getpid()))) {
    // The folder name holds only the process id, so two NoteFile objects alive at once in a
    // process would share one note.pdf, and the first destroyed would delete it under the other.
    // Test processes running side by side stay apart.
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "note.pdf").string();
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
    pdf.addPage(page, true);
    // Fetched from the page tree again, so that the /Annots set below lands on the page object the
    // document really holds, whichever one addPage put there.
    page = pdf.getAllPages().at(0);
    // Indirect objects are required here: the note and its pop-up refer to each other, and the
    // replies refer to the note, which direct objects cannot express.
    const auto annot = [&](const std::string& text) {
      return pdf.makeIndirectObject(QPDFObjectHandle::parse(text));
    };
    QPDFObjectHandle note =
        annot("<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /C [1 0.8 0] /T (" + author +
              ") /M (D:20261228223000Z) /Contents (Hello) /NM (note) >>");
    // 180 by 120 points with its top at 620. The size, moving and resizing tests calculate from
    // these numbers.
    QPDFObjectHandle popup =
        annot("<< /Type /Annot /Subtype /Popup /Rect [300 500 480 620] /Open true >>");
    popup.replaceKey("/Parent", note);
    note.replaceKey("/Popup", popup);
    // The plain text is used only together with rich text; passed alone it is ignored and the note
    // keeps "Hello".
    if (!rich.empty()) {
      note.replaceKey("/RC", QPDFObjectHandle::newUnicodeString(rich));
      note.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(plain));
    }
    QPDFObjectHandle first = annot("<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /T (" +
                                   replier + ") /Contents (First) >>");
    QPDFObjectHandle second = annot(
        "<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /T (Cy) /Contents (Second) >>");
    QPDFObjectHandle nested = annot(
        "<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /T (Ann) /Contents (Nested) >>");
    // The nested reply points at the first reply, not at the note, so it belongs to the thread at
    // one level further down. The tests count on this both for the replies shown and for deletion.
    first.replaceKey("/IRT", note);
    second.replaceKey("/IRT", note);
    nested.replaceKey("/IRT", first);
    QPDFObjectHandle square =
        annot("<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /NM (square) >>");
    // The order is relied on below: Saved::note() reads item 0, PopupRect() item 1, and texts()[2]
    // is the first reply. A new annotation belongs at the end.
    page.replaceKey("/Annots",
                    QPDFObjectHandle::newArray({note, popup, first, second, nested, square}));
    QPDFWriter writer(pdf, path_.c_str());
    // The flags after the passwords run: accessibility, extraction, assembly, annotating, form
    // filling, other changes. Annotating and other changes are refused, while filling in forms
    // stays allowed.
    if (annotsForbidden)
      writer.setR6EncryptionParameters("", "owner", true, true, true, false, true, false,
                                       qpdf_r3p_full, true);
    writer.write();
  }
  // Removes whatever else a test put in the folder as well, such as the in.fdf of the import test.
  // The tests declare the file before the viewer, so the viewer is destroyed first and the file
  // outlives it.
  ~NoteFile() { std::filesystem::remove_all(folder_); }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

/// The annotations of page 0 of a saved file, as their /Contents or /NM.
struct Saved {
  // Reads the file from disk, so it shows the state of the last save and not of the open document;
  // a test has to save before it builds one.
  explicit Saved(const std::string& path) { pdf.processFile(path.c_str()); }
  QPDFObjectHandle annots() {
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    return page.getKey("/Annots");
  }
  QPDFObjectHandle note() { return annots().getArrayItem(0); }
  // Takes the first of /Contents, /NM and /Subtype that serves. With NoteFile's annotations the
  // note gives "Hello", the square, which has no /Contents, gives "square", and the pop-up, which
  // has neither string, gives "/Popup".
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (QPDFObjectHandle annot : annots().aitems()) {
      QPDFObjectHandle text = annot.getKey("/Contents");
      if (!text.isString()) text = annot.getKey("/NM");
      out.push_back(text.isString() ? text.getUTF8Value() : annot.getKey("/Subtype").getName());
    }
    return out;
  }
  // Owns the objects behind the handles that annots() and note() return, so those handles are for
  // use while this Saved lives. The tests that use a temporary one take a string or a vector out
  // of it within the same statement.
  QPDF pdf;
};

/// The one pop-up note window over the pages that is not on its way out.
PopupNoteWindow* OnlyWindow(ViewerDriver& viewer) {
  std::vector<PopupNoteWindow*> shown;
  for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
    if (frame->isVisible()) shown.push_back(static_cast<PopupNoteWindow*>(frame));
  // Null stands for no visible window and for several alike, so a test that expects one note also
  // fails if a second has opened.
  return shown.size() == 1 ? shown.front() : nullptr;
}

/// Drags a part of a window with the left button, by `distance` on the
/// screen: the part itself moves along as the window moves or grows.
void DragBy(QWidget* widget, QPoint distance) {
  // Works in screen coordinates throughout. The widget travels with its window during the drag, so
  // a position fixed in the widget's own coordinates would drift; each event maps the screen point
  // back to where the widget is by then.
  const QPoint from(widget->width() / 2, widget->height() / 2);
  const QPoint origin = widget->mapToGlobal(from);
  const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                        Qt::MouseButtons held) {
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
  // Multiplies before dividing, so the last step lands exactly on the full distance: (40, 20) goes
  // through (10, 5), (20, 10) and (30, 15). Several moves make it a drag in progress and not a
  // single jump.
  for (int step = 1; step <= 4; ++step)
    send(QEvent::MouseMove, origin + distance * step / 4, Qt::NoButton, Qt::LeftButton);
  // On a release Qt reports the released button as the cause but no longer among those held, hence
  // the two different button arguments.
  send(QEvent::MouseButtonRelease, origin + distance, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
}

/// left, bottom, right, top
std::vector<double> Numbers(const std::string& array) {
  // Takes the array as PDF text, the form PopupRect() returns: "[ 300 500 480 620 ]" becomes 300,
  // 500, 480, 620.
  std::vector<double> out;
  for (QPDFObjectHandle item : QPDFObjectHandle::parse(array).aitems())
    out.push_back(item.getNumericValue());
  return out;
}

// Saves the document as a side effect, then reads the pop-up's rectangle back from the file, so
// the result is what was written and not what the window believes. The moving test calls this
// between undo and redo, which therefore must work across a save.
std::string PopupRect(ViewerWindow& window) {
  window.Save();
  return Saved(window.document()->savePath()).annots().getArrayItem(1).getKey("/Rect").unparse();
}

// Follows typed text from the windows into the saved file, then back and forth through undo and
// redo while the same windows stay open.
TEST(PopupNoteWindow, ShowsTheNoteAndItsThreadAndWritesWhatIsTyped) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->findChild<QLabel*>("noteAuthor")->text(), QStringLiteral("Ann"));
  EXPECT_EQ(note->findChild<QLabel*>("noteDate")->text(), QStringLiteral("2026-12-28 22:30"));
  EXPECT_EQ(note->text().toPlainText(), QStringLiteral("Hello"));
  ASSERT_EQ(note->replyTexts().size(), 2u);  // the nested reply answers a reply
  EXPECT_EQ(note->replyTexts()[1]->toPlainText(), QStringLiteral("Second"));
  // Pop-ups do not zoom: 180 by 120 points at actual size, whatever the view's zoom.
  EXPECT_EQ(note->size(), QSize(240, 160));

  // The text typed next must follow "Hello", so StartEditing has to leave the cursor at the end.
  // The reply further down is merely given the focus, which is why its cursor is moved to the end
  // by hand.
  note->StartEditing();
  QTest::keyClicks(&note->text(), " world");
  QTest::keyClick(&note->text(), Qt::Key_Return);
  QTest::keyClicks(&note->text(), "again");
  viewer.canvas().setFocus();  // the spell of typing ends
  note->replyTexts()[0]->setFocus();
  note->replyTexts()[0]->moveCursor(QTextCursor::End);
  QTest::keyClicks(note->replyTexts()[0], "!");
  viewer.canvas().setFocus();
  ASSERT_TRUE(window.Save());
  Saved saved(file.path());
  // A line break is a carriage return in the file's /Contents but a newline in the editor, as the
  // check after Redo shows.
  EXPECT_EQ(saved.note().getKey("/Contents").getUTF8Value(), "Hello world\ragain");
  EXPECT_NE(saved.note().getKey("/RC").getUTF8Value().find("again"), std::string::npos);
  EXPECT_EQ(saved.texts()[2], "First!");

  // Each spell of typing is one step.
  UndoStack& undo = window.document()->undo();
  // Steps come off in reverse order, so the reply's "!" goes first and the note's two lines
  // second. The whole of " world", Return and "again" is one step, because the focus did not leave
  // the note in between.
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(note->replyTexts()[0]->toPlainText(), QStringLiteral("First"));
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(note->text().toPlainText(), QStringLiteral("Hello"));
  // Two spells of typing made exactly two steps; neither opening the file nor saving it added one.
  EXPECT_FALSE(undo.canUndo());
  ASSERT_TRUE(undo.Redo());
  EXPECT_EQ(note->text().toPlainText(), QStringLiteral("Hello world\nagain"));
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

// Narrows one window through three widths and checks at each that the labels have room for the
// text they show, measured with their own fonts.
TEST(PopupNoteWindow, ANarrowTitleCutsTheAuthorShortThenDropsTheDateAndClipsNothing) {
  const QString author = QStringLiteral("Al Lo <al.lo@example.org>");
  const QString replier = QStringLiteral("Cat Gray-Whitmore <cat.gray-whitmore@example.org>");
  NoteFile file({}, {}, author.toStdString(), false, replier.toStdString());
  ViewerDriver viewer;
  viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  auto* name = note->findChild<QLabel*>("noteAuthor");
  auto* date = note->findChild<QLabel*>("noteDate");
  auto* title = note->findChild<QWidget*>("noteTitle");
  const QString whole = QStringLiteral("2026-12-28 22:30");
  // The tooltip must hold the full signature and date, since the labels may show less of both.
  EXPECT_TRUE(name->toolTip().contains(author));
  EXPECT_TRUE(name->toolTip().contains(whole));
  // The review's signature whole where it fits, the name alone where it
  // does not; at the narrowest the name, cut short if need be, and the date
  // may go (depending on the font). What shows is never cut off.
  enum class Shown { kSignature, kName, kCut };
  enum class Date { kShown, kMayGo };
  struct Case {
    int width;
    Shown shown;
    Date date;
  };
  // From wide to narrow: 420 has room for name and address, 240 is the width the file's rectangle
  // gives, and the minimum is as narrow as the window should go.
  for (const Case& c :
       {Case{420, Shown::kSignature, Date::kShown}, Case{240, Shown::kName, Date::kShown},
        Case{PopupNoteWindow::kMinimumWidth, Shown::kCut, Date::kMayGo}}) {
    note->resize(c.width, note->height());
    QApplication::processEvents();
    SCOPED_TRACE(c.width);
    const QString text = name->text();
    switch (c.shown) {
      case Shown::kSignature:
        EXPECT_EQ(text, author);
        break;
      case Shown::kName:
        EXPECT_EQ(text, QStringLiteral("Al Lo"));
        break;
      case Shown::kCut:
        // Accepts the whole name or a beginning of it followed by an ellipsis (U+2026). "Al…"
        // passes: without its last character it is "Al", with which "Al Lo" starts.
        EXPECT_TRUE(text == QStringLiteral("Al Lo") ||
                    (text.endsWith(QChar(0x2026)) &&
                     QStringLiteral("Al Lo").startsWith(text.left(text.size() - 1))))
            << text.toStdString();
        break;
    }
    // Comparing the strings would not reveal a label that is too narrow, so the drawn width of the
    // text is held against the label's inner width.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(text), name->contentsRect().width());
    if (c.date == Date::kShown) {
      EXPECT_TRUE(date->isVisible());
    }
    // Checked only while the date shows, as the position of a hidden label says nothing about the
    // layout. A date that shows must be complete: it is dropped as a whole and not shortened.
    if (date->isVisible()) {
      EXPECT_EQ(date->text(), whole);
      EXPECT_LE(date->fontMetrics().horizontalAdvance(whole), date->contentsRect().width());
      EXPECT_LE(name->geometry().right(), date->geometry().left());
    }
    // The buttons stay whole inside the strip, and the strip holds a line of text.
    for (auto* button : title->findChildren<QToolButton*>())
      EXPECT_LE(button->geometry().right(), title->contentsRect().right());
    EXPECT_GE(title->height(), name->fontMetrics().height());
    // A reply shows its author by the same rule, and the thread never
    // scrolls sideways for a long one.
    QLabel* reply = nullptr;
    // Both replies' headers have the same object name, and the text of this one may be cut, so it
    // is found by the full signature in its tooltip.
    for (auto* header : note->findChildren<QLabel*>("replyHeader"))
      if (header->toolTip().contains(replier)) reply = header;
    ASSERT_NE(reply, nullptr);
    // Even at the narrowest width the first name and the space after it must survive the cut.
    EXPECT_TRUE(reply->text().startsWith(QStringLiteral("Cat "))) << reply->text().toStdString();
    EXPECT_LE(reply->fontMetrics().horizontalAdvance(reply->text()), reply->contentsRect().width())
        << reply->text().toStdString();
    EXPECT_FALSE(note->findChild<QScrollArea*>("noteReplies")->horizontalScrollBar()->isVisible());
  }
}

TEST(PopupNoteWindow, AReviewNameIsCutOnlyWhereItDoesNotFit) {
  // A short name beside the date: at every width the name shows whole
  // unless the label's own room is too small for it.
  const QString name = QStringLiteral("Dee Li");
  // The mail address makes this a signature, so the label has three forms to choose from: the
  // signature, the name alone, or the name cut short.
  NoteFile file({}, {}, (name + QStringLiteral(" <dee@office.test>")).toStdString());
  ViewerDriver viewer;
  viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  auto* author = note->findChild<QLabel*>("noteAuthor");
  auto* date = note->findChild<QLabel*>("noteDate");
  // Steps by 10 pixels from the minimum, so that the changes from one form to another fall inside
  // the range and not just at widths picked by hand.
  for (int width = PopupNoteWindow::kMinimumWidth; width <= 320; width += 10) {
    note->resize(width, note->height());
    QApplication::processEvents();
    SCOPED_TRACE(width);
    const QString shown = author->text();
    // Measures the name without the address, because that is the text whose cutting has to be
    // justified.
    const int whole = author->fontMetrics().horizontalAdvance(name);
    // An ellipsis is allowed only if the full name is wider than the label. Otherwise the text is
    // either the signature, known by its "<", or exactly the name. The fit itself is checked after
    // this for all three forms.
    if (shown.endsWith(QChar(0x2026))) {
      EXPECT_GT(whole, author->contentsRect().width()) << shown.toStdString();
    } else if (!shown.contains(QLatin1Char('<'))) {
      EXPECT_EQ(shown, name);
    }
    EXPECT_LE(author->fontMetrics().horizontalAdvance(shown), author->contentsRect().width());
    if (date->isVisible()) {
      EXPECT_LE(date->fontMetrics().horizontalAdvance(date->text()), date->contentsRect().width());
    }
  }
}

/// How far apart two colours are in lightness, 0 to 255.
int LightnessGap(const QColor& a, const QColor& b) {
  return std::abs(a.lightness() - b.lightness());
}

TEST(PopupNoteWindow, ItsTextReadsDarkOnThePaleBodyInALightAndADarkTheme) {
  NoteFile file;
  // Each pass builds a new viewer, so the note's window is created under the palette being tested.
  for (const bool darkTheme : {false, true}) {
    SCOPED_TRACE(darkTheme ? "dark" : "light");
    ViewerDriver viewer;
    // The palette belongs to the whole application, so it is kept here and put back at the end of
    // the pass.
    const QPalette before = QApplication::palette();
    if (darkTheme) {
      QPalette dark = before;
      dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
      dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
      dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
      dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
      // Set before the file opens, so that the note is built with the dark theme in force and
      // could pick up its colours by mistake.
      QApplication::setPalette(dark);
    }
    viewer.Open(file.path());
    PopupNoteWindow* note = OnlyWindow(viewer);
    ASSERT_NE(note, nullptr);
    ASSERT_FALSE(note->replyTexts().empty());
    for (QWidget* text :
         {static_cast<QWidget*>(&note->text()), static_cast<QWidget*>(note->replyTexts()[0])}) {
      const QPalette shown = text->palette();
      // Catches the theme's text colour reaching the pale body: 0xee has lightness 238, which even
      // on pure white leaves a gap of 17.
      EXPECT_GE(LightnessGap(shown.color(QPalette::Text), shown.color(QPalette::Base)), 160)
          << shown.color(QPalette::Text).name().toStdString() << " on "
          << shown.color(QPalette::Base).name().toStdString();
    }
    QApplication::setPalette(before);
  }
}

// Uses a note of three differently styled runs, first typing inside one of them and then restyling
// parts of two, and checks the runs in the comment as well as the saved file.
TEST(PopupNoteWindow, TypingKeepsEveryRunItDidNotTouchAndTheToolbarRestylesTheSelection) {
  // The runs cover positions 0 to 5 (bold), 5 to 12 (italic) and 12 to 15 (red). The plain text
  // must spell the same characters, as the positions used below count through it.
  NoteFile file(
      "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>"
      "<span style=\"font-weight:bold\">Bold </span><span style=\"font-style:italic\">italic "
      "</span><span style=\"color:#FF0000\">red</span></p></body>",
      "Bold italic red");
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  note->StartEditing();
  NoteTextEdit& text = note->text();
  // Reads the runs from the comment and not from the editor, so it proves that typing reaches the
  // document while the note still has the focus.
  const auto runs = [&] {
    const StHostFrame frame;
    return ReadSpans(note->comment());
  };
  // The first setPosition places the anchor and the second stretches the selection from it. Equal
  // positions give a bare cursor, as typing needs.
  const auto select = [&](int from, int to) {
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
  };
  // One letter typed inside the italic run goes into it; the others stay.
  select(8, 8);
  // Position 8 is three letters into the italic run, after "ita", so the "x" makes "itaxlic ".
  QTest::keyClicks(&text, "x");
  rich_contents::RichSpans typed = runs();
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0].text, u"Bold ");
  EXPECT_EQ(typed[0].style.fontWeight, 700);
  EXPECT_EQ(typed[1].text, u"itaxlic ");
  EXPECT_EQ(typed[1].style.fontStyle, "italic");
  EXPECT_EQ(typed[2].text, u"red");
  EXPECT_EQ(typed[2].style.textColor, (std::array<double, 3>{1, 0, 0}));

  // The note being typed in is the document's edit, so the properties
  // toolbar's buttons restyle its selection, keeping the rest of each style.
  const VXDoc doc = reinterpret_cast<VXDoc>(window.document());
  // There is an active edit only while the note is being typed in, so this has to come before the
  // focus goes to the page.
  const VerdAnnotEdit edit = text_edit::ActiveEditOfDoc(doc);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(text_edit::AnnotOfEdit(edit), note->comment());
  struct Change {
    const char* key;
    int from, to;
  };
  // Positions count the typed "x": "Bold" is 0 to 4, "itaxlic " is 5 to 13 and "red" 13 to 16, so
  // 13 to 15 selects "re".
  for (const Change change : {Change{"underline", 0, 4}, Change{"superscript", 13, 15}}) {
    SCOPED_TRACE(change.key);
    select(change.from, change.to);
    // The cabinet names a single attribute. Whatever it does not name, such as the bold weight or
    // the red colour, has to stay as it was, which the checks after the loop confirm.
    const SXCabinet style = cabinet_ops::NewCabinet();
    cabinet_ops::PutBool(style, change.key, true);
    text_edit::ApplyEditStyle(edit, style);
    cabinet_ops::DestroyCabinet(style);
    // A fresh cabinet is filled from the edit, so the value found is the selection's and not the
    // one put in above.
    const SXCabinet read = cabinet_ops::NewCabinet();
    text_edit::GetEditStyle(edit, read);
    EXPECT_TRUE(cabinet_ops::GetBool(read, change.key, false));
    cabinet_ops::DestroyCabinet(read);
  }
  const rich_contents::RichSpans styled = runs();
  // Each change covers part of one run and splits it in two: three runs and two splits make five.
  ASSERT_EQ(styled.size(), 5u) << "Bold| |itaxlic |re|d";
  EXPECT_EQ(styled[0].text, u"Bold");
  EXPECT_TRUE(styled[0].style.underline);
  EXPECT_EQ(styled[0].style.fontWeight, 700);
  EXPECT_FALSE(styled[1].style.underline);
  EXPECT_EQ(styled[3].text, u"re");
  EXPECT_TRUE(styled[3].style.superscript);
  EXPECT_EQ(styled[3].style.textColor, (std::array<double, 3>{1, 0, 0}));

  // Once the page has the cursor, the note's edit is over.
  viewer.canvas().setFocus();
  // Lets the change of focus run its course before the edit is looked for again.
  QApplication::processEvents();
  EXPECT_EQ(text_edit::ActiveEditOfDoc(doc), nullptr);
  // What was typed and styled is in the saved file, as rich text.
  ASSERT_TRUE(window.Save());
  Saved saved(file.path());
  // Styling changes no characters, so the plain text differs from the original just by the "x".
  EXPECT_EQ(saved.note().getKey("/Contents").getUTF8Value(), "Bold itaxlic red");
  const std::string rich = saved.note().getKey("/RC").getUTF8Value();
  EXPECT_NE(rich.find("font-weight:700"), std::string::npos) << rich;
  EXPECT_NE(rich.find("italic"), std::string::npos) << rich;
  EXPECT_NE(rich.find("underline"), std::string::npos) << rich;
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

// Drags the title and then the grip, and checks the window in pixels and the saved rectangle in
// points, since the two follow different scales.
TEST(PopupNoteWindow, MovingAndResizingAreOneUndoStepEach) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  const QPoint start = note->pos();

  // 40 by 20 pixels at any zoom: the page moves by that much of its own scale.
  DragBy(static_cast<PopupDragHandle*>(note->findChild<QWidget*>("noteTitle")), QPoint(40, 20));
  EXPECT_EQ(note->pos(), start + QPoint(40, 20));
  UndoStack& undo = window.document()->undo();
  EXPECT_EQ(undo.undoLabel(), "Move Note");
  const double scale = viewer.canvas().layout().scale();
  // Kept as text, so that the rectangle after Undo and Redo can be compared exactly at the end.
  const std::string moved = PopupRect(window);
  const std::vector<double> numbers = Numbers(moved);
  // The tolerance is one and a half pixels, converted to points at the current zoom.
  const double pixel = 1.5 / scale;  // the window stands on whole pixels
  // A move is divided by the view's scale: at a scale of 2, 40 pixels would be 20 points. Page
  // coordinates grow upwards, so dragging down by 20 pixels lowers the top edge.
  EXPECT_NEAR(numbers[0], 300 + 40 / scale, pixel);
  EXPECT_NEAR(numbers[3], 620 - 20 / scale, pixel);
  EXPECT_NEAR(numbers[2] - numbers[0], 180, 0.01);

  DragBy(static_cast<PopupDragHandle*>(note->findChild<QWidget*>("noteGrip")), QPoint(60, 30));
  QApplication::processEvents();
  // 240 + 60 by 160 + 30.
  EXPECT_EQ(note->size(), QSize(300, 190));
  EXPECT_EQ(undo.undoLabel(), "Resize Note");
  const std::vector<double> resized = Numbers(PopupRect(window));
  // Size does not depend on the zoom, unlike the move above: 300 pixels at 96 to the inch are 300
  // * 72 / 96 = 225 points.
  EXPECT_NEAR(resized[2] - resized[0], 225, 0.01);
  EXPECT_NEAR(resized[3], numbers[3], 0.01);  // the top stays

  // The first Undo takes back the resize, the second the move.
  ASSERT_TRUE(undo.Undo());
  ASSERT_TRUE(undo.Undo());
  QApplication::processEvents();
  // Compared as text: Undo must put the original numbers back, not ones recalculated from the
  // window's whole pixels.
  EXPECT_EQ(PopupRect(window), "[ 300 500 480 620 ]");
  EXPECT_EQ(note->pos(), start);
  ASSERT_TRUE(undo.Redo());
  QApplication::processEvents();
  // One Redo repeats the move alone; the resize stays undone, so the rectangle is the one saved
  // between the two drags.
  EXPECT_EQ(PopupRect(window), moved);
}

TEST(PopupNoteWindow, ClosingKeepsTheDocumentUnchanged) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  QTest::mouseClick(note->findChild<QToolButton*>("noteClose"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(OnlyWindow(viewer), nullptr);
  // Closing a note changes how it is viewed and not the document: it must neither ask for a save
  // on exit nor leave an undo step.
  EXPECT_FALSE(window.document()->modified());
  EXPECT_FALSE(window.document()->undo().canUndo());
}

// Comments that come in by an import open their pop-ups where the file says,
// but none takes the keyboard from where the user was typing.
TEST(PopupNoteWindow, AnImportedNotesPopUpLeavesTheKeyboardWhereItWas) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  // Written beside note.pdf, so NoteFile's destructor removes it as well.
  const std::filesystem::path fdf = std::filesystem::path(file.path()).parent_path() / "in.fdf";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the import reads it.
  std::ofstream(fdf) << "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [2 0 R 3 0 R] >> >>\nendobj\n"
                        "2 0 obj\n<< /Type /Annot /Subtype /Text /Page 0 /NM (came) /T (Bob) "
                        "/Contents (merged) /Rect [300 300 320 320] /Popup 3 0 R >>\nendobj\n"
                        "3 0 obj\n<< /Type /Annot /Subtype /Popup /Page 0 /Open true /Parent 2 0 R "
                        "/Rect [320 200 500 320] >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  // Puts the keyboard on the page first, to have a known place from which a new pop-up could take
  // it.
  viewer.canvas().setFocus();
  QApplication::processEvents();
  // The path goes into a script string in single quotes, so it must hold no quote or backslash. If
  // the script fails, the console's output is shown.
  ASSERT_TRUE(window.console()->Run("this.importComments('" + fdf.string() + "');", "test"))
      << window.console()->output().toStdString();
  std::size_t open = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // Starts again at each poll; otherwise the counts of earlier polls would add up.
    open = 0;
    for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
      open += frame->isVisible() ? 1 : 0;
    // The note the file opened with and the imported one.
    return open == 2;
  })) << open
      << " pop-ups open";
  // Gives a focus change that is still queued the chance to happen before the check.
  QApplication::processEvents();
  // Catches the cursor landing in a part inside the note, such as its text or a reply.
  for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
    EXPECT_FALSE(frame->isAncestorOf(QApplication::focusWidget()));
}

/// The note's menu as it shows, from its button.
QMenu* OpenNoteMenu(PopupNoteWindow& note) {
  QTest::mouseClick(note.findChild<QToolButton*>("noteMenu"), Qt::LeftButton);
  QMenu* menu = nullptr;
  // The menu may appear some time after the click, so the top-level windows are polled while
  // events run. The click itself must return with the menu open, which rules out a menu that
  // blocks until it is closed.
  const bool shown = QTest::qWaitFor([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == PopupNoteWindow::kMenuName && window->isVisible())
        menu = qobject_cast<QMenu*>(window);
    return menu != nullptr;
  });
  return shown ? menu : nullptr;
}

// Compares two entries of one menu: the viewer's own Delete must follow the document's permission
// and agree with the plug-in's entry, if the menu has one.
TEST(PopupNoteWindow, ItsDeleteIsOffWhereThePluginRefusesToDeleteTheComment) {
  for (const bool forbidden : {false, true}) {
    SCOPED_TRACE(forbidden ? "comments may not change" : "comments may change");
    NoteFile file({}, {}, "Ann", forbidden);
    ViewerDriver viewer;
    viewer.Open(file.path());
    PopupNoteWindow* note = OnlyWindow(viewer);
    ASSERT_NE(note, nullptr);
    QMenu* menu = OpenNoteMenu(*note);
    ASSERT_NE(menu, nullptr);
    QAction* ours = menu->findChild<QAction*>("DeleteComment");
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->isEnabled(), !forbidden);
    // The plug-in's entry is found by name, and a menu without it passes: the point is that the
    // two never disagree.
    for (QAction* theirs : menu->actions()) {
      if (theirs->objectName() == QStringLiteral("Vidadi:Delete")) {
        EXPECT_EQ(theirs->isEnabled(), ours->isEnabled());
      }
    }
    menu->close();
  }
}

TEST(PopupNoteWindow, DeletingACommentTakesItsRepliesAlong) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  QTest::mouseClick(note->findChild<QToolButton*>("noteMenu"), Qt::LeftButton);
  QMenu* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (shown->objectName() == PopupNoteWindow::kMenuName && shown->isVisible())
        menu = qobject_cast<QMenu*>(shown);
    return menu != nullptr;
  }));
  menu->findChild<QAction*>("DeleteComment")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnlyWindow(viewer) == nullptr; }));

  ASSERT_TRUE(window.Save());
  // Only the square is left. The pop-up went with its note, and so did the nested reply, which
  // answers a reply and not the note itself.
  EXPECT_EQ(Saved(file.path()).texts(), std::vector<std::string>{"square"});
  UndoStack& undo = window.document()->undo();
  // The thread's five annotations go as one step, so a single Undo has to bring all of them back.
  EXPECT_EQ(undo.undoLabel(), "Delete Comment");
  ASSERT_TRUE(undo.Undo());
  ASSERT_TRUE(window.Save());
  // Every one is back where it was (the plug-in may have given the replies
  // pop-ups of their own meanwhile: they come after).
  std::vector<std::string> back = Saved(file.path()).texts();
  // Cuts off what follows the first six. Were there fewer, resize would fill up with empty strings
  // and the comparison would fail.
  back.resize(6);
  EXPECT_EQ(back,
            (std::vector<std::string>{"Hello", "/Popup", "First", "Second", "Nested", "square"}));
  // The note was open when it was deleted, so Undo must bring its window back too, not just the
  // annotations.
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnlyWindow(viewer) != nullptr; }));
}

TEST(PopupNoteWindow, ScaledToFitItShrinksToAViewTooSmallForIt) {
  NoteFile file;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file.path());
  window.resize(ViewerDriver::kWidth, 250);  // the pages' view is less than 160 pixels high
  QApplication::processEvents();
  // Preferences outlast this test's viewer, so the value found here is restored further down.
  const bool before = prefs::GetPrefBool("VXGeneral", "ScaleToFitPopups", false);
  // Sets the preference, has the view drawn again and reads the size that results. Without exactly
  // one visible note it returns an invalid size, -1 by -1, which matches none of the sizes
  // expected.
  const auto shownSize = [&](bool scaled) {
    prefs::SetPrefBool("VXGeneral", "ScaleToFitPopups", scaled);
    viewer.canvas().viewport()->repaint();
    QApplication::processEvents();
    PopupNoteWindow* note = OnlyWindow(viewer);
    return note != nullptr ? note->size() : QSize();
  };
  const QSize view = viewer.canvas().viewport()->size();
  // The premise of the test: in a view of 160 pixels or more the note would fit and there would be
  // nothing to shrink.
  ASSERT_LT(view.height(), 160);
  EXPECT_EQ(shownSize(false), QSize(240, 160)) << "as large as its rectangle";
  const QSize scaled = shownSize(true);
  EXPECT_EQ(scaled.width(), 240);
  // The view's height is the limit unless it is below the window's minimum, in which case the
  // minimum wins.
  EXPECT_LE(scaled.height(), std::max(view.height(), PopupNoteWindow::kMinimumHeight));
  // Switching the preference off gives the full size back, so shrinking must not overwrite the
  // size the note is drawn from.
  EXPECT_EQ(shownSize(false), QSize(240, 160));
  prefs::SetPrefBool("VXGeneral", "ScaleToFitPopups", before);
  // Only the view changed: the pop-up's rectangle is as it was.
  EXPECT_EQ(Numbers(PopupRect(window)), (std::vector<double>{300, 500, 480, 620}));
}

// Two Commenting preferences as a reader meets them: the pop-up opacity
// lets the page show through, and pop-ups that do not scroll with the page
// stay where they stand while it scrolls (and follow it when they do).
TEST(PopupNoteWindow, OpacityAndScrollingFollowTheCommentingPreferences) {
  NoteFile file;
  ViewerDriver viewer;
  viewer.Open(file.path());
  const auto settle = [&] {
    viewer.canvas().viewport()->repaint();
    QApplication::processEvents();
  };
  // The value carries its own type tag, and the number travels as the raw form of a fixed-point
  // value, which is why the opacity is compared with a small tolerance later.
  const auto setOpacity = [](double opacity) {
    VerdPrefValue value;
    value.type = kVerdPrefTypeFixed;
    value.number = Fixed::FromDouble(opacity).raw;
    prefs::SetPrefById(kVerdPrefPopupOpacity, &value);
  };
  setOpacity(0.6);
  settle();
  PopupNoteWindow* note = OnlyWindow(viewer);
  ASSERT_NE(note, nullptr);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(note->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->opacity(), 0.6, 0.001);
  // Qt deletes a widget's effect when it is taken off, so the pointer fetched above is not to be
  // used once the view has settled again.
  setOpacity(1.0);
  settle();
  EXPECT_EQ(note->graphicsEffect(), nullptr) << "an opaque note is drawn as it is";

  const bool before = prefs::GetPrefBool("VXGeneral", "PopupsScrollWithPage", true);
  viewer.Command("ZoomIn");  // a page taller than the view, to scroll
  viewer.Command("ZoomIn");
  settle();
  QScrollBar* bar = viewer.canvas().verticalScrollBar();
  ASSERT_GE(bar->maximum(), 40) << "the page is taller than the view";
  for (const bool scrolls : {true, false}) {
    SCOPED_TRACE(scrolls);
    prefs::SetPrefBool("VXGeneral", "PopupsScrollWithPage", scrolls);
    // Both passes start from the top, so the position noted next is the same starting point for
    // each.
    bar->setValue(0);
    settle();
    const QPoint was = note->pos();
    bar->setValue(40);
    settle();
    // Scrolling down by 40 carries the page up by 40 pixels. A note that scrolls along goes from y
    // to y - 40, the other keeps its y.
    EXPECT_EQ(note->pos().y(), scrolls ? was.y() - 40 : was.y());
  }
  prefs::SetPrefBool("VXGeneral", "PopupsScrollWithPage", before);
}

/// A two-page file: an open note by Ann on page 1, and one by Bo on page 2
/// whose pop-up page 1 lists.
std::string TwoPageNotes(const std::filesystem::path& path) {
  // The folder of the path must exist already; the caller creates it.
  QPDF pdf;
  pdf.emptyPDF();
  std::vector<QPDFObjectHandle> pages;
  for (int number = 0; number < 2; ++number) {
    // The false appends the page at the end, so the vector's order is the document's page order.
    pdf.addPage(pdf.makeIndirectObject(QPDFObjectHandle::parse(
                    "<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>")),
                false);
    pages.push_back(pdf.getAllPages().back());
  }
  // Both notes get the same rectangles and text, so the author is what tells their windows apart.
  const auto noteOf = [&](const char* author) {
    QPDFObjectHandle note = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /T (") + author +
        ") /Contents (Hi) >>"));
    QPDFObjectHandle popup = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Popup /Rect [300 500 480 620] /Open true >>"));
    popup.replaceKey("/Parent", note);
    note.replaceKey("/Popup", popup);
    return std::pair(note, popup);
  };
  const auto [ann, annPopup] = noteOf("Ann");
  const auto [bo, boPopup] = noteOf("Bo");
  // Bo's pop-up is listed here although the note it belongs to is on the other page. A change to
  // it is thus a change on this page that concerns a window of the next one.
  pages[0].replaceKey("/Annots", QPDFObjectHandle::newArray({ann, annPopup, boPopup}));
  pages[1].replaceKey("/Annots", QPDFObjectHandle::newArray({bo}));
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path.string();
}

// Counts hidden windows too, unlike OnlyWindow(), so a window leaves this list when it is
// destroyed and not when it is merely hidden.
std::vector<PopupNoteWindow*> Windows(ViewerDriver& viewer) {
  std::vector<PopupNoteWindow*> all;
  for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
    all.push_back(static_cast<PopupNoteWindow*>(frame));
  return all;
}

TEST(PopupNoteWindow, AChangeOnOnePageLeavesTheWindowsOfOthers) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("verdant-popup-pages-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ViewerDriver viewer;
  viewer.Open(TwoPageNotes(folder / "two.pdf"));
  // A QPointer turns null when its widget is destroyed, which is how the test sees one window go
  // and the other survive.
  QPointer<PopupNoteWindow> ann, bo;
  for (PopupNoteWindow* window : Windows(viewer))
    (window->face().author == QStringLiteral("Ann") ? ann : bo) = window;
  ASSERT_NE(ann, nullptr);
  ASSERT_NE(bo, nullptr);
  // Taken while the window exists: after it is gone, the annotation is still needed to open it
  // again.
  const PDAnnot boPopup = bo->popup();
  const auto setOpen = [&](bool open) {
    const StHostFrame frame;
    SetOpen(boPopup, open);
  };
  // Closed where page 1 lists it, Bo's window on page 2 goes; Ann's stays.
  setOpen(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bo == nullptr; }));
  EXPECT_NE(ann, nullptr);
  setOpen(true);
  // Reopening builds a new window and leaves the old pointer null, so the windows are counted
  // instead.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Windows(viewer).size() == 2; }));
  // Still the same object, so Ann's window was kept throughout and not torn down and rebuilt.
  EXPECT_NE(ann, nullptr);
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace verdant::popup_notes

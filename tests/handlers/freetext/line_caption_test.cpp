// A line's caption typed on the page: a double click on a line that shows
// its caption starts it from the line's text, a click away keeps what was
// typed, Escape gives it up, and the Edit menu's Undo and Redo act on the
// typing.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QApplication>
#include <QTest>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/viewer/pages/page_canvas.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

// Drives in-place caption typing with real mouse and key events, then reads the outcome back from
// the annotation model. Each test writes a one-page PDF holding one captioned line, opens it in
// the viewer and double-clicks the line. Keys go to whichever widget has focus, so an edit has to
// be active before any typing; the tests assert that first. The stored contents are compared only
// once the edit has ended.
class LineCaptionTest : public ShapeWindowTest {
 protected:
  /// A horizontal line from (100 500) to (300 500) showing "12 mm" (plain
  /// contents only) as its caption.
  void OpenWithCaptionedLine() {
    QPDF pdf;
    pdf.processFile(samples.WithPages(1).c_str());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    QPDFObjectHandle line = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Line /L [100 500 300 500] /Rect [95 480 305 520] /Cap true "
        "/C [0 0 1] /Contents (12 mm) >>");
    line.replaceKey("/P", page);
    // Replacing the whole array leaves this line as the page's only annotation, so index 0 in
    // Contents() is certain to be it.
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({pdf.makeIndirectObject(line)}));
    const std::string path = (samples.folder() / "captioned.pdf").string();
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
    viewer.Open(path);
  }
  std::string Contents() const {
    CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(0, AnnotsOf("Line").at(0));
    CHostText text;
    annot->GetTextProperty(gHost.core->InternAtom("contents"), text);
    // The length comes back separately and bounds the copy; a null result reads as an empty
    // string.
    std::size_t length = 0;
    const char* bytes = text.GetBytesWithEncodingArg(&length, HostTextForm::kScript, 0);
    return bytes == nullptr ? std::string() : std::string(bytes, length);
  }
  bool Editing() const {
    return gHost.textServices->ActiveEditOfDoc(gHost.verdView->GetActiveDoc()) != nullptr;
  }
  void DoubleClickTheLine() {
    // (200, 500) is the midpoint of the line from (100 500) to (300 500).
    QTest::mouseDClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::NoModifier, Shown(200, 500));
  }
  void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(LineCaptionTest, EscapeGivesTheCaptionUpAndAClickAwayKeepsIt) {
  OpenWithCaptionedLine();
  DoubleClickTheLine();
  ASSERT_TRUE(Editing()) << "the caption is typed in place";
  // End puts the caret behind the existing text, so typing appends to "12 mm" and does not replace
  // it.
  Key(Qt::Key_End);
  Type(QStringLiteral(" wide"));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Contents(), "12 mm") << "Escape writes nothing";

  DoubleClickTheLine();
  ASSERT_TRUE(Editing());
  Key(Qt::Key_End);
  Type(QStringLiteral(" wide"));
  // (400, 200) lies well outside the line's /Rect [95 480 305 520], so the click lands off the
  // line.
  viewer.ClickSteps(Shown(400, 200), {{Shown(400, 200), false}});
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Contents(), "12 mm wide");
}

TEST_F(LineCaptionTest, TheEditMenuUndoesTypingAndSavingKeepsWhatWasTyped) {
  OpenWithCaptionedLine();
  DoubleClickTheLine();
  ASSERT_TRUE(Editing());
  Key(Qt::Key_End);
  Type(QStringLiteral(" wide"));
  viewer.Command("Undo");
  ASSERT_TRUE(Editing()) << "Undo takes back typing, not the edit";
  // The text goes from "12 mm wide" to "12 mm", back again, and ends at "12 mm", so the save
  // happens with the typing undone.
  viewer.Command("Redo");
  viewer.Command("Undo");
  viewer.Command("Save");
  EXPECT_FALSE(Editing()) << "saving ends the typing";
  EXPECT_EQ(Contents(), "12 mm") << "the undone typing is not kept";

  DoubleClickTheLine();
  ASSERT_TRUE(Editing());
  Key(Qt::Key_End);
  Type(QStringLiteral(" wide"));
  viewer.Command("Undo");
  viewer.Command("Redo");
  viewer.Command("Save");
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Contents(), "12 mm wide") << "redone typing is saved";
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

}  // namespace
}  // namespace vidadi

// The redaction marks' tab of the Properties window in the real viewer:
// what it shows for a mark and that edits reach the mark selected now.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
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

// Puts two redaction marks on a page, changes the selection while the Properties window stays
// open, and checks that the tab shows and edits the mark selected at that moment. Marks are made
// from a dictionary of properties and read back from the annotation itself, so an edit counts only
// if it got past the tab's widgets. A mark has to be selected before the window is asked for, and
// events are processed after each selection so that the tab can catch up. The lookups by item code
// need an open window.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

class RedactionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(1)); }
  // Closes the window while the viewer and the marks it shows still exist, since the members go
  // only after TearDown.
  void TearDown() override {
    if (QDialog* shown = Window()) shown->close();
    QApplication::processEvents();
  }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  VXPageView View() { return viewer.canvas().pageView(); }

  // Every mark is 100 points wide, so left edges of 100 and 300 give two marks that do not
  // overlap. A size of 0 stands for an automatic text size.
  CPDAnnot* Mark(double left, const char* overlay, double size) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Redact"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("rect")) = CAgg(DoubleRect{left, 400, left + 100, 500});
    props.EntryByAtom(A("overlayText")) = CAgg(CHostText(overlay, HostTextForm::kPDFText));
    props.EntryByAtom(A("textSize")) = CAgg(size);
    return AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kStampDate);
  }
  // Clears first, because adding alone would leave the earlier mark selected too and the tab would
  // then stand for both.
  void Select(CPDAnnot* annot) {
    gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(View()));
    gHost.verdView->AddAnnotToSelection(View(), annot->GetAnnotHandle());
    QApplication::processEvents();
  }
  QDialog* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QStringLiteral("properties") && widget->isVisible())
        return qobject_cast<QDialog*>(widget);
    return nullptr;
  }
  // Only visible tabs are searched, and the first that has the item wins. Window() must not be
  // null here.
  QWidget* Item(const char* code) {
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i))
        if (QWidget* found = ViewerDriver::Item(tabs->widget(i), code)) return found;
    return nullptr;
  }
  // Null both when the item is missing and when it is another kind of widget.
  QLineEdit* Field(const char* code) { return qobject_cast<QLineEdit*>(Item(code)); }
  QCheckBox* Box(const char* code) { return qobject_cast<QCheckBox*>(Item(code)); }
  // Types key by key because setText would not send the signals of a user's edit. A field takes
  // the focus only in the active window, selecting everything makes the typed text replace the
  // old, and Return finishes the edit.
  void Type(const char* code, const QString& text) {
    QLineEdit* field = Field(code);
    ASSERT_NE(field, nullptr) << code;
    QApplication::setActiveWindow(Window());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // A property that is missing reads as an empty string, so "no overlay" and "empty overlay" look
  // the same to the test.
  std::string Overlay(CPDAnnot* annot) {
    CAgg value;
    annot->GetProperty(A("overlayText"), value);
    if (value.GetKind() == kAggEmpty) return {};
    std::size_t count = 0;
    const char* bytes = value.AsHostText().GetBytes(&count, HostTextForm::kPDFText);
    return bytes == nullptr ? std::string{} : std::string(bytes, count);
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(RedactionPanelTest, AnEditReachesTheMarkSelectedNowWithItsOwnText) {
  CPDAnnot* first = Mark(100, "First", 14);
  // Differs from the first mark in text and in size, so a tab that failed to follow the selection
  // would show in both fields.
  CPDAnnot* second = Mark(300, "Second", 0);
  Select(first);
  gHost.verdView->ShowSelectionProperties(gHost.verdView->DocOfPageView(View()));
  QApplication::processEvents();
  ASSERT_NE(Window(), nullptr);
  ASSERT_NE(Field("cust"), nullptr);
  EXPECT_EQ(Field("cust")->text(), QStringLiteral("First"));
  // The overlay box is on because the mark has overlay text; the automatic size box is off because
  // the size is 14.
  EXPECT_TRUE(Box("otcb")->isChecked());
  EXPECT_FALSE(Box("atcb")->isChecked());

  Select(second);
  EXPECT_EQ(Field("cust")->text(), QStringLiteral("Second"));
  // An automatic size shows 10 points, not to be typed over.
  EXPECT_EQ(Field("fnts")->text(), QStringLiteral("10"));
  EXPECT_TRUE(Box("atcb")->isChecked());
  EXPECT_FALSE(Field("fnts")->isEnabled());

  Type("cust", QStringLiteral("Edited"));
  EXPECT_EQ(Overlay(second), "Edited");
  EXPECT_EQ(Overlay(first), "First");

  Box("otcb")->click();  // no overlay: no text, no code
  EXPECT_EQ(Overlay(second), "");
  // The property may be gone or be an empty array; both mean that the mark has no code.
  CAgg code;
  second->GetProperty(A("KVRX_OverlayCode"), code);
  EXPECT_TRUE(code.GetKind() == kAggEmpty || code.AsArray().empty());
}

}  // namespace
}  // namespace vidadi

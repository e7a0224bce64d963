// The Properties window in the real viewer: what its tabs show for one and
// for several comments, edits reaching every selected comment as one undo
// step, the lock box and making one comment's look its kind's default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Exercises the Properties window against real comments in an open one-page sample. A test creates
// comments through the factory, selects them, shows the window, edits through its widgets and then
// reads the properties back from the comments, not from the window. The helpers look the window
// and its items up by object name and code at each call, because the shown tabs change with the
// selection. Events are processed after showing and after changing the selection, so that the
// window has caught up before it is inspected. Undo runs through the viewer's command, which shows
// how edits were grouped into steps.
constexpr double kStored = 1e-4;  // numbers keep 16.16 precision in the file

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// Components run from 0 to 1 and are converted to the host's fixed-point numbers. RGB has three of
// them, so the fourth is passed as zero.
ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return color;
}

class PropertiesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(1)); }
  // Closing can leave work in the event queue. It is processed here, while the viewer and its
  // document still exist; the members are destroyed only after TearDown.
  void TearDown() override {
    if (QDialog* shown = Window()) shown->close();
    QApplication::processEvents();
  }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  VXPageView View() { return viewer.canvas().pageView(); }
  // The viewer's handle of the document, which the selection calls take. Creating a comment takes
  // the PDDoc from Doc() instead.
  VXDoc ViewerDoc() { return gHost.verdView->DocOfPageView(View()); }

  // The rectangle is 100 wide and reaches from 400 to 500 in height, so comments made at left 100
  // and 300 cover 100 to 200 and 300 to 400 and do not overlap. Opacity is a fraction, 0.5 for
  // what the window shows as 50. The new comment is not selected; Select does that.
  CPDAnnot* Make(const char* subtype, double left, const ColorValue& stroke, double opacity,
                 const char* author = "Ann") {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A(subtype));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("rect")) = CAgg(DoubleRect{left, 400, left + 100, 500});
    props.EntryByAtom(A("strokeColor")) = CAgg(stroke);
    props.EntryByAtom(A("opacity")) = CAgg(opacity);
    props.EntryByAtom(A("author")) = CAgg(CHostText(author, HostTextForm::kPDFText));
    return AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kStampDate);
  }
  // Replaces the selection instead of adding to it. An empty list just clears it.
  void Select(std::initializer_list<CPDAnnot*> annots) {
    gHost.verdView->ClearAnnotSelection(ViewerDoc());
    for (CPDAnnot* annot : annots)
      gHost.verdView->AddAnnotToSelection(View(), annot->GetAnnotHandle());
  }
  // A closed window may still exist as a hidden widget, so only a visible one counts. The answer
  // is null when none is shown, and the helpers that look inside the window need it open.
  QDialog* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QStringLiteral("properties") && widget->isVisible())
        return qobject_cast<QDialog*>(widget);
    return nullptr;
  }
  QDialog* Show() {
    gHost.verdView->ShowSelectionProperties(ViewerDoc());
    QApplication::processEvents();
    return Window();
  }
  // Tabs that do not apply stay in the tab widget and are merely hidden, so the count alone says
  // nothing about what the user sees.
  QStringList Tabs() {
    QStringList shown;
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) shown << tabs->tabText(i);
    return shown;
  }
  /// The item of the visible tab that has the code.
  QWidget* Item(const char* code) {
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    // Searches the visible tabs in order, not just the current one, so a field on General is found
    // while Appearance is in front. Null means that no visible tab has the code, which some tests
    // expect.
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i))
        if (QWidget* found = ViewerDriver::Item(tabs->widget(i), code)) return found;
    return nullptr;
  }
  /// Types into a field and presses Enter, as the user does.
  void Type(const char* code, const QString& text) {
    auto* field = qobject_cast<QLineEdit*>(Item(code));
    ASSERT_NE(field, nullptr) << code;
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before the field takes the focus.
    QApplication::setActiveWindow(Window());
    field->setFocus();
    // What is typed replaces the old text; without the selection, 40 would be added to the 50
    // already there.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  /// Chooses a pop-up's entry as the user does.
  void Choose(const char* code, const QString& entry) {
    auto* popup = qobject_cast<QComboBox*>(Item(code));
    ASSERT_NE(popup, nullptr) << code;
    const int index = popup->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    popup->setCurrentIndex(index);
    // Setting the index from code does not send activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    Q_EMIT popup->activated(index);
  }
  QString Current(const char* code) { return qobject_cast<QComboBox*>(Item(code))->currentText(); }
  // Makes a horizontal line from x 100 to x 300 at the given height. The points are an array of
  // two arrays, for y 500 [[100, 500], [300, 500]].
  CPDAnnot* MakeLine(double y, const char* end) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Line"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    CAgg points;
    for (double x : {100.0, 300.0}) {
      CAgg point;
      point.AsArray().PushBack(CAgg(x));
      point.AsArray().PushBack(CAgg(y));
      points.AsArray().PushBack(point);
    }
    props.EntryByAtom(A("points")) = points;
    props.EntryByAtom(A("arrowEnd")) = CAgg(A(end));
    return AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kStampDate);
  }
  void PickColor(const char* code, const char* name) {
    auto* button = qobject_cast<QPushButton*>(Item(code));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    button->menu()->findChild<QAction*>(QStringLiteral("color:") + name)->trigger();
  }
  CAgg Value(CPDAnnot* annot, const char* key) {
    CAgg value;
    annot->GetProperty(A(key), value);
    return value;
  }
  double Opacity(CPDAnnot* annot) { return Value(annot, "opacity").AsDouble(); }
  // The kind is checked before the colour is read, so a property that holds something other than a
  // colour answers false.
  bool StrokeIs(CPDAnnot* annot, const ColorValue& color) {
    CAgg value = Value(annot, "strokeColor");
    return value.GetKind() == kAggColor && ColorValuesEqual(&value.AsColor(), &color);
  }
  // Uses the byte count instead of looking for a terminator, and reads the same text form that
  // Make writes. No bytes at all give an empty string.
  std::string Author(CPDAnnot* annot) {
    CAgg value = Value(annot, "author");
    std::size_t count = 0;
    const char* bytes = value.AsHostText().GetBytes(&count, HostTextForm::kPDFText);
    return bytes == nullptr ? std::string{} : std::string(bytes, count);
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(PropertiesWindowTest, OneRectangleShowsItsLookAndTypedOpacityIsOneUndoStep) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 0.5);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Rectangle Properties"));
  EXPECT_EQ(Tabs(), (QStringList{"Appearance", "General", "Review History"}));
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("opac"))->text(), QStringLiteral("50"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("auth"))->text(), QStringLiteral("Ann"));

  // Blanks around a number are fine; what is out of range writes nothing.
  Type("opac", QStringLiteral(" 40 "));
  // A typed 40 is stored as 0.405, half a percent above 0.40, and the field still shows it as 40.
  EXPECT_NEAR(Opacity(square), 0.405, kStored);
  Type("opac", QStringLiteral("150"));
  EXPECT_NEAR(Opacity(square), 0.405, kStored);
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("opac"))->text(), QStringLiteral("40"));

  // One Undo leads from 0.405 straight back to 0.5, so the refused 150 has left no step of its
  // own.
  viewer.Command("Undo");
  EXPECT_NEAR(Opacity(square), 0.5, kStored);
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("opac"))->text(), QStringLiteral("50"));
}

// An edit on one tab shows on the others: the General tab's modification
// date follows a change of the look.
TEST_F(PropertiesWindowTest, AnEditOnOneTabShowsOnTheOthers) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 0.5);
  // Creating the comment was asked to stamp the date, so the old date is written afterwards, and
  // quietly, to keep it from being stamped over. The year 2020 cannot be mistaken for the date of
  // an edit made now.
  square->SetProperty(A("modDate"), CAgg(DateTimeRec{.year = 2020, .month = 1, .day = 2}),
                      AnnotChange::kQuiet);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  // Looks the item up again at each call and accepts a label or a line edit. Anything else gives
  // an empty string.
  const auto shownDate = [&] {
    auto* date = Item("date");
    if (auto* label = qobject_cast<QLabel*>(date)) return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(date)) return field->text();
    return QString();
  };
  const QString before = shownDate();
  // Has to hold before the edit: a date that was never shown would also satisfy the last check,
  // which only asks that 2020 is gone.
  ASSERT_TRUE(before.contains(QStringLiteral("2020"))) << before.toStdString();
  Type("opac", QStringLiteral("40"));
  EXPECT_FALSE(shownDate().contains(QStringLiteral("2020"))) << shownDate().toStdString();
}

TEST_F(PropertiesWindowTest, KeepsTheChosenTabAndTakesUndoAndRedoForTheDocument) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 0.5, "Ann");
  Select({square});
  // It opens beside the viewer, or where the screen has no room for that,
  // clear of the comment the user pointed at: here the viewer stands at the
  // screen's right edge.
  const QRect room = viewer.window().screen()->availableGeometry();
  // QRect::right() is the last column inside the rectangle, hence the 1. On a screen of columns 0
  // to 1919 a window 800 wide moves to 1120 and ends at 1919.
  viewer.window().move(room.right() + 1 - viewer.window().frameGeometry().width(), room.top());
  QApplication::processEvents();
  double x = 0, y = 0;
  // The point is the middle of the rectangle's left edge, as Make puts it at 100 to 200 by 400 to
  // 500. It goes from page to canvas to screen coordinates, and the pointer must be there before
  // the window opens, since the window chooses its place then.
  gHost.verdView->PagePointToDevice(View(), 0, 100, 450, &x, &y);
  const QPoint comment = viewer.canvas().viewport()->mapToGlobal(QPointF(x, y).toPoint());
  QCursor::setPos(comment);
  ASSERT_NE(Show(), nullptr);
  EXPECT_TRUE(room.contains(Window()->frameGeometry()));
  EXPECT_FALSE(Window()->frameGeometry().contains(comment));
  // The two windows can only stand apart if their widths together are less than the screen's.
  // Widths of 800 and 400 fit into 1920; with 1600 and 400 only the two checks above apply.
  if (viewer.window().frameGeometry().width() + Window()->frameGeometry().width() < room.width()) {
    EXPECT_FALSE(Window()->frameGeometry().intersects(viewer.window().frameGeometry()));
  }
  auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i) && tabs->tabText(i) == QStringLiteral("General"))
      tabs->setCurrentIndex(i);
  Type("auth", QStringLiteral("Cleo"));
  EXPECT_EQ(Author(square), "Cleo");
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("General"));

  // The field handed its text on: the keys are the document's Undo and Redo,
  // typed in the Properties window.
  QWidget* field = Item("auth");
  // Enter must leave the focus in the field, because the keys below are sent to it and have to
  // reach the document from there.
  ASSERT_EQ(QApplication::focusWidget(), field);
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Author(square), "Ann");
  EXPECT_EQ(qobject_cast<QLineEdit*>(field)->text(), QStringLiteral("Ann"));
  // The keys for Redo differ between platforms, so the first combination Qt lists for the running
  // one is used.
  const QKeyCombination redo = QKeySequence(QKeySequence::Redo)[0];
  QTest::keyClick(field, redo.key(), redo.keyboardModifiers());
  EXPECT_EQ(Author(square), "Cleo");
  // Typing not yet handed on is the field's own to take back.
  QTest::keyClicks(field, QStringLiteral("x"));
  // The field reads Cleox at this point. Undo takes back the x alone, and the author stored in the
  // comment does not change.
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(qobject_cast<QLineEdit*>(field)->text(), QStringLiteral("Cleo"));
  EXPECT_EQ(Author(square), "Cleo");
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("General"));
}

TEST_F(PropertiesWindowTest, TwoCommentsShowWhatTheyShareAndAnEditReachesBothInOneStep) {
  CPDAnnot* red = Make("Square", 100, Rgb(1, 0, 0), 0.5, "Ann");
  CPDAnnot* green = Make("Square", 300, Rgb(0, 1, 0), 0.8, "Bob");
  Select({red, green});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Tabs(), (QStringList{"Appearance", "General"}));             // no history for two
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("opac"))->text(), QString());  // they differ
  EXPECT_EQ(Item("sclr")->toolTip(), QStringLiteral("The selected comments differ"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("auth"))->text(), QString());

  PickColor("sclr", "#0000ff");
  EXPECT_TRUE(StrokeIs(red, Rgb(0, 0, 1)));
  EXPECT_TRUE(StrokeIs(green, Rgb(0, 0, 1)));
  Type("auth", QStringLiteral("Cleo"));
  EXPECT_EQ(Author(red), "Cleo");
  EXPECT_EQ(Author(green), "Cleo");

  // A single step holds a separate old value for each comment, so one Undo brings back Ann and
  // Bob, not one name for both. Steps come back in reverse order, the author before the colour.
  viewer.Command("Undo");  // the author, for both
  EXPECT_EQ(Author(red), "Ann");
  EXPECT_EQ(Author(green), "Bob");
  viewer.Command("Undo");  // the colour, for both
  EXPECT_TRUE(StrokeIs(red, Rgb(1, 0, 0)));
  EXPECT_TRUE(StrokeIs(green, Rgb(0, 1, 0)));
}

TEST_F(PropertiesWindowTest, CommentsOfTwoKindsShareTheGenericLook) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 1);
  CPDAnnot* circle = Make("Circle", 300, Rgb(1, 0, 0), 1);
  Select({square, circle});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Properties"));
  EXPECT_EQ(Tabs(), (QStringList{"Appearance", "General"}));
  EXPECT_EQ(Item("fclr"), nullptr);  // the generic tab has no fill
  PickColor("sclr", "#00c000");
  // The menu's colour has the hexadecimal component c0, which is 192 of 255 or about 0.753 as a
  // fraction.
  EXPECT_TRUE(StrokeIs(square, Rgb(0, 0xc0 / 255.0, 0)));
  EXPECT_TRUE(StrokeIs(circle, Rgb(0, 0xc0 / 255.0, 0)));
}

TEST_F(PropertiesWindowTest, TheLockBoxLocksTheSelectionAndItsTabsStopEditing) {
  CPDAnnot* first = Make("Square", 100, Rgb(1, 0, 0), 1);
  CPDAnnot* second = Make("Square", 300, Rgb(1, 0, 0), 1);
  Select({first, second});
  ASSERT_NE(Show(), nullptr);
  auto* lock = Window()->findChild<QCheckBox*>(QStringLiteral("locked"));
  ASSERT_TRUE(lock->isEnabled());
  lock->click();
  EXPECT_TRUE(Value(first, "lock").AsBool());
  EXPECT_TRUE(Value(second, "lock").AsBool());
  EXPECT_TRUE(lock->isChecked());
  EXPECT_FALSE(Item("opac")->isEnabled());

  // One Undo has to unlock both comments, which shows that the box wrote them as one step.
  viewer.Command("Undo");
  EXPECT_FALSE(Value(first, "lock").AsBool());
  EXPECT_FALSE(Value(second, "lock").AsBool());
}

TEST_F(PropertiesWindowTest, MakeDefaultStoresOneCommentsLookWhenTheWindowCloses) {
  CPDAnnot* square = Make("Square", 100, Rgb(0.5, 0, 0.5), 0.6);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  auto* makeDefault = Window()->findChild<QCheckBox*>(QStringLiteral("makeDefault"));
  ASSERT_TRUE(makeDefault->isEnabled());
  makeDefault->click();
  // The box only marks the wish; the look is stored when the window closes. The defaults are
  // therefore read after the close and its events.
  Window()->close();
  QApplication::processEvents();

  CAgg defaults;
  defaults.AsAtomDict();
  AnnotFactory()->GetDefaultProperties(A("Square"), A("Square"), defaults);
  ASSERT_TRUE(defaults.HasEntryByAtom(A("opacity")));
  // The opacity is taken from the comment and not typed, so it is 0.6 without the half percent
  // that typing adds.
  EXPECT_NEAR(defaults.EntryByAtom(A("opacity")).AsDouble(), 0.6, kStored);

  // With two selected the box is not offered.
  Select({square, Make("Square", 300, Rgb(1, 0, 0), 1)});
  ASSERT_NE(Show(), nullptr);
  EXPECT_FALSE(Window()->findChild<QCheckBox*>(QStringLiteral("makeDefault"))->isEnabled());
}

TEST_F(PropertiesWindowTest, TheWindowFollowsTheSelection) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 1);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Rectangle Properties"));
  CPDAnnot* circle = Make("Circle", 300, Rgb(1, 0, 0), 0.25);
  Select({circle});
  // Show is not called a second time: the open window has to notice the new selection by itself
  // once events run.
  QApplication::processEvents();
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Oval Properties"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(Item("opac"))->text(), QStringLiteral("25"));
}

TEST_F(PropertiesWindowTest, ReviewHistoryShowsEachModelWithItsChangesBeneathIt) {
  CPDAnnot* note = Make("Text", 100, Rgb(1, 1, 0), 1, "Ann");
  const StateModel* review = CVXCollabMgr::Get()->FindStateModel(A("Review"));
  ASSERT_NE(review, nullptr);
  {
    // The page is held only while the states are written; the block ends its scope before the
    // window is shown.
    const ScopedPDPage page = note->AcquirePage();
    for (const char* state : {"Accepted", "Rejected", "Completed"})
      SetVidadItateForCurrentUser(*review, note->GetAnnotHandle(), page.get(), A(state));
  }
  Select({note});
  ASSERT_NE(Show(), nullptr);
  auto* tree = qobject_cast<QTreeWidget*>(Item("audt"));
  ASSERT_NE(tree, nullptr);
  auto* help = qobject_cast<QLabel*>(Item("hlpi"));
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->pixmap().isNull());
  QStringList models;
  const QTreeWidgetItem* reviewRow = nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    models << tree->topLevelItem(i)->text(0);
    if (tree->topLevelItem(i)->text(0) == QStringLiteral("Review"))
      reviewRow = tree->topLevelItem(i);
  }
  // No Marked state was set on this note, so that model gets no row.
  EXPECT_FALSE(models.contains(QStringLiteral("Marked"))) << models.join(u',').toStdString();
  ASSERT_NE(reviewRow, nullptr) << models.join(u',').toStdString();
  EXPECT_TRUE(reviewRow->isExpanded());
  // One row for each state set above, in the order in which they were set; a later state does not
  // replace an earlier one in the history.
  ASSERT_EQ(reviewRow->childCount(), 3);
  const char* shown[] = {"Accepted", "Rejected", "Completed"};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(reviewRow->child(i)->text(0).contains(QLatin1String(shown[i])))
        << reviewRow->child(i)->text(0).toStdString();
  // Showing it again rebuilds it: nothing is listed twice.
  Select({});
  Select({note});
  QApplication::processEvents();
  // The tree widget is the same one as before, but its rows were rebuilt. reviewRow must not be
  // used from here on, and the count is compared with the titles collected the first time.
  EXPECT_EQ(tree->topLevelItemCount(), models.size());
}

TEST_F(PropertiesWindowTest, LineEndingsShowWhereTheyDifferAndAChoiceReachesEveryLine) {
  CPDAnnot* slash = MakeLine(500, "Slash");
  CPDAnnot* open = MakeLine(550, "OpenArrow");
  Select({slash});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Current("tail"), QStringLiteral("Slash"));
  Select({slash, open});
  QApplication::processEvents();
  EXPECT_EQ(Current("tail"), QStringLiteral("(mixed)"));
  Choose("tail", QStringLiteral("Butt"));
  EXPECT_EQ(Value(slash, "arrowEnd").AsAtom(), A("Butt"));
  EXPECT_EQ(Value(open, "arrowEnd").AsAtom(), A("Butt"));
  // The mixed entry exists only while the lines differ. Once both have the same ending it is gone
  // from the list, and findText answers -1.
  EXPECT_EQ(qobject_cast<QComboBox*>(Item("tail"))->findText(QStringLiteral("(mixed)")), -1);
}

TEST_F(PropertiesWindowTest, ABorderStyleWritesItsDashesAndACloudyOneItsEffect) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 1);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(Current("styl"), QStringLiteral("Solid"));
  Choose("styl", QStringLiteral("Dashed (3 3)"));
  // A single choice writes two properties: the style, and the dash lengths as an array of two
  // numbers.
  EXPECT_EQ(Value(square, "style").AsAtom(), A("D"));
  CAgg dash = Value(square, "dash");
  ASSERT_EQ(dash.AsArray().size(), 2U);
  EXPECT_DOUBLE_EQ(dash.AsArray()[0].AsDouble(), 3);
  Choose("styl", QStringLiteral("Cloudy"));
  EXPECT_EQ(Value(square, "borderEffectStyle").AsAtom(), A("C"));
  EXPECT_NEAR(Value(square, "borderEffectIntensity").AsDouble(), 1, kStored);
  EXPECT_EQ(Current("styl"), QStringLiteral("Cloudy"));
}

TEST_F(PropertiesWindowTest, ACommentDeletedWhileShownLeavesTheWindowWithNothingToEdit) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 1);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  // The pointer is not used after this call. The window stays open, which Tabs below depends on,
  // and shows no tabs.
  AnnotFactory()->DeleteVidadi({square}, true);
  QApplication::processEvents();
  EXPECT_EQ(Tabs(), QStringList{});
  EXPECT_FALSE(Window()->findChild<QCheckBox*>(QStringLiteral("locked"))->isEnabled());
  viewer.Command("Undo");  // back, though not selected: still nothing to edit
  QApplication::processEvents();
  EXPECT_EQ(Tabs(), QStringList{});
}

TEST_F(PropertiesWindowTest, EnterEndsAnEditAndEscapeClosesTheWindow) {
  CPDAnnot* square = Make("Square", 100, Rgb(1, 0, 0), 1);
  Select({square});
  ASSERT_NE(Show(), nullptr);
  Type("opac", QStringLiteral("70"));  // ends with Enter
  // The typed 70 is stored as 0.705, by the same half percent as in the first test. In a QDialog
  // Enter can also press a default button, so the window is checked to be still open.
  EXPECT_NEAR(Opacity(square), 0.705, kStored);
  ASSERT_NE(Window(), nullptr);
  QTest::keyClick(Item("opac"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace
}  // namespace vidadi

// The properties toolbar through its real widgets: what it shows for two
// comments that differ, one change of several comments as one undo step,
// a destroyed comment that a control is used on afterwards, and a tool's
// defaults that outlive the host.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <string>

#include "appearance/borders/line_style.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "handlers/tools/annot_creation.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/viewer/vx_mgr.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/widgets/propbar/style_control.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/defaults/tool_defaults.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"
#include "ui/propbar/line_style_catalog.h"
#include "ui/propbar/props_kinds.h"

namespace vidadi::testing {
namespace {

// Shared by SetUp and the wrapping test, which comes back to this width and expects the height it
// measured here at first.
constexpr int kWideWindow = 1400;

// Reads `gHost.core`, so it works only once the host tables are filled. An atom kept in a
// namespace-scope constant would be interned before any test has started a host.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// Channels run from 0 to 1, and the fourth component stays zero because RGB uses three. Values
// pass through Fixed, so a channel such as 0.69 may be held inexactly: compare with a colour built
// here, not with raw doubles.
ColorValue Rgb(double red, double green, double blue) {
  ColorValue color;
  SetColorValue(color, kColorRGB, Fixed::FromDouble(red), Fixed::FromDouble(green),
                Fixed::FromDouble(blue), Fixed{});
  return color;
}

// Each test gets a new fixture with a one-page document already open. The helpers fall into two
// groups: those that act on or read the strip's widgets, and those that read the comments
// themselves, so a test can tell a wrong display from a wrong change.
class PropsToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    // Wide enough for the widest page (a narrower strip tucks it behind its extension button).
    viewer.window().resize(kWideWindow, verdant::testing::ViewerDriver::kHeight);
  }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  VXDoc ViewerDoc() { return gHost.verdView->DocOfPDDoc(Doc()); }

  // Makes a 60 by 60 square whose left edge is `x`: 100 gives 100 to 160 and 200 gives 200 to 260,
  // so the two used together don't overlap. A failure throws, because gtest's ASSERT macros can't
  // be used in a function that returns a value.
  CPDAnnot& MakeSquare(double x, const ColorValue& stroke, double width) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    // Pages count from zero, so this is the sole page of the document SetUp opened.
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("rect")) =
        CAgg(DoubleRect{.bottom = 300, .left = x, .right = x + 60, .top = 360});
    props.EntryByAtom(A("strokeColor")) = CAgg(stroke);
    props.EntryByAtom(A("width")) = CAgg(width);
    CPDAnnot* made = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
    if (made == nullptr) throw std::runtime_error("no Square was made");
    return *made;
  }
  // Adds to the selection and never clears it. A test that selects again in a loop has to clear
  // first, or the strip would describe the earlier comments as well.
  void Select(std::initializer_list<CPDAnnot*> annots) {
    for (CPDAnnot* annot : annots)
      gHost.verdView->AddAnnotToSelection(viewer.canvas().pageView(), annot->GetAnnotHandle());
    Settle();
  }
  /// Lets the strip hear of the changes and show them.
  void Settle() {
    // A handler may post further events, so several rounds are run. The number is fixed and
    // nothing is waited for: a timer due later than these rounds isn't covered.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QToolBar& Strip() {
    auto* bar = viewer.window().findChild<QToolBar*>(QStringLiteral("propertiesToolbar"));
    if (bar == nullptr) throw std::runtime_error("the window has no properties toolbar");
    return *bar;
  }
  /// The control of a code on the page shown now.
  template <typename Widget>
  Widget& Shown(const char* code) {
    // Pages of the strip can hold controls of the same object name, so the name alone isn't
    // enough. isVisibleTo asks whether the control would show if the strip did, which leaves out
    // those on hidden pages.
    for (Widget* widget : Strip().findChildren<Widget*>(QString::fromLatin1(code)))
      if (widget->isVisibleTo(&Strip())) return *widget;
    // The failures the viewer gathered go into the message, since a missing control may be the
    // result of an error reported earlier.
    std::string reported;
    for (const QString& failure : viewer.failures()) reported += " " + failure.toStdString();
    throw std::runtime_error(std::string("no ") + code + " control is shown;" + reported);
  }
  QString Title() { return Strip().findChild<QLabel*>(QStringLiteral("propertiesTitle"))->text(); }
  /// Picks a colour from the colour button's palette, as a click would.
  void PickColor(const char* code, const char* name) {
    // Triggering the action runs its handlers without opening the menu, so no popup has to be
    // shown or closed. The first action of that name ends the search.
    for (QAction* action : Shown<QToolButton>(code).menu()->actions())
      if (action->text() == QString::fromLatin1(name)) return action->trigger();
    throw std::runtime_error(std::string("the palette has no ") + name);
  }
  void PickWidth(const char* label) {
    QComboBox& box = Shown<QComboBox>("swln");
    const int index = box.findText(QString::fromLatin1(label));
    // findText gives -1 for a label that isn't in the list. The assertion returns from this helper
    // alone, so the calling test goes on and its own checks fail too.
    ASSERT_GE(index, 0);
    box.setCurrentIndex(index);
    // Qt emits `activated` for a choice made by the user, not for setCurrentIndex, so the signal
    // is sent by hand for handlers that listen to it.
    Q_EMIT box.activated(index);
  }

  // Asks the comment and not the toolbar, so the result holds even before the strip has heard of a
  // change.
  ColorValue Stroke(CPDAnnot& annot) {
    CAgg value;
    annot.GetProperty(A("strokeColor"), value);
    return value.AsColor();
  }
  bool HasStroke(CPDAnnot& annot, const ColorValue& expected) {
    const ColorValue shown = Stroke(annot);
    return ColorValuesEqual(&shown, &expected);
  }
  double Width(CPDAnnot& annot) {
    CAgg value;
    annot.GetProperty(A("width"), value);
    return value.AsDouble();
  }
  // QIcon has no comparison of its own, so icons are drawn and their pixels compared. Both sides
  // have to be drawn at the same size, or the images differ whatever they show.
  QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

  // Members are destroyed in reverse order: `samples` goes first, then `viewer`.
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

// The squares start with different colours and different widths, so an undo that gave both the
// same old value would be caught. Each pick changes two comments, yet one Undo has to take it
// back.
TEST_F(PropsToolbarTest, SeveralCommentsChangeTogetherAndUndoAsOneStep) {
  const ColorValue red = Rgb(1, 0, 0), blue = Rgb(0, 0, 1), green = Rgb(0, 0.69, 0.31);
  CPDAnnot& first = MakeSquare(100, red, 1);
  CPDAnnot& second = MakeSquare(200, blue, 2);
  Select({&first, &second});
  ASSERT_TRUE(Strip().isVisible());
  EXPECT_EQ(Title(), QStringLiteral("Rectangle Properties"));
  // The colours differ: the button shows several at once.
  EXPECT_EQ(Picture(Shown<QToolButton>("cwsc").icon()),
            Picture(verdant::widgets::MixedSwatchIcon(kVXSwatchStroke)));

  // The comments are read before Settle: a pick changes them at once, and only the strip's own
  // display waits for events.
  PickColor("cwsc", "Green");
  EXPECT_TRUE(HasStroke(first, green));
  EXPECT_TRUE(HasStroke(second, green));
  Settle();
  // Both are green now: the button shows the colour they share.
  EXPECT_NE(Picture(Shown<QToolButton>("cwsc").icon()),
            Picture(verdant::widgets::MixedSwatchIcon(kVXSwatchStroke)));
  PickWidth("3 pt");
  EXPECT_DOUBLE_EQ(Width(first), 3);
  EXPECT_DOUBLE_EQ(Width(second), 3);
  Settle();
  EXPECT_EQ(Shown<QComboBox>("swln").currentText(), QStringLiteral("3 pt"));

  // Undo goes backwards from the latest pick. Widths return from 3 and 3 to 1 and 2 while the
  // green stays; the second Undo then brings back red and blue.
  viewer.window().Undo();  // the widths of both
  EXPECT_DOUBLE_EQ(Width(first), 1);
  EXPECT_DOUBLE_EQ(Width(second), 2);
  EXPECT_TRUE(HasStroke(first, green));
  viewer.window().Undo();  // the colours of both
  EXPECT_TRUE(HasStroke(first, red));
  EXPECT_TRUE(HasStroke(second, blue));
  EXPECT_TRUE(viewer.failures().empty());
}

// The strip shows an opacity as it was typed: in the Properties window
// (a percent and a half, 50 as 0.505) or in the strip itself (0.57).
TEST_F(PropsToolbarTest, AnOpacityShowsAsThePercentTyped) {
  struct Case {
    double stored;
    int shown;
  };
  // Half percents drop to the whole percent below: 0.335 shows 33 and 0.995 shows 99, not 100.
  // Plain truncation won't do, though: 0.57 * 100 is slightly under 57 in a double and would show
  // 56.
  const Case cases[] = {{0.505, 50}, {0.5, 50},  {0.335, 33}, {0.57, 57},
                        {0.005, 0},  {1.0, 100}, {0.995, 99}};
  for (const Case& one : cases) {
    SCOPED_TRACE(one.stored);
    CPDAnnot& square = MakeSquare(100, Rgb(1, 0, 0), 1);
    // Set before the square is selected, so the strip meets the value while reading a new
    // selection and not as a later change.
    square.SetProperty(A("opacity"), CAgg(one.stored), AnnotChange::kQuiet);
    // Squares of earlier rounds stay on the page. Without this they would stay selected too, and
    // the spin box would stand for several opacities at once.
    gHost.verdView->ClearAnnotSelection(ViewerDoc());
    Select({&square});
    EXPECT_EQ(Shown<QSpinBox>("opts").value(), one.shown);
  }
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PropsToolbarTest, TheIconMenuTicksTheShownIconTheFirstTimeItOpens) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  props.EntryByAtom(A("rect")) =
      CAgg(DoubleRect{.bottom = 300, .left = 100, .right = 120, .top = 320});
  props.EntryByAtom(A("noteIcon")) = CAgg(A("Key"));
  CPDAnnot* note = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
  ASSERT_NE(note, nullptr);
  Select({note});
  QMenu* menu = Shown<QToolButton>("ilpb").menu();
  ASSERT_NE(menu, nullptr);
  // Runs what the menu does just before it opens, with no popup on the screen. Nothing has opened
  // this menu earlier in the test, so ticks that were set only from the second opening on would be
  // missed here.
  Q_EMIT menu->aboutToShow();
  // Collecting every ticked entry checks two things in one comparison: that Key is ticked and that
  // no other icon is.
  QStringList ticked;
  for (const QAction* action : menu->actions())
    if (action->isChecked()) ticked << action->text();
  EXPECT_EQ(ticked, QStringList{QStringLiteral("Key")});
}

// A long author shows its start and an ellipsis, the whole name in the tip;
// a review's "Name <address>" shows its name; the cut never splits a
// character outside the basic plane.
TEST_F(PropsToolbarTest, ALongAuthorShowsItsStartAndTheWholeNameInTheTip) {
  // `author` is what the comment stores, `shown` the label's text and `tip` its tooltip. The tip
  // is empty when the label already shows the whole stored author.
  struct Case {
    QString author, shown, tip;
  };
  const QString ann = QStringLiteral("Ann Lead <ann.lead@example.org>");
  // the pair at units 30-31
  const QString astral = QStringLiteral("Reviewer of the second draft 1\U0001F600x");
  const QString longName = QStringLiteral("Maria Christina Longname-Smithers <mc@example.org>");
  // The 30 units of the second case fit whole. The 33-unit name in the fifth is cut to 31 units
  // and an ellipsis. In the last case a cut at 31 would fall between units 30 and 31, inside the
  // pair, so it moves back to 30 and the character goes whole.
  const Case cases[] = {
      {QStringLiteral("Ann Lead"), QStringLiteral("Ann Lead"), QString()},
      {QStringLiteral("Christopher Alexander Longname"),
       QStringLiteral("Christopher Alexander Longname"), QString()},
      {ann, QStringLiteral("Ann Lead"), ann},  // a review's name shows by its name
      {QStringLiteral("Christopher Longname <cl@example.org>"),
       QStringLiteral("Christopher Longname"),
       QStringLiteral("Christopher Longname <cl@example.org>")},
      {longName, QStringLiteral("Maria Christina Longname-Smithe\u2026"), longName},
      {astral, QStringLiteral("Reviewer of the second draft 1\u2026"), astral},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.author.toStdString());
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("rect")) =
        CAgg(DoubleRect{.bottom = 300, .left = 100, .right = 120, .top = 320});
    CPDAnnot* note = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
    ASSERT_NE(note, nullptr);
    // The length handed to CHostText is in bytes, two for each UTF-16 unit, so the character
    // outside the basic plane counts as four. Passing the plain unit count would hand over half
    // the name.
    const std::u16string author = one.author.toStdU16String();
    note->SetProperty(A("author"),
                      CAgg(CHostText(author.data(), author.size() * 2, kUnicodeUTF16Native)),
                      AnnotChange::kQuiet);
    // The note of the round before is still selected; with two notes selected the label would no
    // longer be about this author alone.
    gHost.verdView->ClearAnnotSelection(ViewerDoc());
    Select({note});
    QLabel& label = Shown<QLabel>("attx");
    EXPECT_EQ(label.text(), one.shown);
    EXPECT_EQ(label.toolTip(), one.tip);
  }
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PropsToolbarTest, EveryIconMenuOpensOnPagesNotYetShown) {
  // The pages no selection has shown yet have read no icon: their menus
  // open with nothing ticked.
  int menus = 0;
  // Nothing is selected in this test. The search finds the icon buttons of all pages, hidden ones
  // included, which is why it doesn't go through Shown.
  for (QToolButton* button : Strip().findChildren<QToolButton*>(QStringLiteral("ilpb"))) {
    QMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->aboutToShow();
    // Counted so that the test can't pass on an empty loop, as it would if the buttons' object
    // name changed.
    ++menus;
    // The page on show may have read an icon, so its ticks aren't judged; opening its menu without
    // a failure is enough.
    if (button->isVisibleTo(&Strip())) continue;
    for (const QAction* action : menu->actions())
      EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
  }
  EXPECT_GE(menus, 3) << "notes, attachments and sounds";
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PropsToolbarTest, ANarrowWindowWrapsThePageIntoMoreRowsAndAWideOneBack) {
  CPDAnnot& square = MakeSquare(100, Rgb(1, 0, 0), 1);
  Select({&square});
  QWidget& content = *Strip().findChild<QWidget*>(QStringLiteral("propertiesContent"));
  // Measured at kWideWindow, this is the height both later checks are held against: more when
  // narrow, the same again when wide.
  const int oneRow = content.height();
  // Every control of the page lies inside the strip, however narrow.
  const auto allInside = [&] {
    for (QWidget* control : content.findChildren<QWidget*>()) {
      if (!control->isVisibleTo(&Strip()) || control->parentWidget() == nullptr) continue;
      // Controls can sit at different depths inside the content, so each position is mapped to the
      // strip before it is compared.
      const QRect frame(control->mapTo(&Strip(), QPoint(0, 0)), control->size());
      // QRect::right() is the last column covered, left + width - 1: in a strip 420 wide, a
      // control flush with the edge gives 419. Only the sideways fit is tested; the growth
      // downwards is what the height checks are for.
      if (frame.right() > Strip().width()) return false;
    }
    return true;
  };
  viewer.window().resize(420, verdant::testing::ViewerDriver::kHeight);
  Settle();
  EXPECT_GT(content.height(), oneRow);
  EXPECT_TRUE(allInside());
  // Shown asks about the control within the strip; isVisible also needs the strip and the window
  // to be on the screen.
  EXPECT_TRUE(Shown<QToolButton>("cwsc").isVisible());
  viewer.window().resize(kWideWindow, verdant::testing::ViewerDriver::kHeight);
  Settle();
  EXPECT_EQ(content.height(), oneRow);
}

TEST_F(PropsToolbarTest, AControlUsedAfterASelectedCommentWasDestroyedSkipsIt) {
  CPDAnnot& kept = MakeSquare(100, Rgb(1, 0, 0), 1);
  // Held by pointer because the object goes away in the middle of the test; it isn't read after
  // the deletion.
  CPDAnnot* doomed = &MakeSquare(200, Rgb(0, 0, 1), 1);
  Select({&kept, doomed});
  // Gone before the strip hears of it: its controls still target both.
  AnnotFactory()->DeleteVidadi({doomed}, false);
  // No Settle comes between the deletion and this pick. One would let the strip drop the destroyed
  // comment first, and the case under test would be gone.
  PickColor("cwsc", "Yellow");
  const ColorValue yellow = Rgb(1, 1, 0);
  EXPECT_TRUE(HasStroke(kept, yellow));
  Settle();
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(PropsToolbarTest, TheKeepToolBoxIsTickedWhileTheToolIsKept) {
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(A("Square"), true));
  Settle();
  EXPECT_EQ(Title(), QStringLiteral("Rectangle Tool"));
  auto* tool =
      dynamic_cast<CVXAnnotTool*>(CVXMgr::Instance()->FindTool(gHost.verdView->GetActiveTool()));
  ASSERT_NE(tool, nullptr);
  auto& box = Shown<QCheckBox>("swch");
  // The starting state is read and not assumed, so the test works whether the tool starts out kept
  // or not. The checks are all relative to it.
  const bool kept = tool->IsSticky();
  EXPECT_EQ(box.isChecked(), kept);
  box.click();  // the user's tick or untick
  EXPECT_EQ(tool->IsSticky(), !kept);
  Settle();
  EXPECT_EQ(box.isChecked(), !kept);
  // The second click tests the way back and also leaves the tool as it was found. The tool comes
  // from the CVXMgr singleton, not from the fixture, so a changed state could reach later tests.
  box.click();
  EXPECT_EQ(tool->IsSticky(), kept);
}

// Sends the release straight to `on`, whichever widget has the focus. The event still carries the
// Ctrl modifier, as a release reports the keys held just before it.
void ReleaseCtrl(QWidget& on) {
  QTest::simulateEvent(&on, false, Qt::Key_Control, Qt::ControlModifier, {}, false);
}

// A tool chosen from its button after a Ctrl shortcut is kept as "Keep tool
// selected" says, wherever Ctrl was let go: the pages (Ctrl+Z) or a window
// the shortcut opened. A Ctrl-click on the button still chooses it once.
TEST_F(PropsToolbarTest, AToolButtonChosenAfterACtrlShortcutKeepsItsTool) {
  auto* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Highlight"));
  ASSERT_NE(button, nullptr);
  QWidget elsewhere;  // stands for a dialog or menu that took the key's release
  elsewhere.show();
  // A null `releasedOn` means that Ctrl is still down when the button is chosen, and is let go at
  // the end of the round.
  struct Case {
    const char* what;
    QWidget* releasedOn;
    bool ctrlHeldAtChoice;
  };
  const Case cases[] = {
      {"Ctrl let go on the pages", &viewer.canvas(), false},
      {"Ctrl let go in another window", &elsewhere, false},
      {"Ctrl still held", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from another tool, so choosing Highlight is a real change of tool and not
    // a second press on the active one.
    ASSERT_TRUE(gHost.verdView->ActivateToolOfType(A("Square"), true));
    Settle();
    // Ctrl, then Z (a shortcut, which the pages never see), each let go.
    QTest::simulateEvent(&viewer.canvas(), true, Qt::Key_Control, Qt::NoModifier, {}, false);
    QTest::simulateEvent(&viewer.canvas(), true, Qt::Key_Z, Qt::ControlModifier, "z", false);
    QTest::simulateEvent(&viewer.canvas(), false, Qt::Key_Z, Qt::ControlModifier, "z", false);
    if (c.releasedOn != nullptr) ReleaseCtrl(*c.releasedOn);
    button->trigger();
    Settle();
    auto* tool =
        dynamic_cast<CVXAnnotTool*>(CVXMgr::Instance()->FindTool(gHost.verdView->GetActiveTool()));
    ASSERT_NE(tool, nullptr);
    // The case is about Ctrl, not about the stored choice, so stickiness is forced on while
    // IsPersistent is read. With it off, a tool that isn't kept would prove nothing about Ctrl.
    // The old value goes back straight after.
    const bool sticky = tool->IsSticky();
    tool->SetSticky(true);
    EXPECT_EQ(tool->IsPersistent(), !c.ctrlHeldAtChoice);
    tool->SetSticky(sticky);
    // Lets go of the key this round left down, so that later tests don't start with Ctrl held.
    if (c.releasedOn == nullptr) ReleaseCtrl(viewer.canvas());
  }
}

TEST_F(PropsToolbarTest, AToolsDefaultsChosenWithNothingSelectedOutliveTheHost) {
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(A("Square"), true));
  Settle();
  PickColor("cwsc", "Purple");
  const ColorValue purple = Rgb(0.5, 0, 1);
  CAgg defaults;
  defaults.AsAtomDict();
  // Named without a value: this makes the entry, so the call below has a strokeColor to fill in.
  defaults.EntryByAtom(A("strokeColor"));
  AnnotFactory()->GetDefaultProperties(A("Square"), A("Square"), defaults);
  const ColorValue stored = defaults.EntryByAtom(A("strokeColor")).AsColor();
  EXPECT_TRUE(ColorValuesEqual(&stored, &purple));
  SaveToolDefaults();  // what unloading the plug-in does

  // A second host starts afresh from the preferences the first one saved.
  QTemporaryDir work;
  // QFile::copy doesn't create missing folders, so the one that will hold the preferences has to
  // exist first.
  ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("verdant")));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(verdant::Preferences().file().string()),
                          work.filePath(QStringLiteral("verdant/preferences"))));
  const QString script = work.filePath(QStringLiteral("square.js"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The script gives no colour, so the stroke it prints has to come from the tool's defaults.
  file.write(
      "var a = this.addAnnot({type: 'Square', page: 0, rect: [100, 100, 200, 200]});\n"
      "console.log('stroke ' + a.strokeColor);\n");
  file.close();
  // A process of its own shares no memory with this one, so the purple can reach it only through
  // the copied preferences.
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The rest of the environment is passed on; only the configuration folder moves, which keeps the
  // second host off the user's own preferences.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path());
  second.setProcessEnvironment(environment);
  second.start(QString::fromStdString((verdant::testing::BuildFolder() / "bin/verdant").string()),
               {QStringLiteral("--batch"), script, QString::fromStdString(samples.WithPages(1))});
  // False after a minute, which ends the test before the output of an unfinished run is judged.
  ASSERT_TRUE(second.waitForFinished(60000));
  const QString out = QString::fromUtf8(second.readAllStandardOutput());
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("stroke RGB,0.5,0,1"))) << out.toStdString();
}

// With nothing selected the toolbar names who the tool's comments will be
// signed by: in a review that is the review's name, not the stored default.
TEST_F(PropsToolbarTest, AToolsAuthorIsWhoItsCommentsWillBeSignedBy) {
  CVXPrefMgr& prefs = CVXPrefMgr::Instance();
  const CAgg before = prefs.GetValue("alwaysUseIdent");
  // Puts the preference back in its destructor, so that happens even when an ASSERT leaves the
  // test early. `value` refers to `before`, which is declared first and therefore outlives it.
  struct Restore {
    CVXPrefMgr& prefs;
    const CAgg& value;
    ~Restore() { prefs.SetValue("alwaysUseIdent", value); }
  } restore{prefs, before};
  prefs.SetValue("alwaysUseIdent", CAgg(true));
  CVXCollabMgr::Get()->SetUserName(Doc(), CHostText("Reviewer Ann", HostTextForm::kPDFText));
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(A("Square"), true));
  Settle();
  EXPECT_EQ(Shown<QLabel>("attx").text(), QStringLiteral("Reviewer Ann"));
  // And so is the next comment.
  CAgg made;
  made.AsAtomDict();
  // The same name is checked on the path that fills in a new comment, so label and signature can't
  // drift apart unnoticed.
  ApplyNewAnnotDefaults(ViewerDoc(), made, nullptr);
  EXPECT_EQ(made.EntryByAtom(A("author"))
                .AsHostText()
                .Compare(CHostText("Reviewer Ann", HostTextForm::kPDFText)),
            0);
  CVXCollabMgr::Get()->SetUserName(Doc(), CHostText());
}

TEST_F(PropsToolbarTest, SelectionsAndToolsFindTheirPages) {
  CAgg line;
  line.AsAtomDict();
  line.EntryByAtom(A("type")) = CAgg(A("Line"));
  line.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  // The intent sets this line apart: the last case expects the page of a dimension line.
  line.EntryByAtom(A("intent")) = CAgg(A("LineDimension"));
  // Two points as x and y, from (10, 10) to (90, 40). The loops fill them in as points[0] = [10,
  // 10] and points[1] = [90, 40].
  const double ends[2][2] = {{10, 10}, {90, 40}};
  for (int end = 0; end < 2; ++end)
    for (int axis = 0; axis < 2; ++axis)
      line.EntryByAtom(A("points")).ElementAt(end).ElementAt(axis) = CAgg(ends[end][axis]);
  CPDAnnot* dimension = AnnotFactory()->CreateAnnot(Doc(), line, AnnotChange::kQuiet);
  ASSERT_NE(dimension, nullptr);
  CPDAnnot* square = &MakeSquare(100, Rgb(1, 0, 0), 1);
  CPDAnnot* other = &MakeSquare(200, Rgb(1, 0, 0), 1);
  struct Case {
    AnnotList selection;
    PropsKind kind;
    std::vector<const char*> panels;
  };
  // The audit panel comes with a single comment and goes with two, even of one type. Two types
  // together give the mixed kind with the generic appearance panel in place of their own.
  const Case cases[] = {
      {{}, kPropsNone, {}},
      {{square}, kPropsSquare, {"PPanelAppearRegion", "PPanelGeneral", "PPanelAudit"}},
      {{square, other}, kPropsSquare, {"PPanelAppearRegion", "PPanelGeneral"}},
      {{square, dimension}, kPropsMixed, {"PPanelAppearGeneric", "PPanelGeneral"}},
      {{dimension},
       kPropsLineDimension,
       {"PPanelAppearLineDimension", "PPanelGeneral", "PPanelAudit"}},
  };
  for (const Case& c : cases) {
    PanelList panels;
    EXPECT_EQ(PropsKindOfSelection(c.selection, &panels), c.kind);
    // Has to stop the case on a mismatch, since the loop below uses one index for both lists. The
    // order of the panels counts as well.
    ASSERT_EQ(panels.size(), c.panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i], A(c.panels[i]));
  }
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(A("PolygonCloud"), true));
  PanelList panels;
  EXPECT_EQ(PropsKindOfTool(gHost.verdView->GetActiveTool(), &panels), kPropsCloudTool);
  // The list of the call before is passed in again, so the check after it shows that a null tool
  // leaves no panels behind.
  EXPECT_EQ(PropsKindOfTool(nullptr, &panels), kPropsNone);
  EXPECT_TRUE(panels.empty());
}

TEST(LineStyleCatalogue, OffersTheStylesAskedFor) {
  // Called for its effect: this test has no fixture to start the host for it.
  verdant::testing::LiveHost();
  struct Case {
    LineStyleOffer offer;
    std::size_t count;
  };
  // The three kinds don't overlap: 1 without a border, 7 plain and 2 cloudy make the 10 of the
  // first case.
  for (const Case& c :
       {Case{{.noBorder = true, .plain = true, .cloudy = true}, 10}, Case{{.plain = true}, 7},
        Case{{.cloudy = true}, 2}, Case{{.noBorder = true}, 1}}) {
    std::vector<const CLineStyle*> styles;
    CollectLineStyles(c.offer, styles);
    EXPECT_EQ(styles.size(), c.count);
  }
}

}  // namespace
}  // namespace vidadi::testing

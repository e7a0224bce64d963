// Plug-in menus in the real window: the Comments menu in the menu bar,
// items whose enable test the window asks, commands run by name from the
// console, and a context menu popped up over the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "core/host/host_tables.h"
#include "host/bars/menus/host_commands.h"
#include "host/console/console_dock.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

/// What the test's items answer and how often they ran.
struct Probe {
  // Read at each call of the enable test, so a test can flip it between two commands without
  // touching the item again.
  bool enabled = true;
  int runs = 0;
};

// The pointer is the Probe given when the procedure was set. The tests keep their probes as
// locals, so an item must not be run once its test's probe is gone.
void RunProbe(void* data) { ++static_cast<Probe*>(data)->runs; }
bool ProbeEnabled(void* data) { return static_cast<Probe*>(data)->enabled; }
// Takes no notice of its data, so it can be set with a null pointer.
bool ProbeMarked(void*) { return true; }

/// An item of the test in a menu, with the probe's procedures.
VerdMenuItem AddProbeItem(VerdMenu menu, const char* name, Probe& probe) {
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  // One string serves as both title and name; the tests then find the item's action by that name.
  const VerdMenuItem item =
      view.NewMenuItem(name, name, nullptr, false, 0, 0, nullptr, vidadi::gHost.extension);
  // The procedure passes through WrapCallback for the test's extension before the menu calls it,
  // and the probe's address comes back as its data.
  view.SetMenuItemExecuteProc(
      item, vidadi::gHost.core->WrapCallback(vidadi::gHost.extension, ToVerdProc(&RunProbe)),
      &probe);
  view.SetMenuItemEnableProc(
      item, vidadi::gHost.core->WrapCallback(vidadi::gHost.extension, ToVerdProc(&ProbeEnabled)),
      &probe);
  view.AddMenuItem(menu, item, kVerdMenuEnd);
  // The caller still has its own hold on the item and must release it. Where it is not needed
  // again, callers release it at once and the menu keeps the item.
  return item;
}

/// Once a pop-up menu shows, presses these keys in it. Asks again until
/// the menu is there.
void PressInNextMenu(std::vector<Qt::Key> keys) {
  // The keys have to be arranged before PopUpMenu is called, since that call returns only after
  // the menu has closed. The timer then fires while the menu is open. The keys are captured by
  // value because this function has long returned by then.
  QTimer::singleShot(20, [keys] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return PressInNextMenu(keys);
    for (const Qt::Key key : keys) QTest::keyClick(popup, key);
  });
}

/// The viewer's View menu as a plug-in holds it; the caller releases it.
VerdMenu AcquireViewMenu() {
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  return view.AcquireMenuByName(view.GetMenubar(), "View");
}

// Looks only at the menus directly in the menu bar and compares object names, not the titles
// shown. The result is null when no menu has the name, so callers assert before they use it.
QMenu* MenuNamed(ViewerWindow& window, const QString& name) {
  for (QAction* action : window.menuBar()->actions())
    if (action->menu() != nullptr && action->menu()->objectName() == name) return action->menu();
  return nullptr;
}

TEST(MenuWindow, TheCommentsMenuShowsAfterTheDocumentMenu) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(2));
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles << action->text();
  // The ampersand marks the mnemonic letter and is part of the action's text, so it has to be in
  // the string searched for. A missing title gives -1, which the next check catches.
  const qsizetype document = titles.indexOf(QStringLiteral("&Document"));
  ASSERT_GE(document, 0) << titles.join(',').toStdString();
  // Keeps the index one past the Document menu inside the list before it is read.
  ASSERT_LT(document + 1, titles.size());
  EXPECT_EQ(titles[document + 1], QStringLiteral("Comments"));
  QMenu* comments = MenuNamed(window, QStringLiteral("Vidadi:TopLevelMenuComments"));
  ASSERT_NE(comments, nullptr);
  // findChild searches all descendants, so the item is found by its name wherever it stands below
  // the menu.
  QAction* add = comments->findChild<QAction*>(QStringLiteral("Vidadi:AddComment"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), QStringLiteral("Add Sticky Note"));
  EXPECT_FALSE(add->icon().isNull());
  EXPECT_EQ(add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_6));
  // A separator ends the group of what the document shows.
  const QList<QAction*> items = comments->actions();
  const auto show = std::find_if(items.begin(), items.end(), [](const QAction* item) {
    return item->objectName() == QStringLiteral("Vidadi:CommentsAndMarkupsMenuItem");
  });
  // The order matters: show + 1 may be formed only once show is known not to be the end.
  ASSERT_TRUE(show != items.end() && show + 1 != items.end());
  EXPECT_TRUE((*(show + 1))->isSeparator());
}

TEST(MenuWindow, ItemsAddedLaterShowAndAskTheirEnableTest) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  VerdMenu viewMenu = AcquireViewMenu();
  Probe probe;
  VerdMenuItem item = AddProbeItem(viewMenu, "Test:Probe", probe);
  QApplication::processEvents();  // the menu bar follows the change
  QMenu* shown = MenuNamed(window, QStringLiteral("View"));
  ASSERT_NE(shown, nullptr);
  QAction* action = shown->findChild<QAction*>(QStringLiteral("Test:Probe"));
  ASSERT_NE(action, nullptr);
  probe.enabled = false;
  // Emitting the signal takes the place of opening the menu. The enable test is asked at that
  // moment, and the action turns grey without a pop-up on the screen.
  Q_EMIT shown->aboutToShow();
  EXPECT_FALSE(action->isEnabled());
  EXPECT_EQ(RunNamedCommand("Test:Probe"), CommandOutcome::kDisabled);
  // aboutToShow is not emitted again here, so the action still has its disabled state. The command
  // runs all the same, which shows that running by name asks the procedure and not the action.
  probe.enabled = true;
  EXPECT_EQ(RunNamedCommand("Test:Probe"), CommandOutcome::kRan);
  EXPECT_EQ(probe.runs, 1);
  // The item leaves the menu before the test gives up its hold on the item and then on the menu.
  view.RemoveMenuItem(item);
  view.ReleaseMenuItem(item);
  view.ReleaseMenu(viewMenu);
  QApplication::processEvents();
  // The action goes only once the window has handled the change, hence the turn of events before
  // this look.
  EXPECT_EQ(shown->findChild<QAction*>(QStringLiteral("Test:Probe")), nullptr);
}

TEST(MenuWindow, APicturedItemShowsItsCheckAndAReleasedPictureNone) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  VerdMenu viewMenu = AcquireViewMenu();
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  // Two icons of the same picture, so the only difference between the items is whether their icon
  // is still alive.
  const VerdIcon kept = MakeHostIcon(red);
  const VerdIcon released = MakeHostIcon(red);
  const auto add = [&](const char* name, VerdIcon icon) {
    const VerdMenuItem item =
        view.NewMenuItem(name, name, nullptr, false, 0, 0, icon, vidadi::gHost.extension);
    view.SetMenuItemMarkedProc(
        item, vidadi::gHost.core->WrapCallback(vidadi::gHost.extension, ToVerdProc(&ProbeMarked)),
        nullptr);
    view.AddMenuItem(viewMenu, item, kVerdMenuEnd);
    return item;
  };
  const VerdMenuItem checked = add("Test:Checked", kept);
  const VerdMenuItem orphan = add("Test:Orphan", released);
  // The icon goes after its item is in the menu but before the window handles the change, so the
  // menu is built with one live handle and one that is no longer valid.
  ReleaseHostIcon(released);
  QApplication::processEvents();  // the menu bar is made anew without failing
  QMenu* shown = MenuNamed(window, QStringLiteral("View"));
  ASSERT_NE(shown, nullptr);
  // The marked procedures are asked as the menu opens, so both checks below depend on this signal.
  Q_EMIT shown->aboutToShow();
  QAction* withPicture = shown->findChild<QAction*>(QStringLiteral("Test:Checked"));
  QAction* withoutPicture = shown->findChild<QAction*>(QStringLiteral("Test:Orphan"));
  ASSERT_NE(withPicture, nullptr);
  ASSERT_NE(withoutPicture, nullptr);
  EXPECT_TRUE(withoutPicture->icon().isNull());
  EXPECT_TRUE(withoutPicture->isChecked());
  // The style draws the picture instead of the check box: its checked form
  // must differ from the plain one.
  ASSERT_TRUE(withPicture->isChecked());
  // The same icon is drawn at one size and in one mode, with only the on and off states differing.
  // Equal images would mean a user could not see the check.
  const QImage on = withPicture->icon().pixmap(16, QIcon::Normal, QIcon::On).toImage();
  const QImage off = withPicture->icon().pixmap(16, QIcon::Normal, QIcon::Off).toImage();
  EXPECT_NE(on, off);
  for (const VerdMenuItem item : {checked, orphan}) {
    view.RemoveMenuItem(item);
    view.ReleaseMenuItem(item);
  }
  view.ReleaseMenu(viewMenu);
  // Only this icon is left to release, as the other one went before the menu was built.
  ReleaseHostIcon(kept);
}

/// A menu that fills itself as it opens: its first opening adds a probe
/// item and a submenu that fills itself in turn.
struct LazyMenus {
  Probe outer, inner;
  // These count the calls, not the items added: only the first call of each procedure adds
  // anything.
  int outerFills = 0, innerFills = 0;
  // Set by the first FillOuter, and null until then. The test that owns the struct clears its
  // procedure and releases it.
  VerdMenu submenu = nullptr;

  static void FillOuter(VerdMenu menu, void* data) {
    auto& lazy = *static_cast<LazyMenus*>(data);
    // The old count is compared: the first call sees 0, goes on and leaves 1, and the second sees
    // 1 and returns. Without this, each opening or search would add items with the same names
    // again.
    if (lazy.outerFills++ > 0) return;
    const VerdViewTable& view = *vidadi::gHost.verdView.table;
    view.ReleaseMenuItem(AddProbeItem(menu, "Test:Lazy", lazy.outer));
    // Unlike the items, the submenu is not released here, because the test needs the handle later
    // to take the procedure off it.
    lazy.submenu = view.NewMenu("Deeper", "Test:DeeperMenu", vidadi::gHost.extension);
    // The submenu starts empty and gets its item only when its own will-show procedure is called,
    // so a search has to go down two levels of filling.
    vidadi::gHost.verdViewUI->SetMenuWillShowProc(lazy.submenu, &FillInner, &lazy);
    const VerdMenuItem holder = view.NewMenuItem("Deeper", "Test:DeeperItem", lazy.submenu, false,
                                                 0, 0, nullptr, vidadi::gHost.extension);
    view.AddMenuItem(menu, holder, kVerdMenuEnd);
    view.ReleaseMenuItem(holder);
  }
  static void FillInner(VerdMenu menu, void* data) {
    auto& lazy = *static_cast<LazyMenus*>(data);
    if (lazy.innerFills++ > 0) return;
    vidadi::gHost.verdView->ReleaseMenuItem(AddProbeItem(menu, "Test:Deepest", lazy.inner));
  }
};

TEST(MenuWindow, ItemsOfMenusThatFillAsTheyOpenRunByNameUnopened) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  VerdMenu viewMenu = view.AcquireMenuByName(view.GetMenubar(), "View");
  // Both will-show procedures get this local's address, so they have to be taken off before the
  // test ends.
  LazyMenus lazy;
  VerdMenu menu = view.NewMenu("Lazy", "Test:LazyMenu", vidadi::gHost.extension);
  vidadi::gHost.verdViewUI->SetMenuWillShowProc(menu, &LazyMenus::FillOuter, &lazy);
  VerdMenuItem holder = view.NewMenuItem("Lazy", "Test:LazyItem", menu, false, 0, 0, nullptr,
                                         vidadi::gHost.extension);
  view.AddMenuItem(viewMenu, holder, kVerdMenuEnd);

  // No item has this name yet. The search has to call the will-show procedures to bring it into
  // being, and then runs it.
  EXPECT_EQ(RunNamedCommand("Test:Lazy"), CommandOutcome::kRan);
  EXPECT_EQ(lazy.outer.runs, 1);
  // The submenu the first filling made is filled in the same search.
  EXPECT_EQ(lazy.innerFills, 1);
  // This item was made during the search for the other one. The guard in FillInner keeps a second
  // search from adding a twin.
  EXPECT_EQ(RunNamedCommand("Test:Deepest"), CommandOutcome::kRan);
  EXPECT_EQ(lazy.inner.runs, 1);
  EXPECT_EQ(RunNamedCommand("Test:NoSuchCommand"), CommandOutcome::kUnknown);

  // The procedures come off first, while both menus are still held, so no later opening or search
  // can reach the local struct.
  vidadi::gHost.verdViewUI->SetMenuWillShowProc(menu, nullptr, nullptr);
  vidadi::gHost.verdViewUI->SetMenuWillShowProc(lazy.submenu, nullptr, nullptr);
  // The item that holds the menu is taken out and released before the menu itself.
  view.RemoveMenuItem(holder);
  view.ReleaseMenuItem(holder);
  view.ReleaseMenu(menu);
  view.ReleaseMenu(lazy.submenu);
  view.ReleaseMenu(viewMenu);
}

TEST(MenuWindow, TheConsoleRunsTheWindowsCommandsByName) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(3));
  ConsoleDock& console = *window.console();
  const double before = window.canvas()->zoom();
  console.Run("app.runCommand('ZoomIn');", "console");
  EXPECT_GT(window.canvas()->zoom(), before);
  // Pages count from 0: from page 0 the first command goes to 1 and the second to 2, the last of
  // three.
  console.Run("app.runCommand('NextPage'); app.runCommand('LastPage');", "console");
  EXPECT_EQ(window.canvas()->currentPage(), 2);
  // At the last page there is no next one.
  console.Run("app.runCommand('NextPage');", "console");
  EXPECT_TRUE(console.output().contains("the command \"NextPage\" is disabled now"))
      << console.output().toStdString();
  // The name has no space in it. Text that reads like a title is not accepted in its place, and
  // the console reports the text it was given.
  console.Run("app.runCommand('Zoom In');", "console");
  EXPECT_TRUE(console.output().contains("there is no command \"Zoom In\""));
}

TEST(MenuWindow, APlugInsToolButtonRunsByNameWhenEnabled) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  Probe probe;
  const VerdToolbar bar = view.NewToolbar("Test:Bar", "Test");
  const VerdToolButton button = view.NewToolButton(InternAtom("Test:Button"), false);
  // Here the plain function is set without WrapCallback, and both procedures share one probe.
  view.SetToolButtonExecuteProc(button, &RunProbe, &probe);
  view.SetToolButtonEnableProc(button, &ProbeEnabled, &probe);
  view.AddToolbarButton(bar, button, kVerdToolbarAfter, nullptr);
  EXPECT_EQ(RunNamedCommand("Test:Button"), CommandOutcome::kRan);
  probe.enabled = false;
  EXPECT_EQ(RunNamedCommand("Test:Button"), CommandOutcome::kDisabled);
  // Still 1: the refused command did not reach the execute procedure.
  EXPECT_EQ(probe.runs, 1);
  view.ReleaseToolButton(button);
  // Once the button is released its name is unknown, not merely disabled.
  EXPECT_EQ(RunNamedCommand("Test:Button"), CommandOutcome::kUnknown);
}

TEST(MenuWindow, ItemsOfAToolButtonsDropDownMenuRunByName) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  const VerdToolbar bar = view.NewToolbar("Test:DropBar", "Test");
  const VerdToolButton button = view.NewToolButton(InternAtom("Test:DropButton"), false);
  view.AddToolbarButton(bar, button, kVerdToolbarAfter, nullptr);
  // The menu fills as it opens: a script may name an item nobody has seen.
  LazyMenus lazy;
  VerdMenu menu = view.NewMenu("Drop", "Test:DropMenu", vidadi::gHost.extension);
  vidadi::gHost.verdViewUI->SetMenuWillShowProc(menu, &LazyMenus::FillOuter, &lazy);
  // The menu is never put in the menu bar; the button is the only way by which the search can
  // reach its items.
  vidadi::gHost.verdViewUI->AttachToolButtonMenu(button, menu);

  EXPECT_EQ(RunNamedCommand("Test:Lazy"), CommandOutcome::kRan);
  EXPECT_EQ(RunNamedCommand("Test:Deepest"), CommandOutcome::kRan) << "in its submenu too";
  // One run each: the outer item and the one in the submenu have separate probes.
  EXPECT_EQ(lazy.outer.runs + lazy.inner.runs, 2);
  lazy.outer.enabled = false;
  EXPECT_EQ(RunNamedCommand("Test:Lazy"), CommandOutcome::kDisabled);
  // A null menu detaches the drop-down. The menu itself lives on through the test's own hold, so
  // it can still be used in the lines below.
  vidadi::gHost.verdViewUI->AttachToolButtonMenu(button, nullptr);
  EXPECT_EQ(RunNamedCommand("Test:Lazy"), CommandOutcome::kUnknown) << "the button let it go";

  vidadi::gHost.verdViewUI->SetMenuWillShowProc(menu, nullptr, nullptr);
  vidadi::gHost.verdViewUI->SetMenuWillShowProc(lazy.submenu, nullptr, nullptr);
  view.ReleaseMenu(menu);
  view.ReleaseMenu(lazy.submenu);
  view.ReleaseToolButton(button);
}

TEST(MenuWindow, AContextMenuRunsTheChosenItemBeforeItReturns) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  VerdMenu menu = view.NewMenu("Context", "Test:Context", vidadi::gHost.extension);
  Probe first;
  Probe second;
  view.ReleaseMenuItem(AddProbeItem(menu, "Test:First", first));
  view.ReleaseMenuItem(AddProbeItem(menu, "Test:Second", second));
  // The user goes down to the second item and presses Return.
  PressInNextMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  const VXPageView pageView = viewer.canvas().handle();
  // Nothing is selected as the menu opens, so the first Down goes to the first item and the second
  // Down to the second. The call returns true once the chosen item has run, so the counts can be
  // read with no further turn of events.
  EXPECT_TRUE(view.PopUpMenu(pageView, menu, 40, 40, true, -1));
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 1);
  // Escape chooses nothing.
  PressInNextMenu({Qt::Key_Escape});
  // False tells the caller that the menu closed without a choice; the count below stays at 1.
  EXPECT_FALSE(view.PopUpMenu(pageView, menu, 40, 40, true, -1));
  EXPECT_EQ(second.runs, 1);
  view.ReleaseMenu(menu);
}

/// A button shown only while its own document is the front one, as a
/// review's buttons are.
bool ShownForItsDocument(void* data) {
  // The data is the address of a handle variable, not the handle itself, hence the extra
  // dereference. That variable has to live as long as the button can be asked.
  return vidadi::gHost.verdView->GetActiveDoc() == *static_cast<VXDoc*>(data);
}

TEST(MenuWindow, AWindowThatComesToTheFrontAsksItsButtonsAgain) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& first = viewer.Open(files.WithPages(1));
  VXDoc firstDoc = first.documentHandle();
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  const VerdToolbar bar = view.NewToolbar("Test:FrontBar", "Front");
  const VerdToolButton button = view.NewToolButton(InternAtom("Test:FrontButton"), false);
  view.SetToolButtonVisibleProc(button, &ShownForItsDocument, &firstDoc);
  view.AddToolbarButton(bar, button, kVerdToolbarAfter, nullptr);
  const auto shownIn = [](ViewerWindow& window) {
    // Handling one event can post further ones, so several turns let the toolbars settle before
    // the action is looked at.
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    const auto* action = window.findChild<QAction*>(QStringLiteral("Test:FrontButton"));
    // A window without an action for the button counts as not showing it, the same as one whose
    // action is hidden.
    return action != nullptr && action->isVisible();
  };
  EXPECT_TRUE(shownIn(first));

  // Another document in front; a change asks every window's button, for it.
  ViewerWindow& second = viewer.Open(files.WithPages(2));
  EXPECT_FALSE(shownIn(second));
  // Every window asks about the same front document, so with the second one in front the first
  // window's button goes too.
  vidadi::gHost.verdViewUI->RefreshToolButton(button);
  EXPECT_FALSE(shownIn(first));
  // Back in front, nothing else happening: its button is there again.
  first.activateWindow();
  // Activation comes from the window system some time after the request. Without the wait the next
  // check could still see the other window in front.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
  EXPECT_TRUE(shownIn(first));
  view.ReleaseToolButton(button);
}

TEST(MenuWindow, AToolbarThatComesLaterStandsAboveThePropertiesStrip) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  const VerdViewTable& view = *vidadi::gHost.verdView.table;
  const VerdToolbar bar = view.NewToolbar("Test:LateBar", "Late");
  const VerdToolButton button = view.NewToolButton(InternAtom("Test:LateButton"), false);
  view.SetToolButtonLabel(button, "Late", 0);
  view.AddToolbarButton(bar, button, kVerdToolbarAfter, nullptr);
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  const auto* late = window.findChild<QToolBar*>(QStringLiteral("Test:LateBar"));
  const auto* strip = window.findChild<QToolBar*>(QStringLiteral("propertiesToolbar"));
  ASSERT_NE(late, nullptr);
  ASSERT_NE(strip, nullptr);
  // The position of a hidden toolbar would prove nothing, so both must be visible before their
  // rows are compared.
  ASSERT_TRUE(late->isVisible());
  ASSERT_TRUE(strip->isVisible());
  // As in a window made after the toolbar came: the strip is the last row.
  EXPECT_GT(strip->y(), late->y());
  view.ReleaseToolButton(button);
}

}  // namespace
}  // namespace verdant

// The menu bar's Comments menu with its Show submenu: the submenu is made
// as it first opens and brought up to date at every opening, its comments
// list item and the menu's own say what choosing them does, its filters
// reach the pages and the list, and it opens and closes every pop-up or
// moves them to the page's edge. The Comments menu also hides the
// commenting toolbar and chooses its tools.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>

#include <QTest>
#include <QToolBar>

#include <optional>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

/// The menu bar's menu of that name, opened as the user would (its
/// will-show procedures run).
QMenu* OpenMenu(ViewerWindow& window, const char* name) {
  for (QMenu* menu : window.findChildren<QMenu*>(QString::fromUtf8(name))) {
    Q_EMIT menu->aboutToShow();
    return menu;
  }
  return nullptr;
}

QAction* ActionIn(QMenu& menu, const char* name) {
  for (QAction* action : menu.actions())
    if (action->objectName() == QString::fromUtf8(name)) return action;
  return nullptr;
}

TEST(ShowMenus, TheCommentsMenuShowsAndHidesCommentsAndTheirPopUps) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));

  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  ASSERT_NE(comments, nullptr);
  QAction* list = ActionIn(*comments, "Vidadi:CommentsSummaryPane");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(), QStringLiteral("Show Comments List"));
  QAction* showItem = ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem");
  ASSERT_TRUE(showItem != nullptr && showItem->menu() != nullptr);
  // Its items are made as it first opens, once for the whole program: a
  // window opened after another had it open (or had a key of it pressed)
  // finds them made, so emptiness here says nothing once another test ran.

  PanelDriver panel(window);  // shows the list through that item
  comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  EXPECT_EQ(ActionIn(*comments, "Vidadi:CommentsSummaryPane")->text(),
            QStringLiteral("Hide Comments List"));
  QMenu& show = *ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem")->menu();
  Q_EMIT show.aboutToShow();
  ASSERT_NE(ActionIn(show, "Vidadi:Hide All Comments"), nullptr);
  EXPECT_EQ(ActionIn(show, "Vidadi:ShowButton:CommentPanel")->text(),
            QStringLiteral("Hide Comments List"));
  // Pop-ups stay hidden while the list is shown (the preference's default),
  // so opening them all waits; a note opened meanwhile can still be closed.
  panel.Script(
      "this.addAnnot({type: 'Text', page: 0, point: [300, 300], name: 'fresh',"
      " popupOpen: true,"
      " popupRect: [320, 200, 480, 300]});");
  Q_EMIT show.aboutToShow();
  EXPECT_FALSE(ActionIn(show, "Vidadi:OpenPopups")->isEnabled());
  // The greyed item says why.
  EXPECT_EQ(ActionIn(show, "Vidadi:OpenPopups")->text(),
            QStringLiteral("Open All Pop-ups (Hidden While the Comments List Is Open)"));
  ASSERT_TRUE(ActionIn(show, "Vidadi:ClosePopups")->isEnabled());
  ActionIn(show, "Vidadi:ClosePopups")->trigger();
  panel.Script(
      "var open = this.getVidadi().filter(function (a) { return a.popupOpen; }).length;\n"
      "if (open !== 0) throw new Error('pop-ups left open with the list shown: ' + open);\n"
      "this.getVidadi().filter(function (a) { return a.name === 'fresh'; })[0].destroy();");
  // Hide the list, then open them all and close them all again.
  ActionIn(show, "Vidadi:ShowButton:CommentPanel")->trigger();
  QApplication::processEvents();
  Q_EMIT show.aboutToShow();
  EXPECT_EQ(ActionIn(show, "Vidadi:ShowButton:CommentPanel")->text(),
            QStringLiteral("Show Comments List"));
  ASSERT_TRUE(ActionIn(show, "Vidadi:OpenPopups")->isEnabled());
  EXPECT_EQ(ActionIn(show, "Vidadi:OpenPopups")->text(), QStringLiteral("Open All Pop-ups"));
  // Opening and closing them is viewing: no comment gets a new date.
  panel.Script(
      "var dates = {};\n"
      "this.getVidadi().forEach(function (a) { dates[a.name] = String(a.modDate); });");
  const char* kSameDates =
      "this.getVidadi().forEach(function (a) {\n"
      "  if (String(a.modDate) !== dates[a.name]) throw new Error('new date on ' + a.name);\n"
      "});";
  ActionIn(show, "Vidadi:OpenPopups")->trigger();
  panel.Script(
      "var all = this.getVidadi();\n"
      "var open = all.filter(function (a) { return a.popupOpen; }).length;\n"
      "if (open === 0 || open !== all.length) throw new Error('open pop-ups: ' + open);");
  panel.Script(kSameDates);
  Q_EMIT show.aboutToShow();
  ActionIn(show, "Vidadi:ClosePopups")->trigger();
  panel.Script(
      "var open = this.getVidadi().filter(function (a) { return a.popupOpen; }).length;\n"
      "if (open !== 0) throw new Error('pop-ups left open: ' + open);");
  panel.Script(kSameDates);

  // Hiding every comment empties the list and says that comments are
  // hidden; the menu then offers Show All, which has nothing to warn of.
  int hiddenWarnings = 0;
  SetRichAlertPresenter([&](RichAlertRequest& request) {
    if (request.message == "How the Comments List shows comments") ++hiddenWarnings;
    return std::optional<int>(0);
  });
  Q_EMIT show.aboutToShow();
  ActionIn(show, "Vidadi:Hide All Comments")->trigger();
  QApplication::processEvents();
  Q_EMIT show.aboutToShow();
  EXPECT_FALSE(ActionIn(show, "Vidadi:Hide All Comments")->isEnabled());
  EXPECT_TRUE(panel.CommentRows().empty());
  EXPECT_EQ(hiddenWarnings, 1);
  ActionIn(show, "Vidadi:Show All Comments")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(panel.CommentRows().size(), 5U);
  EXPECT_NE(panel.Rows().front(), "Some comments are hidden by the Show settings.");
  EXPECT_EQ(hiddenWarnings, 1) << "showing all warns that comments are hidden";
  // A type chosen hides the others; choosing it again lets them all through.
  QMenu& types = *ActionIn(show, "Vidadi:Show Types")->menu();
  Q_EMIT types.aboutToShow();
  ActionIn(types, "Vidadi:Drawing")->trigger();
  EXPECT_EQ(hiddenWarnings, 2);
  Q_EMIT types.aboutToShow();
  ActionIn(types, "Vidadi:Drawing")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(panel.CommentRows().size(), 5U);
  EXPECT_EQ(hiddenWarnings, 2) << "an emptied filter warns that comments are hidden";
  SetRichAlertPresenter(nullptr);
}

/// The names of a menu's items in order, as it shows them once opened.
QStringList NamesIn(QMenu& menu) {
  Q_EMIT menu.aboutToShow();
  QStringList names;
  for (QAction* action : menu.actions()) names << action->objectName();
  return names;
}

bool CommentingToolbarShows(ViewerWindow& window) {
  QApplication::processEvents();
  for (QToolBar* bar : window.findChildren<QToolBar*>(QStringLiteral("Commenting")))
    if (!bar->isHidden()) return true;
  return false;
}

TEST(ShowMenus, TheCommentsMenuHidesTheCommentingToolbarAndChoosesItsTools) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("plain.pdf", 1, {}));
  ASSERT_TRUE(CommentingToolbarShows(window));

  // The viewer's own item, checked while the toolbar shows, after Add Sticky Note.
  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  ASSERT_NE(comments, nullptr);
  const QStringList names = NamesIn(*comments);
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names[1], QStringLiteral("ShowToolbar:Commenting"));
  QAction* toolbar = ActionIn(*comments, "ShowToolbar:Commenting");
  EXPECT_TRUE(toolbar->isCheckable() && toolbar->isChecked());
  toolbar->trigger();
  EXPECT_FALSE(CommentingToolbarShows(window));
  comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  Q_EMIT comments->aboutToShow();
  EXPECT_FALSE(ActionIn(*comments, "ShowToolbar:Commenting")->isChecked());
  ActionIn(*comments, "ShowToolbar:Commenting")->trigger();
  EXPECT_TRUE(CommentingToolbarShows(window));

  // The tools' submenu: the buttons' tools in groups, each choosing its tool.
  comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  QAction* toolsItem = ActionIn(*comments, "CommentsTools");
  ASSERT_TRUE(toolsItem != nullptr && toolsItem->menu() != nullptr);
  QMenu& tools = *toolsItem->menu();
  const QStringList offered = NamesIn(tools);
  for (const char* tool : {"Vidadi:Tool:Text", "Vidadi:Tool:Highlight", "Vidadi:Tool:Square",
                           "Vidadi:Tool:Ink", "Vidadi:Tool:EraseInk"})
    EXPECT_TRUE(offered.contains(QString::fromUtf8(tool))) << tool;
  EXPECT_LT(offered.indexOf(QStringLiteral("Vidadi:Tool:Text")),
            offered.indexOf(QStringLiteral("Vidadi:Tool:Highlight")));
  EXPECT_NE(offered.front(), QStringLiteral("Vidadi:Separator"));
  EXPECT_NE(offered.back(), QStringLiteral("Vidadi:Separator"));
  for (qsizetype i = 1; i < offered.size(); ++i)
    EXPECT_FALSE(offered[i] == offered[i - 1]) << "no two separators in a row";
  QAction* highlight = ActionIn(tools, "Vidadi:Tool:Highlight");
  EXPECT_FALSE(highlight->isChecked());
  highlight->trigger();
  QApplication::processEvents();
  Q_EMIT tools.aboutToShow();
  EXPECT_TRUE(ActionIn(tools, "Vidadi:Tool:Highlight")->isChecked()) << "the tool is chosen";
}

// An open note beside the comments list: hidden while the list shows,
// unless its comment is the one selected, and shown when the preference
// says not to hide; a type that the Show menu hides takes its notes along,
// connector and all.
TEST(ShowMenus, OpenNotesGiveWayToTheListAndGoWithTheirComments) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  const bool before = prefs::GetPrefBool("VXGeneral", "HidePopupIfShowSummary", true);
  prefs::SetPrefBool("VXGeneral", "HidePopupIfShowSummary", true);
  PanelDriver panel(window);
  panel.Script("this.getAnnot(0, 'bob').popupOpen = true;");
  const auto shownNotes = [&] {
    viewer.canvas().viewport()->repaint();
    QApplication::processEvents();
    int shown = 0;
    for (QFrame* note : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
      if (note->isVisible()) ++shown;
    return shown;
  };
  EXPECT_EQ(shownNotes(), 0) << "beside the list";
  panel.Click(panel.Find("Bob", true));
  EXPECT_EQ(shownNotes(), 1) << "the selected comment's note";
  panel.Click(panel.Find("Ann", true));
  EXPECT_EQ(shownNotes(), 0);
  prefs::SetPrefBool("VXGeneral", "HidePopupIfShowSummary", false);
  EXPECT_EQ(shownNotes(), 1) << "the preference keeps notes beside the list";

  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  QMenu& show = *ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem")->menu();
  Q_EMIT show.aboutToShow();
  QMenu& types = *ActionIn(show, "Vidadi:Show Types")->menu();
  Q_EMIT types.aboutToShow();
  SetRichAlertPresenter([](RichAlertRequest&) { return std::optional<int>(0); });
  ActionIn(types, "Vidadi:Drawing")->trigger();
  SetRichAlertPresenter(nullptr);
  EXPECT_EQ(shownNotes(), 0) << "the note went with its hidden comment";
  prefs::SetPrefBool("VXGeneral", "HidePopupIfShowSummary", before);

  // With "Show indicators of comments that are hidden", a dotted frame
  // stands where the hidden note is; without it, the page is bare there.
  const auto framed = [&](bool indicate) {
    prefs::SetPrefBool("VXGeneral", "ShowAnnotIndicator", indicate);
    viewer.canvas().viewport()->repaint();
    QApplication::processEvents();
    const QImage shot = viewer.Grab();
    DeviceRect rect{};
    const PDPage page = vidadi::gHost.pdModel->AcquirePage(window.document()->doc(), 0);
    PDAnnot note = nullptr;
    for (std::int32_t i = 0; i < vidadi::gHost.pdModel->PageAnnotCount(page); ++i)
      if (vidadi::gHost.pdModel->VidadIubtype(vidadi::gHost.pdModel->PageAnnotAt(page, i)) ==
          vidadi::gHost.core->InternAtom("Text"))
        note = vidadi::gHost.pdModel->PageAnnotAt(page, i);
    vidadi::gHost.pdModel->ReleasePage(page);
    if (note == nullptr) return -1;
    vidadi::gHost.verdView->AnnotDeviceRect(viewer.canvas().pageView(), note, &rect, nullptr);
    int grey = 0;
    for (int x = rect.left; x < rect.right; ++x) {
      const QPoint at = (QPointF(x, rect.top) * shot.devicePixelRatio()).toPoint();
      if (shot.rect().contains(at) && qAbs(qGray(shot.pixel(at)) - 128) < 40) ++grey;
    }
    return grey;
  };
  EXPECT_EQ(framed(false), 0);
  EXPECT_GE(framed(true), 3) << "a dotted frame";
  prefs::SetPrefBool("VXGeneral", "ShowAnnotIndicator", false);
}

// The Show menu fills itself as it first opens; its keys work before that:
// Ctrl+Shift+8 hides every comment and Ctrl+8, right after a click on the
// page, shows them again.
TEST(ShowMenus, TheShowMenusKeysWorkBeforeItFirstOpens) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  SetRichAlertPresenter([](RichAlertRequest&) { return std::optional<int>(0); });
  ASSERT_EQ(panel.CommentRows().size(), 5U);
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_8));
  QApplication::processEvents();
  EXPECT_TRUE(panel.CommentRows().empty()) << "Hide All Comments";
  const QPoint bare = viewer.canvas().viewport()->rect().center();
  QTest::mouseClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::NoModifier, bare);
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_8));
  QApplication::processEvents();
  EXPECT_EQ(panel.CommentRows().size(), 5U) << "Show All Comments";
  SetRichAlertPresenter(nullptr);
}

TEST(ShowMenus, AligningPopUpsMovesThemToThePagesEdgeAndBack) {
  CommentFiles files;
  ViewerDriver viewer;
  // A note whose pop-up stands away from both places a pop-up may go.
  ViewerWindow& window = viewer.Open(files.Write(
      "popup.pdf", 1,
      {{0,
        "<< /Type /Annot /Subtype /Text /Rect [100 600 120 620] /T (Ann) /Contents (n)"
        " /NM (note) /Popup << /Type /Annot /Subtype /Popup /Rect [300 400 480 500] >> >>"}}));
  PanelDriver panel(window);
  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  QMenu& show = *ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem")->menu();
  Q_EMIT show.aboutToShow();
  QAction* align = ActionIn(show, "Vidadi:AlignPopups");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(ActionIn(show, "Vidadi:ScaleToFitPopups"), nullptr) << "not in the Comments menu";
  const bool before = align->isChecked();
  // The pop-up's left edge lies in [low, high].
  const auto popupLeftIn = [&](int low, int high) {
    panel.Script(
        "var r = this.getVidadi()[0].popupRect;\n"
        "if (r[0] < " +
        std::to_string(low) + " || r[0] > " + std::to_string(high) +
        ") throw new Error('pop-up at ' + r);");
  };
  for (const bool aligned : {!before, before}) {
    Q_EMIT show.aboutToShow();
    ActionIn(show, "Vidadi:AlignPopups")->trigger();
    QApplication::processEvents();
    Q_EMIT show.aboutToShow();
    EXPECT_EQ(ActionIn(show, "Vidadi:AlignPopups")->isChecked(), aligned);
    if (aligned) {
      popupLeftIn(612, 612);  // the page's right edge
    } else {
      popupLeftIn(100, 120);  // beside the note, at its top right
    }
  }
}

// Open All Pop-ups on comments close together spreads their pop-ups over
// the page as the view shows them (they keep their size at every zoom):
// where the page has room none covers another, and each title stays in sight.
TEST(ShowMenus, OpenAllPopUpsSpreadsThePopUpsOfCommentsCloseTogether) {
  CommentFiles files;
  ViewerDriver viewer;
  std::vector<testing::CommentEntry> notes;
  for (const char* name : {"a", "b", "c", "d"})
    notes.push_back({0, std::string("<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /T (") +
                            name + ") /Contents (n) /NM (" + name + ") >>"});
  ViewerWindow& window = viewer.Open(files.Write("close.pdf", 1, notes));
  // Without the comments list, which would hide the pop-ups beside it.
  const auto script = [&](const std::string& source) {
    return window.console()->Run(source, "test");
  };
  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  QMenu& show = *ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem")->menu();
  for (const double zoom : {1.0, 2.0}) {  // actual size, and twice that
    SCOPED_TRACE(zoom);
    Q_EMIT show.aboutToShow();
    ActionIn(show, "Vidadi:ClosePopups")->trigger();
    vidadi::gHost.verdViewUI->SetPageViewZoom(viewer.canvas().pageView(), zoom * 96.0 / 72.0);
    QApplication::processEvents();
    Q_EMIT show.aboutToShow();
    ActionIn(show, "Vidadi:OpenPopups")->trigger();
    QApplication::processEvents();
    // A pop-up stands on the page 1/zoom as large as its rectangle.
    EXPECT_TRUE(script(
        "var a = this.getVidadi(), r = [], k = " + std::to_string(1.0 / zoom) +
        ";\n"
        "for (var i = 0; i < a.length; i++) if (a[i].popupOpen) r.push(a[i].popupRect);\n"
        "if (r.length != 4) throw new Error('open: ' + r.length);\n"
        "for (var i = 0; i < r.length; i++) for (var j = i + 1; j < r.length; j++) {\n"
        "  var p = r[i], q = r[j];\n"
        "  var pw = (p[2] - p[0]) * k, ph = (p[3] - p[1]) * k;\n"
        "  var qw = (q[2] - q[0]) * k, qh = (q[3] - q[1]) * k;\n"
        "  if (p[0] < q[0] + qw && q[0] < p[0] + pw && p[3] - ph < q[3] && q[3] - qh < p[3])\n"
        "    throw new Error('pop-ups meet: ' + r.join('; '));\n"
        "}\n"))
        << window.console()->output().toStdString();
  }
}

TEST(ShowMenus, ThePanelsShowMenuKeepsPopUpsAndCommentsInsideTheWindow) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  for (const auto& [item, key] : {std::pair{"Vidadi:ScaleToFitPopups", "ScaleToFitPopups"},
                                  std::pair{"Vidadi:ScaleToFitMarkups", "ScaleToFitComments"}}) {
    const bool before = prefs::GetPrefBool("VXGeneral", key, false);
    panel.Choose("Vidadi:Show", QString::fromUtf8(item));
    EXPECT_EQ(prefs::GetPrefBool("VXGeneral", key, false), !before) << item;
    panel.Choose("Vidadi:Show", QString::fromUtf8(item));
    EXPECT_EQ(prefs::GetPrefBool("VXGeneral", key, false), before) << item;
  }

  // Kept inside, a comment chosen in the list that is too large for the
  // view has the view zoom out until it fits; the others leave it alone.
  prefs::SetPrefBool("VXGeneral", "ScaleToFitComments", false);
  panel.Choose("Vidadi:Show", QStringLiteral("Vidadi:ScaleToFitMarkups"));
  viewer.canvas().SetZoom(1);
  panel.Click(panel.Find("Bob", true));
  EXPECT_DOUBLE_EQ(viewer.canvas().zoom(), 1) << "a small note fits as it is";
  viewer.canvas().SetZoom(6);
  panel.Click(panel.Find("Ann", true));
  const double fitted = viewer.canvas().zoom();
  EXPECT_LT(fitted, 6);
  const QSize view = viewer.canvas().viewport()->size();
  const double side = 100 * fitted * PageLayout::kPixelsPerPointAtActualSize;  // the square's
  EXPECT_LE(side, std::min(view.width(), view.height()));
  EXPECT_GT(side, std::min(view.width(), view.height()) * 0.8) << "not smaller than it needs";
  prefs::SetPrefBool("VXGeneral", "ScaleToFitComments", false);
}

}  // namespace
}  // namespace verdant

// The organizer lists the open and recent documents; the plug-in's
// Initiate button and Document menu item list what the registered feed
// drivers offer and run it with the selected document as the scripts'
// current document, for exactly one usable document. With VERDANT_SHOTS
// set to a folder, the organizer and its task menu are written there as
// pictures to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/organizer/organizer_window.h"
#include "host/organizer/recent_files.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "ui/menus/menu_builders.h"

namespace verdant {
namespace {

using organizer::OrganizerWindow;

/// What the driver's items saw when they ran.
struct Seen {
  std::vector<PDDoc> docs;  // the scripts' current document at each run
};
Seen gSeen;

PDDoc ScriptsCurrentDoc() {
  const QSHFTTable& qs = *vidadi::gHost.qshft.table;
  const QSHFTObject doc = qs.CurrentDocObject(qs.GetAppEngine());
  return doc == nullptr ? nullptr : static_cast<PDDoc>(qs.GetPrivateData(doc, "PDDoc"));
}

void Record(void*) { gSeen.docs.push_back(ScriptsCurrentDoc()); }
void Fail(void*) {
  gSeen.docs.push_back(ScriptsCurrentDoc());
  vidadi::RaiseHostError(kErrGeneral, "raised by the test");
}

/// A driver offering a menu made anew at each request, as drivers do.
class TestDriver : public vidadi::CRSSFeedUI {
 public:
  TestDriver(std::string name, std::vector<std::string> titles)
      : CRSSFeedUI(std::move(name)), titles_(std::move(titles)) {}
  VerdMenu GetInitiateMenu() override {
    const VerdMenu menu =
        vidadi::gHost.verdView->NewMenu("Tasks", "TestTasks", vidadi::gHost.extension);
    for (const std::string& title : titles_)
      vidadi::AddMenuItemTitled(menu, ("Test:" + title).c_str(), title.c_str(),
                                {.execute = title == "Fails" ? &Fail : &Record}, nullptr,
                                kVerdMenuEnd, nullptr);
    return menu;
  }

 private:
  std::vector<std::string> titles_;
};

class OrganizerTest : public ::testing::Test {
 protected:
  ~OrganizerTest() override {
    OrganizerWindow::CloseCurrent();
    vidadi::FeedUIRegistry::Instance().Clear();
  }

  OrganizerWindow& Organizer() { return OrganizerWindow::Show(); }
  /// Selects the listed rows whose names are given, and only them.
  void Select(const std::vector<std::string>& names) {
    QTreeWidget* list = Organizer().list();
    list->clearSelection();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      for (const std::string& name : names)
        if (list->topLevelItem(row)->text(0).toStdString() == name)
          list->topLevelItem(row)->setSelected(true);
  }
  QAction* Button() {
    for (QToolBar* bar : Organizer().findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->objectName() == QStringLiteral("SOAP:OrgButton")) return action;
    return nullptr;
  }
  /// The titles of a menu's items as it opens now, with whether each is enabled.
  static std::vector<std::pair<std::string, bool>> Opened(QMenu* menu) {
    Q_EMIT menu->aboutToShow();
    std::vector<std::pair<std::string, bool>> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator())
        items.emplace_back(action->text().toStdString(), action->isEnabled());
    return items;
  }
  static QAction* Find(QMenu* menu, const char* title) {
    for (QAction* action : menu->actions())
      if (action->text() == QString::fromUtf8(title)) return action;
    return nullptr;
  }
  QMenu* TaskSubmenu() {
    QMenu* document = Organizer().findChild<QMenu*>(QStringLiteral("Document"));
    Q_EMIT document->aboutToShow();
    QAction* initiate = Find(document, "Initiate");
    return initiate != nullptr ? initiate->menu() : nullptr;
  }

  testing::OwnUserFolders folders_;
  testing::ViewerDriver viewer_;
  testing::SamplePdfs samples_;
};

TEST_F(OrganizerTest, ListsOpenAndRecentDocumentsAndOffersTheirTasksOneAtATime) {
  const std::string first = samples_.WithPages(1);
  const std::string second = samples_.WithPages(2);
  ViewerWindow& shown = viewer_.Open(first);
  viewer_.Open(second);
  const std::string recent = samples_.WithPages(3);
  organizer::NoteRecentFile(recent);
  organizer::NoteRecentFile(samples_.folder().string() + "/gone.pdf");

  QTreeWidget* list = Organizer().list();
  ASSERT_EQ(list->topLevelItemCount(), 4);
  const auto state = [&](int row) { return list->topLevelItem(row)->text(2).toStdString(); };
  EXPECT_EQ(state(0), "Open");
  EXPECT_EQ(state(1), "Open");
  EXPECT_EQ(state(2), "Missing");  // the newest recent file first
  EXPECT_EQ(state(3), "Recent");

  QAction* button = Button();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Initiate"));
  const std::string firstName = list->topLevelItem(0)->text(0).toStdString();
  const std::string secondName = list->topLevelItem(1)->text(0).toStdString();

  // Without a driver nothing is offered, though the button is there.
  Select({firstName});
  EXPECT_TRUE(button->isEnabled());
  for (const auto& [title, enabled] : Opened(button->menu())) EXPECT_FALSE(enabled) << title;

  // A driver registered now shows up the next time the menus open; one
  // whose name is neither local:// nor urn:// is not asked.
  auto& registry = vidadi::FeedUIRegistry::Instance();
  registry.Register(
      "local://tasks",
      std::make_unique<TestDriver>("local://tasks", std::vector<std::string>{"Review", "Fails"}));
  registry.Register(
      "https://elsewhere",
      std::make_unique<TestDriver>("https://elsewhere", std::vector<std::string>{"Hidden"}));
  const std::vector<std::pair<std::string, bool>> offered = {{"Review", true}, {"Fails", true}};
  EXPECT_EQ(Opened(button->menu()), offered);
  if (const char* shots = std::getenv("VERDANT_SHOTS")) {
    Organizer().grab().save(QString::fromUtf8(shots) + QStringLiteral("/organizer.png"));
    button->menu()->popup(Organizer().mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    button->menu()->grab().save(QString::fromUtf8(shots) + QStringLiteral("/organizer-tasks.png"));
    button->menu()->hide();
  }
  ASSERT_NE(TaskSubmenu(), nullptr);
  EXPECT_EQ(Opened(TaskSubmenu()), offered);

  // A task runs for the selected document and lets go of it after.
  gSeen = {};
  Find(button->menu(), "Review")->trigger();
  ASSERT_EQ(gSeen.docs.size(), 1u);
  EXPECT_EQ(gSeen.docs[0], shown.document()->doc());
  EXPECT_EQ(ScriptsCurrentDoc(), nullptr);
  // A failing one is reported and leaves no document current either.
  const std::size_t failuresBefore = viewer_.failures().size();
  Find(TaskSubmenu(), "Fails")->trigger();
  ASSERT_EQ(gSeen.docs.size(), 2u);
  EXPECT_NE(gSeen.docs[1], nullptr);
  EXPECT_EQ(ScriptsCurrentDoc(), nullptr);
  EXPECT_GT(viewer_.failures().size(), failuresBefore);

  // Two documents, a missing file or nothing: the button and every task
  // are disabled, and nothing runs.
  for (const std::vector<std::string>& selection :
       {std::vector<std::string>{firstName, secondName}, std::vector<std::string>{"gone.pdf"},
        std::vector<std::string>{}}) {
    Select(selection);
    EXPECT_FALSE(button->isEnabled()) << selection.size();
    for (const auto& [title, enabled] : Opened(button->menu())) EXPECT_FALSE(enabled) << title;
  }

  // A recent file no window shows is opened for the task without a window.
  Select({list->topLevelItem(3)->text(0).toStdString()});
  EXPECT_TRUE(button->isEnabled());
  Opened(button->menu());
  Find(button->menu(), "Review")->trigger();
  ASSERT_EQ(gSeen.docs.size(), 3u);
  EXPECT_NE(gSeen.docs[2], nullptr);
  EXPECT_EQ(vidadi::gHost.verdView->DocOfPDDoc(gSeen.docs[2]), nullptr);
}

TEST_F(OrganizerTest, FollowsTheWindowsAndOpensWhatIsChosen) {
  const std::string path = samples_.WithPages(1);
  organizer::NoteRecentFile(path);
  QTreeWidget* list = Organizer().list();
  ASSERT_GE(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Recent"));
  Select({list->topLevelItem(0)->text(0).toStdString()});
  const std::size_t windows = ViewerWindow::All().size();
  Organizer().findChild<QAction*>(QStringLiteral("OrganizerOpen"))->trigger();
  EXPECT_EQ(ViewerWindow::All().size(), windows + 1);
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Open"));
  EXPECT_TRUE(list->topLevelItem(0)->isSelected());  // kept across the new list
  // Opening it again brings its window forward instead of a second one.
  Organizer().findChild<QAction*>(QStringLiteral("OrganizerOpen"))->trigger();
  EXPECT_EQ(ViewerWindow::All().size(), windows + 1);
}

}  // namespace
}  // namespace verdant

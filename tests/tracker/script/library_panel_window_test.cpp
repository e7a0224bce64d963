// The script library's review feed panel in the real tracker window, over
// the real synchronizer and a feed Apache serves: the feed names the panel,
// its items come newest first, and the panel's own view lists them in a
// table that the filter field narrows; a panel may hide the feed, and
// panels hear the program quit.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/host/host_tables.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "host/runtime/core/event_loop.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/apache_server.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_required.h"
#include "tests/tracker/tracker_window_fixture.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/tracker_records.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "urn://vidadi/ReviewFeed";

std::string ReviewFeed() {
  std::string items;
  const char* titles[] = {"Budget", "Bridge inspection", "Safety manual", "Site plan", "Logo"};
  for (int i = 0; i < 5; ++i)
    items += "<item><guid>r" + std::to_string(i) + "</guid><title>" + titles[i] +
             "</title><author>" + (i % 2 ? "Ana" : "Jonas") +
             "</author><link>http://example.org/r" + std::to_string(i) +
             ".pdf</link><pubDate>Mon, 0" + std::to_string(i + 1) +
             " Dec 2026 10:00:00 GMT</pubDate><description>Review " + std::to_string(i) +
             "</description></item>";
  return "<?xml version='1.0' encoding='utf-8'?><rss version='2.0' "
         "xmlns:inbox='http://vidadi.example/Verdant/RSS/Inbox/'><channel><title>Team</title>"
         "<link>http://example.org/</link><description>d</description><inbox:feedUI>" +
         std::string(kPanel) + "</inbox:feedUI>" + items + "</channel></rss>";
}

template <typename T>
T* Widget(const char* name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == name && widget->isVisible())
      if (auto* found = qobject_cast<T*>(widget)) return found;
  return nullptr;
}

class LibraryPanelWindow : public TrackerWindowFixture {
 protected:
  LibraryPanelWindow() : TrackerWindowFixture("library-panel") {}
};

TEST_F(LibraryPanelWindow, AReviewFeedShowsItsReviewsInTheLibrarysTable) {
  verdant::RunDeferredCalls();  // the first turn of the event loop registers the library's
  ASSERT_TRUE(FeedUIRegistry::Instance().Has(kPanel)) << "the script library brought no panel";
  apache_->WriteFile("reviews.xml", ReviewFeed());
  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  const std::int32_t root = manager.CreateRootResource(kSubscriptionsURN);
  const std::string url = apache_->Url("/reviews.xml");
  manager.AddResource(root, url, 2, 0);
  ASSERT_TRUE(tracker_module::ShowTracker(kSubscriptionsURN, true));
  CVXTracker& tracker = *CVXTracker::Get();
  ASSERT_TRUE(PumpUntil([&] {
    const auto found = tracker.current()->nodes.find(url);
    return found != tracker.current()->nodes.end() &&
           tracker.ItemOf(found->second)->GetTitle() == "Team (5)";
  })) << "the feed did not arrive";

  // Newest first: the driver's sortCompare orders the articles.
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  const VXTreeNode feed = tracker.current()->nodes.find(url)->second;
  tree.SetExpanded(tracker.TreeView(), feed, true);
  const VXTreeNode first = tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, feed);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tracker.ItemOf(first)->GetTitle(), "Logo");

  // The panel's own view: every review in the table, then the filter's.
  ASSERT_TRUE(tracker.SelectURL(url));
  QTreeWidget* table = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (table = Widget<QTreeWidget>("tabl")) != nullptr; }));
  EXPECT_EQ(table->topLevelItemCount(), 5);
  EXPECT_EQ(table->topLevelItem(0)->text(0).toStdString(), "Logo");
  QLineEdit* filter = Widget<QLineEdit>("filt");
  ASSERT_NE(filter, nullptr);
  filter->setText("ana");
  Q_EMIT filter->textEdited("ana");
  EXPECT_EQ(table->topLevelItemCount(), 2);  // Ana's two reviews
  auto* panel = dynamic_cast<CJSRSSFeedUI*>(&FeedUIRegistry::Instance().Get(kPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->calls().failures(), 0) << panel->calls().lastReport();

  // A panel that hides the feed takes it out of the tree; with the default
  // panel again it comes back.
  const QSObjectRef engine = QSObjectRef::NewContext();
  CQS::Val driver(engine.engine());
  ASSERT_TRUE(gHost.qshft.table->RunScript(engine.engine(),
                                           "({ shouldFilterFeed: function (s) { return true; } })",
                                           "hide.js", 1, nullptr, nullptr, driver.handle()));
  FeedUIRegistry::Instance().Register(
      kPanel,
      std::make_unique<CJSRSSFeedUI>(kPanel, engine.engine(),
                                     gHost.qshft.table->ValueAsObject(driver.handle()), false));
  tracker.Rebuild();
  EXPECT_EQ(tracker.current()->nodes.count(url), 0u);
  ASSERT_TRUE(FeedUIRegistry::Instance().Remove(kPanel));
  tracker.Rebuild();
  EXPECT_EQ(tracker.current()->nodes.count(url), 1u);

  // The program quits: a panel hears it while its engine runs, then lets
  // its driver go and answers as the default panel.
  CQS::Val quitting(engine.engine());
  ASSERT_TRUE(gHost.qshft.table->RunScript(engine.engine(),
                                           "this.told = 0; ({ willUnload: function () { told++; },"
                                           " getFeedTitle: function () { return 'mine'; } })",
                                           "quit.js", 1, nullptr, nullptr, quitting.handle()));
  FeedUIRegistry::Instance().Register(
      "urn://test/quitting",
      std::make_unique<CJSRSSFeedUI>("urn://test/quitting", engine.engine(),
                                     gHost.qshft.table->ValueAsObject(quitting.handle()), false));
  CRSSFeedUI& quitter = FeedUIRegistry::Instance().Get("urn://test/quitting");
  EXPECT_EQ(quitter.GetFeedTitle(url), "mine");
  FeedUIRegistry::Instance().TellUnloading();
  CQS::Val told(engine.engine());
  ASSERT_TRUE(gHost.qshft.table->RunScript(engine.engine(), "told", "told.js", 1, nullptr, nullptr,
                                           told.handle()));
  EXPECT_EQ(told.GetStdString(), "1");
  EXPECT_EQ(quitter.GetFeedTitle(url), FeedUIRegistry::Instance().GetDefaultUI().GetFeedTitle(url));
  FeedUIRegistry::Instance().Clear();  // not told a second time
  ASSERT_TRUE(gHost.qshft.table->RunScript(engine.engine(), "told", "told.js", 1, nullptr, nullptr,
                                           told.handle()));
  EXPECT_EQ(told.GetStdString(), "1");
}

}  // namespace
}  // namespace vidadi

// The tracker's figures, run by scripts/bench.d/tracker-figures (disabled as
// tests: they time things). Opening the tracker on 1,000 feeds of 100 items
// draws its first screen in at most twice what the host needs to show an
// empty tree and fill it with 1,000 rows; marking 100,000 items read costs
// at most twelve times marking 10,000.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/live_host.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/tracker_records.h"
#include "tracker/window/vx_tracker.h"
#include "ui/views/view_suites.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kOpenLimit = 2.0;
// Ten times the items at a steady cost per item gives a ratio near 10, which leaves a fifth for
// noise; a cost growing with the square of the count would give about 100.
constexpr double kMarkLimit = 12.0;

QApplication& App() {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
  // static and not locals.
  static int argc = 1;
  static char name[] = "tracker_figures";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static auto* app = new QApplication(argc, argv);
  return *app;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Builds the content in memory: a title and a list of unread items. The guids run g0, g1 and so
// on, and repeat from one feed to the next.
CAgg FeedOf(const std::string& title, int items) {
  CAgg feed;
  feed.ConvertTo(kAggAtomDict);
  feeds::SetText(feed, feed_keys::kTitle, title);
  CAgg list;
  list.ConvertTo(kAggArray);
  list.AsArray().Reserve(static_cast<std::size_t>(items));
  for (int i = 0; i < items; ++i) {
    CAgg item;
    item.ConvertTo(kAggAtomDict);
    feeds::SetText(item, feed_keys::kTitle, title + " article " + std::to_string(i));
    feeds::SetText(item, feed_keys::kGuid, "g" + std::to_string(i));
    item.EntryByAtom(feed_keys::kIsRead.Get()) = CAgg(false);
    list.AsArray().PushBack(std::move(item));
  }
  feed.EntryByAtom(feed_keys::kItems.Get()) = std::move(list);
  return feed;
}

class TrackerFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("tracker-figures-" + std::to_string(getpid()));
    fs::remove_all(home_);
    // The variables are set before App() and LiveHost() run, so that whatever reads them during
    // start-up gets this run's own folder. The last argument 1 replaces values from the user's
    // environment.
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    App();
    verdant::testing::LiveHost();
    ASSERT_TRUE(CResourceManager::Get()->EnsureConnected()) << "the synchronizer did not start";
  }
  void TearDown() override {
    tracker_module::ShowTracker({}, false);
    // If the lock file can't be opened, pid stays -1; if its text is no number, it becomes 0. Both
    // must be kept from kill(), which would take them as a whole group of processes.
    pid_t pid = -1;
    std::ifstream(SynchronizerLockPath()) >> pid;
    if (pid > 0) kill(pid, SIGTERM);
    std::error_code ignored;  // the synchronizer may still be leaving its folder
    fs::remove_all(home_, ignored);
  }
  /// Local feeds under the subscriptions' root, their content set directly.
  std::vector<std::int32_t> MakeFeeds(int feeds, int items) {
    CResourceManager& manager = *CResourceManager::Get();
    const std::int32_t root = manager.CreateRootResource(kSubscriptionsURN);
    std::vector<std::int32_t> ids;
    for (int f = 0; f < feeds; ++f) {
      // The item count is part of the URL, so calls for 10,000 and 100,000 items get separate
      // feeds, though both number theirs from 0. Two calls with the same count would repeat URLs.
      const std::string url =
          "urn://vidadi.example/bench/" + std::to_string(items) + "/" + std::to_string(f);
      const std::int32_t id = manager.AddResource(root, url, 0, 0);
      manager.LoadContent(id);
      manager.SetContent(id, FeedOf("Feed " + std::to_string(f), items), 11);
      ids.push_back(id);
    }
    return ids;
  }
  fs::path home_;
};

/// The host alone: an empty tree in a window, filled with 1,000 rows and
/// drawn.
double HostTreeSeconds() {
  const VXWindowSuite& windows = *GetWindowSuite();
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  const auto start = Clock::now();
  VXWindow window = windows.NewWindow("rows");
  GetTrackerFrameSuite()->MakeFullWindow(window, nullptr);
  const VXView view = tree.Create(windows.ContentView(window), 0);
  VXTreeProcs procs{};
  procs.size = sizeof procs;
  // The text is a literal, so the pointer stays valid after the call returns.
  procs.text = [](VXTreeNode, void*) { return "a row of the tree"; };
  tree.SetProcs(view, &procs, nullptr);
  tree.BeginUpdate(view);
  for (int i = 0; i < 1000; ++i) tree.InsertNode(view, kVXTreeInsertLastChild, nullptr);
  tree.EndUpdate(view);
  windows.Show(window);
  QApplication::processEvents();
  // repaint() draws at once and doesn't wait for a later paint event, which puts the drawing
  // inside the measured time.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) widget->repaint();
  // Read before Destroy, so taking the window down isn't counted.
  const double seconds = Seconds(start);
  windows.Destroy(window);
  return seconds;
}

TEST_F(TrackerFigures, DISABLED_OpeningOnAThousandFeedsOfAHundredItems) {
  MakeFeeds(1000, 100);
  // Measured after the feeds exist and before the tracker opens, so neither making them nor the
  // tracker's window falls into the host's time.
  const double host = HostTreeSeconds();
  const auto start = Clock::now();
  ASSERT_TRUE(tracker_module::ShowTracker(kSubscriptionsURN, true));
  QApplication::processEvents();
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) widget->repaint();
  const double tracker = Seconds(start);
  ASSERT_NE(CVXTracker::Get(), nullptr);
  ASSERT_NE(CVXTracker::Get()->current(), nullptr);
  // One node for each feed: the time counts only if the whole tree was there.
  ASSERT_EQ(CVXTracker::Get()->current()->nodes.size(), 1000u);
  std::printf(
      "tracker first screen on 1,000 feeds x 100 items: %.3f s; host tree of 1,000 rows: %.3f s; "
      "ratio %.2f (limit %.1f)\n",
      tracker, host, tracker / host, kOpenLimit);
  EXPECT_LE(tracker / host, kOpenLimit);
}

// The url must be that of id: the marking goes by the url, the check of the unread count by the
// id. Binding is done before the clock starts.
double MarkAllSeconds(std::int32_t id, const std::string& url) {
  CRSSFeedUI& ui = FeedUIRegistry::Instance().GetDefaultUI();
  ui.BindFeedItem(url, -1);
  const auto start = Clock::now();
  ui.MarkAllItems(true);
  QApplication::processEvents();
  const double seconds = Seconds(start);
  // An ASSERT can't be used here, since it needs a function returning void.
  EXPECT_EQ(CResourceManager::Get()->GetUnreadCount(id), 0);
  return seconds;
}

TEST_F(TrackerFigures, DISABLED_MarkingAHundredThousandItemsRead) {
  const std::int32_t small = MakeFeeds(1, 10000).front();
  const std::int32_t large = MakeFeeds(1, 100000).front();
  // The tracker is open during both markings, so what it does in response within the timed span
  // counts too.
  ASSERT_TRUE(tracker_module::ShowTracker(kSubscriptionsURN, true));
  QApplication::processEvents();
  CResourceManager& manager = *CResourceManager::Get();
  const double ten = MarkAllSeconds(small, manager.GetURL(small));
  const double hundred = MarkAllSeconds(large, manager.GetURL(large));
  std::printf("mark all read: 100,000 items %.3f s; 10,000 items %.3f s; ratio %.2f (limit %.1f)\n",
              hundred, ten, hundred / ten, kMarkLimit);
  EXPECT_LE(hundred / ten, kMarkLimit);
}

}  // namespace
}  // namespace vidadi

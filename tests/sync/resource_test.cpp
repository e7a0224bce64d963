// CResource records in a real resource manager (which starts the real
// synchronizer): the merge that keeps read items read, the read maps, and
// use counts over a dependency graph with a cycle.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using namespace feed_keys;

CAgg Feed(const std::string& items) {
  return ParseFeedDocument("<rss version='2.0'><channel><title>F</title>" + items +
                           "</channel></rss>")
      .feed;
}

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    home_ = fs::temp_directory_path() / ("sync-res-" + std::to_string(getpid()));
    fs::remove_all(home_);
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "2", 1);
    manager_ = std::make_unique<CResourceManager>();
    ASSERT_TRUE(manager_->EnsureConnected()) << "the synchronizer did not start";
    root_ = manager_->CreateRootResource("urn://vidadi.example/test/");
  }
  void TearDown() override {
    manager_.reset();
    pid_t pid = -1;
    std::ifstream(SynchronizerLockPath()) >> pid;
    if (pid > 0) {
      // The one this test's manager started: ended, and waited for, so that
      // it writes nothing into the folder being removed.
      const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
      kill(pid, SIGTERM);
      if (process >= 0) {
        pollfd gone{process, POLLIN, 0};
        poll(&gone, 1, 10000);
        close(process);
      }
    }
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  CResource& Added(const std::string& url) {
    const std::int32_t id = manager_->AddResource(root_, url, 0, 0);  // suspended: never fetched
    return *manager_->FindResource(id, false);
  }

  fs::path home_;
  std::unique_ptr<CResourceManager> manager_;
  std::int32_t root_ = -1;
};

TEST_F(Resources, ReadItemsStayReadUntilTheyChange) {
  CResource& feed = Added("http://127.0.0.1:1/a.xml");
  feed.Acquire(1);
  feed.SetContent(
      Feed("<item><title>one</title><guid>1</guid></item>"
           "<item><title>two</title><guid>2</guid></item>"
           "<item><description>three</description></item>"));
  for (std::int32_t i = 0; i < 3; ++i) feed.SetItemRead(i, true);
  EXPECT_EQ(feed.GetUnreadCount(), 0);
  feed.SetContent(
      Feed("<item><title>one</title><guid>1</guid></item>"
           "<item><title>two, changed</title><guid>2</guid></item>"
           "<item><description>three, changed</description></item>"
           "<item><title>new</title><guid>4</guid></item>"));
  EXPECT_TRUE(feed.IsItemRead(0));   // unchanged
  EXPECT_FALSE(feed.IsItemRead(1));  // a changed title
  EXPECT_FALSE(feed.IsItemRead(2));  // no guid: its hash changed
  EXPECT_FALSE(feed.IsItemRead(3));
  EXPECT_EQ(feed.GetUnreadCount(), 3);
  // Marking by guid and by hash finds the item again through the maps.
  feed.MarkItemRead("2", "", true);
  EXPECT_TRUE(feed.IsItemRead(1));
  feed.Release(1);
  EXPECT_EQ(feed.content().GetKind(), kAggEmpty);  // dropped with the last user
}

TEST_F(Resources, UseCountsWalkACycleOnce) {
  CResource& a = Added("http://127.0.0.1:1/a.opml");
  CResource& b = Added("http://127.0.0.1:1/b.opml");
  a.AddDependency(&b);
  b.AddDependency(&a);
  a.Acquire(1);
  EXPECT_EQ(a.useCount(), 1);
  EXPECT_EQ(b.useCount(), 1);
  std::vector<std::int32_t> ids;
  a.CollectDescendantIds(ids);
  EXPECT_EQ(ids, std::vector<std::int32_t>{b.id()});
  EXPECT_TRUE(a.HasDescendant(&a));
  a.Release(1);
  a.Release(1);
  EXPECT_EQ(a.useCount(), 0);
  EXPECT_EQ(b.useCount(), 0);
}

TEST_F(Resources, DependencyStatusIsTheLastFailureFoundAtAnyDepth) {
  CResource& a = Added("http://127.0.0.1:1/s-a.opml");
  CResource& b = Added("http://127.0.0.1:1/s-b.xml");
  CResource& c = Added("http://127.0.0.1:1/s-c.xml");
  a.AddDependency(&b);
  b.AddDependency(&c);
  c.AddDependency(&a);  // a cycle is walked once
  for (CResource* r : {&a, &b, &c}) r->set_status(304);
  EXPECT_EQ(manager_->GetDependencyStatus(a.id()), 200);
  c.set_status(500);
  EXPECT_EQ(manager_->GetDependencyStatus(a.id()), 500);
  b.set_status(401);  // b is visited before c: c's failure is the last
  EXPECT_EQ(manager_->GetDependencyStatus(a.id()), 500);
  EXPECT_TRUE(manager_->HasDependencies(a.id()));
  EXPECT_EQ(manager_->GetDependencyStatus(-7), 404);
  EXPECT_FALSE(manager_->HasDependencies(-7));
}

TEST_F(Resources, PlugInContentIsKeptAndPublishedWhole) {
  CResource& own = Added("file://" + (home_ / "out" / "review.xml").string());
  manager_->SetContent(own.id(), Feed("<item><title>mine</title><guid>m</guid></item>"), 11);
  own.Acquire(1);
  own.Release(1);
  EXPECT_EQ(own.ItemCount(), 1);  // type 11 keeps its content at a use count of 0
  std::string why;
  CAgg update = Feed("<item><title>mine, edited</title><guid>m</guid></item>");
  ASSERT_TRUE(manager_->UpdateFromAggregate(own.id(), update, why)) << why;
  // The synchronizer's copy is the whole written feed, which it then publishes.
  const std::string stored = ResourceContentLock(static_cast<std::uint32_t>(own.id())).ReadAll();
  EXPECT_NE(stored.find("mine, edited"), std::string::npos) << stored;
  EXPECT_EQ(manager_->GetState(own.id()), 1);  // to be created on the server
}

}  // namespace
}  // namespace vidadi

namespace vidadi {
namespace {

TEST(ResourceManagerOff, WithoutTheSynchronizerEveryAnswerIsNoneAtOnce) {
  verdant::testing::LiveHost();
  const auto home =
      std::filesystem::temp_directory_path() / ("sync-off-" + std::to_string(getpid()));
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  gHost.verdViewUI->SetPrefBool("VXTracker", "NeedSynchronizer", false);
  {
    CResourceManager manager;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager.EnsureConnected());
    EXPECT_EQ(manager.CreateRootResource("urn://vidadi.example/x/"), -1);
    EXPECT_EQ(manager.GetId("http://127.0.0.1:1/f.xml", true), -1);
    EXPECT_EQ(manager.GetStatus(7), 404);
    EXPECT_TRUE(manager.GetResourceReadState(7).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(std::filesystem::exists(CommandSocketPath()));  // nothing was started
  }
  gHost.verdViewUI->SetPrefBool("VXTracker", "NeedSynchronizer", true);
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace vidadi

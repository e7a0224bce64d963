// What feeds say about themselves, in a real resource manager with the real
// synchronizer: URLs resolved so that a served feed reaches only its own
// server or the plug-in's resources, icons of sane sizes, feed-panel scripts
// run without privileges and under a time limit, and the resources the
// preferences require.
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
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/thread_cpu_clock.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Two plain red pictures: 16 and 64 pixels a side.
const std::string kSmallPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00"
    "\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x16\x49\x44\x41\x54\x78\xda\x63\xf8\xcf"
    "\xc0\x40\x12\x62\x18\xd5\x30\xaa\x61\xf8\x6a\x00\x00\x90\xf9\xff\x01\xf2\xee\xe8\x57\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    79);
// The length is passed because the picture holds zero bytes: a std::string made from the pointer
// alone would end at the first of them, after 8 bytes, and the size test would then see a broken
// picture instead of a large one.
const std::string kLargePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x40\x00\x00\x00"
    "\x40\x08\x02\x00\x00\x00\x25\x0b\xe6\x89\x00\x00\x00\x4b\x49\x44\x41\x54\x78\xda\xed\xcf\x41"
    "\x09\x00\x00\x08\x00\xb1\xeb\x5f\x5a\x23\xf8\x16\x06\x2b\xb0\xa6\x5e\x4b\x40\x40\x40\x40\x40"
    "\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40"
    "\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\x40\xe0\xb2\xa9\xdc\xf0"
    "\xe2\x60\xe8\xb9\xf7\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    132);

// Both arguments are pasted in as raw XML, `feedLevel` into the channel and `item` after the
// item's title. Their elements need the `i:` prefix, which is bound on the rss element.
CAgg InboxFeed(const std::string& feedLevel, const std::string& item) {
  return ParseFeedDocument(
             "<rss version='2.0' xmlns:i='http://vidadi.example/Verdant/RSS/Inbox/'><channel>"
             "<title>F</title>" +
             feedLevel + "<item><title>one</title>" + item + "</item></channel></rss>")
      .feed;
}

// Each test gets an empty data folder, a fresh manager and a synchronizer started through it.
// TearDown undoes this in reverse: manager, process, folder.
class FeedURLs : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name, so leftovers are removed first.
    home_ = fs::temp_directory_path() / ("sync-urls-" + std::to_string(getpid()));
    fs::remove_all(home_);
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "2", 1);
    Start();
  }
  // Kept apart from SetUp so that a test can connect a second time with the same folder and
  // environment. The ASSERT leaves only this function; when SetUp is the caller, gtest then skips
  // the test body.
  void Start() {
    // The plug-in's start-up hands the tracker's panel maker to the manager; so does the test.
    CResourceManager::SetScriptPanelMaker(&MakeScriptFeedPanel);
    manager_ = std::make_unique<CResourceManager>();
    ASSERT_TRUE(manager_->EnsureConnected()) << "the synchronizer did not start";
    root_ = manager_->CreateRootResource("urn://vidadi.example/test/");
  }
  void TearDown() override {
    manager_.reset();
    // Stays -1 when there is no lock file to read.
    pid_t pid = -1;
    std::ifstream(SynchronizerLockPath()) >> pid;
    // The check matters beyond a missing file: kill() with 0 or -1 would signal a whole process
    // group or every process it may reach.
    if (pid > 0) {
      // Opened before the signal, so that it refers to this very process even if it ends at once.
      // Where the call fails, SIGTERM is still sent but nothing waits for the exit.
      const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
      kill(pid, SIGTERM);
      if (process >= 0) {
        pollfd gone{process, POLLIN, 0};
        // A process descriptor becomes readable when its process ends. The wait lasts at most 10
        // seconds, and the folder is removed either way.
        poll(&gone, 1, 10000);
        close(process);
      }
    }
    // With an error code, remove_all reports failure here instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  /// A loaded resource at `url` whose content is `feed` (never fetched).
  std::int32_t Loaded(const std::string& url, CAgg feed) {
    const std::int32_t id = manager_->AddResource(root_, url, 0, 0);
    // Paired with ReleaseContent in the loop over the cases.
    manager_->LoadContent(id);
    manager_->SetContent(id, std::move(feed), 11);
    return id;
  }

  fs::path home_;
  std::unique_ptr<CResourceManager> manager_;
  // -1 is also what CreateRootResource answers when it has no synchronizer.
  std::int32_t root_ = -1;
};

TEST_F(FeedURLs, AServedFeedReachesOnlyItsOwnServerOrThePlugInsResources) {
  struct Case {
    const char* feedURL;
    const char* feedLevel;  // inbox elements of the channel
    const char* item;       // and of its one item
    const char* feedUI;     // resolved for the feed
    const char* icon;       // resolved for the item
  };
  const Case cases[] = {
      {"http://h.test/dir/f.xml", "<i:feedUI>panel.js</i:feedUI>",
       "<i:icon>http://elsewhere.test/x.png</i:icon>", "http://h.test/dir/panel.js", ""},
      {"http://h.test/dir/f.xml", "<i:feedUI>https://elsewhere.test/p.js</i:feedUI>",
       "<i:icon>pics/x.png</i:icon>", "", "http://h.test/dir/pics/x.png"},
      {"http://h.test/dir/f.xml", "<i:feedUI>urn://vidadi.example/ui</i:feedUI>",
       "<i:icon>local://ReviewIcon</i:icon>", "urn://vidadi.example/ui", "local://ReviewIcon"},
      {"local://feeds/f", "<i:feedUI>https://elsewhere.test/p.js</i:feedUI>",
       "<i:icon>http://elsewhere.test/x.png</i:icon>", "https://elsewhere.test/p.js",
       "http://elsewhere.test/x.png"},
      {"local://feeds/g", "", "<i:icon>x.png</i:icon><i:baseURL>http://base.test/a/</i:baseURL>",
       "", "http://base.test/a/x.png"},
      {"local://feeds/h", "", "<i:icon>x.png</i:icon>", "", "x.png"},
  };
  for (const Case& c : cases) {
    // The elements belong in the trace because the first three rows share one feed URL.
    SCOPED_TRACE(c.feedURL + std::string(" ") + c.feedLevel + c.item);
    const std::int32_t id = Loaded(c.feedURL, InboxFeed(c.feedLevel, c.item));
    // Index -1 asks for the feed itself; 0 and up are items.
    EXPECT_EQ(manager_->GetFeedUIURL(id, -1), c.feedUI);
    EXPECT_EQ(manager_->GetIconURL(id, 0), c.icon);
    // No row has a subfeed element.
    EXPECT_EQ(manager_->GetSubfeedURL(id, 0), "");
    EXPECT_EQ(manager_->GetIconURL(id, 5), "");  // no such item
    manager_->ReleaseContent(id);
  }
  // Not loaded: nothing is told.
  const std::int32_t unloaded = manager_->AddResource(root_, "http://h.test/u.xml", 0, 0);
  EXPECT_EQ(manager_->GetFeedUIURL(unloaded, -1), "");
}

TEST_F(FeedURLs, IconsAreKeptOnlyWhenTheirPictureFitsAListRow) {
  manager_->SetURLIconData("http://h.test/small.png", kSmallPng);
  EXPECT_NE(manager_->GetURLIcon("http://h.test/small.png"), nullptr);
  // Only 16 pixels accepted and 64 refused are pinned down, not the exact limit between them.
  manager_->SetURLIconData("http://h.test/large.png", kLargePng);
  EXPECT_EQ(manager_->GetURLIcon("http://h.test/large.png"), nullptr);
  // Unreadable data for a known URL must also drop the good icon stored before.
  manager_->SetURLIconData("http://h.test/small.png", "no picture at all");
  EXPECT_EQ(manager_->GetURLIcon("http://h.test/small.png"), nullptr);  // replaced
  EXPECT_EQ(manager_->GetURLIcon("http://h.test/never.png"), nullptr);
  EXPECT_EQ(manager_->GetURLIcon(""), nullptr);
  EXPECT_EQ(manager_->GetURLIcon("local://NoSuchImage"), nullptr);
}

TEST_F(FeedURLs, PanelScriptsRunApartWithoutPrivilegesAndUnderATimeLimit) {
  // Panels are registered under their script's URL, so the registry's names show whether a script
  // was accepted.
  const auto registered = [](const std::string& url) {
    for (const std::string& name : FeedUIRegistry::Instance().GetNames())
      if (name == url) return true;
    return false;
  };
  // A server the user has not approved runs no panel script at all.
  const std::string good = "http://h.test/good.js";
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "");
  manager_->RunScriptResource(good, "({ name: 'panel' })");
  EXPECT_FALSE(registered(good));

  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "http://h.test");
  // Assigning to an undeclared name makes a global, which the next script looks for. The
  // parentheses make the braces an object, not a block.
  manager_->RunScriptResource(good, "leaked = 1; ({ name: 'panel' })");
  EXPECT_TRUE(registered(good));

  // Each runs in an engine of its own: nothing of the first is seen.
  const std::string apart = "http://h.test/apart.js";
  // If `leaked` were visible the result would be 0, and a number registers no panel, as `42` shows
  // below.
  manager_->RunScriptResource(apart, "typeof leaked == 'undefined' ? ({}) : 0");
  EXPECT_TRUE(registered(apart));

  const std::string endless = "http://h.test/endless.js";
  // The limit counts the processor time the script takes, however long a
  // loaded machine makes it wait.
  const auto start = verdant::testing::ThreadCpuClock::now();
  // Without the limit this call would never return.
  manager_->RunScriptResource(endless, "for (;;) {}");
  EXPECT_LT(verdant::testing::ThreadCpuClock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(registered(endless));

  // The length 9 keeps the zero byte and what follows; without it the string would shrink to
  // `({})`, a valid panel. The byte `\xff` never occurs in UTF-8, and the last script is empty.
  for (const std::string& refused :
       {std::string("({})\0({})", 9), std::string("({ a: '\xff' })"), std::string()}) {
    manager_->RunScriptResource("http://h.test/refused.js", refused);
    EXPECT_FALSE(registered("http://h.test/refused.js"));
  }
  manager_->RunScriptResource("file:///tmp/x.js", "({})");
  EXPECT_FALSE(registered("file:///tmp/x.js"));
  manager_->RunScriptResource("http://h.test/number.js", "42");
  EXPECT_FALSE(registered("http://h.test/number.js"));
  // Registry and preferences outlive the fixture, so both are emptied for later tests.
  FeedUIRegistry::Instance().Clear();
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "");
}

TEST_F(FeedURLs, RequiredResourcesAreSubscribedAtEveryConnect) {
  CAgg entry;
  entry.EntryByName("ParentURI") = feeds::Utf8Value("urn://vidadi.example/required/");
  entry.EntryByName("ResourceURI") = feeds::Utf8Value("http://127.0.0.1:1/required.xml");
  entry.EntryByName("Flags") = CAgg(std::int32_t{0});
  CAgg incomplete;
  // Has no ParentURI, so this entry must be skipped without spoiling the complete one before it.
  incomplete.EntryByName("ResourceURI") = feeds::Utf8Value("http://127.0.0.1:1/orphan.xml");
  CAgg list;
  list.AsArray().PushBack(entry);
  list.AsArray().PushBack(incomplete);
  const SXCabinet cabinet = list.ToCabinet();
  gHost.verdViewUI->SetPrefCabinet("VXTracker", "Required", cabinet);
  gHost.sxExtra->DestroyCabinet(cabinet);
  // The list is applied on connecting, so a new manager is needed. Resetting first matters: the
  // assignment in Start would build the new manager before destroying the old one.
  manager_.reset();
  Start();
  EXPECT_NE(manager_->GetId("http://127.0.0.1:1/required.xml", true), -1);
  EXPECT_EQ(manager_->GetId("http://127.0.0.1:1/orphan.xml", true), -1);
  CAgg empty;
  // Turns the fresh value into an array without entries, so that later connects require nothing.
  empty.AsArray();
  const SXCabinet none = empty.ToCabinet();
  gHost.verdViewUI->SetPrefCabinet("VXTracker", "Required", none);
  gHost.sxExtra->DestroyCabinet(none);
}

}  // namespace
}  // namespace vidadi

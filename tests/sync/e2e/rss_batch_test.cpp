// Scripts subscribe to feeds through RSS and Net.Subscriptions in batch
// runs: the plug-in starts the synchronizer, which fetches from a real
// Apache; read states survive unchanged downloads and not changed items;
// a synchronizer killed mid-download is started again and the command
// repeated.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "sync/wire/sync_folder.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/support/apache_server.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using vidadi::testing::SyncClient;

std::string Feed(const std::string& firstTitle) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss "
         "version=\"2.0\"><channel><title>News</title>"
         "<item><title>" +
         firstTitle +
         "</title><guid>g1</guid><link>http://h/1</link></item>"
         "<item><title>Caf\xC3\xA9</title><guid>g2</guid><link>http://h/2</link></item>"
         "</channel></rss>";
}

pid_t SynchronizerPid() {
  std::ifstream lock(vidadi::SynchronizerLockPath());
  pid_t pid = -1;
  lock >> pid;
  return pid;
}

class RSSBatch : public BatchFolderTest {
 protected:
  RSSBatch() : BatchFolderTest("rss", 200) {}
  void SetUp() override {
    apache_ = ApacheServer::Start("", why_);
    if (!apache_) VIDADI_PEER_MISSING(why_);
    home_ = folder_ / "home";
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "3", 1);
    apache_->WriteFile("news.xml", Feed("One"));
  }
  void TearDown() override {
    // The synchronizer the runs started: ended by its id.
    if (const pid_t pid = SynchronizerPid(); pid > 0) kill(pid, SIGTERM);
  }
  ProgramRun Run(const std::string& body) {
    return Batch("var URL = \"" + apache_->Url("") + "\";\n" + body, "in.pdf");
  }
  /// Waits until the synchronizer has fetched the feed once.
  void WaitFetched(const std::string& url) {
    try {
      SyncClient client;  // listening before asking, so no change is missed
      const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
      ASSERT_FALSE(rid.empty());
      if (client.Command("GetResourceInfo", {{"id", rid}}).Raw("synchStatusCode") == "0")
        client.ChangeOf(std::stoi(rid));
    } catch (const std::exception& e) {
      FAIL() << "waiting for the first fetch of " << url << ": " << e.what();
    }
  }
  /// Asks the running synchronizer to fetch the feed again and waits for it.
  std::string Refetch(const std::string& url) {
    std::string step = "connecting";
    try {
      SyncClient client;
      step = "asking for the id";
      const std::int32_t rid = std::stoi(client.Command("GetId", {{"url", url}}).Raw("id"));
      step = "asking for a fetch";
      client.Command("SyncResource", {{"id", std::to_string(rid)}});
      step = "waiting for the change of " + std::to_string(rid);
      return client.ChangeOf(rid).Raw("status");
    } catch (const std::exception& e) {
      return step + ": " + e.what();
    }
  }

  std::unique_ptr<ApacheServer> apache_;
  std::string why_;
  fs::path home_;
};

constexpr const char* kShow = R"JS(
  function show(url) {
    var feed = RSS.getContents(url);
    if (!feed) { console.log("none"); return; }
    console.log(feed.Title + ": " + feed.Items.map(function(i) {
      return i.Title + (i.IsRead ? " (read)" : "");
    }).join(", "));
  }
)JS";

TEST_F(RSSBatch, SubscribesFetchesAndKeepsReadItemsRead) {
  const std::string url = apache_->Url("/news.xml");
  ProgramRun run = Run("RSS.addFeed(URL + '/news.xml'); console.log(RSS.feeds.join());");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, url + "\n");
  WaitFetched(url);
  EXPECT_EQ(Refetch(url), "304");  // conditional: nothing changed

  run = Run(std::string(kShow) + "show(URL + '/news.xml'); show(URL + '/other.xml');");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "News: One, Caf\xC3\xA9\nnone\n");
  // The cached copy itself, read through the synchronizer's file system.
  run =
      Run("var s = RSS.getResourceContents(URL + '/news.xml');"
          "console.log(SOAP.stringFromStream(s).indexOf('<title>News</title>') >= 0);"
          "console.log(RSS.getResourceContents(URL + '/other.xml') === undefined);");
  EXPECT_EQ(run.out, "true\ntrue\n") << run.err;

  // The feed panel marks both read (as the synchronizer hears it).
  {
    SyncClient client;
    const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
    for (const char* guid : {"g1", "g2"})
      client.Command("SetReadState", {{"id", rid}, {"read", "1"}, {"guid", guid}});
  }
  EXPECT_EQ(Refetch(url), "304");
  run = Run(std::string(kShow) + "show(URL + '/news.xml');");
  EXPECT_EQ(run.out, "News: One (read), Caf\xC3\xA9 (read)\n") << run.err;

  apache_->WriteFile("news.xml", Feed("One, retitled"));
  EXPECT_EQ(Refetch(url), "200");
  run = Run(std::string(kShow) + "show(URL + '/news.xml');");
  EXPECT_EQ(run.out, "News: One, retitled, Caf\xC3\xA9 (read)\n") << run.err;

  // Net.Subscriptions is the same list; removing empties it.
  run =
      Run("Net.Subscriptions.removeFeed(URL + '/news.xml'); console.log('[' + RSS.feeds.join() + "
          "']');");
  EXPECT_EQ(run.out, "[]\n") << run.err;
}

TEST_F(RSSBatch, ASynchronizerKilledMidDownloadIsStartedAgain) {
  // The feed's server says when the download has begun, through a pipe,
  // and then keeps it going; the test then kills the synchronizer.
  const fs::path started = apache_->root() / "started.fifo";
  ASSERT_EQ(mkfifo(started.c_str(), 0666), 0);
  fs::permissions(started, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                               ~fs::perms::others_exec);
  apache_->WriteScript("slow",
                       "#!/bin/sh\necho 'Content-Type: text/xml'\necho\necho '<rss'\n"
                       "echo started > '" +
                           started.string() + "'\nsleep 3\n");
  const int pipe = open(started.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipe, 0);
  ProgramRun run;
  std::thread batch([&] {
    run = Run(R"(
      RSS.addFeed(URL + '/cgi-bin/slow');
      var until = Date.now() + 1500;
      while (Date.now() < until) {}
      RSS.addFeed(URL + '/news.xml');
      console.log(RSS.feeds.join(' '));
    )");
  });
  pollfd wait{pipe, POLLIN, 0};
  const bool began = poll(&wait, 1, 20000) == 1;
  const pid_t before = SynchronizerPid();
  if (began) kill(before, SIGKILL);
  batch.join();
  close(pipe);
  ASSERT_TRUE(began) << "the download never began";
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, apache_->Url("/cgi-bin/slow") + " " + apache_->Url("/news.xml") + "\n");
  const pid_t now = SynchronizerPid();
  EXPECT_NE(now, before);
  EXPECT_EQ(kill(now, 0), 0);  // a new one runs
}

TEST_F(RSSBatch, APanelScriptFromAServerNotApprovedIsNotRun) {
  apache_->WriteFile("panel.js",
                     "console.log('panel script ran');\n"
                     "({ getInitiateName: function () { return 'Panel'; } })\n");
  const std::string url = apache_->Url("/panel.js");
  ProgramRun run = Run("RSS.addFeed(URL + '/panel.js', 'JS');");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitFetched(url);
  // The next start finds the script among the synchronizer's resources; its
  // server is not among the approved panel origins, so it never runs (the
  // approved case, run without privileges, is the tracker's script tests').
  run = Run("console.log('feeds ' + RSS.feeds.length);");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "The feed panel script " + url + " was not run: its server " +
                         "http://127.0.0.1:" + std::to_string(apache_->port()) +
                         " is not among the approved panel origins "
                         "(VXTracker/ApprovedPanelOrigins).\nfeeds 1\n");
}

TEST_F(RSSBatch, OnlyWebFeedsAndOnlyPrivilegedScripts) {
  const ProgramRun run =
      Run("try { RSS.addFeed('ftp://127.0.0.1/x'); } catch (e) { console.log(e.number); }"
          "RSS.update(); console.log('update without a URL');"
          // A panel registered twice under one URL: the second replaces the first.
          "RSS.addUI('local://panel', { getInitiateName: function () { return 'A'; } });"
          "RSS.addUI('local://panel', { getInitiateName: function () { return 'B'; } });"
          "try { RSS.addUI('local://panel'); } catch (e) { console.log('no driver'); }");
  EXPECT_EQ(run.out, "5\nupdate without a URL\nno driver\n") << run.err;
}

}  // namespace
}  // namespace verdant::e2e

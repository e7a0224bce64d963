// Publishing a reviewer's own feed through the real synchronizer, against
// Apache's WebDAV (behind a fault proxy of ours) and a local folder: the
// server's copy is read and merged before it is written, so a comment that
// another copy of the program put there is kept and only what this publish
// removed goes; a copy written by someone else between the read and the
// write is read again (a conditional PUT answered 412); one this copy saw
// and another deleted since goes. An upload that
// fails says why and leaves no partial file; a damaged catalogue is set
// aside beside the new one and named in the log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/file_size_limit.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace vidadi::testing {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;

constexpr const char* kConfig = R"(
Alias /dav "@ROOT@/dav"
<Directory "@ROOT@/dav">
  Dav On
  Require all granted
</Directory>
)";

constexpr const char* kReviews = "http://vidadi.example/Verdant/RSS/Reviews/";

/// An item of a reviewer's feed, its comment in the review namespace under `prefix`.
std::string Item(const std::string& guid, const std::string& text, const std::string& prefix) {
  return "<item><guid>" + guid + "</guid><title>" + text + "</title><" + prefix +
         ":annot page=\"0\">" + text + "</" + prefix + ":annot></item>";
}

/// A feed with the items; `removed` (null: none) names what a publish removes.
std::string Feed(const std::string& items, const char* removed = nullptr,
                 const std::string& prefix = "r") {
  return std::string("<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:") + prefix + "=\"" +
         kReviews + "\"><channel><title>Ann</title>" +
         (removed != nullptr ? "<" + prefix + ":removed>" + removed + "</" + prefix + ":removed>"
                             : std::string()) +
         items + "</channel></rss>";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// Whether an XML reader of its own takes the file, namespaces and all.
bool ReadsAsXML(const fs::path& path) {
  const std::string check =
      "python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" +
      path.string() + "' 2>/dev/null";
  return std::system(check.c_str()) == 0;
}

using verdant::testing::StFileSizeLimit;

class PublishedFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    apache_ = ApacheServer::Start(kConfig, why_);
    if (!apache_) VIDADI_PEER_MISSING(why_);
    proxy_ = FaultProxy::Start(apache_->port(), why_);
    if (!proxy_) VIDADI_PEER_MISSING(why_);
    home_ = fs::temp_directory_path() / ("korvo-publish-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
    fs::create_directories(apache_->root() / "dav" / "r");
    fs::permissions(apache_->root() / "dav", fs::perms::all);
    fs::permissions(apache_->root() / "dav" / "r", fs::perms::all);
  }
  void TearDown() override {
    client_.reset();
    process_.reset();
    fs::remove_all(home_);
  }
  void StartSynchronizer() {
    process_ = std::make_unique<SynchronizerProcess>(home_, 60, log());
    client_ = std::make_unique<SyncClient>();
    root_ = std::stoi(
        client_->Command("CreateRootResource", {{"urn", "urn://vidadi.example/review"}}).Raw("id"));
  }
  fs::path log() const { return home_ / "synchronizer.log"; }
  fs::path onServer() const { return apache_->root() / "dav" / "r" / "ann.xml"; }
  std::string ServerURL() const { return proxy_->Url("/dav/r/ann.xml"); }

  /// Hands `bytes` over as the plug-in publishes, and waits for the upload's notice.
  CommandText Publish(const std::string& url, const std::string& bytes) {
    const CommandText added = client_->Command(
        "AddResource", {{"parent", std::to_string(root_)}, {"url", url}, {"state", "update"}});
    const std::int32_t rid = std::stoi(added.Raw("id"));
    {
      auto db = OpenSynchronizerDatabase();
      ReplaceResourceContent(*db, static_cast<std::uint32_t>(rid), bytes);
    }
    client_->Command("SetState", {{"id", std::to_string(rid)}, {"state", "update"}});
    client_->Command("SyncResource", {{"id", std::to_string(rid)}});
    rid_ = rid;
    return client_->ChangeOf(rid);
  }

  std::unique_ptr<ApacheServer> apache_;
  std::unique_ptr<FaultProxy> proxy_;
  std::string why_;
  fs::path home_;
  std::unique_ptr<SynchronizerProcess> process_;
  std::unique_ptr<SyncClient> client_;
  std::int32_t root_ = -1;
  std::int32_t rid_ = -1;
};

TEST_F(PublishedFeed, KeepsWhatTheServersCopyHasThatItNeverSawAndLetsGoWhatWasDeleted) {
  StartSynchronizer();
  const fs::path local = home_ / "share" / "ann.xml";
  fs::create_directories(local.parent_path());
  const struct {
    std::string url;
    fs::path file;
  } places[] = {{ServerURL(), onServer()}, {"file://" + local.string(), local}};
  for (const auto& place : places) {
    // Another copy published 0-a (under a prefix of its own); this copy saw
    // 0-b and 0-c, removes 0-b, changes 0-c and adds 0-d.
    std::ofstream(place.file) << Feed(
        Item("0-a", "elsewhere", "x") + Item("0-b", "gone", "x") + Item("0-c", "old", "x"), nullptr,
        "x");
    const CommandText done = Publish(
        place.url, Feed(Item("0-c", "new", "r") + Item("0-d", "added", "r"), "0-b 0-zz%20z"));
    ASSERT_TRUE(done.Raw("status") == "201" || done.Raw("status") == "204")
        << place.url << " " << done.Raw("status") << " " << done.Text("reason");
    const std::string written = ReadFile(place.file);
    for (const char* kept : {"<guid>0-a</guid>", "<guid>0-c</guid>", "<guid>0-d</guid>"})
      EXPECT_EQ(Count(written, kept), 1) << kept << " in " << written;
    EXPECT_EQ(written.find("0-b"), std::string::npos) << written;
    EXPECT_EQ(written.find(">old<"), std::string::npos) << "the server's older 0-c stayed";
    EXPECT_EQ(written.find("removed"), std::string::npos) << "what goes only to us went up";
    EXPECT_TRUE(ReadsAsXML(place.file)) << written;
    // The copy here is what the server got: the plug-in sees 0-a at once.
    EXPECT_EQ(ReadFile(ResourceContentPath(static_cast<std::uint32_t>(rid_))), written);

    // The other copy deletes 0-a and 0-d. This copy's next publish still
    // has 0-a as it saw it, which goes; 0-d it changed meanwhile, which stays.
    std::ofstream(place.file) << Feed(Item("0-c", "new", "r"));
    const CommandText again =
        Publish(place.url, Feed(Item("0-a", "elsewhere", "r") + Item("0-c", "new", "r") +
                                    Item("0-d", "changed here", "r"),
                                ""));
    ASSERT_TRUE(again.Raw("status") == "201" || again.Raw("status") == "204")
        << place.url << " " << again.Raw("status") << " " << again.Text("reason");
    const std::string after = ReadFile(place.file);
    EXPECT_EQ(after.find("0-a"), std::string::npos) << after;
    EXPECT_NE(after.find("changed here"), std::string::npos) << after;
    EXPECT_EQ(Count(after, "<guid>0-c</guid>"), 1) << after;
  }
}

TEST_F(PublishedFeed, ACopyWrittenBetweenTheReadAndTheWriteIsReadAgainAndKept) {
  StartSynchronizer();
  std::ofstream(onServer()) << Feed(Item("0-a", "elsewhere", "r"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // a strong ETag from now on
  // Each upload waits at the proxy: time for another copy to write meanwhile.
  proxy_->Set(3, 0, "PUT");
  std::thread other([&] {
    for (int i = 0;
         i < 300 && proxy_->Requests().find("GET /dav/r/ann.xml 200") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(onServer()) << Feed(Item("0-a", "elsewhere", "r") +
                                      Item("0-e", "meanwhile", "r"));
  });
  const CommandText done = Publish(ServerURL(), Feed(Item("0-d", "mine", "r"), ""));
  other.join();
  EXPECT_TRUE(done.Raw("status") == "201" || done.Raw("status") == "204")
      << done.Raw("status") << " " << done.Text("reason");
  EXPECT_NE(proxy_->Requests().find("PUT /dav/r/ann.xml 412"), std::string::npos)
      << proxy_->Requests();
  const std::string written = ReadFile(onServer());
  for (const char* kept : {"<guid>0-a</guid>", "<guid>0-d</guid>", "<guid>0-e</guid>"})
    EXPECT_EQ(Count(written, kept), 1) << kept << " in " << written;
}

TEST_F(PublishedFeed, AnUploadThatFailsSaysWhyAndLeavesNoPartOfIt) {
  StartSynchronizer();
  const struct {
    int status;
    const char* told;  // the status the plug-in hears
    const char* why;   // in the reason it hears
  } cases[] = {
      {507, "507", "507 (it has no room for it)"},
      {FaultProxy::kCutConnection, "600", "Server returned nothing"},  // not reached
  };
  for (const auto& one : cases) {
    proxy_->Set(0, one.status, "PUT");
    const CommandText failed = Publish(ServerURL(), Feed(Item("0-d", "mine", "r"), ""));
    EXPECT_EQ(failed.Raw("status"), one.told);
    EXPECT_NE(failed.Text("reason").find(one.why), std::string::npos) << failed.Text("reason");
    EXPECT_NE(ReadFile(log()).find(one.why), std::string::npos) << ReadFile(log());
    EXPECT_FALSE(fs::exists(onServer()));
  }
  // Once the server takes it, it goes up.
  proxy_->Set(0, 0);
  client_->Command("SyncResource", {{"id", std::to_string(rid_)}});
  const CommandText done = client_->ChangeOf(rid_);
  EXPECT_EQ(done.Raw("status"), "201") << done.Text("reason");
  EXPECT_NE(ReadFile(onServer()).find("<guid>0-d</guid>"), std::string::npos);

  // A local folder out of room: the partial file goes, the copy there stays.
  client_.reset();
  process_.reset();
  const fs::path share = home_ / "share";
  fs::create_directories(share);
  std::ofstream(share / "ann.xml") << Feed(Item("0-a", "elsewhere", "r"));
  {
    const StFileSizeLimit limit(256 << 10);
    StartSynchronizer();
  }
  const CommandText full = Publish("file://" + (share / "ann.xml").string(),
                                   Feed(Item("0-d", std::string(600 << 10, 'x'), "r"), ""));
  EXPECT_EQ(full.Raw("status"), "507");
  EXPECT_NE(full.Text("reason").find("File too large"), std::string::npos) << full.Text("reason");
  EXPECT_FALSE(fs::exists(share / "ann.xml.part"));
  EXPECT_EQ(ReadFile(share / "ann.xml"), Feed(Item("0-a", "elsewhere", "r")));
}

TEST_F(PublishedFeed, ADamagedCatalogueIsKeptBesideTheNewOneAndNamedInTheLog) {
  setenv("XDG_DATA_HOME", home_.c_str(), 1);
  const fs::path catalogue = SynchronizerDatabasePath();
  fs::create_directories(catalogue.parent_path());
  const std::string damage = "SQLite format 3" + std::string(4096, '\x5a');
  std::ofstream(catalogue, std::ios::binary) << damage;
  StartSynchronizer();
  // The new catalogue works; the damaged one is beside it as it was.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(catalogue.parent_path()))
    if (entry.path().filename().string().starts_with(catalogue.filename().string() + ".damaged-"))
      kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept.front()), damage);
  EXPECT_GT(root_, 0);
  const std::string said = ReadFile(log());
  EXPECT_NE(said.find(catalogue.string()), std::string::npos) << said;
  EXPECT_NE(said.find("kept as " + kept.front().string()), std::string::npos) << said;
}

}  // namespace
}  // namespace vidadi::testing

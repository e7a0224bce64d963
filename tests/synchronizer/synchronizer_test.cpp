// The synchronizer against a real Apache: conditional fetches, changed
// feeds and read states, credentials, failures and slow replies, OPML
// lists that name themselves, and uploads to WebDAV and local folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/apache_server.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace vidadi::testing {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;

constexpr const char* kConfig = R"(
Alias /dav "@ROOT@/dav"
<Directory "@ROOT@/dav">
  Dav On
  Require all granted
</Directory>
LoadModule ratelimit_module /usr/lib/apache2/modules/mod_ratelimit.so
<Location "/dav/slow">
  SetOutputFilter RATE_LIMIT
  SetEnv rate-limit 8
</Location>
<Location "/basic">
  AuthType Basic
  AuthName "Feeds"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Location>
)";

std::string Feed(const std::string& firstTitle) {
  return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title><ttl>30</ttl>"
         "<item><title>" +
         firstTitle +
         "</title><guid>g1</guid></item>"
         "<item><title>Two</title><guid>g2</guid></item></channel></rss>";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Synchronizer : public ::testing::Test {
 protected:
  void SetUp() override {
    apache_ = ApacheServer::Start(kConfig, why_);
    if (!apache_) VIDADI_PEER_MISSING(why_);
    home_ = fs::temp_directory_path() / ("korvo-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(apache_->root() / "dav" / "slow");
    fs::permissions(apache_->root() / "dav", fs::perms::all);
    fs::permissions(apache_->root() / "dav" / "slow", fs::perms::all);
    ::umask(022);  // the user's mask the synchronizer starts with
    process_ = std::make_unique<SynchronizerProcess>(home_, 60);
    client_ = std::make_unique<SyncClient>();
    root_ = std::stoi(
        Command("CreateRootResource", {{"urn", "urn://vidadi.example/tracker"}}).Raw("id"));
  }
  void TearDown() override {
    client_.reset();
    process_.reset();
    fs::remove_all(home_);
  }
  CommandText Command(const std::string& name, const CommandParams& params = {}) {
    return client_->Command(name, params);
  }
  std::int32_t Subscribe(const std::string& url, const std::string& state = "request") {
    const CommandText added =
        Command("AddResource", {{"parent", std::to_string(root_)}, {"url", url}, {"state", state}});
    return added.Has("id") ? std::stoi(added.Raw("id")) : -1;
  }
  CommandText Info(std::int32_t rid) {
    return Command("GetResourceInfo", {{"id", std::to_string(rid)}});
  }
  CommandText Sync(std::int32_t rid) {
    Command("SyncResource", {{"id", std::to_string(rid)}});
    return client_->ChangeOf(rid);
  }

  std::unique_ptr<ApacheServer> apache_;
  std::string why_;
  fs::path home_;
  std::unique_ptr<SynchronizerProcess> process_;
  std::unique_ptr<SyncClient> client_;
  std::int32_t root_ = -1;
};

TEST_F(Synchronizer, FetchesConditionallyAndKeepsReadStatesOfUnchangedItems) {
  apache_->WriteFile("news.xml", Feed("One"));
  const std::int32_t rid = Subscribe(apache_->Url("/news.xml"));
  ASSERT_GT(rid, 0);
  EXPECT_EQ(client_->ChangeOf(rid).Raw("status"), "200");
  EXPECT_EQ(ReadFile(ResourceContentPath(rid)), Feed("One"));
  CommandText info = Info(rid);
  EXPECT_EQ(info.Text("url"), apache_->Url("/news.xml"));
  EXPECT_EQ(info.Raw("unreadItemCount"), "2");
  EXPECT_EQ(info.Raw("synchStatusCode"), "200");
  EXPECT_EQ(info.Raw("contentSize"), std::to_string(Feed("One").size()));
  EXPECT_EQ(Command("ListIds").Raw("ids"), std::to_string(root_) + "," + std::to_string(rid));
  {
    // Catalogues written by earlier versions hold items' fingerprints in
    // this form: another would make every item they hold unread once.
    auto db = OpenSynchronizerDatabase();
    auto query =
        db->PrepareStatement("select last_modified from resources_items where rid=? and guid='g1'");
    query->SetInt(0, rid);
    auto rows = query->ExecuteQuery();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(0), "85b8557b42cd75d1f3982683618c51fd338d284c")
        << "SHA-1 of <title>One</title><guid>g1</guid>, in hexadecimal";
  }

  for (const char* guid : {"g1", "g2"})
    Command("SetReadState",
            {{"id", std::to_string(rid)}, {"read", "1"}, {"guid", guid}, {"hash", "h"}});
  EXPECT_EQ(Info(rid).Raw("unreadItemCount"), "0");
  // Unchanged on the server: a conditional request, answered 304.
  EXPECT_EQ(Sync(rid).Raw("status"), "304");
  CommandText states = Command("GetResourceReadState", {{"id", std::to_string(rid)}});
  EXPECT_EQ(states.Text("0"), "g1&h");
  EXPECT_EQ(states.Text("1"), "g2&h");

  // A changed title makes that item unread again; the other stays read.
  apache_->WriteFile("news.xml", Feed("One, changed"));
  EXPECT_EQ(Sync(rid).Raw("status"), "200");
  EXPECT_EQ(Info(rid).Raw("unreadItemCount"), "1");
  states = Command("GetResourceReadState", {{"id", std::to_string(rid)}});
  EXPECT_EQ(states.Text("0"), "g2&h");
  EXPECT_FALSE(states.Has("1"));
}

TEST_F(Synchronizer, ItemsWithoutGuidOrLinkAreCountedOncePerDownload) {
  // Such items are known by their hash alone; each download replaces the
  // last one's, and a read state kept by hash stays.
  const auto feed = [](const std::string& word) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Plain</title>"
           "<item><title>" +
           word + " one</title></item><item><title>" + word + " two</title></item></channel></rss>";
  };
  apache_->WriteFile("plain.xml", feed("First"));
  const std::int32_t rid = Subscribe(apache_->Url("/plain.xml"));
  ASSERT_GT(rid, 0);
  EXPECT_EQ(client_->ChangeOf(rid).Raw("status"), "200");
  EXPECT_EQ(Info(rid).Raw("unreadItemCount"), "2");
  Command("SetReadState", {{"id", std::to_string(rid)}, {"read", "1"}, {"hash", "h1"}});
  for (const char* word : {"Second", "Third"}) {
    apache_->WriteFile("plain.xml", feed(word));
    EXPECT_EQ(Sync(rid).Raw("status"), "200");
    EXPECT_EQ(Info(rid).Raw("unreadItemCount"), "2") << word;
  }
  EXPECT_EQ(Command("GetResourceReadState", {{"id", std::to_string(rid)}}).Text("0"), "&h1");
}

TEST_F(Synchronizer, AFeedOfMoreItemsThanAnyReviewerReadsKeepsRowsForTheFirstOnly) {
  // Tiny items fit many to the size limit; the catalogue keeps no more of
  // them than the plug-in would ever read.
  std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Many</title>";
  for (int i = 0; i < 50010; ++i) feed += "<item><guid>g" + std::to_string(i) + "</guid></item>";
  feed += "</channel></rss>";
  apache_->WriteFile("many.xml", feed);
  const std::int32_t rid = Subscribe(apache_->Url("/many.xml"));
  ASSERT_GT(rid, 0);
  EXPECT_EQ(client_->ChangeOf(rid).Raw("status"), "200");
  EXPECT_EQ(Info(rid).Raw("unreadItemCount"), "50000");
}

std::string FeedWithEnclosures(const std::string& items) {
  return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Casts</title>" + items +
         "</channel></rss>";
}

std::string EnclosureItem(const std::string& guid, const std::string& url,
                          const std::string& length) {
  return "<item><title>" + guid + "</title><guid>" + guid + "</guid><enclosure url=\"" + url +
         "\" length=\"" + length + "\" type=\"application/octet-stream\"/></item>";
}

TEST_F(Synchronizer, TheFilesAFeedsItemsCarryAreFetchedAsItsDependencies) {
  const std::string sound(3000, 'x');
  apache_->WriteFile("one.bin", sound);
  apache_->WriteFile(
      "casts.xml",
      FeedWithEnclosures(EnclosureItem("a", apache_->Url("/one.bin"), "3000") +
                         // Declared far too large, and not on the web: neither is fetched.
                         EnclosureItem("b", apache_->Url("/huge.bin"), "900000000") +
                         EnclosureItem("c", "file:///etc/passwd", "10")));
  const std::int32_t rid = Subscribe(apache_->Url("/casts.xml"));
  const CommandText changed = client_->ChangeOf(rid);
  EXPECT_EQ(changed.Raw("status"), "200");
  const std::string one = Command("GetId", {{"url", apache_->Url("/one.bin")}}).Raw("id");
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(changed.Raw("dependencies"), one);
  EXPECT_EQ(Command("GetId", {{"url", apache_->Url("/huge.bin")}}).Raw("id"), "");
  EXPECT_EQ(Command("GetId", {{"url", "file:///etc/passwd"}}).Raw("id"), "");
  // The file comes after its feed, whole, and is never read as a feed.
  EXPECT_EQ(client_->ChangeOf(std::stoi(one)).Raw("status"), "200");
  EXPECT_EQ(ReadFile(ResourceContentPath(std::stoi(one))), sound);
  EXPECT_EQ(std::stoi(Info(std::stoi(one)).Text("flags"), nullptr, 16) & 0x1, 0x1);

  // The item goes from the feed: so does its file.
  apache_->WriteFile("casts.xml",
                     FeedWithEnclosures("<item><title>d</title><guid>d</guid></item>"));
  EXPECT_EQ(Sync(rid).Raw("dependencies"), "");
  EXPECT_EQ(Command("GetId", {{"url", apache_->Url("/one.bin")}}).Raw("id"), "");
}

TEST_F(Synchronizer, AsksForCredentialsAndKeepsNoSecret) {
  apache_->WriteBasicUsers("ann", "pw-secret-1");
  apache_->WriteFile("basic/feed.xml", Feed("One"));
  const std::int32_t rid = Subscribe(apache_->Url("/basic/feed.xml"));
  CommandText asked = client_->Notification();
  EXPECT_EQ(asked.name, "AuthenticationRequired");
  EXPECT_EQ(asked.Raw("id"), std::to_string(rid));
  EXPECT_EQ(asked.Text("realm"), "Feeds");
  EXPECT_FALSE(asked.Has("authinfo"));

  // A wrong password comes back with the authinfo that was tried.
  const std::string wrong("ann\0wrong\0", 10), right("ann\0pw-secret-1\0", 16);
  auto base64 = [](const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      const std::uint32_t n =
          (static_cast<unsigned char>(bytes[i]) << 16) |
          (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
          (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
      out += k[n >> 18];
      out += k[(n >> 12) & 63];
      out += i + 1 < bytes.size() ? k[(n >> 6) & 63] : '=';
      out += i + 2 < bytes.size() ? k[n & 63] : '=';
    }
    return out;
  };
  Command("AuthenticateResource", {{"id", std::to_string(rid)}, {"authinfo", base64(wrong)}});
  asked = client_->Notification();
  EXPECT_EQ(asked.name, "AuthenticationRequired");
  EXPECT_EQ(asked.Text("authinfo"), base64(wrong));
  Command("AuthenticateResource", {{"id", std::to_string(rid)}, {"authinfo", base64(right)}});
  EXPECT_EQ(client_->ChangeOf(rid).Raw("status"), "200");
  EXPECT_EQ(ReadFile(ResourceContentPath(rid)), Feed("One"));
  for (const auto& entry : fs::recursive_directory_iterator(home_))
    if (entry.is_regular_file()) {
      EXPECT_EQ(ReadFile(entry.path()).find("pw-secret-1"), std::string::npos) << entry.path();
    }
}

TEST_F(Synchronizer, FailuresAndSlowRepliesLeaveCommandsAnswered) {
  apache_->WriteScript("broken", "#!/bin/sh\necho 'Status: 500 Broken'\necho\necho no\n");
  apache_->WriteScript("slow",
                       "#!/bin/sh\necho 'Content-Type: text/xml'\necho\nsleep 2\necho '<rss "
                       "version=\"2.0\"><channel/></rss>'\n");
  const std::int32_t broken = Subscribe(apache_->Url("/cgi-bin/broken"));
  EXPECT_EQ(client_->ChangeOf(broken).Raw("status"), "500");
  EXPECT_EQ(Info(broken).Raw("synchStatusCode"), "500");
  // Nothing is stored for a failed fetch.
  EXPECT_FALSE(fs::exists(ResourceContentPath(broken)));

  const std::int32_t slow = Subscribe(apache_->Url("/cgi-bin/slow"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Info(broken).Raw("synchStatusCode"), "500");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(client_->ChangeOf(slow).Raw("status"), "200");
  EXPECT_EQ(Subscribe("ftp://127.0.0.1/x"), -1);
}

TEST_F(Synchronizer, AFeedLargerThanAReviewersProgramReadsIsNotKept) {
  // Every reviewer's viewer would read it whole each time the review opens.
  std::string large = "<rss version=\"2.0\"><channel><title>big</title><item><description>";
  large.append(std::size_t{17} << 20, 'x');
  large += "</description></item></channel></rss>";
  apache_->WriteFile("large.xml", large);
  const std::int32_t rid = Subscribe(apache_->Url("/large.xml"));
  ASSERT_GT(rid, 0);
  EXPECT_NE(client_->ChangeOf(rid).Raw("status"), "200");
  EXPECT_FALSE(fs::exists(ResourceContentPath(rid)));
}

TEST_F(Synchronizer, EndsPromptlyWhileFetchesAreUnderWayAndMoreAreDue) {
  // Each answer leaves a mark as it begins, and then keeps the fetch waiting.
  const fs::path begun = apache_->root() / "begun";
  fs::create_directories(begun);
  fs::permissions(begun, fs::perms::all);
  apache_->WriteScript("slower", "#!/bin/sh\ntouch '" + begun.string() + "/'\"$QUERY_STRING\"\n" +
                                     "echo 'Content-Type: text/xml'\necho\nsleep 20\n");
  // More than the workers can take at once: some are still due when it is told to end.
  for (int i = 0; i < 40; ++i) Subscribe(apache_->Url("/cgi-bin/slower?" + std::to_string(i)));
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fs::is_empty(begun) && std::chrono::steady_clock::now() < started)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(fs::is_empty(begun)) << "no transfer began";
  client_.reset();
  kill(process_->pid(), SIGTERM);
  EXPECT_EQ(process_->WaitForExit(8000), 0);
}

TEST_F(Synchronizer, ListsThatNameThemselvesOrEachOtherAreFetchedOnce) {
  const std::string a = apache_->Url("/a.opml"), b = apache_->Url("/b.opml");
  auto opml = [](const std::string& self, const std::string& other) {
    return "<opml version=\"1.0\"><body><outline text=\"me\" xmlUrl=\"" + self +
           "\"/><outline text=\"other\" type=\"rss\" xmlUrl=\"" + other + "\"/></body></opml>";
  };
  apache_->WriteFile("a.opml", opml(a, b));
  apache_->WriteFile("b.opml", opml(b, a));
  const std::int32_t ra = Subscribe(a);
  const CommandText first = client_->ChangeOf(ra);
  const std::vector<std::int32_t> deps = GetIdList(first.Raw("dependencies"));
  ASSERT_EQ(deps.size(), 1u);  // b; never itself
  const std::int32_t rb = deps[0];
  EXPECT_EQ(GetIdList(client_->ChangeOf(rb).Raw("dependencies")), std::vector<std::int32_t>{ra});
  EXPECT_EQ(Info(ra).Raw("synchStatusCode"), "200");
  // Removing the list from the root forgets it and what only it named.
  Command("RemoveResource", {{"id", std::to_string(ra)}, {"parent", std::to_string(root_)}});
  EXPECT_EQ(Command("GetId", {{"url", a}}).Has("id"), true);  // b still names a
}

TEST_F(Synchronizer, UploadsWhatThePlugInWrote) {
  const std::string url = apache_->Url("/dav/reviews/2026/comments.xml");
  const fs::path local = home_ / "share" / "deep" / "comments.xml";
  for (const std::string& target : {url, "file://" + local.string()}) {
    const std::int32_t rid = Subscribe(target, "create");
    {
      auto db = OpenSynchronizerDatabase();
      ReplaceResourceContent(*db, static_cast<std::uint32_t>(rid), Feed("Mine"));
    }
    Command("SetState", {{"id", std::to_string(rid)}, {"state", "create"}});
    const CommandText done = Sync(rid);
    EXPECT_TRUE(done.Raw("status") == "201" || done.Raw("status") == "204")
        << target << done.Raw("status");
  }
  EXPECT_EQ(ReadFile(apache_->root() / "dav/reviews/2026/comments.xml"), Feed("Mine"));
  EXPECT_EQ(ReadFile(local), Feed("Mine"));
  // A local folder is shared with the other reviewers: what the synchronizer
  // made there follows the user's mask (022 here), not its own
  // private one.
  const auto mode = [](const fs::path& path) { return fs::status(path).permissions(); };
  EXPECT_EQ(mode(local), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
  EXPECT_EQ(mode(local.parent_path()), fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
  EXPECT_EQ(mode(local.parent_path().parent_path()), mode(local.parent_path()));
}

TEST_F(Synchronizer, APublishWhileTheFeedIsFetchedIsNeitherReplacedNorTakenBack) {
  // The server's copy takes a few seconds to come (8 KiB a second); the
  // plug-in publishes its own meanwhile, as a reviewer's program does while
  // its folder is fetched again.
  std::string old = Feed("Server's");
  old.insert(old.find("</channel>"), "<description>" + std::string(40000, 'x') + "</description>");
  std::ofstream(apache_->root() / "dav" / "slow" / "feed.xml") << old;
  const std::int32_t rid = Subscribe(apache_->Url("/dav/slow/feed.xml"));
  const auto fetching = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Info(rid).Raw("curSynchSoFar") == "0" && std::chrono::steady_clock::now() < fetching)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(Info(rid).Raw("curSynchSoFar"), "0") << "the fetch did not start";
  {
    auto db = OpenSynchronizerDatabase();
    ReplaceResourceContent(*db, static_cast<std::uint32_t>(rid), Feed("Mine"));
  }
  Command("SetState", {{"id", std::to_string(rid)}, {"state", "update"}});
  Command("SyncResource", {{"id", std::to_string(rid)}});
  // The fetch ends; the publish goes up after it, and the copy here stays ours.
  const fs::path onServer = apache_->root() / "dav" / "slow" / "feed.xml";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadFile(onServer) != Feed("Mine") && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadFile(onServer), Feed("Mine")) << "the publish was lost";
  const ResourceContentLock content(static_cast<std::uint32_t>(rid));
  EXPECT_EQ(content.ReadAll(), Feed("Mine")) << "the server's older copy replaced the publish";
  // The download passed over leaves nothing of itself beside the content.
  for (const auto& entry : fs::directory_iterator(fs::path(content.path()).parent_path()))
    EXPECT_EQ(entry.path().filename().string().find('.'), std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(Synchronizer, AReviewFolderTakenAwayIsAFailureAndIsNotMadeAgain) {
  const fs::path local = home_ / "reviews" / "r1";
  struct Place {
    std::string folder;  // its URL, ending in "/"
    fs::path onDisk;
  };
  const std::vector<Place> places{{apache_->Url("/dav/r1/"), apache_->root() / "dav" / "r1"},
                                  {"file://" + local.string() + "/", local}};
  for (const Place& place : places) {
    const std::int32_t folder = std::stoi(Command("AddResource", {{"parent", std::to_string(root_)},
                                                                  {"url", place.folder},
                                                                  {"state", "request"},
                                                                  {"flags", "4"}})
                                              .Raw("id"));
    // Not made yet: a review nobody published to, listed empty.
    EXPECT_EQ(client_->ChangeOf(folder).Raw("status"), "200") << place.folder;
    fs::create_directories(place.onDisk);
    fs::permissions(place.onDisk, fs::perms::all);
    std::ofstream(place.onDisk / "ann.at.example.org.xml") << Feed("Ann's");
    EXPECT_NE(Sync(folder).Raw("dependencies"), "") << place.folder;

    // Renamed away: a failure, never a review without comments.
    fs::rename(place.onDisk, place.onDisk.string() + "-old");
    EXPECT_EQ(Sync(folder).Raw("status"), "404") << place.folder;
    EXPECT_EQ(Sync(folder).Raw("status"), "404") << place.folder << " (asked again)";

    // A publish into it, and an attachment file inside it, fail and make nothing.
    for (const std::string& file :
         {std::string("bob.at.example.org.xml"), std::string("attachments/0-bob.bin")}) {
      // Held until its bytes are written, so that no early attempt crosses the asked one.
      const std::int32_t rid = Subscribe(place.folder + file, "suspend");
      {
        auto db = OpenSynchronizerDatabase();
        ReplaceResourceContent(*db, static_cast<std::uint32_t>(rid), Feed("Bob's"));
      }
      Command("SetState", {{"id", std::to_string(rid)}, {"state", "create"}});
      const std::string status = Sync(rid).Raw("status");
      EXPECT_TRUE(status == "404" || status == "409") << place.folder << file << ": " << status;
    }
    EXPECT_FALSE(fs::exists(place.onDisk)) << place.folder << " was made again";
  }
}

}  // namespace
}  // namespace vidadi::testing

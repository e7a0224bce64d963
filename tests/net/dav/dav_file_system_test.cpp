// The WebDAV file system against a real Apache with mod_dav: files written,
// read back, listed and removed; locks whose tokens the server accepts;
// logins with basic and digest authentication; the mended failures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "conduit_table.h"
#include "core/agg/agg.h"
#include "core/host/conduit_connections.h"
#include "core/host/host_tables.h"
#include "net/dav/dav_file_system.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"
#include "tests/net/dav/dav_server.h"
#include "tests/support/live_host.h"
#include "tests/support/recording_server.h"
#include "verd_files.h"

namespace vidadi::dav {
namespace {

using verdant::testing::ApacheServer;

// Runs the WebDAV file system through whole rounds against one Apache that the suite shares:
// writing, reading, listing, locking, versioning, logging in and failing. Put, Get and Children
// wrap the open, transfer and close calls, while a SessionScope ties the file system to the test's
// connection for as long as the test runs. What a test writes stays on the server for the next
// one, so each keeps to paths of its own. Failures are checked by return code and by the text in
// lastError.
class DavFileSystem : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = testing::StartDavServer(why_).release(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    verdant::testing::LiveHost();
    if (server_ == nullptr) VIDADI_PEER_MISSING(why_);
    // Fatal, because fs() dereferences this pointer without looking.
    ASSERT_NE(HTTPFileSys(), nullptr) << "init makes the WebDAV file system";
    connection_ = gHost.conduit->OpenConnection("vidadi-test", nullptr, 0);
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 5000, 20000};
    gHost.conduit->SetTimeouts(connection_, &timeouts);
    scope_.emplace(fs(), DavSession{connection_, nullptr});
  }
  void TearDown() override {
    // Ends the session before the connection it uses is closed. Both steps cope with a SetUp that
    // stopped early: the optional is then empty and connection_ still 0.
    scope_.reset();
    if (connection_ > 0) gHost.conduit->CloseConnection(connection_);
  }

  CHTTPFileSysImpl& fs() { return *HTTPFileSys(); }
  std::string Url(const std::string& path) { return server_->Url(path); }

  /// Writes `text` to `url` through Open, Write and Close.
  std::int32_t Put(const std::string& url, const std::string& text) {
    DavOpenFile* file = nullptr;
    // The create flag lets Put make new files as well as overwrite old ones.
    const std::int32_t opened = fs().Open(url, kFileModeWrite | kFileModeCreate, file);
    if (opened != 0) return opened;
    std::int32_t error = 0;
    // With an item size of 1 the returned count is in bytes, so it can be compared with the text's
    // length.
    EXPECT_EQ(fs().Write(text.data(), 1, text.size(), file, error), text.size());
    EXPECT_EQ(error, 0);
    // Close's result is passed on because a refused upload shows up there and not in Open or
    // Write.
    return fs().Close(file);
  }

  /// Reads `url` whole; "<failed>" when it does not open.
  std::string Get(const std::string& url) {
    DavOpenFile* file = nullptr;
    // The marker is no text that a test stores, so a failed open cannot be taken for content.
    if (fs().Open(url, kFileModeRead, file) != 0) return "<failed>";
    std::string text;
    char chunk[4096];
    std::int32_t error = 0;
    // A chunk may come back short, so only the `got` bytes are appended; a count of 0 ends the
    // loop.
    for (std::size_t got; (got = fs().Read(chunk, 1, sizeof chunk, file, error)) > 0;)
      text.append(chunk, got);
    EXPECT_EQ(fs().Close(file), 0);
    return text;
  }

  /// The names of a folder's children, in the server's order.
  std::vector<std::string> Children(const std::string& folder) {
    std::vector<std::string> names;
    DavItemProperties properties;
    std::string url;
    DavFolderIterator* iterator = fs().FirstFolderItem(folder, properties, url);
    // FirstFolderItem has already filled in the first child, so the body runs before the first
    // NextFolderItem. The name is what follows the last slash, so a folder's URL has to arrive
    // without a trailing one: ".../inner" becomes "inner/", while ".../inner/" would give just
    // "/".
    for (bool more = iterator != nullptr; more;
         more = fs().NextFolderItem(iterator, properties, url))
      names.push_back(url.substr(url.rfind('/') + 1) + (properties.folder ? "/" : ""));
    fs().DestroyFolderIterator(iterator);
    // Sorted, so the expected lists do not depend on the order in which the server names the
    // children.
    std::sort(names.begin(), names.end());
    return names;
  }

  static ApacheServer* server_;
  static std::string why_;
  std::int32_t connection_ = 0;
  std::optional<CHTTPFileSysImpl::SessionScope> scope_;
};

ApacheServer* DavFileSystem::server_ = nullptr;
std::string DavFileSystem::why_;

TEST_F(DavFileSystem, FilesAreWrittenReadBackListedAndRemoved) {
  const std::string folder = Url("/dav/round");
  // A folder has to exist before anything is put into it, so each parent is made ahead of its
  // children.
  ASSERT_EQ(fs().CreateFolder(folder + "/"), 0) << fs().lastError();
  ASSERT_EQ(Put(folder + "/notes.txt", "first words"), 0) << fs().lastError();
  ASSERT_EQ(fs().CreateFolder(folder + "/inner/"), 0) << fs().lastError();
  EXPECT_EQ(Get(folder + "/notes.txt"), "first words");
  // The listing holds the children only, never the folder itself.
  EXPECT_EQ(Children(folder + "/"), (std::vector<std::string>{"inner/", "notes.txt"}));

  DavItemProperties properties;
  ASSERT_EQ(fs().GetItemProperties(folder + "/", properties), 0);
  EXPECT_TRUE(properties.exists);
  EXPECT_TRUE(properties.folder);
  // `properties` still says "folder" from the call above, so this also checks that a new answer
  // overwrites the old flags.
  ASSERT_EQ(fs().GetItemProperties(folder + "/notes.txt", properties), 0);
  EXPECT_TRUE(properties.exists);
  EXPECT_FALSE(properties.folder);
  // "first words" is 11 bytes long.
  EXPECT_EQ(properties.length, 11);
  EXPECT_TRUE(properties.modifiedKnown);

  // Opening for writing alone sends no GET and starts empty: the old text goes.
  DavOpenFile* file = nullptr;
  ASSERT_EQ(fs().Open(folder + "/notes.txt", kFileModeWrite, file), 0);
  // Starts at -1, so a call that succeeds without setting the length would be caught.
  std::int64_t length = -1;
  EXPECT_EQ(fs().GetEndOfFile(file, length), 0);
  EXPECT_EQ(length, 0);
  std::int32_t error = 0;
  fs().Write("new", 1, 3, file, error);
  EXPECT_EQ(fs().HardFlush(file), 0);
  EXPECT_EQ(fs().Close(file), 0);
  EXPECT_EQ(Get(folder + "/notes.txt"), "new");

  ASSERT_EQ(fs().Remove(folder + "/notes.txt"), 0);
  // A missing item is an answer, not an error: the call returns 0 and `exists` is false.
  ASSERT_EQ(fs().GetItemProperties(folder + "/notes.txt", properties), 0);
  EXPECT_FALSE(properties.exists);
  // The folder still contains "inner", so removal has to take the contents along. The next line
  // looks at the server's disk instead of trusting the reply.
  ASSERT_EQ(fs().RemoveFolder(folder + "/"), 0);
  EXPECT_FALSE(std::filesystem::exists(server_->root() / "htdocs/dav/round"));
}

TEST_F(DavFileSystem, ALockIsHeldWithItsTokenAndOnlyThatTokenUnlocks) {
  const std::string url = Url("/dav/locked.txt");
  ASSERT_EQ(Put(url, "before"), 0) << fs().lastError();
  ASSERT_EQ(fs().PerformItemOperation(url, "lock", nullptr, nullptr), 0) << fs().lastError();
  // The file system remembers the token per URL, angle brackets included, and Put needs no extra
  // argument to use it.
  const std::string token = fs().LockTokenOf(url);
  EXPECT_TRUE(token.starts_with("<opaquelocktoken:")) << token;

  // Anyone else is refused while the lock holds...
  DavReply reply;
  const std::string body = "intruder";
  // Goes out through SendDavRequest directly, past the file system and its stored tokens, and so
  // plays another client even on the same connection. It points at `body`, which must live until
  // the second sending below.
  DavRequestSpec stranger{url, "PUT", kFileModeRead};
  stranger.body = &body;
  SendDavRequest(DavSession{connection_, nullptr}, stranger, reply);
  // 423 is WebDAV's "Locked".
  EXPECT_EQ(reply.status, 423);
  // ...while our PUT carries the token and is taken.
  ASSERT_EQ(Put(url, "under the lock"), 0) << fs().lastError();
  EXPECT_EQ(Get(url), "under the lock");

  ASSERT_EQ(fs().PerformItemOperation(url, "unlock", nullptr, nullptr), 0) << fs().lastError();
  EXPECT_EQ(fs().LockTokenOf(url), "");
  SendDavRequest(DavSession{connection_, nullptr}, stranger, reply);
  // The very request that was refused is now taken; 204 means that an existing file was
  // overwritten.
  EXPECT_EQ(reply.status, 204);
  // Unlocking what we do not hold says so and sends nothing.
  EXPECT_EQ(fs().PerformItemOperation(url, "unlock", nullptr, nullptr), -1);
  EXPECT_NE(fs().lastError().find("not locked"), std::string::npos);
}

TEST_F(DavFileSystem, VersioningReportsWhatTheServerAllowsAndCheckinNeedsVersionControl) {
  const std::string url = Url("/dav/versions.txt");
  ASSERT_EQ(Put(url, "v1"), 0);
  // The result is compared whole, not masked, so the server must offer locking and nothing beyond
  // it.
  EXPECT_EQ(fs().PerformItemOperation(url, "versioning", nullptr, nullptr), kCanLock);
  std::map<std::string, std::string> parameters{{"Comment", "first"}};
  // The server offers no version control for this file, so a check-in has to fail and name the
  // method that was missing.
  EXPECT_EQ(fs().PerformItemOperation(url, "checkin", &parameters, nullptr), -1);
  EXPECT_NE(fs().lastError().find("VERSION-CONTROL"), std::string::npos) << fs().lastError();
  EXPECT_EQ(fs().PerformItemOperation(url, "label", nullptr, nullptr), -1);
}

TEST_F(DavFileSystem, LoginsWithBasicAndDigestAuthentication) {
  for (const char* realm : {"/basic", "/digest"}) {
    CAgg good;
    soap::Entry(good, "Username") = soap::TextValue("ann");
    soap::Entry(good, "Password") = soap::TextValue("pass word");
    {
      // Nested inside the fixture's session and using another connection. The scope keeps the
      // address of `good`, which is therefore declared outside the braces; they end this login
      // before the wrong one begins.
      const CHTTPFileSysImpl::SessionScope login(fs(), {gConnections.further[0], &good});
      const std::string url = Url(std::string(realm) + "/report.txt");
      // The realm's name is the content, so text read from the other realm would be noticed.
      ASSERT_EQ(Put(url, realm), 0) << realm << ": " << fs().lastError();
      EXPECT_EQ(Get(url), realm);
      EXPECT_EQ(Children(Url(std::string(realm) + "/")), (std::vector<std::string>{"report.txt"}));
    }
    CAgg bad;
    soap::Entry(bad, "Username") = soap::TextValue("ann");
    soap::Entry(bad, "Password") = soap::TextValue("wrong");
    // Same connection and same file as the good login, so the 401 can only stem from the password,
    // and the earlier login must not be reused.
    const CHTTPFileSysImpl::SessionScope login(fs(), {gConnections.further[0], &bad});
    DavItemProperties properties;
    EXPECT_EQ(fs().GetItemProperties(Url(std::string(realm) + "/report.txt"), properties), -1);
    EXPECT_NE(fs().lastError().find("401"), std::string::npos) << fs().lastError();
  }
}

TEST_F(DavFileSystem, FailuresAreErrorsNotSuccesses) {
  // A missing file does not open as the server's "not found" page.
  DavOpenFile* file = nullptr;
  EXPECT_EQ(fs().Open(Url("/dav/missing.txt"), kFileModeRead, file), kOpenFailed);
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(fs().lastError().find("not found"), std::string::npos) << fs().lastError();
  // A folder under a missing parent is not made.
  EXPECT_EQ(fs().CreateFolder(Url("/dav/no/such/parent/")), -1);
  // An upload the server refuses (no WebDAV outside its folders) fails the close.
  ASSERT_EQ(fs().Open(Url("/plain.txt"), kFileModeWrite | kFileModeCreate, file), 0);
  std::int32_t error = 0;
  fs().Write("x", 1, 1, file, error);
  EXPECT_EQ(fs().Close(file), kCloseUploadFailed);
  EXPECT_NE(fs().lastError().find("405"), std::string::npos) << fs().lastError();
  // A server that is not there is no success either.
  const std::string nowhere = "http://127.0.0.1:9/dav/x.txt";
  DavItemProperties properties;
  // Unlike a missing file, which returns 0 with `exists` false, an unreachable server gives -1, as
  // nothing is known about the item.
  EXPECT_EQ(fs().GetItemProperties(nowhere, properties), -1);
}

TEST_F(DavFileSystem, MkcolAnswered404IsAFailure) {
  std::string why;
  const auto peer = verdant::testing::RecordingServer::Start(why);
  if (!peer) VIDADI_PEER_MISSING(why);
  // A 404 to a delete or lookup may mean "not there", but here it means that no folder was made.
  EXPECT_EQ(fs().CreateFolder(peer->Url("/status/404")), -1);
  EXPECT_NE(fs().lastError().find("404"), std::string::npos) << fs().lastError();
}

TEST_F(DavFileSystem, PathsResolveAgainstTheirFolder) {
  const std::string base = Url("/dav/a/b.txt");
  // A file's parent is its folder, a folder's parent is one level up, and the root has none:
  // "/dav/a/b.txt", "/dav/a/", "/dav/" step by step.
  EXPECT_EQ(fs().GetParent(base), Url("/dav/a/"));
  EXPECT_EQ(fs().GetParent(Url("/dav/a/")), Url("/dav/"));
  EXPECT_EQ(fs().GetParent(Url("/")), "");
  // The name replaces the last part of the base, "b.txt", and its space is escaped as %20.
  EXPECT_EQ(fs().CreatePath("Cstring", "c d.txt", &base), Url("/dav/a/c%20d.txt"));
  const std::string folder = Url("/dav/a/");
  // A base that is already a full URL below the folder is expected back unchanged.
  EXPECT_EQ(fs().CreatePath("FolderPathName", folder, &base), base);
  // Without a base a relative name cannot be resolved, and the result is empty.
  EXPECT_EQ(fs().CreatePath("Cstring", "relative.txt", nullptr), "");
  // Room for four characters and the closing NUL, so "b.txt" is cut to "b.tx"; the call still
  // reports success.
  char name[5];
  EXPECT_EQ(fs().GetName(base.c_str(), name, sizeof name), 0);
  EXPECT_STREQ(name, "b.tx");
  EXPECT_EQ(fs().GetName(nullptr, name, sizeof name), -1);
}

}  // namespace
}  // namespace vidadi::dav

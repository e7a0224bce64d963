// Listings that a sound server never sends, from CGI scripts of a real
// Apache: ill-formed, bloated, cut off, very long; and the answers that
// steer the file system (no PROPFIND, relative hrefs, version properties).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "conduit_table.h"
#include "core/host/host_tables.h"
#include "net/dav/dav_file_system.h"
#include "tests/net/dav/dav_server.h"
#include "tests/support/live_host.h"
#include "tests/support/recording_server.h"

namespace vidadi::dav {
namespace {

using verdant::testing::ApacheServer;

// Every script answers PROPFIND and REPORT with the listing it builds and
// HEAD with 200; the listing's hrefs are relative to the server.
constexpr const char* kListing = R"(#!/usr/bin/python3
import os, sys
method = os.environ.get("REQUEST_METHOD", "")
name = os.environ.get("SCRIPT_NAME", "")
out = sys.stdout.buffer
def answer(status, body=b""):
    out.write(b"Status: " + status + b"\r\nContent-Type: text/xml\r\n\r\n" + body)
def response(href, props=b""):
    return (b"<D:response><D:href>" + href.encode() + b"</D:href><D:propstat><D:prop>" + props +
            b"</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>")
head = b'<?xml version="1.0"?><D:multistatus xmlns:D="DAV:">'
kind = name.rsplit("/", 1)[-1]
if method == "HEAD":
    answer(b"200 OK")
elif kind == "no-propfind":
    answer(b"405 Method Not Allowed")
elif kind == "ill-formed":
    answer(b"207 Multi-Status", head + response(name + "/a.txt") + b"<D:response><D:href>/b</D:prop>")
elif kind == "many":
    out.write(b"Status: 207 Multi-Status\r\nContent-Type: text/xml\r\n\r\n" + head)
    out.write(response(name + "/"))
    for i in range(100000):
        out.write(response("%s/f%06d.txt" % (name, i), b"<D:getcontentlength>%d</D:getcontentlength>" % i))
    out.write(b"</D:multistatus>")
elif kind == "huge":
    out.write(b"Status: 207 Multi-Status\r\nContent-Type: text/xml\r\n\r\n" + head)
    out.write(b"<D:response><D:href>" + name.encode() + b"/a</D:href><D:propstat><D:prop><D:comment>")
    block = b"x" * (1 << 20)
    for i in range(100):
        out.write(block)
    out.write(b"</D:comment></D:prop></D:propstat></D:response></D:multistatus>")
elif kind == "long-href":
    answer(b"207 Multi-Status", head + response(name + "/" + "n" * 9000) + b"</D:multistatus>")
elif kind == "versions":
    answer(b"207 Multi-Status", head +
           response(name + "/v1", b"<D:version-name>1</D:version-name><D:comment>first</D:comment>") +
           response(name + "/v2", b"<D:version-name>2</D:version-name><D:creator-displayname>ann</D:creator-displayname>") +
           b"</D:multistatus>")
else:
    answer(b"404 Not Found")
)";

class DavBadAnswers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = testing::StartDavServer(why_).release();
    if (server_ == nullptr) return;
    // The same script is stored under six names and picks its answer from the last part of its own
    // path. A name here must match one of its branches, or the script answers 404.
    for (const char* name : {"no-propfind", "ill-formed", "many", "huge", "long-href", "versions"})
      server_->WriteScript(name, kListing);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    verdant::testing::LiveHost();
    if (server_ == nullptr) VIDADI_PEER_MISSING(why_);
    // One connection per test, opened after the server check. TearDown also runs when SetUp stops
    // early, so connection_ starts at 0 and only a positive value is closed.
    connection_ = gHost.conduit->OpenConnection("vidadi-test", nullptr, 0);
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 5000, 60000};
    gHost.conduit->SetTimeouts(connection_, &timeouts);
    scope_.emplace(fs(), DavSession{connection_, nullptr});
  }
  void TearDown() override {
    // The session ends before its connection is closed, since it was given that connection's
    // number.
    scope_.reset();
    if (connection_ > 0) gHost.conduit->CloseConnection(connection_);
  }

  CHTTPFileSysImpl& fs() { return *HTTPFileSys(); }

  /// Lists a folder: the number of children, or -1 when the listing failed.
  long Count(const std::string& folder) {
    DavItemProperties properties;
    std::string url;
    DavFolderIterator* iterator = fs().FirstFolderItem(folder, properties, url);
    // A null iterator means either an empty folder or a failed listing, and only lastError tells
    // them apart.
    if (iterator == nullptr) return fs().lastError().empty() ? 0 : -1;
    // Starts at 1 because FirstFolderItem has already delivered the first child; the loop adds the
    // others.
    long count = 1;
    while (fs().NextFolderItem(iterator, properties, url)) ++count;
    fs().DestroyFolderIterator(iterator);
    return count;
  }

  static ApacheServer* server_;
  static std::string why_;
  std::int32_t connection_ = 0;
  // Optional, so that the session can begin in SetUp and end at a chosen point in TearDown.
  std::optional<CHTTPFileSysImpl::SessionScope> scope_;
};

ApacheServer* DavBadAnswers::server_ = nullptr;
std::string DavBadAnswers::why_;

TEST_F(DavBadAnswers, BrokenListingsFailWithTheirReason) {
  struct Case {
    const char* script;
    const char* reason;
  };
  // Each script crosses one limit: "huge" puts 100 blocks of 1 MiB into a single comment, against
  // 65536, and "long-href" sends a name of 9000 characters, against 8192. "ill-formed" closes an
  // href with the wrong tag.
  for (const Case& c : {Case{"ill-formed", "not well-formed"}, Case{"huge", "longer than 65536"},
                        Case{"long-href", "longer than 8192"}}) {
    // The ill-formed listing begins with one sound entry, yet -1 is expected and not 1: the fault
    // must surface before any item is handed out.
    EXPECT_EQ(Count(server_->Url("/cgi-bin/") + c.script), -1) << c.script;
    // The reason is matched as a part of the message, so an unrelated failure, such as a refused
    // connection, does not pass for the expected one.
    EXPECT_NE(fs().lastError().find(c.reason), std::string::npos)
        << c.script << ": " << fs().lastError();
  }
}

TEST_F(DavBadAnswers, AListingCutOffMidBodyFails) {
  // This test uses a recording server of its own, started here and kept for the length of the
  // test, in place of the suite's Apache.
  std::string why;
  const auto peer = verdant::testing::RecordingServer::Start(why);
  if (!peer) VIDADI_PEER_MISSING(why);
  EXPECT_EQ(Count(peer->Url("/cut")), -1);
  EXPECT_NE(fs().lastError().find("did not arrive whole"), std::string::npos) << fs().lastError();
  DavOpenFile* file = nullptr;
  // Reading has to notice the short body too; otherwise the caller would get a truncated file as
  // if it were complete.
  EXPECT_EQ(fs().Open(peer->Url("/cut"), kFileModeRead, file), kOpenFailed);
}

TEST_F(DavBadAnswers, AHundredThousandEntriesAreListedWhole) {
  // Taken from the steady clock, so a change of the system time during the listing cannot distort
  // the limit below.
  const auto start = std::chrono::steady_clock::now();
  // The script sends 100001 responses, f000000 to f099999 and the folder itself; the folder's own
  // entry must not be counted.
  EXPECT_EQ(Count(server_->Url("/cgi-bin/many")), 100000) << fs().lastError();
  // 60 seconds for 100000 entries leaves 0.6 ms for each, so work that grows with the number of
  // entries already read would soon overrun it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST_F(DavBadAnswers, AServerWithoutPropfindIsAskedWithHead) {
  DavItemProperties properties;
  // The script answers PROPFIND with 405 and HEAD with 200, so `exists` can become true only
  // through the second request.
  ASSERT_EQ(fs().GetItemProperties(server_->Url("/cgi-bin/no-propfind"), properties), 0)
      << fs().lastError();
  EXPECT_TRUE(properties.exists);
}

TEST_F(DavBadAnswers, HistoryEntriesTakeTheBasePortAndKeepTheirOwnProperties) {
  std::vector<std::map<std::string, std::string>> history;
  ASSERT_EQ(
      fs().PerformItemOperation(server_->Url("/cgi-bin/versions"), "history", nullptr, &history), 0)
      << fs().lastError();
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(history.size(), 2u);
  // The href in the answer is just "/cgi-bin/versions/v1"; scheme, host and port have to come from
  // the URL that was asked.
  EXPECT_EQ(history[0]["URL"], server_->Url("/cgi-bin/versions/v1"));
  EXPECT_EQ(history[0]["Comment"], "first");
  // The server's property names are mapped: version-name becomes "Name", creator-displayname
  // "Creator" and comment "Comment".
  EXPECT_EQ(history[1]["Name"], "2");
  EXPECT_EQ(history[1]["Creator"], "ann");
  // The comment of the entry before does not carry over.
  EXPECT_EQ(history[1].count("Comment"), 0u);
}

}  // namespace
}  // namespace vidadi::dav

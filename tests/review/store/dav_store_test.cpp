// The folder comment store on a WebDAV server's folder: a real Apache with
// mod_dav on loopback. Two reviewers' documents exchange comments through
// it; a server that refuses, fails, vanishes or stalls changes nothing in
// the document and is named in the message; a server that lies (a listing
// that is no XML, entries outside the folder, a file that is no FDF) is
// refused, and nothing outside the folder is read or written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"
#include "review/store/dav_review_folder.h"
#include "review/store/fs_comment_store.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/review/store/store_comments.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_required.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using testing::AddNote;
using testing::CommentsOf;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;
using Result = FSVidadItore::SyncResult;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A folder that lies: PROPFIND of /notxml/ answers no XML; PROPFIND of
// /outside/ lists a file of its own that is no FDF, and entries elsewhere
// on the server and on other servers. Every request is written to the log.
constexpr const char* kLiar = R"(#!/usr/bin/env python3
import os, sys
path = os.environ.get("PATH_INFO", "")
method = os.environ.get("REQUEST_METHOD", "")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "liar.log"), "a") as log:
    log.write(method + " " + path + "\n")
def answer(status, kind, body):
    sys.stdout.write("Status: " + status + "\r\nContent-Type: " + kind + "\r\n\r\n" + body)
base = "/cgi-bin/liar.py"
def entry(href, tag):
    return ("<D:response><D:href>" + href + "</D:href><D:propstat><D:prop>"
            "<D:getetag>" + tag + "</D:getetag><D:resourcetype/></D:prop>"
            "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>")
if method == "PROPFIND" and path == "/notxml/":
    answer("207 Multi-Status", "text/xml", "<D:multistatus xmlns:D='DAV:'><D:response>")
elif method == "PROPFIND" and path == "/outside/":
    answer("207 Multi-Status", "text/xml",
           "<?xml version='1.0'?><D:multistatus xmlns:D='DAV:'>" +
           entry(base + "/outside/", "a") + entry(base + "/outside/Bob.fdf", "b") +
           entry(base + "/elsewhere/Eve.fdf", "c") + entry("http://elsewhere.example/Mal.fdf", "d") +
           entry(base + "/outside/%2e%2e/Up.fdf", "e") + entry(base + "/outside/sub/Deep.fdf", "f") +
           "</D:multistatus>")
elif method == "GET" and path == "/outside/Bob.fdf":
    answer("200 OK", "text/html", "<html><body>Not a comment file</body></html>")
else:
    answer("405 Method Not Allowed", "text/plain", "no")
)";

class DavStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    std::string why;
    apache_ = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
</Directory>
<Directory "@ROOT@/htdocs/readonly">
  Dav On
  <LimitExcept GET HEAD OPTIONS PROPFIND>
    Require all denied
  </LimitExcept>
</Directory>)",
                                  why);
    if (!apache_) VIDADI_PEER_MISSING(why);
    for (const char* folder : {"reviews", "readonly"}) {
      fs::create_directories(apache_->root() / "htdocs" / folder);
      fs::permissions(apache_->root() / "htdocs" / folder, fs::perms::all);
    }
    apache_->WriteScript("liar.py", kLiar);
    std::ofstream(apache_->root() / "cgi-bin" / "liar.log").close();
    fs::permissions(apache_->root() / "cgi-bin" / "liar.log", fs::perms::all);
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      alerts_.push_back(request.message);
      return 1;
    });
    ann_ = verdant::OpenDocument(samples_.WithPages(1));
    bob_ = verdant::OpenDocument(samples_.WithPages(1));
    CVXCollabMgr::Get()->SetUserName(ann_, CHostText("Ann", HostTextForm::kPDFText));
    CVXCollabMgr::Get()->SetUserName(bob_, CHostText("Bob", HostTextForm::kPDFText));
  }
  void TearDown() override {
    verdant::SetAlertPresenter(nullptr);
    gHost.verdViewUI->SetPrefInt("Internet", "SilenceSeconds", 0);
    for (PDDoc doc : {ann_, bob_})
      if (doc != nullptr) gHost.pdModel->CloseDoc(doc);
  }

  static FSVidadItore Store(PDDoc doc, const std::u16string& user, const std::string& url) {
    std::string why;
    const std::string folder = DavReviewFolder::FolderURLOf(url, why);
    EXPECT_FALSE(folder.empty()) << why;
    return FSVidadItore(doc, user, std::make_unique<DavReviewFolder>(folder));
  }

  /// The alerts shown since the last call, joined.
  std::string TakeAlerts() {
    std::string all;
    for (const std::string& alert : alerts_) all += alert + "\n---\n";
    alerts_.clear();
    return all;
  }

  fs::path OnServer(const std::string& relative) const {
    return apache_->root() / "htdocs" / relative;
  }

  verdant::testing::SamplePdfs samples_;
  std::unique_ptr<ApacheServer> apache_;
  std::vector<std::string> alerts_;
  PDDoc ann_ = nullptr;
  PDDoc bob_ = nullptr;
};

TEST_F(DavStoreTest, PublishedCommentsTravelBetweenTwoReviewersAndOnlyChangedFilesAreReadAgain) {
  // The review's folder is not there yet: Ann's first publish makes it.
  const std::string folder = apache_->Url("/reviews/plan/");
  FSVidadItore ann = Store(ann_, u"Ann", folder);
  FSVidadItore bob = Store(bob_, u"Bob", folder);
  AddNote(ann_, "Ann", "ann-1");
  ASSERT_EQ(ann.Sync(nullptr, true, true), Result::kDone) << TakeAlerts();
  ASSERT_TRUE(fs::exists(OnServer("reviews/plan/Ann.fdf")));
  EXPECT_EQ(FileText(OnServer("reviews/plan/Ann.fdf")).rfind("%FDF-", 0), 0u);
  EXPECT_EQ(FileText(OnServer("reviews/plan/folderinfo.txt")).rfind("file://", 0), 0u);

  AddNote(bob_, "Bob", "bob-1");
  ASSERT_EQ(bob.Sync(nullptr, true, true), Result::kDone) << TakeAlerts();
  EXPECT_EQ(CommentsOf(bob_, "Ann"), (std::vector<std::string>{"ann-1"}));
  ASSERT_EQ(ann.Sync(nullptr, false, true), Result::kDone) << TakeAlerts();
  EXPECT_EQ(CommentsOf(ann_, "Bob"), (std::vector<std::string>{"bob-1"}));
  EXPECT_TRUE(CommentsOf(ann_, "Ann") == (std::vector<std::string>{"ann-1"}));
  // The server's entity tag tells the versions apart.
  ASSERT_TRUE(bob.fileVersions().at("Ann").has_value());
  EXPECT_FALSE(bob.fileVersions().at("Ann")->tag.empty());

  // Unchanged on the server: nothing is read again, so a comment added here
  // in Ann's name stays.
  AddNote(bob_, "Ann", "ann-local");
  ASSERT_EQ(bob.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(bob_, "Ann"), (std::vector<std::string>{"ann-1", "ann-local"}));

  // Ann publishes again: Bob's copy of her comments is replaced, not added to.
  AddNote(ann_, "Ann", "ann-2");
  ASSERT_EQ(ann.Sync(nullptr, true, false), Result::kDone) << TakeAlerts();
  ASSERT_EQ(bob.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(bob_, "Ann"), (std::vector<std::string>{"ann-1", "ann-2"}));

  // Ann's file leaves the folder: so do her comments in Bob's copy.
  fs::remove(OnServer("reviews/plan/Ann.fdf"));
  ASSERT_EQ(bob.Sync(nullptr, false, true), Result::kDone);
  EXPECT_TRUE(CommentsOf(bob_, "Ann").empty());
  EXPECT_EQ(CommentsOf(bob_, "Bob"), (std::vector<std::string>{"bob-1"}));
  EXPECT_EQ(TakeAlerts(), "");
}

TEST_F(DavStoreTest, AServerThatRefusesFailsVanishesOrStallsKeepsTheCommentsAndTheNextSyncSends) {
  std::string why;
  const auto proxy = FaultProxy::Start(apache_->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  // A stalled server is given up after the user's Internet preference.
  gHost.verdViewUI->SetPrefInt("Internet", "SilenceSeconds", 2);

  // The server refuses the file itself (403 on PUT).
  {
    const std::string folder = apache_->Url("/readonly/");
    FSVidadItore ann = Store(ann_, u"Ann", folder);
    AddNote(ann_, "Ann", "ann-1");
    EXPECT_EQ(ann.Sync(nullptr, true, true), Result::kFailed);
    const std::string shown = TakeAlerts();
    EXPECT_NE(shown.find(folder + "Ann.fdf: the server does not allow it (403 Forbidden)"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("They stay in this document"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(OnServer("readonly/Ann.fdf")));
  }

  struct Case {
    const char* what;
    std::string folder;
    std::function<void()> fault;
    std::function<void()> mend;
    const char* reason;
  };
  const Case cases[] = {
      {"full", proxy->Url("/reviews/"), [&] { proxy->Set(0, 507); }, [&] { proxy->Set(0, 0); },
       "the server has no room left for it (507 Insufficient Storage)"},
      {"gone", apache_->Url("/reviews/"), [&] { apache_->Stop(); },
       [&] {
         std::string restartWhy;
         ASSERT_TRUE(apache_->Restart(restartWhy)) << restartWhy;
       },
       "the server could not be reached"},
      {"stalled", proxy->Url("/reviews/"), [&] { proxy->Set(5, 0); }, [&] { proxy->Set(0, 0); },
       "the server did not answer in time"},
  };
  std::size_t kept = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FSVidadItore ann = Store(ann_, u"Ann", c.folder);
    const std::string name = "ann-" + std::string(c.what);
    AddNote(ann_, "Ann", name);
    c.fault();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ann.Sync(nullptr, true, true), Result::kFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    const std::string shown = TakeAlerts();
    EXPECT_NE(shown.find(c.folder + ": " + c.reason), std::string::npos) << shown;
    EXPECT_NE(shown.find("yours stay in this document"), std::string::npos) << shown;
    // Nothing lost: the comment is in the document, and goes with the next sync.
    EXPECT_EQ(CommentsOf(ann_, "Ann").size(), ++kept);
    c.mend();
    ASSERT_EQ(ann.Sync(nullptr, true, true), Result::kDone) << TakeAlerts();
    EXPECT_NE(FileText(OnServer("reviews/Ann.fdf")).find(name), std::string::npos);
  }
}

TEST_F(DavStoreTest, AServerThatLiesIsRefusedNamingWhatAndNothingOutsideTheFolderIsTouched) {
  FSVidadItore bob = Store(bob_, u"Bob", apache_->Url("/cgi-bin/liar.py/notxml/"));
  AddNote(bob_, "Eve", "eve-kept");
  EXPECT_EQ(bob.Sync(nullptr, true, true), Result::kFailed);
  std::string shown = TakeAlerts();
  EXPECT_NE(shown.find("/cgi-bin/liar.py/notxml/: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("not well-formed XML"), std::string::npos) << shown;

  const std::string folder = apache_->Url("/cgi-bin/liar.py/outside/");
  FSVidadItore liar = Store(bob_, u"Cy", folder);
  EXPECT_EQ(liar.Sync(nullptr, false, true), Result::kDone);
  shown = TakeAlerts();
  // Each entry it would not take, by the address the server gave.
  for (const std::string& elsewhere :
       {apache_->Url("/cgi-bin/liar.py/elsewhere/Eve.fdf"),
        std::string("http://elsewhere.example:") + std::to_string(apache_->port()) + "/Mal.fdf",
        apache_->Url("/cgi-bin/liar.py/outside/%2e%2e/Up.fdf"),
        apache_->Url("/cgi-bin/liar.py/outside/sub/Deep.fdf")})
    EXPECT_NE(shown.find(elsewhere + ": the server listed it in the review's folder, but it lies "
                                     "elsewhere"),
              std::string::npos)
        << elsewhere << "\n"
        << shown;
  EXPECT_NE(shown.find(folder + "Bob.fdf: it is no FDF file"), std::string::npos) << shown;
  EXPECT_EQ(CommentsOf(bob_, "Eve"), (std::vector<std::string>{"eve-kept"}));
  // Nothing but the folders and the one file in them was asked for.
  EXPECT_EQ(FileText(apache_->root() / "cgi-bin" / "liar.log"),
            "PROPFIND /notxml/\nPROPFIND /outside/\nGET /outside/Bob.fdf\n");
}

TEST(DavReviewFolderURLs, FolderAddressesAndTheNamesInsideThem) {
  verdant::testing::LiveHost();
  struct Address {
    const char* text;
    const char* folder;  // "" when refused
  };
  const Address addresses[] = {
      {"http://Server.example/reviews/plan", "http://server.example/reviews/plan/"},
      {"HTTPS://server.example:443/a/./b/", "https://server.example/a/b/"},
      {"http://server.example", "http://server.example/"},
      {"ftp://server.example/reviews/", ""},
      {"http://server.example/reviews/?x=1", ""},
      {"/srv/reviews/", ""}};
  for (const Address& a : addresses) {
    std::string why;
    EXPECT_EQ(DavReviewFolder::FolderURLOf(a.text, why), a.folder) << a.text;
    EXPECT_EQ(why.empty(), *a.folder != '\0') << a.text;
  }
  struct Entry {
    const char* url;
    const char* name;  // "" when it is not right inside the folder
  };
  const std::string folder = "http://server.example/re%20views/";
  const Entry entries[] = {{"http://server.example/re%20views/Ann.fdf", "Ann.fdf"},
                           {"HTTP://SERVER.example/re views/Bob%2Efdf", "Bob.fdf"},
                           {"http://server.example/re%20views", ""},
                           {"http://server.example/re%20views/sub/Ann.fdf", ""},
                           {"http://server.example/re%20views/a%2Fb.fdf", ""},
                           {"http://server.example/re%20views/%2E%2E", ""},
                           {"http://server.example/other/Ann.fdf", ""},
                           {"http://server.example:8080/re%20views/Ann.fdf", ""},
                           {"http://other.example/re%20views/Ann.fdf", ""},
                           {"http://server.example/re%20views/bad%zz.fdf", ""}};
  for (const Entry& e : entries)
    EXPECT_EQ(DavReviewFolder::ChildName(folder, e.url), e.name) << e.url;
}

/// A reviewer's file as the reviewer's program writes it: one note named `note`.
std::string ReviewerFdf(const std::string& reviewer, const std::string& note) {
  return "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [2 0 R] >> >>\nendobj\n2 0 obj\n"
         "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Page 0 /T (" +
         reviewer + ") /NM (" + note +
         ") /Contents (hello) /M (D:20261230120000Z) >>\nendobj\n"
         "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

std::size_t CommentCount(PDDoc doc) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  return comments.size();
}

TEST_F(DavStoreTest, AFolderOfManyFilesIsReadInBoundedSyncsSideBySideAndOnlyWhatChanged) {
  std::string why;
  const auto proxy = FaultProxy::Start(apache_->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  constexpr int kFiles = 520;  // more than one sync reads
  fs::create_directories(OnServer("reviews/many"));
  const auto name = [](int i) {
    char text[16];
    std::snprintf(text, sizeof text, "R%04d", i);
    return std::string(text);
  };
  // Written an hour ago: the server's tags of files written within the last second are
  // weak ones, which change as the second passes.
  const auto write = [&](int i, const std::string& note, std::chrono::minutes age) {
    const fs::path file = OnServer("reviews/many/" + name(i) + ".fdf");
    std::ofstream(file) << ReviewerFdf(name(i), note);
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
  };
  for (int i = 0; i < kFiles; ++i) write(i, name(i) + "-1", std::chrono::minutes(60));
  const auto gets = [&] {
    std::istringstream lines(proxy->Requests());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.starts_with("GET ") ? 1 : 0;
    return count;
  };
  // Each answer comes late; eight come side by side.
  proxy->Set(0.05, 0);
  FSVidadItore ann = Store(ann_, u"Ann", proxy->Url("/reviews/many/"));
  ASSERT_EQ(ann.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(gets(), 500);
  EXPECT_EQ(CommentCount(ann_), 500u);
  const std::vector<Warning> warned = RecentWarnings();
  ASSERT_FALSE(warned.empty());
  EXPECT_NE(warned.back().reason.find("520 reviewer files are new or changed; 500 are read now"),
            std::string::npos)
      << warned.back().reason;

  // The next sync reads the twenty left, then one that reads nothing changed reads nothing.
  EXPECT_EQ(ann.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(gets(), kFiles);
  EXPECT_EQ(CommentCount(ann_), static_cast<std::size_t>(kFiles));
  EXPECT_EQ(ann.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(gets(), kFiles);

  // One reviewer changes their file: it alone is read, and their comment replaced.
  write(7, name(7) + "-2", std::chrono::minutes(30));
  EXPECT_EQ(ann.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(gets(), kFiles + 1);
  EXPECT_EQ(CommentsOf(ann_, name(7).c_str()), std::vector<std::string>{name(7) + "-2"});
  EXPECT_EQ(CommentCount(ann_), static_cast<std::size_t>(kFiles));
}

}  // namespace
}  // namespace vidadi

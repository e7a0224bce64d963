// The review tracker's feeds over real reviews: a shared review of three
// people on a WebDAV folder that Apache serves, each a program run with
// their own config and data folders, seen by the third reviewer's tracker
// (this process): the review lists its reviewers' comment feeds with their
// unread counts, and a new comment raises the count without a rebuild by
// hand and brings the review among the updated ones; its server is named
// apart from others on the same host. A review's own comments feed may add facts about the review,
// but not choose its panel; a review's panel script is used only from an origin the user approved.
// The same review on an SMB share, reached through its mount, shows its feeds too.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/event_loop.h"
#include "review/collab/collab_mgr.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/e2e/program_run.h"
#include "tests/support/apache_server.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_required.h"
#include "tests/tracker/tracker_session_end.h"
#ifdef REVIEW_FEEDS_OVER_SMB
#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/keyring_session.h"
#endif
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::e2e::ProgramRun;

constexpr const char* kContainer = "urn://vidadi.example/Verdant/Tracker/ReviewTracker/";
constexpr const char* kInbox = "http://vidadi.example/Verdant/RSS/Inbox/:";
constexpr const char* kReviews = "http://vidadi.example/Verdant/RSS/Reviews/:";

QApplication& App() {
  static int argc = 1;
  static char name[] = "review_feeds_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static auto* app = new QApplication(argc, argv);
  return *app;
}

struct User {
  const char* folder;
  const char* name;
  const char* email;
};
constexpr User kAnn{"ann", "Ann Lee", "ann@example.org"};
constexpr User kBob{"bob", "Bob Roy", "bob@example.org"};

// The review's helpers, as a reviewer's scripts use them.
constexpr const char* kHelpers = R"JS(
  function join(doc) {
    return Collab.registerReview({doc: doc, initiator: "ann@example.org", id: "R-7",
                                  source: FOLDER, ui: false});
  }
  function add(doc, props) { props.author = doc.Collab.user; return doc.addAnnot(props); }
  function publish(doc) { console.log("published " + doc.Collab.sync("", true, true)); }
)JS";

class ReviewFeeds : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = verdant::testing::ProcessTempFolder("review-feeds-");
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "20", 1);
    // This process is the third reviewer.
    WriteIdentity(home_ / "config", "Cy Dunn", "cy@example.org");
    for (const User& user : {kAnn, kBob})
      WriteIdentity(home_ / user.folder / "config", user.name, user.email);
    std::string why;
#ifdef REVIEW_FEEDS_OVER_SMB
    // The share, the desktop's mounter and the keychain on one private
    // session bus, which the reviewers' runs share.
    samba_ = vidadi::testing::SambaPeer::Start(why);
    desktop_ = samba_ ? vidadi::testing::DesktopSession::Start(why) : nullptr;
    keyring_ = desktop_ ? verdant::testing::KeyringSession::StartOnCurrentBus(why) : nullptr;
    if (!keyring_) VIDADI_PEER_MISSING(why);
    App();
    verdant::testing::LiveHost();
    StartAFreshResourceManager();
    serverFolder_ = samba_->shareFolder();
    folderURL_ = samba_->Url("/");
    InternetCredential login(URI(folderURL_), "smb");
    login.account = vidadi::testing::SambaPeer::User();
    login.password = vidadi::testing::SambaPeer::kPassword;
    login.Store();
#else
    App();
    verdant::testing::LiveHost();
    StartAFreshResourceManager();
    apache_ = verdant::testing::ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
</Directory>)",
                                                    why);
    if (!apache_) VIDADI_PEER_MISSING("Apache did not start: " + why);
    serverFolder_ = apache_->root() / "htdocs" / "reviews";
    fs::create_directories(serverFolder_);
    fs::permissions(serverFolder_, fs::perms::all);
    folderURL_ = apache_->Url("/reviews/");
#endif
    fs::path sample;
    for (const auto& entry : fs::directory_iterator(VIDADI_BUILD_DIR "/share/verdant/sample"))
      if (entry.path().extension() == ".pdf") sample = entry.path();
    ASSERT_FALSE(sample.empty());
    fs::create_directories(home_ / "docs");
    document_ = home_ / "docs" / "plan.pdf";
    fs::copy_file(sample, document_, fs::copy_options::overwrite_existing);
  }

  void TearDown() override {
    tracker_module::ShowTracker({}, false);
    for (const fs::path& data : {home_ / "ann" / "data", home_ / "bob" / "data", home_ / "data"})
      StopTestSynchronizer(data / "verdant" / "Synchronizer" / "lock");
    EndResourceManager();
    apache_.reset();
#ifdef REVIEW_FEEDS_OVER_SMB
    keyring_.reset();
    desktop_.reset();
    samba_.reset();
#endif
    // The reviews this test recorded are its own: the registry writes them
    // as it goes, and the next test starts without them.
    ForgetTheTestsReviews();
    std::error_code ignored;
    fs::remove_all(home_ / "config", ignored);
    fs::remove_all(home_ / "data", ignored);
    fs::remove_all(home_ / "ann", ignored);
    fs::remove_all(home_ / "bob", ignored);
  }

  static void WriteIdentity(const fs::path& config, const std::string& name,
                            const std::string& email) {
    fs::create_directories(config / "verdant");
    const fs::path file = config / "verdant" / "preferences";
    std::ifstream existing(file);
    std::string text((std::istreambuf_iterator<char>(existing)), {});
    if (text.find(email) != std::string::npos) return;
    std::ofstream(file, std::ios::app)
        << (text.empty() ? "verdant-cabinet 1\n" : "") << "cabinet \"Identity\" {\n"
        << "  string \"field1\" \"" << name << "\"\n"
        << "  string \"field3\" \"" << email << "\"\n}\n";
  }

  /// A batch run of the program as a user (null: this process's user).
  ProgramRun As(const User* user, const std::string& script) {
    const fs::path base = user == nullptr ? home_ : home_ / user->folder;
    const fs::path file = home_ / "script.js";
    std::ofstream(file) << "var FOLDER = \"" << folderURL_ << "\";\n" << kHelpers << script;
    return verdant::e2e::RunProgram(
        "/usr/bin/env",
        {"XDG_CONFIG_HOME=" + (base / "config").string(),
         "XDG_DATA_HOME=" + (base / "data").string(), verdant::e2e::VerdantProgram().string(),
         "--batch", file.string(), document_.string()});
  }

  /// `context` (what the run that published printed) goes with a failure.
  void WaitForServerFeed(const std::string& name, const std::string& containing,
                         const std::string& context = {}) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(serverFolder_ / name);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      if (bytes.find(containing) != std::string::npos) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    FAIL() << name << " never held " << containing << "\n" << context;
  }

  /// The review folder's URL as the synchronizer keeps it: a share's
  /// folder is its mount's local folder, once a reviewer's run mounted it.
  std::string SyncFolderURL() const {
#ifdef REVIEW_FEEDS_OVER_SMB
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(desktop_->FuseFolder(), none))
      if (entry.path().filename().string().find("share=reviews") != std::string::npos)
        return "file://" + entry.path().string() + "/";
#endif
    return folderURL_;
  }

  template <typename F>
  bool PumpUntil(F&& done, int seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      QApplication::processEvents();
      verdant::RunPendingWork(verdant::NowTicks());  // the host's deferred calls
      CResourceManager::Get()->OnIdle();
      if (done()) return true;
      usleep(20000);
    }
    return false;
  }

  CTrackerData* Top(const std::string& url) {
    CVXTracker* tracker = CVXTracker::Get();
    if (tracker == nullptr || tracker->current() == nullptr) return nullptr;
    const auto found = tracker->current()->nodes.find(url);
    return found == tracker->current()->nodes.end() ? nullptr : tracker->ItemOf(found->second);
  }

  /// The rows below a node.
  std::vector<CTrackerData*> Children(VXTreeNode node) {
    CVXTracker& tracker = *CVXTracker::Get();
    const VXTreeViewSuite& tree = *GetTreeViewSuite();
    std::vector<CTrackerData*> items;
    for (VXTreeNode child = tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, node);
         child != nullptr;
         child = tree.GetRelatedNode(tracker.TreeView(), kVXTreeNextSibling, child))
      items.push_back(tracker.ItemOf(child));
    return items;
  }

  /// The published item of this test's document in a review feed, by its
  /// kind ("EBR", "SharedReview"), or null.
  CAgg* ItemOf(const std::string& feed, const std::string& method) {
    CAgg& content = CResourceManager::Get()->GetContentByURL(std::string(kContainer) + feed);
    CAgg* items = feed_access::Items(content);
    for (std::size_t i = 0; items != nullptr && i < items->AsArray().size(); ++i) {
      CAgg& item = items->AsArray()[i];
      if (feed_access::Text(item, "Title") == "plan.pdf" &&
          feed_access::ExtensionText(item, std::string(kReviews) + "method") == method)
        return &item;
    }
    return nullptr;
  }

  fs::path home_;
  fs::path serverFolder_;
  fs::path document_;
  std::string folderURL_;
  std::unique_ptr<verdant::testing::ApacheServer> apache_;
#ifdef REVIEW_FEEDS_OVER_SMB
  std::unique_ptr<vidadi::testing::SambaPeer> samba_;
  std::unique_ptr<vidadi::testing::DesktopSession> desktop_;
  std::unique_ptr<verdant::testing::KeyringSession> keyring_;
#endif
};

#ifdef REVIEW_FEEDS_OVER_SMB
#define SHARED_REVIEW_TEST AReviewOnAnSMBShareShowsItsReviewersFeedsThroughTheMount
#else
#define SHARED_REVIEW_TEST ASharedReviewShowsItsReviewersFeedsAndTheirCountsFollowNewComments
#endif
TEST_F(ReviewFeeds, SHARED_REVIEW_TEST) {
  ProgramRun run = As(&kAnn, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-7"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("ann.at.example.org.xml", "ann-1");
  run = As(&kBob, R"JS(
    join(this);
    add(this, {type: "Text", page: 0, name: "bob-1", contents: "Agreed", rect: [50, 50, 70, 70]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("bob.at.example.org.xml", "bob-1");
  run = As(nullptr, "console.log(join(this));");
  ASSERT_EQ(run.status, 0) << run.err;
  CWorkflowMgr::CatchUpWithOtherCopies();

  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  ASSERT_TRUE(tracker_module::ShowTracker(kContainer, true));
  const std::string participant = std::string(kContainer) + "ParticipantReviews.rss";
  const std::string folderURL = SyncFolderURL();
  const std::string bobFeed = folderURL + "bob.at.example.org.xml";
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  const auto review = [&]() -> VXTreeNode {
    CTrackerData* feed = Top(participant);
    return feed == nullptr ? nullptr
                           : tree.GetRelatedNode(CVXTracker::Get()->TreeView(), kVXTreeFirstChild,
                                                 feed->node());
  };
  const auto bobRow = [&]() -> CTrackerData* {
    if (review() == nullptr) return nullptr;
    for (CTrackerData* row : Children(review()))
      if (row != nullptr && row->GetURL() == bobFeed) return row;
    return nullptr;
  };
  const auto folder = [&] { return manager.GetId(folderURL, true); };
  // The reviewers' feeds come in as Cy's synchronizer lists the folder.
  // (Comments Cy's own run already merged into his copy count as read.)
  int turn = 0;
  ASSERT_TRUE(PumpUntil([&] {
    if (++turn % 50 == 0 && folder() != -1) manager.SyncResources(folder(), true);
    return bobRow() != nullptr && Children(review()).size() >= 2;
  })) << "the review's comment feeds did not show";
  CAgg* item = ItemOf("ParticipantReviews.rss", "SharedReview");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(feed_access::ExtensionText(*item, std::string(kInbox) + "subfeed"), folderURL);
  EXPECT_EQ(feed_access::ExtensionText(*item, std::string(kReviews) + "hasConnected"), "CONNECTED");
  const std::int32_t before = manager.GetUnreadCount(manager.GetId(bobFeed, true));
  const std::string counted = before > 0 ? " (" + std::to_string(before) + ")" : std::string();
  EXPECT_TRUE(bobRow()->GetTitle().ends_with(counted.empty() ? "plan.pdf" : counted))
      << bobRow()->GetTitle();

  // Bob comments again: his row counts one more, nobody rebuilt anything,
  // and the review is marked as having unread comments.
  run = As(&kBob, R"JS(
    add(this, {type: "Square", page: 0, name: "bob-2", rect: [10, 10, 90, 60]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "published true\n") << run.err;
  WaitForServerFeed("bob.at.example.org.xml", "bob-2");
  const std::string expected = " (" + std::to_string(before + 1) + ")";
  EXPECT_TRUE(PumpUntil([&] {
    if (const std::int32_t id = manager.GetId(bobFeed, true); ++turn % 50 == 0 && id != -1)
      manager.SyncResources(id, false);
    CTrackerData* bob = bobRow();
    CAgg* now = ItemOf("ParticipantReviews.rss", "SharedReview");
    return bob != nullptr && bob->GetTitle().ends_with(expected) && now != nullptr &&
           feed_access::ExtensionBool(*now, std::string(kInbox) + "highlight", false);
  })) << "the count did not follow the new comment: "
      << (bobRow() != nullptr ? bobRow()->GetTitle() : "no row");
  // While it is unread the review is among the updated ones, and the review
  // server is named by scheme, host, port and share, not by its host alone.
  EXPECT_TRUE(PumpUntil([&] { return ItemOf("UpdateReviews.rss", "SharedReview") != nullptr; }))
      << "the review with an unread comment is not among the updated ones";
  CAgg* servers =
      feed_access::Items(manager.GetContentByURL(std::string(kContainer) + "ReviewServers.rss"));
  ASSERT_NE(servers, nullptr);
  ASSERT_EQ(servers->AsArray().size(), 1u);
  std::string server = folderURL_.substr(0, folderURL_.find('/', folderURL_.find("://") + 3));
#ifdef REVIEW_FEEDS_OVER_SMB
  server += "/reviews";
#endif
  EXPECT_EQ(feed_access::Text(servers->AsArray()[0], "Title"), "Server " + server);
}

#ifndef REVIEW_FEEDS_OVER_SMB
TEST_F(ReviewFeeds, AReviewJoinedByItsIDIsListedAsJoinedAndFromItsInitiator) {
  ProgramRun run = As(&kAnn, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-8"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("ann.at.example.org.xml", "ann-1");
  // Cy (this process's user) joins with the folder and the ID he was given,
  // as the Send for Shared Review dialog does: who started it, the review's
  // feeds tell his program.
  run = As(nullptr, R"JS(console.log(ANSendForSharedReview(this, FOLDER, "R-8", true));)JS");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.find("R-8"), 0u) << run.out << run.err;
  std::string from;
  for (int attempt = 0; attempt < 40 && from != "ann@example.org\n"; ++attempt) {
    run = As(nullptr, "console.log(this.Collab.initiatorEmail);");
    ASSERT_EQ(run.status, 0) << run.err;
    from = run.out;
    if (from != "ann@example.org\n") std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(from, "ann@example.org\n") << "Cy's program never learned who started the review";
  CWorkflowMgr::CatchUpWithOtherCopies();
  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  ASSERT_TRUE(tracker_module::ShowTracker(kContainer, true));
  CAgg* joined = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    joined = ItemOf("ParticipantReviews.rss", "SharedReview");
    return joined != nullptr;
  })) << "the joined review is not among the reviews Cy takes part in";
  EXPECT_EQ(feed_access::Text(*joined, "Author"), "ann@example.org");
  EXPECT_FALSE(feed_access::ExtensionBool(*joined, std::string(kReviews) + "isInitiated", false));
  EXPECT_EQ(ItemOf("MyReviews.rss", "SharedReview"), nullptr)
      << "the joined review is listed as one Cy started";

  // Ann's own program still has it as the review she started.
  run = As(&kAnn, "console.log(JSON.stringify(this.Collab.initiatorEmail));");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\"\"\n") << run.err;
}

TEST_F(ReviewFeeds, JoinersWhoCameBeforeTheInitiatorsFeedLearnHerWhenItComes) {
  const auto initiatorOf = [&](const User* user, const std::string& wanted) {
    std::string said;
    for (int attempt = 0; attempt < 40 && said != wanted; ++attempt) {
      const ProgramRun run = As(user, "console.log(this.Collab.initiatorEmail);");
      EXPECT_EQ(run.status, 0) << run.err;
      said = run.out;
      if (said != wanted) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return said;
  };
  const auto serverFeed = [&](const std::string& name) {
    std::ifstream in(serverFolder_ / name);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  // Bob and Cy join by the ID Ann gave them before her program wrote to the
  // folder; Cy's program finds only Bob's feed, which names no initiator.
  ProgramRun run = As(&kBob, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-9", true));
    add(this, {type: "Text", page: 0, name: "bob-1", contents: "From Bob", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("bob.at.example.org.xml", "bob-1", run.out + run.err);
  run = As(nullptr, R"JS(console.log(ANSendForSharedReview(this, FOLDER, "R-9", true));)JS");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(initiatorOf(nullptr, "bob@example.org\n"), "\n") << "Cy's program read no feed";
  run = As(nullptr, R"JS(
    add(this, {type: "Text", page: 0, name: "cy-1", contents: "From Cy", rect: [50, 20, 70, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("cy.at.example.org.xml", "cy-1");
  EXPECT_EQ(serverFeed("cy.at.example.org.xml").find("initiator"), std::string::npos)
      << "Cy's feed passes on a guess as the initiator:\n"
      << serverFeed("cy.at.example.org.xml");

  // Ann's first feed names her: both joiners learn who started the review.
  run = As(&kAnn, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-9"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann", rect: [80, 20, 99, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForServerFeed("ann.at.example.org.xml", "ann-1");
  EXPECT_EQ(initiatorOf(nullptr, "ann@example.org\n"), "ann@example.org\n");
  EXPECT_EQ(initiatorOf(&kBob, "ann@example.org\n"), "ann@example.org\n");
}

TEST_F(ReviewFeeds, AReviewsFeedAddsFactsButNotItsPanelAndPanelsComeOnlyFromApprovedOrigins) {
  // An e-mail review whose comments are also offered as a feed, and whose
  // record names a panel script on the same server.
  std::ofstream(home_ / "register.js")
      << "Collab.registerReview(this, 'lead@example.org', undefined, 'cy@example.org');\n";
  const ProgramRun run =
      verdant::e2e::RunProgram(verdant::e2e::VerdantProgram(),
                               {"--batch", (home_ / "register.js").string(), document_.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string ns =
      "xmlns:rv='http://vidadi.example/Verdant/RSS/Reviews/' "
      "xmlns:in='http://vidadi.example/Verdant/RSS/Inbox/'";
  apache_->WriteFile("comments.xml",
                     "<?xml version='1.0'?><rss version='2.0' " + ns +
                         "><channel><title>Comments</title><link>http://example.org/</link>"
                         "<description>d</description><rv:augmentReview>"
                         "<rv:deadline>Friday noon</rv:deadline>"
                         "<in:feedUI>http://elsewhere.example/panel.js</in:feedUI>"
                         "</rv:augmentReview><item><guid>c1</guid><title>one</title></item>"
                         "</channel></rss>");
  apache_->WriteFile("panel.js", "({})");
  const std::string comments = apache_->Url("/comments.xml");
  const std::string panel = apache_->Url("/panel.js");
  CWorkflowMgr::CatchUpWithOtherCopies();
  CWorkflowInfo* record = nullptr;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& info) {
    if (info.GetDocName() == "plan.pdf") record = &info;
    return record == nullptr;
  });
  ASSERT_NE(record, nullptr);
  // The comments feed is the one the open review document's store named
  // (as its document information gave it); the panel is the record's.
  const PDDoc doc = verdant::OpenDocument(document_.string());
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(record->doc(), doc);
  CVXCollabMgr::Get()->SetCommentsURL(doc, comments);
  record->SetString("trackerUI", panel);
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "");

  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  ASSERT_TRUE(tracker_module::ShowTracker(kContainer, true));
  const auto published = [&](const char* key, const std::string& value) {
    CAgg* item = ItemOf("ParticipantReviews.rss", "EBR");
    return item != nullptr &&
           feed_access::ExtensionText(*item, std::string(kReviews) + key) == value;
  };
  // The comments feed arrives (the source watches it) and adds the deadline.
  ASSERT_TRUE(PumpUntil([&] { return published("deadline", "Friday noon"); }))
      << "the review feed's facts did not arrive";
  CAgg& item = *ItemOf("ParticipantReviews.rss", "EBR");
  EXPECT_EQ(feed_access::ExtensionText(item, std::string(kInbox) + "baseURL"), comments);
  EXPECT_EQ(record->GetString("commentsURL").value_or(""), comments)
      << "kept in the record for the runs without the document";
  EXPECT_EQ(feed_access::ExtensionText(item, std::string(kInbox) + "feedUI"), "")
      << "neither the comments feed nor an unapproved server picks the panel";
  EXPECT_EQ(manager.GetId(panel, true), -1) << "an unapproved panel script is never fetched";

  // Approved, the panel is the item's and the synchronizer fetches it.
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", apache_->Url("").c_str());
  record->SetString("cc", "dan@example.org");  // any change publishes the feeds again
  ASSERT_TRUE(PumpUntil([&] {
    CAgg* again = ItemOf("ParticipantReviews.rss", "EBR");
    return again != nullptr &&
           feed_access::ExtensionText(*again, std::string(kInbox) + "feedUI") == panel;
  })) << "the approved panel was not used";
  EXPECT_NE(manager.GetId(panel, true), -1);
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "");

  // A burst of record changes publishes each feed once, after the burst.
  struct Publications : CResourceManager::Observer {
    std::int32_t feed = -1;
    int count = 0;
    void ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) override {
      count += id == feed ? 1 : 0;
    }
  } publications;
  publications.feed = manager.GetId(std::string(kContainer) + "ParticipantReviews.rss", true);
  ASSERT_NE(publications.feed, -1);
  verdant::RunPendingWork(verdant::NowTicks());
  manager.AddObserver(&publications);
  for (const char* cc : {"eve@example.org", "fay@example.org", "gus@example.org"})
    record->SetString("cc", cc);
  EXPECT_EQ(publications.count, 0) << "published before the burst ended";
  verdant::RunPendingWork(verdant::NowTicks());
  manager.RemoveObserver(&publications);
  EXPECT_EQ(publications.count, 1);
  EXPECT_TRUE(published("cc", "gus@example.org"));
  gHost.pdModel->CloseDoc(doc);
}
#endif  // REVIEW_FEEDS_OVER_SMB

}  // namespace
}  // namespace vidadi

// The shared review's check as a figure, run by scripts/bench (skipped by
// the tests): in the window, a review of 100 reviewers with 100 comments
// each on Apache's WebDAV, all of them in the document; one reviewer
// changes one comment. The check that brings it (the synchronizer asks for
// every feed again, the store merges what changed) costs at most three
// times what curl needs to fetch the same 100 feeds, and taking the one
// changed comment into the document comes on top.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QMessageBox>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/console/console_dock.h"
#include "host/document/fdf/fdf_files.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "sync/feeds/feed_document.h"
#include "sync/manager/resource_manager.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::PumpUntil;

constexpr int kReviewers = 100;
constexpr int kComments = 100;
constexpr double kMostOverCurl = 3;
constexpr int kChecks = 3;  // the fastest counts
constexpr int kPages = 10;
constexpr double kMostSeconds =
    120;  // a check that takes longer has failed  // a reviewer's comments on page r % 10

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string FeedFile(int reviewer) {
  return "r" + std::to_string(reviewer) + ".at.example.org.xml";
}

/// A reviewer's feed of `count` text notes, as a reviewer's program writes
/// it; the comment `changed` (-1: none) has a later date.
std::string Feed(int reviewer, int changed, int count = kComments) {
  const std::string r = std::to_string(reviewer);
  std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>R" + r +
                     "</title><m:reviewInfo xmlns:m=\"http://vidadi.example/Verdant/RSS/Reviews/\">"
                     "<m:reviewID>R</m:reviewID><m:reviewer><m:displayName>R" +
                     r + "</m:displayName><m:email>r" + r +
                     "@example.org</m:email></m:reviewer></m:reviewInfo>";
  for (int c = 0; c < count; ++c) {
    const std::string n = std::to_string(c);
    const int x = 40 + c % 20 * 25, y = 40 + c / 20 % 7 * 100;
    feed += "<item><title>Text</title><guid>0-r" + r + "-c" + n + "</guid><author>R" + r +
            " &lt;r" + r +
            "@example.org&gt;</author><description>&lt;body xmlns=\"http://"
            "www.w3.org/1999/xhtml\"&gt;&lt;p&gt;Note " +
            n +
            "&lt;/p&gt;&lt;/body&gt;</description><x:text xmlns:x=\"http://ns.adobe.com/"
            "xfdf/\" page=\"" +
            std::to_string((reviewer + c / 1000) % kPages) + "\" name=\"r" + r + "-c" + n +
            "\" rect=\"" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(x + 20) + "," + std::to_string(y + 20) +
            "\" color=\"#ffff00\" date=\"D:2026123" + (c == changed ? "002" : "001") +
            "0000Z\" title=\"R" + r + "\"/></item>";
  }
  return feed + "</channel></rss>";
}

/// The same comments as Feed gives them, as an FDF file a reviewer returns.
std::string Fdf(int reviewer, int count) {
  const std::string r = std::to_string(reviewer);
  std::string fdf = "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [";
  for (int c = 0; c < count; ++c) fdf += std::to_string(c + 2) + " 0 R ";
  fdf += "] >> >>\nendobj\n";
  for (int c = 0; c < count; ++c) {
    const std::string n = std::to_string(c);
    const int x = 40 + c % 20 * 25, y = 40 + c / 20 % 7 * 100;
    fdf += std::to_string(c + 2) + " 0 obj\n<< /Type /Annot /Subtype /Text /Page " +
           std::to_string((reviewer + c / 1000) % kPages) + " /Rect [" + std::to_string(x) + " " +
           std::to_string(y) + " " + std::to_string(x + 20) + " " + std::to_string(y + 20) +
           "] /C [1 1 0] /T (R" + r + " <r" + r + "@example.org>) /NM (r" + r + "-c" + n +
           ") /M (D:20261230010000Z) /Contents (Note " + n +
           ") /RC (<body xmlns=\"http://www.w3.org/1999/xhtml\"><p>Note " + n +
           "</p></body>) >>\nendobj\n";
  }
  return fdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

/// Instructions of the regions between Start and Stop, when the test runs
/// under callgrind (--instr-atstart=no): each Dump writes those counted
/// since the last one under its name. Nothing otherwise.
struct CountedRegions {
  static void Start() {
#ifdef CALLGRIND_START_INSTRUMENTATION
    CALLGRIND_START_INSTRUMENTATION;
#endif
  }
  static void Stop() {
#ifdef CALLGRIND_STOP_INSTRUMENTATION
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
  }
  static void Dump(const std::string& name) {
#ifdef CALLGRIND_DUMP_STATS_AT
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    CALLGRIND_ZERO_STATS;
#else
    (void)name;
#endif
  }
};

/// Times the plug-in's handling of the synchronizer's events: registered
/// before the store (to hear an event first) and after it (to hear it
/// last), it adds up the time between, and counts those regions.
class StoreEventTime : public CResourceManager::Observer {
 public:
  StoreEventTime(CResourceManager& manager, bool first) : manager_(manager), first_(first) {
    manager_.AddObserver(this);
  }
  ~StoreEventTime() override { manager_.RemoveObserver(this); }
  StoreEventTime(const StoreEventTime&) = delete;
  StoreEventTime& operator=(const StoreEventTime&) = delete;

  void ResourceChanged(std::int32_t, std::int32_t, std::int32_t) override {
    if (!measuring) return;
    if (first_) {
      started = std::chrono::steady_clock::now();
      CountedRegions::Start();
    } else if (other != nullptr) {
      CountedRegions::Stop();
      seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - other->started).count();
    }
  }
  bool measuring = false;
  double seconds = 0;  // on the one registered after the store
  std::chrono::steady_clock::time_point started;
  StoreEventTime* other = nullptr;

 private:
  CResourceManager& manager_;
  bool first_;
};

/// The reviewers' feeds whose answer the plug-in has heard (and merged: the
/// store hears first, having joined first).
class FeedAnswers : public CResourceManager::Observer {
 public:
  explicit FeedAnswers(CResourceManager& manager) : manager_(manager) {
    manager_.AddObserver(this);
  }
  ~FeedAnswers() override { manager_.RemoveObserver(this); }
  FeedAnswers(const FeedAnswers&) = delete;
  FeedAnswers& operator=(const FeedAnswers&) = delete;

  void ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) override {
    if (manager_.GetURL(id).ends_with(".at.example.org.xml")) heard.insert(id);
  }
  std::set<std::int32_t> heard;

 private:
  CResourceManager& manager_;
};

class SharedCheckFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVO_IDLE_SECONDS", "600", 1);
    gHost.verdView->SetIdentityField(1, CHostText("Cy Dunn", HostTextForm::kPDFText).get());
    gHost.verdView->SetIdentityField(3, CHostText("cy@example.org", HostTextForm::kPDFText).get());
    fs::copy_file(samples_.WithPages(kPages), folders_.path() / "plan.pdf");
  }
  void TearDown() override {
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
  }

  verdant::testing::OwnUserFolders folders_;
  verdant::testing::SamplePdfs samples_;
  verdant::testing::ViewerDriver viewer_;
};

TEST_F(SharedCheckFigures, DISABLED_ACheckWithOneChangedCommentCostsTheFetchesNotTheReview) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  if (!apache) GTEST_SKIP() << why;
  const fs::path folder = apache->root() / "htdocs" / "reviews";
  for (int r = 0; r < kReviewers; ++r) std::ofstream(folder / FeedFile(r)) << Feed(r, -1);

  CResourceManager& manager = *CResourceManager::Get();
  StoreEventTime before(manager, true);
  verdant::ViewerWindow& window = viewer_.Open((folders_.path() / "plan.pdf").string());
  ASSERT_TRUE(
      window.console()->Run("Collab.registerReview({doc: this, initiator: "
                            "'r0@example.org', id: 'R', source: '" +
                                apache->Url("/reviews/") + "', ui: false});\n",
                            "join"))
      << window.console()->output().toStdString();
  const PDDoc doc = window.document()->doc();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  CAsyncVidadItore& store = *shared->store();
  const std::size_t all = static_cast<std::size_t>(kReviewers) * kComments;
  const auto finished = [&] { return store.syncStatus() == kSharedStoreDone; };
  ASSERT_TRUE(PumpUntil([&] { return store.records().size() == all && finished(); }, 300))
      << store.records().size() << " comments came in";
  shared->ApplyNewComments();
  PumpUntil([] { return false; }, 2);  // the pages drawn anew: the window is idle

  // Each check: every feed asked for again; it ends when every answer is in
  // and merged.
  StoreEventTime after(manager, false);
  after.other = &before;
  FeedAnswers answers(manager);
  const auto check = [&](std::size_t changed) {
    answers.heard.clear();
    const auto start = std::chrono::steady_clock::now();
    store.CheckForNewComments();
    // Events are handled as they come (PumpUntil's pauses would count).
    const auto done = [&] {
      return answers.heard.size() >= static_cast<std::size_t>(kReviewers) && finished() &&
             store.updatedCount() == changed;
    };
    while (!done() && Since(start) < kMostSeconds)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_TRUE(done()) << answers.heard.size() << " feeds answered, " << store.updatedCount()
                        << " changed";
    return Since(start);
  };
  double unchanged = 1e9;
  for (int i = 0; i < kChecks; ++i) unchanged = std::min(unchanged, check(0));
  std::ofstream(folder / FeedFile(7)) << Feed(7, 5);
  before.measuring = after.measuring = true;
  const double changed = check(1);
  before.measuring = after.measuring = false;
  CountedRegions::Dump("one changed comment merged");
  auto start = std::chrono::steady_clock::now();
  CountedRegions::Start();
  shared->ApplyNewComments();
  CountedRegions::Stop();
  const double taken = Since(start);
  CountedRegions::Dump("one changed comment taken in");

  std::string urls;
  for (int r = 0; r < kReviewers; ++r)
    urls += " '" + apache->Url("/reviews/" + FeedFile(r)) + "' -o /dev/null";
  double curl = 1e9;
  for (int i = 0; i < kChecks; ++i) {
    start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system(("curl -s" + urls).c_str()), 0);
    curl = std::min(curl, Since(start));
  }
  std::printf(
      "shared review check: %d reviewers of %d comments, one changed %.3f s (the store's part "
      "%.4f s; taking it in %.4f s more, %zu comments compared), none changed %.3f s; curl "
      "fetching the %d feeds %.3f s: %.2fx (target <= %.0fx)\n",
      kReviewers, kComments, changed, after.seconds, taken, store.lastCompared(), unchanged,
      kReviewers, curl, changed / curl, kMostOverCurl);
  EXPECT_LE(changed, curl * kMostOverCurl);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(window.CloseDocument());
}

/// The merge side of one figure: one reviewer's feed of VIDADI_MERGE_COUNT
/// (1,000 when unset) comments,
/// all new to the document, taken in by a check (the store's handling of
/// the synchronizer's events, then the comments put into the document), against importing
/// an FDF file of the same comments into the same document. The
/// synchronizer's fetch is left out: it is the same bytes curl would fetch.
TEST_F(SharedCheckFigures, DISABLED_ANewFeedMergesAtMostAsAnImportOfTheSameComments) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  if (!apache) GTEST_SKIP() << why;
  const fs::path folder = apache->root() / "htdocs" / "reviews";
  const char* wanted = std::getenv("VIDADI_MERGE_COUNT");
  const int count = wanted != nullptr ? std::atoi(wanted) : 1000;
  ASSERT_GT(count, 0) << "VIDADI_MERGE_COUNT=" << (wanted != nullptr ? wanted : "");
  CResourceManager& manager = *CResourceManager::Get();
  {
    const int reviewer = count;
    const std::string name = "plan-" + std::to_string(count) + ".pdf";
    fs::copy_file(folders_.path() / "plan.pdf", folders_.path() / name);
    fs::copy_file(folders_.path() / "plan.pdf", folders_.path() / ("import-" + name));
    const fs::path review = folder / std::to_string(count);
    fs::create_directories(review);
    std::ofstream(review / FeedFile(reviewer)) << Feed(reviewer, -1, 0);
    std::ofstream(folders_.path() / "returned.fdf") << Fdf(reviewer, count);

    StoreEventTime before(manager, true);
    verdant::ViewerWindow& window = viewer_.Open((folders_.path() / name).string());
    ASSERT_TRUE(window.console()->Run(
        "Collab.registerReview({doc: this, initiator: 'r0@example.org', id: 'R" +
            std::to_string(count) + "', source: '" +
            apache->Url("/reviews/" + std::to_string(count) + "/") + "', ui: false});\n",
        "join"))
        << window.console()->output().toStdString();
    StoreEventTime after(manager, false);
    after.other = &before;
    CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(window.document()->doc());
    ASSERT_NE(shared, nullptr);
    CAsyncVidadItore& store = *shared->store();
    const auto finished = [&] { return store.syncStatus() == kSharedStoreDone; };
    const std::string feedUrl =
        apache->Url("/reviews/" + std::to_string(count) + "/" + FeedFile(reviewer));
    // The folder listed and the empty feed fetched once.
    const auto fetched = [&] {
      const std::int32_t id = manager.GetId(feedUrl, true);
      return finished() && id != -1 && manager.GetStatus(id) == 200;
    };
    for (int tries = 0; tries < 10 && !fetched(); ++tries) {
      store.CheckForNewComments();
      PumpUntil(fetched, 5);
    }
    ASSERT_TRUE(fetched()) << feedUrl << ": " << manager.GetId(feedUrl, true) << ", status "
                           << manager.GetStatus(manager.GetId(feedUrl, true));
    PumpUntil([] { return false; }, 1);

    CPDAnnotFactory::AnnotList there;
    AnnotFactory()->ListVidadi(window.document()->doc(), there, 0, false, kFilterAll);
    std::ofstream(review / FeedFile(reviewer)) << Feed(reviewer, -1, count);
    before.measuring = after.measuring = true;
    const auto start = std::chrono::steady_clock::now();
    store.CheckForNewComments();
    const auto arrived = [&] {
      return finished() && store.addedCount() == static_cast<std::size_t>(count);
    };
    while (!arrived() && Since(start) < kMostSeconds)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    before.measuring = after.measuring = false;
    ASSERT_TRUE(arrived()) << store.addedCount() << " of " << count << " came in";
    const double check = Since(start);
    auto at = std::chrono::steady_clock::now();
    // The plug-in reads the fetched feed back and parses it before the
    // store hears of it: that part is timed on the same bytes.
    std::ostringstream bytes;
    bytes << std::ifstream(review / FeedFile(reviewer)).rdbuf();
    at = std::chrono::steady_clock::now();
    CountedRegions::Start();
    const ParsedFeed parsed = ParseFeedDocument(bytes.str());
    CountedRegions::Stop();
    const double parse = Since(at);
    EXPECT_EQ(parsed.type, kResourceRSS);
    CountedRegions::Dump("feed merged " + std::to_string(count));
    at = std::chrono::steady_clock::now();
    CountedRegions::Start();
    shared->ApplyNewComments();
    CountedRegions::Stop();
    const double applied = Since(at);
    CountedRegions::Dump("feed applied " + std::to_string(count));
    CPDAnnotFactory::AnnotList listed;
    AnnotFactory()->ListVidadi(window.document()->doc(), listed, 0, false, kFilterAll);
    EXPECT_EQ(listed.size(), there.size() + static_cast<std::size_t>(count));
    viewer_.AnswerMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(window.CloseDocument());

    verdant::ViewerWindow& plain = viewer_.Open((folders_.path() / ("import-" + name)).string());
    at = std::chrono::steady_clock::now();
    CountedRegions::Start();
    const PDImportResult imported = verdant::fdf::ImportCommentsFromFile(
        plain.document()->doc(), (folders_.path() / "returned.fdf").string());
    CountedRegions::Stop();
    const double import = Since(at);
    CountedRegions::Dump("fdf imported " + std::to_string(count));
    EXPECT_EQ(imported.imported, count);
    viewer_.AnswerMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(plain.CloseDocument());
    fs::remove(folders_.path() / "returned.fdf");

    const double merged = parse + after.seconds + applied;
    std::printf(
        "shared review merge: a feed of %d new comments taken in %.3f s (parsing it %.3f s, the "
        "store's merge %.3f s, putting them in %.3f s; the whole check %.3f s); importing an "
        "FDF of the same comments %.3f s: %.2fx (target <= 1.0x)\n",
        count, merged, parse, after.seconds, applied, check, import, merged / import);
    EXPECT_LE(merged, import);
  }
}

}  // namespace
}  // namespace vidadi

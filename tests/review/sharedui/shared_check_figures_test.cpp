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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/console/console_dock.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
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

/// A reviewer's feed of text notes, as a reviewer's program writes it; the
/// comment `changed` (-1: none) has a later date.
std::string Feed(int reviewer, int changed) {
  const std::string r = std::to_string(reviewer);
  std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>R" + r +
                     "</title><m:reviewInfo xmlns:m=\"http://vidadi.example/Verdant/RSS/Reviews/\">"
                     "<m:reviewID>R</m:reviewID><m:reviewer><m:displayName>R" +
                     r + "</m:displayName><m:email>r" + r +
                     "@example.org</m:email></m:reviewer></m:reviewInfo>";
  for (int c = 0; c < kComments; ++c) {
    const std::string n = std::to_string(c);
    const int x = 40 + c % 20 * 25, y = 40 + c / 20 * 100;
    feed += "<item><title>Text</title><guid>0-r" + r + "-c" + n + "</guid><author>R" + r +
            " &lt;r" + r +
            "@example.org&gt;</author><description>&lt;body xmlns=\"http://"
            "www.w3.org/1999/xhtml\"&gt;&lt;p&gt;Note " +
            n +
            "&lt;/p&gt;&lt;/body&gt;</description><x:text xmlns:x=\"http://ns.adobe.com/"
            "xfdf/\" page=\"" +
            std::to_string(reviewer % kPages) + "\" name=\"r" + r + "-c" + n + "\" rect=\"" +
            std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 20) + "," +
            std::to_string(y + 20) + "\" color=\"#ffff00\" date=\"D:2026123" +
            (c == changed ? "002" : "001") + "0000Z\" title=\"R" + r + "\"/></item>";
  }
  return feed + "</channel></rss>";
}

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
  CResourceManager& manager = *CResourceManager::Get();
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
  const double changed = check(1);
  auto start = std::chrono::steady_clock::now();
  shared->ApplyNewComments();
  const double taken = Since(start);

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
      "shared review check: %d reviewers of %d comments, one changed %.3f s (taking it in "
      "%.3f s more), none changed %.3f s; curl fetching the %d feeds %.3f s: %.2fx (target <= "
      "%.0fx)\n",
      kReviewers, kComments, changed, taken, unchanged, kReviewers, curl, changed / curl,
      kMostOverCurl);
  EXPECT_LE(changed, curl * kMostOverCurl);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(window.CloseDocument());
}

}  // namespace
}  // namespace vidadi

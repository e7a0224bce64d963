// A folder review on a slow WebDAV server, in the real window: the
// program's own sync (its Synchronize button), Send Comments and the send
// as the document closes read and write the folder in the background.
// While the server holds its answer, the window takes clicks and keys,
// repaints and lets the user draw a comment; once the server answers, the
// sync ends with the other reviewer's comment merged, and a sync asked for
// meanwhile follows and sends the new comment; the manager hears
// "synchronized" only then. A document closed meanwhile sends its comments
// after it is gone; a send that cannot go keeps them in a file and says
// where. A script's own Collab.sync (a button it made) learns how the sync
// ended. A real Apache behind a proxy that keeps the folder's listings or
// uploads silent for 10 s, or refuses them.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/console/console_dock.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/collab/collab_mgr.h"
#include "review/store/dav_closing_send.h"
#include "review/store/dav_review_folder.h"
#include "review/store/fs_comment_store.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/review/store/store_comments.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using testing::AddNote;
using testing::CommentsOf;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;
using verdant::testing::PumpUntil;
using verdant::testing::ViewerDriver;

constexpr const char* kSynchronize = "Vidadi:Tool:SynchronizeComments";
constexpr double kSilentSeconds = 10;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Answered(const FaultProxy& proxy, const std::string& method) {
  return proxy.Requests().find(method + " ") != std::string::npos;
}

/// How often the manager said a document's comments were synchronized.
class SyncsHeard : public CVXCollabMgrObserver {
 public:
  explicit SyncsHeard(PDDoc doc) : doc_(doc) { CVXCollabMgr::Get()->AddObserver(this); }
  ~SyncsHeard() override { CVXCollabMgr::Get()->RemoveObserver(this); }
  SyncsHeard(const SyncsHeard&) = delete;
  SyncsHeard& operator=(const SyncsHeard&) = delete;
  void OnCommentsSynchronized(PDDoc doc) override { count_ += doc == doc_ ? 1 : 0; }
  int count() const { return count_; }

 private:
  PDDoc doc_;
  int count_ = 0;
};

std::size_t CommentCount(PDDoc doc) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  return comments.size();
}

/// The files a send that could not go kept, in the user's data folder.
std::vector<fs::path> KeptFiles() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const fs::path folder = fs::path(data == nullptr ? "" : data) / "verdant" / "unsent comments";
  std::vector<fs::path> kept;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) kept.push_back(entry.path());
  return kept;
}

class DavStoreSlowWindow : public ::testing::Test {
 public:
  void SetUp() override {
    std::string why;
    apache_ = ApacheServer::StartDavFolder("reviews", why);
    if (!apache_) VIDADI_PEER_MISSING(why);
    proxy_ = FaultProxy::Start(apache_->port(), why);
    if (!proxy_) VIDADI_PEER_MISSING(why);
    verdant::SetAlertPresenter([](verdant::AlertRequest& request) {
      ADD_FAILURE() << "alert: " << request.message;
      return 1;
    });
    onServer_ = apache_->root() / "htdocs" / "reviews" / "plan";

    // Alice has sent her comment already, straight to the server.
    const PDDoc alice = verdant::OpenDocument(samples_.WithPages(1));
    mgr_->SetUserName(alice, CHostText("Alice", HostTextForm::kPDFText));
    AddNote(alice, "Alice", "alice-1");
    {
      FSVidadItore store(alice, u"Alice",
                         std::make_unique<DavReviewFolder>(apache_->Url("/reviews/plan/")));
      ASSERT_EQ(store.Sync(nullptr, true, false), FSVidadItore::SyncResult::kDone);
    }
    gHost.pdModel->CloseDoc(alice);
    ASSERT_TRUE(fs::exists(onServer_ / "Alice.fdf"));

    fs::copy_file(samples_.WithPages(1), folders_.path() / "plan.pdf");
    OpenReview();
  }
  /// Bob's copy is in the review: its record's start-up script makes the
  /// store, on the folder behind the proxy.
  void OpenReview() {
    window_ = &viewer_.Open((folders_.path() / "plan.pdf").string());
    doc_ = window_->document()->doc();
    mgr_->SetUserName(doc_, CHostText("Bob", HostTextForm::kPDFText));
    if (CWorkflowMgr::GetInstance().FindWorkflowInfo(doc_, false) == nullptr) {
      CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc_, false);
      info.SetWorkflowType(WorkflowType::kBrowser);
      info.SetString("initJS", "this.collabStore = new FSVidadItore(this, 'Bob', '" +
                                   proxy_->Url("/reviews/plan/") + "', 'CHTTP');");
    }
    mgr_->AttachCommentStore(doc_, {});
    ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  }
  void TearDown() override {
    if (proxy_) proxy_->Set(0, 0);
    verdant::SetAlertPresenter(nullptr);
    EXPECT_TRUE(viewer_.failures().empty());
  }

  /// The Synchronize button (or another command), pressed without its question.
  static void Synchronize(const char* command = kSynchronize) {
    gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 1);
    EXPECT_EQ(verdant::RunNamedCommand(command), verdant::CommandOutcome::kRan) << command;
    gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  }
  /// Bob closes the review's document, dropping its changes on the disk.
  void CloseReview() {
    viewer_.AnswerMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(window_->CloseDocument());
    doc_ = nullptr;
  }
  /// The window answers: a key zooms in and the pages are drawn anew, a
  /// drag of the rectangle tool makes a comment on the front document
  /// (another one when the review's closed).
  void WindowAnswers() {
    if (doc_ == nullptr) {
      const fs::path other = folders_.path() / "other.pdf";
      fs::copy_file(samples_.WithPages(1), other, fs::copy_options::overwrite_existing);
      viewer_.Open(other.string());
    }
    ASSERT_TRUE(viewer_.WaitUntilDrawn());
    const double zoom = viewer_.canvas().zoom();
    viewer_.Keys(QKeySequence::ZoomIn);
    EXPECT_GT(viewer_.canvas().zoom(), zoom);
    EXPECT_TRUE(viewer_.WaitUntilDrawn());
    const PDDoc front = viewer_.window().document()->doc();
    const std::size_t before = CommentCount(front);
    DrawSquareOn(viewer_.window());
    EXPECT_GT(CommentCount(front), before) << "the drawn comment";
  }
  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer_.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }
  /// Bob draws a rectangle; the names of his comments.
  std::vector<std::string> DrawSquare() {
    DrawSquareOn(*window_);
    return CommentsOf(doc_, "Bob");
  }
  void DrawSquareOn(verdant::ViewerWindow& window) {
    EXPECT_TRUE(viewer_.WaitUntilDrawn());
    QAction* square = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
    EXPECT_NE(square, nullptr);
    if (square != nullptr) square->trigger();
    viewer_.Drag(Shown(100, 500), Shown(200, 420));
  }
  /// Bob's file on the server holds each of these comments, and only his.
  void ExpectSent(const std::vector<std::string>& bobs) {
    const std::string sent = FileText(onServer_ / "Bob.fdf");
    for (const std::string& name : bobs) EXPECT_NE(sent.find(name), std::string::npos) << name;
    EXPECT_EQ(sent.find("alice-1"), std::string::npos) << "Bob's file holds Bob's comments only";
  }

  const verdant::testing::OwnUserFolders folders_;
  ViewerDriver viewer_;
  verdant::testing::SamplePdfs samples_;
  std::unique_ptr<ApacheServer> apache_;
  std::unique_ptr<FaultProxy> proxy_;
  CVXCollabMgr* mgr_ = CVXCollabMgr::Get();
  fs::path onServer_;
  verdant::ViewerWindow* window_ = nullptr;
  PDDoc doc_ = nullptr;
};

TEST_F(DavStoreSlowWindow, TheWindowGoesOnWhileTheServerIsSilentAndTheSyncEndsMerged) {
  // The folder's listing is held silent; the button starts the sync and
  // the window is the user's again at once.
  const SyncsHeard heard(doc_);
  proxy_->Set(kSilentSeconds, 0, "PROPFIND");
  Synchronize();
  EXPECT_TRUE(CommentsOf(doc_, "Alice").empty());
  EXPECT_EQ(heard.count(), 0) << "synchronized before the server answered";

  // Keys zoom in and the pages are drawn anew; a click and a drag of the
  // rectangle tool make Bob's comment.
  const double zoom = viewer_.canvas().zoom();
  viewer_.Keys(QKeySequence::ZoomIn);
  EXPECT_GT(viewer_.canvas().zoom(), zoom);
  EXPECT_TRUE(viewer_.WaitUntilDrawn());
  viewer_.Clicks(Shown(300, 300), 1);
  const std::vector<std::string> bobs = DrawSquare();
  EXPECT_FALSE(bobs.empty()) << "the drawn comment";
  // The button again, to send it: that sync follows the one under way.
  Synchronize();
  // All of it while the server has not answered yet.
  EXPECT_FALSE(Answered(*proxy_, "PROPFIND")) << proxy_->Requests();
  EXPECT_TRUE(CommentsOf(doc_, "Alice").empty());

  // The server answers: Alice's comment comes in, as hers; then the sync
  // that followed sends Bob's drawing.
  ASSERT_TRUE(PumpUntil([&] { return !CommentsOf(doc_, "Alice").empty(); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy_->Requests();
  EXPECT_EQ(CommentsOf(doc_, "Alice"), std::vector<std::string>{"alice-1"});
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(onServer_ / "Bob.fdf"); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy_->Requests();
  const std::string sent = FileText(onServer_ / "Bob.fdf");
  for (const std::string& name : bobs) EXPECT_NE(sent.find(name), std::string::npos) << name;
  EXPECT_EQ(sent.find("alice-1"), std::string::npos) << "Bob's file holds Bob's comments only";
  EXPECT_TRUE(PumpUntil([&] { return !FSVidadItore::WorkUnderWay(doc_); }));
  EXPECT_FALSE(mgr_->HasUnsentChanges(doc_));
  // Both syncs ended as one run: the manager hears it once, at its end.
  EXPECT_EQ(heard.count(), 1);
  EXPECT_FALSE(mgr_->IsSyncUnderWay(doc_));
}

TEST_F(DavStoreSlowWindow, ClosingTheDocumentDuringTheSyncStillSendsItsComments) {
  // The sync that would send Bob's comment waits for the server when he
  // closes the document: the closing sends it.
  const std::vector<std::string> bobs = DrawSquare();
  ASSERT_FALSE(bobs.empty());
  ASSERT_TRUE(mgr_->HasUnsentChanges(doc_));
  proxy_->Set(kSilentSeconds, 0, "PROPFIND");
  Synchronize();
  EXPECT_FALSE(fs::exists(onServer_ / "Bob.fdf"));
  CloseReview();
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(onServer_ / "Bob.fdf"); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy_->Requests();
  ExpectSent(bobs);
}

/// A way the user's comments leave for a silent server, the window going on.
struct Road {
  const char* name;
  void (*start)(DavStoreSlowWindow& test);
  /// The program ends while the upload waits: its shutdown finishes it.
  bool quits = false;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class DavStoreSlowRoad : public DavStoreSlowWindow, public ::testing::WithParamInterface<Road> {};

TEST_P(DavStoreSlowRoad, TheWindowGoesOnWhileTheUploadIsSilentAndTheCommentsArrive) {
  const Road& road = GetParam();
  const std::vector<std::string> bobs = DrawSquare();
  ASSERT_FALSE(bobs.empty());
  const PDDoc review = doc_;
  const SyncsHeard heard(review);
  proxy_->Set(kSilentSeconds, 0, "PUT");
  road.start(*this);
  WindowAnswers();
  // All of it while the server has not taken the upload yet.
  EXPECT_FALSE(fs::exists(onServer_ / "Bob.fdf")) << proxy_->Requests();
  const bool open = doc_ != nullptr;
  if (open) {
    EXPECT_EQ(heard.count(), 0) << "synchronized before the upload ended";
  }
  if (road.quits) {
    // No idle turn comes at shutdown: the send is made again, waiting.
    proxy_->Set(0, 0);
    EXPECT_TRUE(DavClosingSend::FinishAll());
    EXPECT_TRUE(fs::exists(onServer_ / "Bob.fdf")) << proxy_->Requests();
  }
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(onServer_ / "Bob.fdf"); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy_->Requests();
  ExpectSent(bobs);
  EXPECT_TRUE(PumpUntil([&] { return !DavClosingSend::UnderWay(); }));
  EXPECT_TRUE(KeptFiles().empty());
  if (!open) return;
  EXPECT_TRUE(PumpUntil([&] { return !mgr_->IsSyncUnderWay(review); }));
  EXPECT_EQ(heard.count(), 1);
  EXPECT_TRUE(mgr_->HasUnsentChanges(review)) << "the comment drawn meanwhile waits to be sent";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DavStoreSlowRoad,
    ::testing::Values(Road{"SendComments",
                           [](DavStoreSlowWindow&) {
                             DavStoreSlowWindow::Synchronize("Vidadi:TextEditMenu:SendComments");
                           }},
                      Road{"Closing", [](DavStoreSlowWindow& test) { test.CloseReview(); }},
                      Road{"ClosingThenQuitting",
                           [](DavStoreSlowWindow& test) { test.CloseReview(); }, true}),
    [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

TEST_F(DavStoreSlowWindow, AReopenedDocumentsNewerCommentsLandAfterTheClosedOnesSend) {
  // Every upload waits 10 s: the closed document's send (its notice, then
  // its file) is still on its way when the reopened document's sync would
  // write Bob's file, which waits for it rather than land first.
  const std::vector<std::string> closed = DrawSquare();
  ASSERT_FALSE(closed.empty());
  proxy_->Set(kSilentSeconds, 0, "PUT");
  CloseReview();
  ASSERT_TRUE(DavClosingSend::UnderWay());
  OpenReview();
  const std::vector<std::string> reopened = DrawSquare();
  ASSERT_FALSE(reopened.empty());
  Synchronize();
  ASSERT_TRUE(
      PumpUntil([&] { return !DavClosingSend::UnderWay() && !FSVidadItore::WorkUnderWay(doc_); },
                static_cast<int>(kSilentSeconds) * 6))
      << proxy_->Requests();
  // Bob discarded the closed document's changes: the newer file has only
  // the reopened one's comment.
  const std::string sent = FileText(onServer_ / "Bob.fdf");
  for (const std::string& name : reopened) EXPECT_NE(sent.find(name), std::string::npos) << name;
  for (const std::string& name : closed) {
    if (std::count(reopened.begin(), reopened.end(), name) > 0) continue;
    EXPECT_EQ(sent.find(name), std::string::npos) << "the older send landed last: " << name;
  }
}

TEST_F(DavStoreSlowWindow, ClosedCommentsThatCannotGoAreKeptInAFileAndSaid) {
  std::vector<std::string> alerts;
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    alerts.push_back(request.message);
    return 1;
  });
  const std::vector<std::string> bobs = DrawSquare();
  ASSERT_FALSE(bobs.empty());
  proxy_->Set(0, 507, "PUT");
  CloseReview();
  ASSERT_TRUE(PumpUntil([&] { return !alerts.empty(); }, static_cast<int>(kSilentSeconds) * 4))
      << proxy_->Requests();
  EXPECT_FALSE(DavClosingSend::UnderWay());
  const std::vector<fs::path> kept = KeptFiles();
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = FileText(kept.front());
  for (const std::string& name : bobs) EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_EQ(text.rfind("%FDF-", 0), 0u) << "an FDF file the user can import";
  const std::string& said = alerts.front();
  EXPECT_NE(said.find("after the document closed"), std::string::npos) << said;
  EXPECT_NE(said.find(proxy_->Url("/reviews/plan/Bob.fdf")), std::string::npos) << said;
  EXPECT_NE(said.find("507"), std::string::npos) << said;
  EXPECT_NE(said.find(kept.front().string()), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(onServer_ / "Bob.fdf"));
}

TEST_F(DavStoreSlowWindow, AScriptButtonsSyncAnswersHowTheSyncEnded) {
  // A button a script made syncs with Collab.sync: the script learns how
  // the sync ended (its file sent or not), not that it started.
  std::vector<std::string> alerts;
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    alerts.push_back(request.message);
    return 1;
  });
  const std::vector<std::string> bobs = DrawSquare();
  ASSERT_FALSE(bobs.empty());
  verdant::ConsoleDock& console = *window_->console();
  ASSERT_TRUE(
      console.Run("app.addToolButton({ cName: 'syncNow', cExec: \"console.log('synced=' + "
                  "this.Collab.sync('', true, true))\" });\n",
                  "button"))
      << console.output().toStdString();
  struct Case {
    int putStatus;  // the proxy's answer to the upload; 0: the server's
    const char* answer;
    bool sent;
  };
  for (const Case& one : {Case{507, "synced=false", false}, Case{0, "synced=true", true}}) {
    SCOPED_TRACE(one.answer);
    proxy_->Set(0, one.putStatus, "PUT");
    const qsizetype from = console.output().size();
    // The toolbar shows the new button once it is next drawn.
    QAction* button = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
          button = window_->findChild<QAction*>(QStringLiteral("syncNow"));
          return button != nullptr;
        },
        10));
    button->trigger();
    // What the script printed, and the server, as the button's script ended.
    const std::string said = console.output().mid(from).toStdString();
    EXPECT_NE(said.find(one.answer), std::string::npos) << said;
    EXPECT_EQ(fs::exists(onServer_ / "Bob.fdf"), one.sent) << proxy_->Requests();
  }
  ExpectSent(bobs);
  EXPECT_EQ(alerts.size(), 1u) << "the refused upload is said once";
}

}  // namespace
}  // namespace vidadi

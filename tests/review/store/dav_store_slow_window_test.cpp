// A folder review on a slow WebDAV server, in the real window: the
// program's own sync (its Synchronize button) reads and writes the folder
// in the background. While the server holds its answer, the window takes
// clicks and keys, repaints and lets the user draw a comment; once the
// server answers, the sync ends with the other reviewer's comment merged,
// and a sync asked for meanwhile follows and sends the new comment; a
// document closed meanwhile sends it as it closes. A real Apache behind a
// proxy that keeps the folder's listings silent for 10 s.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/collab/collab_mgr.h"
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

class DavStoreSlowWindow : public ::testing::Test {
 protected:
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

    // Bob's copy is in the review: its record's start-up script makes the
    // store, on the folder behind the proxy.
    const fs::path plan = folders_.path() / "plan.pdf";
    fs::copy_file(samples_.WithPages(1), plan);
    window_ = &viewer_.Open(plan.string());
    doc_ = window_->document()->doc();
    mgr_->SetUserName(doc_, CHostText("Bob", HostTextForm::kPDFText));
    CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc_, false);
    info.SetWorkflowType(WorkflowType::kBrowser);
    info.SetString("initJS", "this.collabStore = new FSVidadItore(this, 'Bob', '" +
                                 proxy_->Url("/reviews/plan/") + "', 'CHTTP');");
    mgr_->AttachCommentStore(doc_, {});
    ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  }
  void TearDown() override {
    if (proxy_) proxy_->Set(0, 0);
    verdant::SetAlertPresenter(nullptr);
    EXPECT_TRUE(viewer_.failures().empty());
  }

  /// The Synchronize button, pressed without its question.
  void Synchronize() {
    gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 1);
    EXPECT_EQ(verdant::RunNamedCommand(kSynchronize), verdant::CommandOutcome::kRan);
    gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  }
  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer_.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }
  /// Bob draws a rectangle; the names of his comments.
  std::vector<std::string> DrawSquare() {
    EXPECT_TRUE(viewer_.WaitUntilDrawn());
    QAction* square = window_->findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
    EXPECT_NE(square, nullptr);
    if (square != nullptr) square->trigger();
    viewer_.Drag(Shown(100, 500), Shown(200, 420));
    return CommentsOf(doc_, "Bob");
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
  proxy_->Set(kSilentSeconds, 0, "PROPFIND");
  Synchronize();
  EXPECT_TRUE(CommentsOf(doc_, "Alice").empty());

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
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(window_->CloseDocument());
  ASSERT_TRUE(fs::exists(onServer_ / "Bob.fdf")) << proxy_->Requests();
  const std::string sent = FileText(onServer_ / "Bob.fdf");
  for (const std::string& name : bobs) EXPECT_NE(sent.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace vidadi

// A folder review on a slow WebDAV server, in the real window: the
// program's own sync (its Synchronize button) reads and writes the folder
// in the background. While the server holds its answer, the window takes
// clicks and keys, repaints and lets the user draw a comment; once the
// server answers, the sync ends with the other reviewer's comment merged,
// and the next sync sends the new comment. A real Apache behind a proxy
// that keeps the folder's listing silent for 10 s.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

TEST(DavStoreSlowWindow, TheWindowGoesOnWhileTheServerIsSilentAndTheSyncEndsMerged) {
  std::string why;
  const auto apache = ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const auto proxy = FaultProxy::Start(apache->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  verdant::SetAlertPresenter([](verdant::AlertRequest& request) {
    ADD_FAILURE() << "alert: " << request.message;
    return 1;
  });
  verdant::testing::SamplePdfs samples;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  const fs::path onServer = apache->root() / "htdocs" / "reviews" / "plan";

  // Alice has sent her comment already, straight to the server.
  const PDDoc alice = verdant::OpenDocument(samples.WithPages(1));
  mgr->SetUserName(alice, CHostText("Alice", HostTextForm::kPDFText));
  AddNote(alice, "Alice", "alice-1");
  {
    FSVidadItore store(alice, u"Alice",
                       std::make_unique<DavReviewFolder>(apache->Url("/reviews/plan/")));
    ASSERT_EQ(store.Sync(nullptr, true, false), FSVidadItore::SyncResult::kDone);
  }
  gHost.pdModel->CloseDoc(alice);
  ASSERT_TRUE(fs::exists(onServer / "Alice.fdf"));

  // Bob's copy is in the review: its record's start-up script makes the
  // store, on the folder behind the proxy.
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  verdant::ViewerWindow& window = viewer.Open(plan.string());
  const PDDoc doc = window.document()->doc();
  mgr->SetUserName(doc, CHostText("Bob", HostTextForm::kPDFText));
  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kBrowser);
  info.SetString("initJS", "this.collabStore = new FSVidadItore(this, 'Bob', '" +
                               proxy->Url("/reviews/plan/") + "', 'CHTTP');");
  mgr->AttachCommentStore(doc, {});
  ASSERT_TRUE(mgr->IsCollabDoc(doc));

  // The folder's listing is held silent; the button starts the sync and
  // the window is the user's again at once.
  proxy->Set(kSilentSeconds, 0, "PROPFIND");
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 1);
  EXPECT_EQ(verdant::RunNamedCommand(kSynchronize), verdant::CommandOutcome::kRan);
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  EXPECT_TRUE(CommentsOf(doc, "Alice").empty());

  // Keys zoom in and the pages are drawn anew; a click and a drag of the
  // rectangle tool make Bob's comment.
  const double zoom = viewer.canvas().zoom();
  viewer.Keys(QKeySequence::ZoomIn);
  EXPECT_GT(viewer.canvas().zoom(), zoom);
  EXPECT_TRUE(viewer.WaitUntilDrawn());
  QAction* square = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
  ASSERT_NE(square, nullptr);
  square->trigger();
  const auto shown = [&](double x, double y) {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
    return QPoint(static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY)));
  };
  viewer.Clicks(shown(300, 300), 1);
  viewer.Drag(shown(100, 500), shown(200, 420));
  const std::vector<std::string> bobs = CommentsOf(doc, "Bob");
  EXPECT_FALSE(bobs.empty()) << "the drawn comment";
  // All of it while the server has not answered yet.
  EXPECT_FALSE(Answered(*proxy, "PROPFIND")) << proxy->Requests();
  EXPECT_TRUE(CommentsOf(doc, "Alice").empty());

  // The server answers: Alice's comment comes in, as hers; Bob's drawing
  // waits to be sent.
  ASSERT_TRUE(PumpUntil([&] { return !CommentsOf(doc, "Alice").empty(); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy->Requests();
  EXPECT_EQ(CommentsOf(doc, "Alice"), std::vector<std::string>{"alice-1"});
  EXPECT_TRUE(mgr->HasUnsentChanges(doc));

  // The next sync sends it, in the background as well.
  proxy->Set(0, 0);
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 1);
  EXPECT_EQ(verdant::RunNamedCommand(kSynchronize), verdant::CommandOutcome::kRan);
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(onServer / "Bob.fdf"); })) << proxy->Requests();
  const std::string sent = FileText(onServer / "Bob.fdf");
  for (const std::string& name : bobs) EXPECT_NE(sent.find(name), std::string::npos) << name;
  EXPECT_EQ(sent.find("alice-1"), std::string::npos) << "Bob's file holds Bob's comments only";
  EXPECT_FALSE(mgr->HasUnsentChanges(doc));
  proxy->Set(0, 0);
  verdant::SetAlertPresenter(nullptr);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi

// What the shared review's bar says when its WebDAV server fails, in the
// real window: a server that answers with an error says so with its
// status, one that cannot be reached says that; the status button turns
// red while the failure holds, and the next exchange that succeeds clears
// the error, sends what was kept and turns Publish off again. A real Apache
// (mod_dav) behind the fault proxy, and the real synchronizer.
#include <gtest/gtest.h>
#include <signal.h>

#include <QMessageBox>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "host/console/console_dock.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/look_folder.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;
using verdant::testing::PumpUntil;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class DavErrorsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVO_IDLE_SECONDS", "60", 1);
    gHost.verdView->SetIdentityField(1, CHostText("Bob Roy", HostTextForm::kPDFText).get());
    gHost.verdView->SetIdentityField(3, CHostText("bob@example.org", HostTextForm::kPDFText).get());
  }
  void TearDown() override {
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
  }
  void Look(const char* name) {
    viewer_.window().grab().save(
        QString::fromStdString((verdant::testing::LookFolder("shared-review") / name).string()));
  }

  verdant::testing::OwnUserFolders folders_;
  verdant::testing::SamplePdfs samples_;
  verdant::testing::ViewerDriver viewer_;
};

TEST_F(DavErrorsWindow, TheBarSaysWhatFailedAndClearsItWhenTheServerIsBack) {
  std::string why;
  const auto apache = ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  auto proxy = FaultProxy::Start(apache->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  const fs::path feed = apache->root() / "htdocs" / "reviews" / "bob.at.example.org.xml";
  const fs::path copy = folders_.path() / "plan.pdf";
  fs::copy_file(samples_.WithPages(1), copy);
  verdant::ViewerWindow& window = viewer_.Open(copy.string());
  const auto note = [&](const std::string& name) {
    return window.console()->Run("this.addAnnot({type: 'Text', page: 0, name: '" + name +
                                     "', rect: [20, 20, 40, 40], author: this.Collab.user, "
                                     "contents: '" +
                                     name + "'});\n",
                                 "note");
  };
  ASSERT_TRUE(
      window.console()->Run("Collab.registerReview({doc: this, initiator: "
                            "'ann@example.org', id: 'R-errors', source: '" +
                                proxy->Url("/reviews/") + "', ui: false});\n",
                            "join"))
      << window.console()->output().toStdString();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(window.document()->doc());
  ASSERT_NE(shared, nullptr);
  CAsyncVidadItore* store = shared->store();
  const auto said = [&] { return Utf8FromUtf16(shared->bezel().text()); };
  const auto error = [&] {
    return shared->bezel().visible() && shared->bezel().kind() == CStatusBezel::kError;
  };
  const auto red = [&] {
    return shared->StatusIcon() == GetCachedIcon("A_SharedRevStatError_Lg_N.png");
  };
  ASSERT_TRUE(note("first"));
  shared->StartPublish();
  ASSERT_TRUE(PumpUntil([&] { return FileText(feed).find("first") != std::string::npos; }));
  ASSERT_TRUE(PumpUntil([&] { return store->publishStatus() == kSharedStoreDone; }));
  EXPECT_FALSE(red());

  // The server answers 500 to everything: the check and the publish say so,
  // with the status, and the button is red.
  proxy->Set(0, 500);
  shared->RequestSync(CSharedDoc::kByUser);
  ASSERT_TRUE(PumpUntil(error)) << said();
  EXPECT_NE(said().find("answered with an error (status 500)"), std::string::npos) << said();
  EXPECT_TRUE(red());
  ASSERT_TRUE(note("second"));
  shared->StartPublish();
  ASSERT_TRUE(PumpUntil([&] { return store->publishStatus() == kSharedStoreFailed; }));
  EXPECT_NE(said().find("status 500"), std::string::npos) << said();
  EXPECT_TRUE(red());
  Look("server-error.png");

  // Back: the next check of the bar's own accord succeeds, the kept comment
  // goes up, and nothing of the error stays.
  proxy->Set(0, 0);
  shared->RequestSync(CSharedDoc::kAutomatic);
  ASSERT_TRUE(PumpUntil([&] { return FileText(feed).find("second") != std::string::npos; }));
  EXPECT_TRUE(PumpUntil([&] { return !error(); })) << said();
  EXPECT_TRUE(PumpUntil([&] { return store->publishStatus() == kSharedStoreDone; }))
      << "publish status " << store->publishStatus();
  EXPECT_FALSE(red());
  EXPECT_FALSE(CanPublishSharedReview()) << "Publish stays on with nothing to publish";
  Look("server-back.png");

  // Nothing listens any more: the bar says the server cannot be reached.
  proxy.reset();
  shared->RequestSync(CSharedDoc::kByUser);
  ASSERT_TRUE(PumpUntil(error, 60)) << said();
  EXPECT_NE(said().find("reach"), std::string::npos) << said();
  EXPECT_EQ(said().find("had a problem"), std::string::npos) << said();
  EXPECT_TRUE(red());
  Look("server-unreached.png");
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(window.CloseDocument());
}

}  // namespace
}  // namespace vidadi

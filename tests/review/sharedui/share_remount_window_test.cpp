// A shared review on an SMB share whose mount goes away while the review is
// open, in the real window: Check for New Comments and Publish mount the
// share again with the keychain's login and go on; with the server down the
// bar names the share's smb:// folder (not the local mount), nothing the
// reviewer wrote is lost, and once the server is back the next check and
// publish succeed. A real smbd, gvfs and gnome-keyring on one private
// session bus.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "host/console/console_dock.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/net/smb/share_unmount.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/keyring_session.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using testing::Unmount;
using verdant::testing::ViewerDriver;

using verdant::testing::PumpUntil;

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShareRemountWindow, AnUnmountedShareIsMountedAgainAndADownServerIsNamedByItsURL) {
  std::string why;
  const auto samba = testing::SambaPeer::Start(why);
  const auto desktop = samba ? testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  if (std::system("command -v gio >/dev/null 2>&1") != 0)
    VIDADI_PEER_MISSING("gio is not installed (package libglib2.0-bin)");
  const auto keyring = verdant::testing::KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  InternetCredential kept(URI(samba->Url("/"), 1), "smb");
  kept.account = testing::SambaPeer::User();
  kept.password = testing::SambaPeer::kPassword;
  kept.Store();

  setenv("KORVO_IDLE_SECONDS", "60", 1);
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, CHostText("Bob Roy", HostTextForm::kPDFText).get());
  gHost.verdView->SetIdentityField(3, CHostText("bob@example.org", HostTextForm::kPDFText).get());
  fs::copy_file(samples.WithPages(1), folders.path() / "memo.pdf");
  verdant::ViewerWindow& window = viewer.Open((folders.path() / "memo.pdf").string());
  const PDDoc doc = window.document()->doc();
  // The keychain holds the login: nothing may ask for it.
  int asked = 0;
  bool closing = false;
  viewer.AnswerDialog([&](QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (closing && box != nullptr && box->button(QMessageBox::Discard) != nullptr) {
      box->button(QMessageBox::Discard)->click();
      return;
    }
    ++asked;
    ADD_FAILURE() << "asked: " << dialog->windowTitle().toStdString();
    dialog->reject();
  });
  const fs::path annFeed = samba->shareFolder() / "ann.at.example.org.xml";
  const fs::path ownFeed = samba->shareFolder() / "bob.at.example.org.xml";
  const auto comment = [&](const std::string& name, const std::string& contents) {
    ASSERT_TRUE(window.console()->Run(
        "this.addAnnot({type: 'Text', page: 0, name: '" + name +
            "', rect: [20, 20, 40, 40], author: this.Collab.user, contents: '" + contents +
            "'});\n",
        "comment"))
        << window.console()->output().toStdString();
  };
  ASSERT_TRUE(window.console()->Run(
      "Collab.registerReview({doc: this, initiator: 'ann@example.org', id: 'R-remount', source: '" +
          samba->Url("/") + "', ui: false});\n",
      "join"))
      << window.console()->output().toStdString();
  CAsyncVidadItore* store = nullptr;
  ASSERT_TRUE(
      PumpUntil([&] { return (store = CVXCollabMgr::Get()->HasBoundStore(doc)) != nullptr; }));
  ASSERT_FALSE(store->folderUnreached());
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  // The last check, the last publish has ended.
  const auto settled = [&] { return store->syncStatus() >= kSharedStoreFailed; };
  const auto published = [&] { return store->publishStatus() >= kSharedStoreFailed; };
  const auto bezelText = [&] { return Utf8FromUtf16(shared->bezel().text()); };

  // Unmounted mid-review: the user's check mounts the share again and
  // fetches what another reviewer wrote meanwhile.
  ASSERT_TRUE(PumpUntil(settled));
  comment("bob-1", "first note");
  shared->StartPublish();
  ASSERT_TRUE(PumpUntil([&] { return FileText(ownFeed).find("first note") != std::string::npos; }))
      << bezelText();
  ASSERT_TRUE(PumpUntil(published));
  ASSERT_TRUE(Unmount(*samba, *desktop)) << "gio could not unmount the share";
  fs::copy_file(ownFeed, annFeed);
  {
    std::string ann = FileText(annFeed);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"bob@example.org", "ann@example.org"},
          {"Bob Roy", "Ann Lee"},
          {"bob-1", "ann-1"},
          {"first note", "note of Ann"}})
      for (std::size_t at = ann.find(from); at != std::string::npos; at = ann.find(from, at))
        ann.replace(at, from.size(), to);
    std::ofstream(annFeed) << ann;
  }
  shared->RequestSync(CSharedDoc::kByUser);
  EXPECT_TRUE(PumpUntil([&] { return store->HasNewComments(); }))
      << "the remounted share's comments were not fetched; bar: " << bezelText();
  EXPECT_NE(shared->bezel().kind(), CStatusBezel::kError) << bezelText();

  // Unmounted again before a publish: it mounts the share and sends.
  ASSERT_TRUE(PumpUntil(settled));
  ASSERT_TRUE(Unmount(*samba, *desktop));
  comment("bob-2", "second note");
  shared->StartPublish();
  EXPECT_TRUE(PumpUntil([&] { return FileText(ownFeed).find("second note") != std::string::npos; }))
      << "the publish did not reach the remounted share; bar: " << bezelText();
  EXPECT_TRUE(PumpUntil(published));
  EXPECT_EQ(store->CountUnpublishedChanges(), 0);

  // The server goes down and the share with it: check and publish fail,
  // say the share's folder, and keep the comment.
  samba->Stop();
  Unmount(*samba, *desktop);  // gvfs may have dropped the mount itself
  shared->RequestSync(CSharedDoc::kByUser);
  ASSERT_TRUE(PumpUntil([&] { return shared->bezel().kind() == CStatusBezel::kError; }, 60))
      << "the failed check is not said";
  const std::string said = bezelText();
  EXPECT_NE(said.find(samba->Url("/")), std::string::npos) << said;
  EXPECT_EQ(said.find("gvfs"), std::string::npos) << said;
  EXPECT_EQ(said.find(desktop->FuseFolder().string()), std::string::npos) << said;
  // A server that went away is said as such, never as a folder that is gone.
  EXPECT_NE(said.find("cannot reach"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot be found"), std::string::npos) << said;
  EXPECT_EQ(shared->StatusIcon(), GetCachedIcon("A_SharedRevStatError_Lg_N.png"));
  comment("bob-3", "third note");
  shared->StartPublish();
  ASSERT_TRUE(PumpUntil(published, 60));
  EXPECT_EQ(store->publishStatus(), kSharedStoreFailed);
  ASSERT_FALSE(store->lastPublishError().empty());
  EXPECT_NE(bezelText().find("cannot reach " + samba->Url("/")), std::string::npos) << bezelText();
  EXPECT_NE(bezelText().find(store->lastPublishError()), std::string::npos) << bezelText();
  EXPECT_EQ(bezelText().find("gvfs"), std::string::npos) << bezelText();
  EXPECT_GT(store->CountUnpublishedChanges(), 0) << "the unsent comment was dropped";

  // Back again: the next check and publish succeed, the kept comment is sent.
  ASSERT_TRUE(samba->Restart(why)) << why;
  shared->RequestSync(CSharedDoc::kByUser);
  EXPECT_TRUE(PumpUntil([&] { return shared->bezel().kind() != CStatusBezel::kError; }, 60))
      << bezelText();
  EXPECT_NE(shared->StatusIcon(), GetCachedIcon("A_SharedRevStatError_Lg_N.png"));
  ASSERT_TRUE(PumpUntil(settled));
  shared->StartPublish();
  EXPECT_TRUE(
      PumpUntil([&] { return FileText(ownFeed).find("third note") != std::string::npos; }, 60))
      << "the kept comment was not sent once the server was back; bar: " << bezelText();
  EXPECT_EQ(asked, 0) << "a login was asked although the keychain holds it";

  closing = true;  // without saving the copy's changes
  EXPECT_TRUE(window.CloseDocument());
  pid_t pid = -1;
  std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
      pid;
  if (pid > 0) kill(pid, SIGTERM);
}

}  // namespace
}  // namespace vidadi

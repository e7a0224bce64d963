// Joining a shared review on an SMB share whose login the keychain lacks,
// in the real window: the login dialog asks; after Cancel the review's bar
// says at once that no login was given (not that the server cannot be
// reached), and Check for New Comments asks again and binds the folder.
// A real smbd, gvfs and gnome-keyring on one private session bus.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "host/console/console_dock.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/keyring_session.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ViewerDriver;

using verdant::testing::PumpUntil;

void Answer(QDialog* dialog, const std::string& user, const std::string& password) {
  qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))
      ->setText(QString::fromStdString(user));
  qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"))
      ->setText(QString::fromStdString(password));
  ViewerDriver::ClickItem(dialog, "okay");
}

TEST(ShareLoginWindow, ACancelledLoginIsSaidAtOnceAndCheckAsksAgain) {
  std::string why;
  const auto samba = testing::SambaPeer::Start(why);
  const auto desktop = samba ? testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = verdant::testing::KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  setenv("KORVO_IDLE_SECONDS", "60", 1);
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, CHostText("Bob Roy", HostTextForm::kPDFText).get());
  gHost.verdView->SetIdentityField(3, CHostText("bob@example.org", HostTextForm::kPDFText).get());
  fs::copy_file(samples.WithPages(1), folders.path() / "plan.pdf");
  verdant::ViewerWindow& window = viewer.Open((folders.path() / "plan.pdf").string());
  const PDDoc doc = window.document()->doc();

  bool asked = false;
  bool keepTicked = false;
  viewer.AnswerDialog([&](QDialog* dialog) {
    asked = true;
    if (auto* keep = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, "keep")))
      keepTicked = keep->isChecked();
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  ASSERT_TRUE(window.console()->Run(
      "Collab.registerReview({doc: this, initiator: 'ann@example.org', id: 'R-login', source: '" +
          samba->Url("/") + "', ui: false});\n",
      "join"))
      << window.console()->output().toStdString();
  EXPECT_TRUE(asked) << "no login dialog";
  // Keeping starts ticked, as it does for a review server's login.
  EXPECT_TRUE(keepTicked);
  CAsyncVidadItore* store = nullptr;
  ASSERT_TRUE(
      PumpUntil([&] { return (store = CVXCollabMgr::Get()->HasBoundStore(doc)) != nullptr; }));
  EXPECT_TRUE(store->folderUnreached());
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return shared->bezel().kind() == CStatusBezel::kError; }))
      << "the failed join is not said";
  const std::string said = Utf8FromUtf16(shared->bezel().text());
  EXPECT_NE(said.find("No login to 127.0.0.1"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot reach"), std::string::npos) << said;

  // The user's check asks again; the share takes the login and the folder binds.
  asked = false;
  viewer.AnswerDialog([&](QDialog* dialog) {
    asked = true;
    Answer(dialog, testing::SambaPeer::User(), testing::SambaPeer::kPassword);
  });
  shared->RequestSync(CSharedDoc::kByUser);
  EXPECT_TRUE(asked) << "Check for New Comments did not ask for the login";
  EXPECT_FALSE(store->folderUnreached());
  EXPECT_NE(store->commentSource().find("share=reviews"), std::string::npos)
      << store->commentSource();
  EXPECT_TRUE(PumpUntil([&] { return shared->bezel().kind() != CStatusBezel::kError; }))
      << Utf8FromUtf16(shared->bezel().text());
  viewer.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(window.CloseDocument());

  pid_t pid = -1;
  std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
      pid;
  if (pid > 0) kill(pid, SIGTERM);
}

}  // namespace
}  // namespace vidadi

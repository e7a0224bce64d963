// A share's login asked in the real window, by a script's Net.SMB and by
// Collab.mountSMBURL alike: the Log In dialog names the share and offers to
// keep the login; after the share refuses one (the keychain's stale one,
// then a mistyped one) it says so, and the user name stays filled in with
// only the password empty. The login the share took replaces the stale
// one in the keychain when the user asks to keep it.
// A real smbd, gvfs and gnome-keyring on one private session bus.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/console/console_dock.h"
#include "host/window/viewer_window.h"
#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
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

/// What one showing of the Log In dialog offered.
struct Shown {
  bool refused = false;
  std::string user, password, share;
  bool offersKeep = false;
};

/// One answer: the password typed, the user name typed (none: left as
/// shown), and whether the keep box is ticked.
struct Answer {
  std::string password;
  std::string user;
  bool keep = false;
};

/// Answers the next dialogs in turn, noting what each showed.
void AnswerInTurn(std::shared_ptr<std::vector<Shown>> shown, std::vector<Answer> answers) {
  if (answers.empty()) return;
  ViewerDriver::AnswerDialogWith("pwrd", [shown, answers](QDialog* dialog) mutable {
    Shown seen;
    const auto* refused = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "rfsd"));
    seen.refused = refused != nullptr && refused->isVisible() && !refused->text().isEmpty();
    auto* name = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"));
    auto* password = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"));
    seen.user = name->text().toStdString();
    seen.password = password->text().toStdString();
    if (const auto* share = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "rsrc")))
      seen.share = share->text().toStdString();
    auto* keep = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, "keep"));
    seen.offersKeep = keep != nullptr && keep->isVisible();
    shown->push_back(seen);
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    AnswerInTurn(shown, answers);  // armed before this dialog ends
    if (!answer.user.empty()) name->setText(QString::fromStdString(answer.user));
    password->setText(QString::fromStdString(answer.password));
    if (keep != nullptr && keep->isChecked() != answer.keep)
      ViewerDriver::ClickItem(dialog, "keep");
    ViewerDriver::ClickItem(dialog, "okay");
  });
}

TEST(ShareLoginAsked, ARefusedLoginIsAskedAgainWithTheUserNameKept) {
  std::string why;
  const auto samba = testing::SambaPeer::Start(why);
  const auto desktop = samba ? testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = verdant::testing::KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  fs::copy_file(samples.WithPages(1), folders.path() / "plan.pdf");
  verdant::ViewerWindow& window = viewer.Open((folders.path() / "plan.pdf").string());
  const std::string user = testing::SambaPeer::User();

  struct Road {
    const char* name;
    std::string script;
    const char* answer;  // what the script prints once the share is mounted
  };
  const std::string url = samba->Url("/");
  const std::string netSMB =
      "console.log('at ' + (Net.SMB.connect('" + url + "').localPath.length > 0));\n";
  const std::string mount = "console.log('at ' + Collab.mountSMBURL('" + url + "'));\n";
  struct Case {
    const char* name;
    const std::string& script;
    bool staleInKeychain;  // else the user types the name first
  };
  bool first = true;
  for (const Case& c :
       {Case{"Net.SMB, stale keychain", netSMB, true}, Case{"Net.SMB, typed", netSMB, false},
        Case{"mountSMBURL, stale keychain", mount, true},
        Case{"mountSMBURL, typed", mount, false}}) {
    SCOPED_TRACE(c.name);
    if (!first) {
      ASSERT_TRUE(Unmount(*samba, *desktop)) << "gio could not unmount the share";
    }
    first = false;
    if (c.staleInKeychain) {  // a login the share no longer takes
      InternetCredential stale(URI(url), "smb");
      stale.account = user;
      stale.password = "an old one";
      stale.Store();
    }
    const auto shown = std::make_shared<std::vector<Shown>>();
    AnswerInTurn(shown, {{"mistyped", c.staleInKeychain ? "" : user},
                         {testing::SambaPeer::kPassword, "", true}});
    const std::size_t before = window.console()->output().toStdString().size();
    ASSERT_TRUE(window.console()->Run(c.script, "mount"))
        << window.console()->output().toStdString();
    const std::string said = window.console()->output().toStdString().substr(before);
    ASSERT_EQ(shown->size(), 2u) << said;
    for (std::size_t i = 0; i < shown->size(); ++i) {
      const Shown& seen = (*shown)[i];
      const bool afterRefusal = i > 0 || c.staleInKeychain;
      EXPECT_EQ(seen.refused, afterRefusal) << i;
      EXPECT_EQ(seen.user, afterRefusal ? user : "") << i << ": the user name was not kept";
      EXPECT_EQ(seen.password, "") << i << ": a password was put back into the dialog";
      EXPECT_EQ(seen.share, testing::SambaPeer::kShare);
      EXPECT_TRUE(seen.offersKeep);
    }
    EXPECT_NE(said.find("at true"), std::string::npos) << said;
    InternetCredential kept(URI(url), "smb");
    ASSERT_TRUE(kept.Find());
    EXPECT_EQ(kept.account, user);
    EXPECT_EQ(kept.password, testing::SambaPeer::kPassword) << "the login taken was not kept";
    EXPECT_TRUE(kept.Remove());
  }
}

}  // namespace
}  // namespace vidadi

// A WebDAV folder store whose server wants a login, in the real window: the
// program's Log In dialog is asked once for a whole sync (its listing, the
// folder, the notice and the file all take the one answer); Cancel says that
// no login was given, sends and deletes nothing, and the next sync asks
// again. A real Apache (Basic authentication) and gnome-keyring.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_window.h"
#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/keyring_session.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::PumpUntil;
using verdant::testing::ViewerDriver;

constexpr const char* kUser = "reviewer";
constexpr const char* kPassword = "pass word";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(DavStoreLoginWindow, OneLoginServesTheWholeSyncAndCancelLosesNothing) {
  std::string why;
  const auto keyring = verdant::testing::KeyringSession::Start(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  const auto apache = ApacheServer::StartLoginFolder("reviews", "reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  apache->WriteBasicUsers(kUser, kPassword);
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  // Bob's own comments are those he writes as himself.
  gHost.verdView->SetIdentityField(1, CHostText("Bob", HostTextForm::kPDFText).get());
  verdant::testing::SamplePdfs samples;
  const fs::path copy = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), copy);
  verdant::ViewerWindow& window = viewer.Open(copy.string());
  const std::string folder = apache->Url("/reviews/plan/");
  const fs::path onServer = apache->root() / "htdocs" / "reviews" / "plan";

  int asked = 0;
  const auto answer = [&](bool give) {
    ViewerDriver::AnswerDialogWith("pwrd", [&asked, give](QDialog* dialog) {
      ++asked;
      if (!give) return ViewerDriver::ClickItem(dialog, "cancel");
      qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))->setText(kUser);
      qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"))->setText(kPassword);
      if (auto* keep = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, "keep")))
        if (keep->isChecked()) ViewerDriver::ClickItem(dialog, "keep");
      ViewerDriver::ClickItem(dialog, "ok");
    });
  };
  // The store's own messages, read as they come.
  std::string alert;
  verdant::SetAlertPresenter([&alert](verdant::AlertRequest& request) {
    alert += request.message;
    return 1;
  });
  const auto run = [&](const std::string& script) {
    EXPECT_TRUE(window.console()->Run(script, "store")) << window.console()->output().toStdString();
    return window.console()->output().toStdString();
  };

  // Cancel: the sync says so, nothing reaches the server, the note stays.
  answer(false);
  std::string output =
      run("this.collabStore = new FSVidadItore(this, 'Bob', '" + folder +
          "', 'CHTTP');\n"
          "this.addAnnot({type: 'Text', page: 0, name: 'bob-1', rect: [20, 20, 40, 40],\n"
          "               author: this.Collab.user, contents: 'From Bob'});\n"
          "console.log('synced: ' + this.collabStore.sync(true, true));\n");
  EXPECT_NE(output.find("synced: false"), std::string::npos) << output;
  EXPECT_EQ(asked, 1);
  EXPECT_NE(alert.find(folder + ": the server asks for a login, and none was given."),
            std::string::npos)
      << alert;
  EXPECT_FALSE(fs::exists(onServer));
  output = run("console.log('kept: ' + this.getAnnot(0, 'bob-1').contents);\n");
  EXPECT_NE(output.find("kept: From Bob"), std::string::npos) << output;

  // The next sync asks again; one answer carries the whole exchange: the
  // listing, the new folder, its notice and Bob's file.
  answer(true);
  output = run("console.log('again: ' + this.collabStore.sync(true, true));\n");
  EXPECT_NE(output.find("again: true"), std::string::npos) << output;
  EXPECT_EQ(asked, 2);
  EXPECT_NE(FileText(onServer / "Bob.fdf").find("bob-1"), std::string::npos);
  EXPECT_TRUE(fs::exists(onServer / "folderinfo.txt"));
  // And later syncs of the store ask nothing.
  output = run("console.log('later: ' + this.collabStore.sync(true, true));\n");
  EXPECT_NE(output.find("later: true"), std::string::npos) << output;
  EXPECT_EQ(asked, 2);
  // A login the user did not ask to keep is not in the keychain.
  InternetCredential kept(URI(folder), "reviews");
  EXPECT_FALSE(kept.Find());
}

}  // namespace
}  // namespace vidadi

// Joining a shared review on a WebDAV folder whose login the keychain
// lacks, in the real window: the synchronizer's request for credentials
// shows the Log In dialog of the host's script library; a refused password
// asks again with the user name kept; the taken login carries the
// reviewer's comments to the server; a kept login goes to the keychain and
// later requests ask nothing; Cancel leaves the comments in the document.
// A real Apache (Basic authentication) and gnome-keyring.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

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
#include "host/howto/how_to_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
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
using verdant::testing::ViewerDriver;

constexpr const char* kUser = "reviewer";
constexpr const char* kPassword = "pass word";
constexpr const char* kOKIcon = "A_SharedRevStatOK_Lg_N.png";
constexpr const char* kErrorIcon = "A_SharedRevStatError_Lg_N.png";

using verdant::testing::PumpUntil;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// What one showing of the Log In dialog offered.
struct Shown {
  bool refused = false;
  std::string title, server, realm, user;
  bool hasKeep = false, keepTicked = false;
  bool passwordHidden = false;
  const QWidget* over = nullptr;  // the window it came up over
};

Shown Look(QDialog* dialog) {
  Shown seen;
  seen.title = dialog->windowTitle().toStdString();
  seen.over = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
  seen.refused = ViewerDriver::Item(dialog, "rfsd") != nullptr;
  if (auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "srvr")))
    seen.server = label->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "rsrc")))
    seen.realm = label->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name")))
    seen.user = edit->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd")))
    seen.passwordHidden = edit->echoMode() != QLineEdit::Normal;
  if (auto* keep = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, "keep"))) {
    seen.hasKeep = true;
    seen.keepTicked = keep->isChecked();
  }
  return seen;
}

void Fill(QDialog* dialog, const std::string& user, const std::string& password, bool keep) {
  qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))
      ->setText(QString::fromStdString(user));
  qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"))
      ->setText(QString::fromStdString(password));
  if (auto* box = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, "keep")))
    if (box->isChecked() != keep) ViewerDriver::ClickItem(dialog, "keep");
  ViewerDriver::ClickItem(dialog, "ok");
}

std::unique_ptr<ApacheServer> ProtectedFolder(std::string& why,
                                              const std::string& password = kPassword) {
  auto apache = ApacheServer::StartLoginFolder("reviews", "reviews", why);
  if (!apache) return nullptr;
  apache->WriteBasicUsers(kUser, password);
  return apache;
}

/// One keychain for the whole program: the Secret Service client keeps the
/// first session bus a process connects to.
verdant::testing::KeyringSession* Keyring(std::string& why) {
  static std::unique_ptr<verdant::testing::KeyringSession> session =
      verdant::testing::KeyringSession::Start(why);
  return session.get();
}

class DavLoginWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!Keyring(why)) VIDADI_PEER_MISSING(why);
    setenv("KORVO_IDLE_SECONDS", "60", 1);
    folders_ = std::make_unique<verdant::testing::OwnUserFolders>();
    viewer_ = std::make_unique<ViewerDriver>();
    gHost.verdView->SetIdentityField(1, CHostText("Bob Roy", HostTextForm::kPDFText).get());
    gHost.verdView->SetIdentityField(3, CHostText("bob@example.org", HostTextForm::kPDFText).get());
  }
  void TearDown() override {
    if (!folders_) return;
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
  }

  /// Opens a copy of a one-page document, joins the review kept at `folder`
  /// and puts a note of Bob's on it, published at once. With `behind`, an
  /// unrelated document is opened after it, and is in front as it joins.
  verdant::ViewerWindow& JoinAndComment(const std::string& folder, const std::string& name,
                                        bool behind = false) {
    const fs::path copy = folders_->path() / (name + ".pdf");
    fs::copy_file(samples_.WithPages(1), copy);
    verdant::ViewerWindow& window = viewer_->Open(copy.string());
    if (behind) {
      const fs::path other = folders_->path() / (name + "-other.pdf");
      fs::copy_file(samples_.WithPages(1), other);
      verdant::ViewerWindow& front = viewer_->Open(other.string());
      front.raise();
      front.activateWindow();
    }
    EXPECT_TRUE(window.console()->Run(
        "Collab.registerReview({doc: this, initiator: 'ann@example.org', id: '" + name +
            "', source: '" + folder + "', ui: false});\n" +
            "this.addAnnot({type: 'Text', page: 0, name: '" + name +
            "-1', rect: [20, 20, 40, 40], author: this.Collab.user, contents: 'From Bob'});\n" +
            "this.Collab.sync('', true, true);\n",
        "join"))
        << window.console()->output().toStdString();
    return window;
  }

  std::unique_ptr<verdant::testing::OwnUserFolders> folders_;
  verdant::testing::SamplePdfs samples_;
  std::unique_ptr<ViewerDriver> viewer_;
};

TEST_F(DavLoginWindow, TheLoginDialogAsksAgainOnARefusalKeepsWhenToldAndCancelLosesNothing) {
  std::string why;
  const auto apache = ProtectedFolder(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const std::string folder = apache->Url("/reviews/");
  const fs::path feed = apache->root() / "htdocs" / "reviews" / "bob.at.example.org.xml";

  std::vector<Shown> shown;
  const auto answerNext = [&](const std::string& password, bool keep) {
    ViewerDriver::AnswerDialogWith("pwrd", [&shown, password, keep](QDialog* dialog) {
      shown.push_back(Look(dialog));
      Fill(dialog, kUser, password, keep);
    });
  };
  answerNext("not it", false);
  // Another document is in front: the login is the review's, and comes up
  // over its window.
  const verdant::ViewerWindow& review = JoinAndComment(folder, "R-a", true);
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 1; })) << "no login dialog";
  answerNext(kPassword, false);
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }))
      << "a refused login was not asked again";
  ASSERT_TRUE(PumpUntil([&] { return FileText(feed).find("R-a-1") != std::string::npos; }))
      << "Bob's comment never reached the server";

  const std::string server = "The server 127.0.0.1:" + std::to_string(apache->port()) +
                             " asks for a user name and password.";
  // The program's own dialog, not one marked as a document script's; it
  // names the review's document.
  EXPECT_EQ(shown[0].title, "Log In \u2014 R-a.pdf");
  EXPECT_FALSE(shown[0].refused);
  EXPECT_EQ(shown[0].server, server);
  EXPECT_EQ(shown[0].realm, "Realm: reviews");
  EXPECT_EQ(shown[0].user, "");
  EXPECT_TRUE(shown[0].passwordHidden);
  EXPECT_EQ(shown[0].over, &review);
  EXPECT_EQ(shown[1].over, &review);
  // Keeping is offered, ticked as the last choice was (none yet: keep).
  EXPECT_TRUE(shown[0].hasKeep);
  EXPECT_TRUE(shown[0].keepTicked);
  EXPECT_TRUE(shown[1].refused);
  EXPECT_EQ(shown[1].user, kUser);
  // The box follows the user's last choice.
  EXPECT_FALSE(shown[1].keepTicked);
  InternetCredential kept(URI(folder), "reviews");
  EXPECT_FALSE(kept.Find()) << "a login not asked to be kept was kept";

  // A second server: the login kept this time lands in the keychain, and
  // the synchronizer uses it from there with no further question.
  const auto other = ProtectedFolder(why);
  ASSERT_TRUE(other) << why;
  const std::string otherFolder = other->Url("/reviews/");
  answerNext(kPassword, true);
  JoinAndComment(otherFolder, "R-b");
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 3; })) << "no login dialog";
  const fs::path otherFeed = other->root() / "htdocs" / "reviews" / "bob.at.example.org.xml";
  ASSERT_TRUE(PumpUntil([&] { return FileText(otherFeed).find("R-b-1") != std::string::npos; }));
  InternetCredential keptOther(URI(otherFolder), "reviews");
  ASSERT_TRUE(keptOther.Find());
  EXPECT_EQ(keptOther.account, kUser);
  EXPECT_EQ(keptOther.password, kPassword);
  EXPECT_EQ(shown.size(), 3u);

  // Neither the console nor the synchronizer's files hold the password.
  for (const auto& entry : fs::recursive_directory_iterator(folders_->path())) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(FileText(entry.path()).find(kPassword), std::string::npos) << entry.path();
  }

  // A third server, and Cancel: nothing is sent, and the note stays Bob's.
  const auto third = ProtectedFolder(why, "own word");
  ASSERT_TRUE(third) << why;
  const std::string thirdFolder = third->Url("/reviews/");
  bool asked = false;
  ViewerDriver::AnswerDialogWith("pwrd", [&](QDialog* dialog) {
    asked = true;
    ViewerDriver::ClickItem(dialog, "cancel");
  });
  verdant::ViewerWindow& cancelled = JoinAndComment(thirdFolder, "R-c");
  ASSERT_TRUE(PumpUntil([&] { return asked; })) << "no login dialog";
  PumpUntil([] { return false; }, 2);
  EXPECT_FALSE(fs::exists(third->root() / "htdocs" / "reviews" / "bob.at.example.org.xml"));
  ASSERT_TRUE(cancelled.console()->Run("console.log(this.getAnnot(0, 'R-c-1').contents);", "look"));
  EXPECT_NE(cancelled.console()->output().toStdString().find("From Bob"), std::string::npos)
      << cancelled.console()->output().toStdString();
  InternetCredential keptThird(URI(thirdFolder), "reviews");
  EXPECT_FALSE(keptThird.Find());
  EXPECT_TRUE(keptOther.Remove());
}

TEST_F(DavLoginWindow, ACancelledLoginIsSaidOnTheBarAndCheckForNewCommentsAsksAgainAtOnce) {
  std::string why;
  const auto apache = ProtectedFolder(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const std::string folder = apache->Url("/reviews/");
  const fs::path feed = apache->root() / "htdocs" / "reviews" / "bob.at.example.org.xml";
  int asked = 0;
  // While the login is asked for, the status button says nothing is wrong
  // only if an exchange has already gone through: none has.
  bool tickWhileAsking = true;
  ViewerDriver::AnswerDialogWith("pwrd", [&](QDialog* dialog) {
    ++asked;
    const CSharedDoc* front = CVXSharedReviewStatus::Get()->FrontDoc();
    tickWhileAsking = front == nullptr || front->StatusIcon() == GetCachedIcon(kOKIcon);
    ViewerDriver::ClickItem(dialog, "cancel");
  });
  verdant::ViewerWindow& window = JoinAndComment(folder, "R-d");
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(window.document()->doc());
  ASSERT_NE(shared, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return asked == 1; })) << "no login dialog";
  // The bar says why the review is not connected, and how to try again.
  const auto said = [&] { return Utf8FromUtf16(shared->bezel().text()); };
  EXPECT_TRUE(PumpUntil([&] {
    return shared->bezel().visible() && said().find("was cancelled") != std::string::npos;
  })) << "the bar says: "
      << said();
  EXPECT_EQ(shared->bezel().kind(), CStatusBezel::kError);
  EXPECT_FALSE(tickWhileAsking);
  EXPECT_EQ(shared->StatusIcon(), GetCachedIcon(kErrorIcon));
  EXPECT_NE(said().find("127.0.0.1"), std::string::npos) << said();
  EXPECT_NE(said().find("Check for New Comments"), std::string::npos) << said();

  // With the comments list and the how-to panel open at the default window
  // size, the message keeps to two lines; a part it leaves out is in its
  // tool tip.
  for (QMenu* menu : window.findChildren<QMenu*>()) Q_EMIT menu->aboutToShow();
  const QList<QAction*> list = window.findChildren<QAction*>("Vidadi:CommentsSummaryPane");
  ASSERT_FALSE(list.isEmpty()) << "no Comments List item";
  list.front()->trigger();
  verdant::how_to::ShowHowToPanel(gHost.verdView->DocOfPDDoc(window.document()->doc()));
  ASSERT_TRUE(PumpUntil([&] { return viewer_->WaitUntilDrawn(); }));
  const auto* bar = window.findChild<QFrame*>(QStringLiteral("verdantNotifyView"));
  ASSERT_NE(bar, nullptr);
  const QLabel* message = nullptr;
  for (const QLabel* label : bar->findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->pixmap().isNull()) message = label;
  ASSERT_NE(message, nullptr);
  PumpUntil([] { return false; }, 1);
  if (const char* shots = std::getenv("VIDADI_SCREENSHOTS"))
    window.grab().save(QString::fromUtf8(shots) + QStringLiteral("/login-bar.png"));
  const int lines = message->height() / message->fontMetrics().lineSpacing();
  EXPECT_LE(lines, 2) << message->text().toStdString();
  // So does the review's bar above the page.
  for (const QLabel* row : window.findChildren<QLabel*>(QStringLiteral("messageBarText"))) {
    if (!row->isVisible()) continue;
    EXPECT_LE(row->height() / row->fontMetrics().lineSpacing(), 2) << row->text().toStdString();
    EXPECT_EQ(row->toolTip(), row->text());
  }
  const std::string shownAndTip = message->text().toStdString() + message->toolTip().toStdString();
  EXPECT_NE(shownAndTip.find("Check for New Comments"), std::string::npos) << shownAndTip;

  // Check for New Comments asks at once, not minutes later; the login
  // given then carries the comment that waited.
  ViewerDriver::AnswerDialogWith("pwrd", [&](QDialog* dialog) {
    ++asked;
    Fill(dialog, kUser, kPassword, false);
  });
  shared->RequestSync(CSharedDoc::kByUser);
  ASSERT_TRUE(PumpUntil([&] { return asked == 2; }, 10)) << "Check for New Comments asked nothing";
  EXPECT_TRUE(PumpUntil([&] { return FileText(feed).find("R-d-1") != std::string::npos; }))
      << "the waiting comment never reached the server";
  EXPECT_TRUE(PumpUntil([&] { return shared->bezel().kind() != CStatusBezel::kError; }))
      << "the bar says: " << said();
  EXPECT_TRUE(PumpUntil([&] { return shared->StatusIcon() == GetCachedIcon(kOKIcon); }))
      << "no tick once the exchange went through";
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace vidadi

// The invitation of a browser-based review waits for its document: the
// review's invitation link queues it under the review's address and opens
// the document; once it shows, the user invites reviewers to it, and the
// invitation reaches them through a real mail peer.
#include <gtest/gtest.h>

#include <signal.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/invite/invite_on_open.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/mail_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::MailServer;
using verdant::testing::ViewerDriver;

TEST(InviteOnOpen, QueuedAddressesAreComparedInOneSpelling) {
  const verdant::testing::OwnUserFolders folders;
  const ViewerDriver viewer;  // the coders use the host's memory
  struct Case {
    const char* queued;
    const char* compared;
  };
  for (const Case& c : {
           Case{"file://localhost/tmp/a%20b.pdf", "file:///tmp/a%20b.pdf"},
           Case{"file://localhost/tmp/a b.pdf", "file:///tmp/a%20b.pdf"},
           Case{"file:///tmp/a%20b.pdf", "file:///tmp/a%20b.pdf"},
           Case{"HTTP://Example.ORG/r/plan.pdf", "http://example.org/r/plan.pdf"},
           Case{"http://example.org/a/../plan.pdf", "http://example.org/plan.pdf"},
           // An accent typed apart from its letter is one character with it.
           Case{"file:///tmp/cafe%CC%81.pdf", "file:///tmp/caf%C3%A9.pdf"},
           Case{"file:///tmp/caf%C3%A9.pdf", "file:///tmp/caf%C3%A9.pdf"},
           // Not UTF-8 once decoded: compared as it came.
           Case{"file:///tmp/caf%E9.pdf", "file:///tmp/caf%E9.pdf"},
           // A bad escape stays; the text is no URI and is compared escaped.
           Case{"file:///tmp/100%zz.pdf", "file:///tmp/100%25zz.pdf"},
       }) {
    EXPECT_EQ(InviteCandidateURL(c.queued), c.compared) << c.queued;
  }
}

TEST(InviteOnOpen, InitiateLinksStartAReviewOfTheDocumentInFront) {
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const PDDoc doc = viewer.Open(plan.string()).document()->doc();
  ASSERT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false), nullptr);
  // The review's invitation dialog comes up; the user closes it.
  int dialogs = 0;
  QPoint offCentre;  // of the first dialog from its window's centre
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (++dialogs == 1)
        offCentre = dialog->frameGeometry().center() - viewer.window().frameGeometry().center();
      dialog->reject();
    }
  });
  closer.start(30);
  std::vector<std::string> alerts;
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    alerts.push_back(request.message);
    return request.buttons.front().first;
  });
  // Without an e-mail address of the user's the review does not start: the
  // identity dialog asks for one, and when none comes the user is told.
  std::vector<std::string> notes;
  verdant::SetRichAlertPresenter([&](verdant::RichAlertRequest& request) -> std::optional<int> {
    notes.push_back(request.message);
    return 0;
  });
  gHost.verdView->OpenCommandLink("verdant:Review?initiate=EmailReview");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.empty(); }, 20000)) << "nothing told";
  EXPECT_NE(notes.front().find("no e-mail address"), std::string::npos) << notes.front();
  EXPECT_EQ(dialogs, 1) << "the identity dialog asked first";
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false), nullptr);
  verdant::SetRichAlertPresenter(nullptr);

  gHost.verdView->SetIdentityField(3, CHostText("ann@example.org", HostTextForm::kPDFText).get());
  dialogs = 0;
  gHost.verdView->OpenCommandLink("verdant:Review?initiate=EmailReview");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr; }, 20000))
      << "the link started no review";
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)->GetWorkflowType(),
            WorkflowType::kEmail);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs >= 1; }, 20000))
      << "no invitation to fill in" << (alerts.empty() ? "" : ": " + alerts.front());
  // It comes up over the document's window, though its items were laid
  // out anew before it showed.
  EXPECT_LE(offCentre.manhattanLength(), 40) << offCentre.x() << ", " << offCentre.y();

  // An approval starts for it too: the dialog that names the approvers.
  dialogs = 0;
  gHost.verdView->OpenCommandLink("verdant:Review?initiate=ApprovalWorkflow");
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs >= 1; }, 20000))
      << "no approval started" << (alerts.empty() ? "" : ": " + alerts.back());

  // The Comment task's menu starts one the same way.
  auto* task = viewer.window().findChild<QToolButton*>(QStringLiteral("CommentTask"));
  ASSERT_TRUE(task != nullptr && task->menu() != nullptr);
  Q_EMIT task->menu()->aboutToShow();
  QAction* start = nullptr;
  for (QAction* action : task->menu()->actions())
    if (action->objectName() == QLatin1String("Vidadi:StartApproval")) start = action;
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->isEnabled());
  dialogs = 0;
  start->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs >= 1; }, 20000)) << "the item started nothing";
  verdant::SetAlertPresenter(nullptr);
}

TEST(InviteOnOpen, TheTaskMenuStartsASharedReviewInTheFolderTheUserNames) {
  const verdant::testing::OwnUserFolders folders;
  setenv("KORVO_IDLE_SECONDS", "60", 1);
  ViewerDriver viewer;
  gHost.verdView->SetIdentityField(3, CHostText("ann@example.org", HostTextForm::kPDFText).get());
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  const fs::path comments = folders.path() / "review comments";
  fs::copy_file(samples.WithPages(1), plan);
  fs::create_directories(comments);
  const PDDoc doc = viewer.Open(plan.string()).document()->doc();

  // The review's dialog asks for the folder; the first try, with none, is
  // refused with a word of why; then the user types the folder.
  std::vector<verdant::RichAlertRequest> told;
  verdant::SetRichAlertPresenter([&](verdant::RichAlertRequest& request) -> std::optional<int> {
    told.push_back(request);
    return 0;
  });
  int asked = 0;
  std::string shownID;  // as the closing dialog gives it to copy
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* folder = dialog == nullptr ? nullptr : dialog->findChild<QLineEdit*>("fold");
    auto* ok = dialog == nullptr ? nullptr : dialog->findChild<QAbstractButton*>("ok");
    if (folder == nullptr || ok == nullptr) return;
    if (folder->isReadOnly()) {
      if (auto* id = dialog->findChild<QLineEdit*>("rvid")) shownID = id->text().toStdString();
    } else if (++asked > 1) {
      folder->setText(QString::fromStdString(comments.string()));
    }
    ok->click();
  });
  answers.start(50);

  auto* task = viewer.window().findChild<QToolButton*>(QStringLiteral("CommentTask"));
  ASSERT_TRUE(task != nullptr && task->menu() != nullptr);
  Q_EMIT task->menu()->aboutToShow();
  QAction* start = nullptr;
  for (QAction* action : task->menu()->actions())
    if (action->objectName() == QLatin1String("Vidadi:StartSharedReview")) start = action;
  ASSERT_NE(start, nullptr) << "no shared review item";
  EXPECT_TRUE(start->isEnabled());
  start->trigger();
  const CWorkflowInfo* info = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)) != nullptr; },
      20000))
      << "no review started";
  EXPECT_EQ(info->GetWorkflowType(), WorkflowType::kShared);
  EXPECT_NE(info->GetString("commentSource").value_or("").find("review%20comments"),
            std::string::npos)
      << info->GetString("commentSource").value_or("");
  EXPECT_GE(asked, 2);
  // The user is given the ID the other reviewers join with, to copy.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shownID == info->GetIDString(); }, 10000)) << shownID;
  // The folder is the user's own choice: no question whether the document
  // may join it; the one note was why an empty folder would not do.
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told.front().message.find("Type the comment folder"), std::string::npos);
  verdant::SetRichAlertPresenter(nullptr);

  pid_t pid = -1;
  std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
      pid;
  if (pid > 0) kill(pid, SIGTERM);
  EXPECT_TRUE(viewer.failures().empty());
}

/// Answers what the invitation shows as its user would: the invitation
/// dialog gets the reviewer's address and is sent, every other question
/// (the address-only notice, the message to look at) its accepting button.
class InvitationAnswers {
 public:
  explicit InvitationAnswers(std::string to) : to_(std::move(to)) {
    // The host's alerts (the note that the invitation gives the address)
    // take their first button.
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      alerts_.push_back(request.message);
      return request.buttons.front().first;
    });
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    // VIDADI_ANSWER_DELAY_MS leaves each question up that long, to be looked at.
    const char* delay = std::getenv("VIDADI_ANSWER_DELAY_MS");
    timer_.start(delay != nullptr ? std::atoi(delay) : 50);
  }
  ~InvitationAnswers() { verdant::SetAlertPresenter(nullptr); }
  int dialogs() const { return dialogs_; }
  const std::vector<std::string>& alerts() const { return alerts_; }

 private:
  void Answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (QWidget* to = ViewerDriver::Item(dialog, "toet")) {
      ++dialogs_;
      if (auto* line = qobject_cast<QLineEdit*>(to)) line->setText(QString::fromStdString(to_));
      if (auto* text = qobject_cast<QPlainTextEdit*>(to))
        text->setPlainText(QString::fromStdString(to_));
      if (auto* rich = qobject_cast<QTextEdit*>(to))
        rich->setPlainText(QString::fromStdString(to_));
      ViewerDriver::ClickItem(dialog, "okay");
      return;
    }
    auto* box = dialog->findChild<QDialogButtonBox*>();
    if (box == nullptr || box->buttons().isEmpty()) return;
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) return button->click();
    box->buttons().front()->click();
  }

  std::string to_;
  std::vector<std::string> alerts_;
  QTimer timer_;
  int dialogs_ = 0;
};

TEST(InviteOnOpen, TheReviewsLinkInvitesOnceItsDocumentShows) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  verdant::MailSettings settings;
  settings.server = "127.0.0.1";
  settings.port = server->port();
  settings.security = verdant::MailSecurity::kNone;
  settings.sender = "ann@example.org";
  settings.timeoutSeconds = 5;
  verdant::WriteMailSettings(settings);

  // Ann's browser-based review of a document at its address.
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "review plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  verdant::ViewerWindow& first = viewer.Open(plan.string());
  const PDDoc opened = first.document()->doc();
  CWorkflowInfo& made = CWorkflowMgr::GetInstance().AddWorkflowForDoc(opened, true);
  made.SetWorkflowType(WorkflowType::kBrowser);
  const std::string id = made.GetIDString();
  const std::string remote = made.GetString("remoteURL").value_or("");
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(remote.starts_with("file://")) << remote;
  ASSERT_TRUE(gHost.verdView->CloseDocWindow(gHost.verdView->DocOfPDDoc(opened)));
  QTest::qWait(100);

  // The same document was queued before, spelled with its host: that entry
  // is the one that runs, and the link's own waits.
  QueueInviteOnOpen("file://localhost" + remote.substr(std::string("file://").size()));
  ASSERT_EQ(PendingInviteCount(), 1U);

  const InvitationAnswers answers("bob@example.org");
  gHost.verdView->OpenCommandLink(("verdant:Review?invite=" + id).c_str());
  const bool mailed = QTest::qWaitFor([&] { return server->MessageCount() >= 1; }, 30000);
  ASSERT_TRUE(mailed) << "no invitation reached the peer";
  EXPECT_EQ(answers.dialogs(), 1);
  EXPECT_EQ(PendingInviteCount(), 1U) << "one entry ran, the second for the same document waits";

  const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
  EXPECT_NE(mail.Header("To").find("bob@example.org"), std::string::npos) << mail.Header("To");
  ASSERT_EQ(mail.attachments.size(), 1U);
  EXPECT_EQ(mail.attachments[0].name, "review plan.fdf");
  EXPECT_NE(mail.attachments[0].bytes.find("review%20plan.pdf"), std::string::npos)
      << "the invitation names the review's document";

  // The document shows, and its review took it.
  const CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->doc(), nullptr);
  EXPECT_NE(gHost.verdView->DocOfPDDoc(info->doc()), nullptr);
  EXPECT_TRUE(ReleasePendingInvites());
  EXPECT_EQ(PendingInviteCount(), 0U);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi

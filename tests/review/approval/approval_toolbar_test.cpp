// The "ApprovalTB" buttons in the real window: usable only in an approval,
// the ones that wait for a stamp enabled once one is placed, and the final
// approval making every comment read-only, ending the approval and sending
// the document back to its initiator through a real SMTP peer.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/mail/mail_compose_dialog.h"
#include "host/mail/mail_settings.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/mail_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::CommandOutcome;
using verdant::RunNamedCommand;
using verdant::testing::ViewerDriver;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

constexpr const char* kSend = "Vidadi:Tool:ApprovalSend";
constexpr const char* kDone = "Vidadi:Tool:ApprovalDone";
constexpr const char* kReject = "Vidadi:Tool:ApprovalReject";

class ApprovalToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    server = verdant::testing::MailServer::Start({}, why);
    if (!server) VIDADI_PEER_MISSING(why);
    verdant::MailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server->port();
    settings.security = verdant::MailSecurity::kNone;
    settings.sender = "bob@example.org";
    settings.timeoutSeconds = 5;
    verdant::WriteMailSettings(settings);
    verdant::InstallRichAlertDialog();  // the library's confirmations, as the window shows them
    viewer.Open(samples.WithPages(1));
    doc = viewer.window().document()->doc();
  }
  void TearDown() override {
    if (doc == nullptr) return;
    if (CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr)
      CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  }

  void Record(WorkflowType type) {
    CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
    info.SetWorkflowType(type);
    info.SetInt("direction", 1);
    info.SetString("from", "ann@example.org");
  }
  /// The one mail the peer took went back to the initiator with the document.
  void SentBack() {
    ASSERT_TRUE(server->WaitForMessages(1, 10000));
    const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
    EXPECT_NE(mail.Header("To").find("ann@example.org"), std::string::npos);
    ASSERT_EQ(mail.attachments.size(), 1U);
    EXPECT_TRUE(mail.attachments[0].bytes.starts_with("%PDF-"));
  }
  CPDAnnot* Place(const char* subtype) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A(subtype));
    props.EntryByAtom(A("page")) = CAgg(0);
    return AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate);
  }
  /// Runs the command and answers a rich alert that shows with its first
  /// button.
  CommandOutcome Approve(const char* command) {
    viewer.AnswerDialog([](QDialog* dialog) {
      if (auto* box = dialog->findChild<QDialogButtonBox*>())
        if (!box->buttons().isEmpty()) box->buttons().front()->click();
    });
    return RunNamedCommand(command);
  }

  // Review records of other test programs running meanwhile stay out.
  verdant::testing::OwnUserFolders folders;
  std::unique_ptr<verdant::testing::MailServer> server;
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  PDDoc doc = nullptr;
};

TEST_F(ApprovalToolbarTest, OtherReviewsLeaveEveryButtonDisabled) {
  for (const WorkflowType type : {WorkflowType::kBrowser, WorkflowType::kEmail}) {
    Record(type);
    Place("Stamp");
    for (const char* command : {kSend, kDone, kReject})
      EXPECT_EQ(RunNamedCommand(command), CommandOutcome::kDisabled) << command;
    CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  }
}

TEST_F(ApprovalToolbarTest, TheFinalApprovalWaitsForAStampThenLocksTheComments) {
  Record(WorkflowType::kApproval);
  CPDAnnot* note = Place("Text");
  // A comment that is no new stamp yet counts as new too; take a document
  // without one: the note is deleted again.
  AnnotFactory()->DeleteVidadi({note}, false);
  EXPECT_EQ(RunNamedCommand(kDone), CommandOutcome::kDisabled);
  EXPECT_EQ(RunNamedCommand(kSend), CommandOutcome::kDisabled);

  CPDAnnot* stamp = Place("Stamp");
  ASSERT_NE(stamp, nullptr);
  ASSERT_EQ(Approve(kDone), CommandOutcome::kRan);
  CAgg readOnly;
  stamp->GetProperty(property_names::gReadOnly.Get(), readOnly);
  EXPECT_TRUE(readOnly.AsBool());
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false), nullptr);
  EXPECT_EQ(RunNamedCommand(kDone), CommandOutcome::kDisabled);
  SentBack();
}

TEST_F(ApprovalToolbarTest, AfterApproveTheBarRestsAndNothingIsSentAgain) {
  Record(WorkflowType::kApproval);
  CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)->SetString("to", "cat@example.org");
  ASSERT_NE(Place("Stamp"), nullptr);
  ASSERT_EQ(Approve(kSend), CommandOutcome::kRan);
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  EXPECT_NE(verdant::testing::ParseReceivedMail(server->Message(1)).Header("To").find("cat@"),
            std::string::npos);
  // The approver has answered: no button sends, approves or rejects again.
  for (const char* command : {kSend, kDone, kReject})
    EXPECT_EQ(RunNamedCommand(command), CommandOutcome::kDisabled) << command;
  EXPECT_EQ(server->MessageCount(), 1);
}

TEST_F(ApprovalToolbarTest, RejectNeedsNoStampAndEndsTheApproval) {
  Record(WorkflowType::kApproval);
  ASSERT_EQ(Approve(kReject), CommandOutcome::kRan);
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false), nullptr);
  SentBack();
}

TEST_F(ApprovalToolbarTest, AnApprovalStartedFromTheMenuSendsTheMailItsDialogShowed) {
  gHost.verdView->SetIdentityField(3, CHostText("ann@example.org", HostTextForm::kPDFText).get());
  // The user names the approver in the approval's dialog and sends; no
  // mail window asks the same again.
  ViewerDriver::AnswerDialogWith("toet", [](QDialog* dialog) {
    qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "toet"))->setText("cat@example.org");
    ViewerDriver::ClickItem(dialog, "okay");
  });
  int mailWindows = 0;
  verdant::SetMailComposeStandIn([&](QDialog&) {
    ++mailWindows;
    return true;
  });
  auto* button = viewer.window().findChild<QToolButton*>(QStringLiteral("CommentTask"));
  ASSERT_TRUE(button != nullptr && button->menu() != nullptr);
  Q_EMIT button->menu()->aboutToShow();
  QAction* item = nullptr;
  for (QAction* action : button->menu()->actions())
    if (action->objectName() == QLatin1String("Vidadi:StartApproval")) item = action;
  ASSERT_NE(item, nullptr) << "Send for Approval is on the Comment button's menu";
  item->trigger();
  ASSERT_TRUE(server->WaitForMessages(1, 20000));
  verdant::SetMailComposeStandIn(nullptr);
  EXPECT_EQ(mailWindows, 0) << "the mail window asked again what the dialog asked";
  const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
  EXPECT_NE(mail.Header("To").find("cat@example.org"), std::string::npos);
  EXPECT_EQ(mail.Header("Subject").find("Please approve"), 0U) << mail.Header("Subject");
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)->GetWorkflowType(),
            WorkflowType::kApproval);
}

}  // namespace
}  // namespace vidadi

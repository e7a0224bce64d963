// Send Comments of an e-mail review in the real window, to a mail server
// that holds its answer to the message for 10 s: the mail goes in the
// background, so meanwhile the window takes keys, repaints and lets the
// reviewer draw another comment; then the mail arrives with the comments,
// the review's record takes the date and the user is told it went, also
// when the document closed meanwhile. A reminder the server refuses is one
// alert that says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMessageBox>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/bars/menus/host_commands.h"
#include "host/mail/background_mail.h"
#include "host/mail/mail_compose_dialog.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot_factory.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/mail_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::MailServer;
using verdant::testing::PumpUntil;

constexpr int kSlowSeconds = 10;
constexpr const char* kInitiator = "initiator@example.org";

std::size_t CommentCount(PDDoc doc) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  return comments.size();
}

class EmailSendWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    server_ = MailServer::Start({.answerDelaySeconds = kSlowSeconds}, why);
    if (!server_) VIDADI_PEER_MISSING(why);
    verdant::MailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server_->port();
    settings.security = verdant::MailSecurity::kNone;
    settings.sender = "reviewer@example.org";
    settings.timeoutSeconds = kSlowSeconds * 3;
    verdant::WriteMailSettings(settings);
    verdant::Preferences().Put("Identity", "field3", "reviewer@example.org");
    verdant::Preferences().Commit("Identity");
    // The reviewer sends the message as the window shows it.
    verdant::SetMailComposeStandIn([](QDialog&) { return true; });
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      said_.push_back(request.message);
      return request.buttons.front().first;
    });

    // A review the reviewer received by mail.
    const fs::path plan = folders_.path() / "plan.pdf";
    fs::copy_file(samples_.WithPages(1), plan);
    window_ = &viewer_.Open(plan.string());
    doc_ = window_->document()->doc();
    CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc_, false);
    info.SetWorkflowType(WorkflowType::kEmail);
    info.SetBool("direction", true);
    info.SetString("from", kInitiator);
  }
  void TearDown() override {
    verdant::SetMailComposeStandIn({});
    verdant::SetAlertPresenter(nullptr);
    // No mail is left on its way past the test.
    verdant::background_mail::FinishAll();
    EXPECT_TRUE(viewer_.failures().empty());
  }

  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer_.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }
  void DrawSquare(double y) {
    ASSERT_TRUE(viewer_.WaitUntilDrawn());
    QAction* square = window_->findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
    ASSERT_NE(square, nullptr);
    square->trigger();
    const std::size_t before = CommentCount(doc_);
    viewer_.Drag(Shown(100, y), Shown(200, y - 80));
    EXPECT_GT(CommentCount(doc_), before) << "the drawn comment";
  }
  std::string Said() const {
    std::string all;
    for (const std::string& message : said_) all += message + "\n";
    return all;
  }

  const verdant::testing::OwnUserFolders folders_;
  verdant::testing::ViewerDriver viewer_;
  verdant::testing::SamplePdfs samples_;
  std::unique_ptr<MailServer> server_;
  std::vector<std::string> said_;
  verdant::ViewerWindow* window_ = nullptr;
  PDDoc doc_ = nullptr;
};

TEST_F(EmailSendWindow, TheWindowGoesOnWhileTheMailServerIsSlowAndTheUserHearsItWent) {
  DrawSquare(500);
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:Tool:SendComments"), verdant::CommandOutcome::kRan);

  // The window is the reviewer's again while the server holds its answer.
  const double zoom = viewer_.canvas().zoom();
  viewer_.Keys(QKeySequence::ZoomIn);
  EXPECT_GT(viewer_.canvas().zoom(), zoom);
  EXPECT_TRUE(viewer_.WaitUntilDrawn());
  DrawSquare(300);
  EXPECT_TRUE(verdant::background_mail::UnderWay()) << "the mail went before the server answered";
  EXPECT_EQ(server_->MessageCount(), 0);
  EXPECT_EQ(Said(), "");
  const CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc_, false);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->GetDate("respondedDate").has_value());

  // The server takes it: the user hears so, and the record has the date.
  ASSERT_TRUE(PumpUntil([&] { return !said_.empty(); }, kSlowSeconds * 4)) << Said();
  EXPECT_NE(Said().find(std::string("were sent to ") + kInitiator), std::string::npos) << Said();
  ASSERT_EQ(server_->MessageCount(), 1);
  const verdant::testing::ReceivedMail mail =
      verdant::testing::ParseReceivedMail(server_->Message(1));
  EXPECT_EQ(mail.Header("To"), kInitiator);
  ASSERT_EQ(mail.attachments.size(), 1U);
  EXPECT_EQ(mail.attachments[0].bytes.rfind("%FDF-", 0), 0U);
  EXPECT_NE(mail.attachments[0].bytes.find("/Square"), std::string::npos);
  EXPECT_TRUE(info->GetDate("respondedDate").has_value());
}

TEST_F(EmailSendWindow, ClosingTheDocumentWhileTheMailIsOnItsWayLosesNothing) {
  DrawSquare(500);
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:Tool:SendComments"), verdant::CommandOutcome::kRan);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  ASSERT_TRUE(window_->CloseDocument());
  EXPECT_TRUE(verdant::background_mail::UnderWay());
  ASSERT_TRUE(PumpUntil([&] { return !said_.empty(); }, kSlowSeconds * 4)) << Said();
  EXPECT_NE(Said().find(std::string("were sent to ") + kInitiator), std::string::npos) << Said();
  ASSERT_EQ(server_->MessageCount(), 1);
  const verdant::testing::ReceivedMail mail =
      verdant::testing::ParseReceivedMail(server_->Message(1));
  ASSERT_EQ(mail.attachments.size(), 1U);
  EXPECT_NE(mail.attachments[0].bytes.find("/Square"), std::string::npos);
}

TEST_F(EmailSendWindow, AMailTheServerRefusesIsSaidOnceItEnds) {
  // The same road, to a server that takes its time and then refuses.
  std::string why;
  server_ = MailServer::Start(
      {.mode = verdant::testing::MailServerMode::kRefuse, .answerDelaySeconds = 2}, why);
  if (!server_) VIDADI_PEER_MISSING(why);
  verdant::MailSettings settings = verdant::ReadMailSettings();
  settings.port = server_->port();
  verdant::WriteMailSettings(settings);
  DrawSquare(500);
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:Tool:SendComments"), verdant::CommandOutcome::kRan);
  EXPECT_EQ(Said(), "");
  ASSERT_TRUE(PumpUntil([&] { return !said_.empty(); }, 30)) << Said();
  EXPECT_NE(Said().find("554"), std::string::npos) << Said();
  EXPECT_EQ(Said().find("were sent"), std::string::npos) << Said();
  EXPECT_FALSE(CWorkflowMgr::GetInstance()
                   .FindWorkflowInfo(doc_, false)
                   ->GetDate("respondedDate")
                   .has_value());
}

TEST_F(EmailSendWindow, AReminderTheServerRefusesIsOneAlertThatSaysWhy) {
  std::string why;
  server_ = MailServer::Start({.mode = verdant::testing::MailServerMode::kRefuse}, why);
  if (!server_) VIDADI_PEER_MISSING(why);
  verdant::MailSettings settings = verdant::ReadMailSettings();
  settings.port = server_->port();
  verdant::WriteMailSettings(settings);
  // The initiator's record of the review, with whom it invited.
  CWorkflowInfo& info = *CWorkflowMgr::GetInstance().FindWorkflowInfo(doc_, false);
  info.SetBool("direction", false);
  info.SetString("to", "bob@example.org");
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:SendReviewReminder"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(PumpUntil([&] { return !said_.empty(); }, 30)) << "the failure was not said";
  // Any second alert would be shown at the next idle time.
  PumpUntil([] { return false; }, 1);
  ASSERT_EQ(said_.size(), 1U) << Said();
  EXPECT_NE(said_[0].find("reminder"), std::string::npos) << Said();
  EXPECT_NE(said_[0].find("554"), std::string::npos) << Said();
}

}  // namespace
}  // namespace vidadi

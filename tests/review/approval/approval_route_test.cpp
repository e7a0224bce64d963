// An approval end to end with real mail and three users, each with their
// own program folders: the initiator starts it (a batch run), the first
// approver opens the copy in the window, stamps it and approves it on with
// the Approval toolbar, the second gives the final approval (or rejects
// it), and the initiator's program reports the outcome when the copy that
// came back opens. The SMTP peer carries every copy; the test passes each
// on as the user would save the attachment. An approver's window is this
// test program run again with that user's folders (the step below).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/bars/menus/host_commands.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/mail/approval_copy.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/mail_server.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::MailServer;

TEST(ApprovalScript, KeepsEveryTextInsideItsStringLiteral) {
  const std::string script =
      ApprovalScript("ann\"});app.quit();//@example.org", "b\\c@x.org\n</script>");
  EXPECT_NE(script.find(R"("ann\"});app.quit();//@example.org")"), std::string::npos) << script;
  EXPECT_NE(script.find(R"("b\\c@x.org\u000a\u003c/script\u003e")"), std::string::npos) << script;
}

TEST(ApprovalScript, TheNextApproverIsTheFirstOfTheList) {
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"b@x.org; c@x.org; d@x.org", {"b@x.org", "c@x.org; d@x.org"}},
      {" b@x.org ,c@x.org", {"b@x.org", "c@x.org"}},
      {"b@x.org", {"b@x.org", ""}},
      {" ; ;", {"", ""}},
  };
  for (const auto& [list, split] : cases) {
    const auto [next, rest] = SplitFirstAddress(list);
    EXPECT_EQ(next, split.first) << list;
    EXPECT_EQ(rest, split.second) << list;
  }
}

/// One approver's turn in the window: opens the copy the step names, which
/// must have recorded its approval, stamps it unless told not to, and
/// presses the toolbar button, taking the library's question with its
/// first button. Run by the tests below in a program of the approver's own.
TEST(ApprovalStep, DISABLED_InTheWindow) {
  const char* file = std::getenv("VIDADI_APPROVAL_STEP_FILE");
  const char* button = std::getenv("VIDADI_APPROVAL_STEP_BUTTON");
  ASSERT_TRUE(file != nullptr && button != nullptr) << "run by ApprovalRouteTest";
  verdant::testing::ViewerDriver viewer;
  if (const char* port = std::getenv("VIDADI_APPROVAL_STEP_PORT")) {
    verdant::MailSettings settings;  // this program's own, as its user set them
    settings.server = "127.0.0.1";
    settings.port = std::atoi(port);
    settings.security = verdant::MailSecurity::kNone;
    settings.timeoutSeconds = 5;
    if (const char* sender = std::getenv("VIDADI_APPROVAL_STEP_SENDER")) settings.sender = sender;
    verdant::WriteMailSettings(settings);
  }
  verdant::InstallRichAlertDialog();  // the library's questions, as the window shows them
  // Opened without waiting for the window to be active: the approval
  // stamps palette comes up over it, as it does for an approver.
  verdant::ViewerWindow* window = viewer.app().OpenWindow(file, false);
  ASSERT_NE(window, nullptr) << file;
  window->show();
  const PDDoc doc = window->document()->doc();
  const CWorkflowInfo* info = nullptr;
  const bool recorded = QTest::qWaitFor(
      [&] { return (info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)) != nullptr; },
      10000);
  ASSERT_TRUE(recorded && info != nullptr) << "the copy's script recorded no approval";
  ASSERT_EQ(info->GetWorkflowType(), WorkflowType::kApproval);
  if (std::getenv("VIDADI_APPROVAL_STEP_STAMP") != nullptr) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Stamp"));
    props.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(0);
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
  }
  // Every question that comes (the library's, the mail to look at, the
  // identity the stamps want) is taken as the user who goes on would: its
  // accepting button, else its first.
  const verdant::testing::AcceptingAnswers answers;
  EXPECT_EQ(verdant::RunNamedCommand(button), verdant::CommandOutcome::kRan) << button;
  EXPECT_TRUE(viewer.failures().empty());
}

class ApprovalRouteTest : public verdant::e2e::BatchFolderTest {
 protected:
  ApprovalRouteTest() : BatchFolderTest("approval", 300) {
    for (const char* who : {"ann", "bob", "carol", "ann/back"}) fs::create_directories(Path(who));
    fs::copy_file(Path("in.pdf"), Path("ann/contract.pdf"));
  }
  ~ApprovalRouteTest() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "VIDADI_APPROVAL_STEP_FILE",
                             "VIDADI_APPROVAL_STEP_BUTTON", "VIDADI_APPROVAL_STEP_STAMP",
                             "VIDADI_APPROVAL_STEP_PORT", "VIDADI_APPROVAL_STEP_SENDER"})
      unsetenv(name);
  }

  /// Each user's program sends through the peer, as that user.
  void Configure(const MailServer& server) {
    port_ = server.port();
    const std::pair<const char*, const char*> users[] = {
        {"ann", "Ann Lee"}, {"bob", "Bob Ray"}, {"carol", "Carol Ode"}};
    for (const auto& [who, name] : users) {
      SendThrough(who, server);
      verdant::Preferences().Put("Identity", "field1", std::string(name));
      verdant::Preferences().Put("Identity", "field3", std::string(who) + "@example.org");
      verdant::Preferences().Commit("Identity");
    }
  }

  /// The user's program sends its mail through that server from now on.
  void SendThrough(const char* who, const MailServer& server) {
    const fs::path config = Path(std::string("config-") + who);
    fs::create_directories(config / "verdant");
    verdant::UsePreferenceFile(config / "verdant" / "preferences");
    verdant::MailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server.port();
    settings.security = verdant::MailSecurity::kNone;
    settings.sender = std::string(who) + "@example.org";
    settings.timeoutSeconds = 5;
    verdant::WriteMailSettings(settings);
  }

  void BeUser(const char* who) {
    setenv("XDG_CONFIG_HOME", Path(std::string("config-") + who).c_str(), 1);
    setenv("XDG_DATA_HOME", Path(std::string("data-") + who).c_str(), 1);
  }

  verdant::e2e::ProgramRun As(const char* who, const std::string& script,
                              const std::string& input) {
    BeUser(who);
    return Batch(script, input, {"--yes"});
  }

  /// The approver's turn in a window of their own program.
  verdant::e2e::ProgramRun InWindow(const char* who, const char* button, bool stamp) {
    BeUser(who);
    setenv("VIDADI_APPROVAL_STEP_PORT", std::to_string(port_).c_str(), 1);
    setenv("VIDADI_APPROVAL_STEP_SENDER", (std::string(who) + "@example.org").c_str(), 1);
    setenv("VIDADI_APPROVAL_STEP_FILE", Path(std::string(who) + "/contract.pdf").c_str(), 1);
    setenv("VIDADI_APPROVAL_STEP_BUTTON", button, 1);
    if (stamp)
      setenv("VIDADI_APPROVAL_STEP_STAMP", "1", 1);
    else
      unsetenv("VIDADI_APPROVAL_STEP_STAMP");
    return verdant::e2e::RunProgram(
        fs::read_symlink("/proc/self/exe"),
        {"--gtest_filter=ApprovalStep.DISABLED_InTheWindow", "--gtest_also_run_disabled_tests"});
  }

  /// Message `number` must go to `to` with the document attached; the
  /// attachment is saved where the receiver keeps it.
  void Receive(const MailServer& server, int number, const std::string& to,
               const std::string& savedAs) {
    ASSERT_TRUE(server.WaitForMessages(number, 15000)) << "message " << number << " never came";
    const auto mail = verdant::testing::ParseReceivedMail(server.Message(number));
    EXPECT_NE(mail.Header("To").find(to), std::string::npos) << mail.Header("To");
    ASSERT_EQ(mail.attachments.size(), 1U);
    EXPECT_EQ(mail.attachments[0].name, "contract.pdf");
    ASSERT_TRUE(mail.attachments[0].bytes.starts_with("%PDF-"));
    std::ofstream(Path(savedAs), std::ios::binary) << mail.attachments[0].bytes;
  }

  void StartAndPassToCarol(const MailServer& server) {
    const auto started = As("ann",
                            "console.log(ANStartApproval(this, {to: 'bob@example.org; "
                            "carol@example.org', ui: false}));\n"
                            "console.log(Collab.isApprovalWorkflow(this));\n",
                            "ann/contract.pdf");
    ASSERT_EQ(started.status, 0) << started.err;
    ASSERT_EQ(started.out, "true\ntrue\n") << started.err;
    Receive(server, 1, "bob@example.org", "bob/contract.pdf");
    // The mails name the document.
    EXPECT_EQ(verdant::testing::ParseReceivedMail(server.Message(1)).Header("Subject"),
              "Please approve contract.pdf");

    // Bob's window records the approval as the copy opens; Bob stamps it
    // and approves it on.
    const auto bob = InWindow("bob", "Vidadi:Tool:ApprovalSend", true);
    ASSERT_EQ(bob.status, 0) << bob.out << bob.err;
    Receive(server, 2, "carol@example.org", "carol/contract.pdf");
  }

  int port_ = 0;
};

TEST_F(ApprovalRouteTest, TwoApproversApproveInTurnAndTheInitiatorHearsIt) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  Configure(*server);
  StartAndPassToCarol(*server);

  // Carol is the last approver; her final approval ends the approval and
  // sends the document back.
  const auto carol = InWindow("carol", "Vidadi:Tool:ApprovalDone", true);
  ASSERT_EQ(carol.status, 0) << carol.out << carol.err;
  Receive(*server, 3, "ann@example.org", "ann/back/contract.pdf");
  EXPECT_EQ(verdant::testing::ParseReceivedMail(server->Message(3)).Header("Subject"),
            "Approved: contract.pdf");
  const auto left =
      As("carol", "console.log(Collab.isApprovalWorkflow(this));\n", "carol/contract.pdf");
  EXPECT_EQ(left.out, "false\n") << "Carol's part is over: " << left.err;

  const auto outcome =
      As("ann", "console.log(Collab.isApprovalWorkflow(this));\n", "ann/back/contract.pdf");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "false\n") << "the copy that came back is no approval of its own";
  EXPECT_NE(outcome.err.find("Every approver approved this document."), std::string::npos)
      << outcome.err;
  EXPECT_EQ(server->MessageCount(), 3);
}

TEST_F(ApprovalRouteTest, ARejectionEndsTheApprovalAndTheInitiatorHearsIt) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  Configure(*server);
  StartAndPassToCarol(*server);

  // Rejecting needs no stamp.
  const auto carol = InWindow("carol", "Vidadi:Tool:ApprovalReject", false);
  ASSERT_EQ(carol.status, 0) << carol.out << carol.err;
  Receive(*server, 3, "ann@example.org", "ann/back/contract.pdf");
  const auto outcome = As("ann", "", "ann/back/contract.pdf");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("An approver rejected this document."), std::string::npos)
      << outcome.err;
  EXPECT_EQ(outcome.err.find("Every approver approved"), std::string::npos) << outcome.err;
}

// The last approver's mail is refused: the user hears of it once, with the
// server's answer and without the error's number.
TEST_F(ApprovalRouteTest, AFinalApprovalWhoseMailFailsIsReportedOnce) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  auto refusing = MailServer::Start({.mode = verdant::testing::MailServerMode::kRefuse}, why);
  if (!refusing) VIDADI_PEER_MISSING(why);
  Configure(*server);
  StartAndPassToCarol(*server);
  SendThrough("carol", *refusing);

  // A batch run leaves the copy's own script alone: the run records the
  // approval as that script would.
  const auto carol = As("carol",
                        "Collab.registerApproval({doc: this, initiator: 'ann@example.org', "
                        "invitees: '', ui: false});\n"
                        "console.log(this.ANEndApproval(this));\n",
                        "carol/contract.pdf");
  ASSERT_EQ(carol.status, 0) << carol.err;
  EXPECT_EQ(carol.out, "false\n") << carol.err;
  const auto count = [&](const std::string& needle) {
    std::size_t found = 0;
    for (auto at = carol.err.find(needle); at != std::string::npos;
         at = carol.err.find(needle, at + 1))
      ++found;
    return found;
  };
  EXPECT_EQ(count("554"), 1U) << carol.err;
  EXPECT_EQ(count("The document was not sent back"), 1U) << carol.err;
  for (const char* raw : {"error 0x", "host error", "routeApproval"})
    EXPECT_EQ(count(raw), 0U) << raw << " in: " << carol.err;
  EXPECT_EQ(server->MessageCount(), 2);
}

TEST_F(ApprovalRouteTest, AnApprovalWhoseCopyCannotBeSentIsNotStarted) {
  std::string why;
  auto server = MailServer::Start({.mode = verdant::testing::MailServerMode::kRefuse}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  Configure(*server);
  const auto started = As("ann",
                          "console.log(ANStartApproval(this, {to: 'bob@example.org', ui: "
                          "false}));\nconsole.log(Collab.isApprovalWorkflow(this));\n",
                          "ann/contract.pdf");
  ASSERT_EQ(started.status, 0) << started.err;
  EXPECT_EQ(started.out, "false\nfalse\n") << started.err;
  EXPECT_NE(started.err.find("554"), std::string::npos) << "the server's answer is reported";
}

}  // namespace
}  // namespace vidadi

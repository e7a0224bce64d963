// An e-mail review end to end with real mail: the initiator invites the
// reviewer, whose program records the review on opening the invitation;
// the reviewer comments in a program of their own (their own
// config folder) and sends the comments back; the SMTP peer receives the
// mail, the test takes its FDF, and the initiator's program merges it.
// Also: the attachment's name, and what a refusing server, a damaged
// FDF, an empty one and one of another document do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/mail/comments_to_initiator.h"
#include "review/mail/embedded_copy.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/mail_server.h"
#include "tests/support/scoped_tmpdir.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::MailServer;
using verdant::testing::MailServerMode;

TEST(CommentsAttachment, IsTheDocumentsNameAsAnFdfNamedForTheReviewer) {
  struct Case {
    const char* name;
    const char* reviewer;
    const char* attachment;
  };
  const Case cases[] = {{"plan.pdf", "Ben Ode", "plan_Ben Ode.fdf"},
                        {"Plan.PDF", "ben", "Plan_ben.fdf"},
                        {"plan", "ben", "plan_ben.fdf"},
                        {"", "ben", "comments_ben.fdf"},
                        {"plan.pdf", "", "plan.fdf"},
                        // Nothing of the name makes a path or a hidden file.
                        {"plan.pdf", "../../x/y", "plan__.._x_y.fdf"},
                        {"plan.pdf", "..", "plan.fdf"},
                        {"plan.pdf", "Zo\xC3\xAB", "plan_Zo\xC3\xAB.fdf"}};
  for (const auto& [name, reviewer, attachment] : cases)
    EXPECT_EQ(CommentsAttachmentName(name, reviewer), attachment) << name << " " << reviewer;
}

TEST(EmbeddedCopy, TakesTheLastPartOfItsNameAndNeverLeavesItsFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"plan.pdf", "plan.pdf"},     {"/home/bob/plan.pdf", "plan.pdf"},
      {"../../.bashrc", ".bashrc"}, {"..", "document.pdf"},
      {"a/.", "document.pdf"},      {"folder/", "document.pdf"},
      {"", "document.pdf"}};
  for (const auto& [name, copy] : cases) EXPECT_EQ(EmbeddedCopyName(name), copy) << name;
}

/// The reviewer's turn in the window: opens the invitation the step names,
/// whose script must record the review as received, places a comment and
/// sends it back with the Send Comments button, taking every question (the
/// mail to look at) with its accepting button. Run by the test below in a
/// program with the reviewer's own folders.
TEST(ReviewerStep, DISABLED_OpensTheInvitationInTheWindow) {
  const char* invitation = std::getenv("VIDADI_REVIEWER_STEP_INVITATION");
  const char* port = std::getenv("VIDADI_REVIEWER_STEP_PORT");
  ASSERT_TRUE(invitation != nullptr && port != nullptr) << "run by EmailReviewTest";
  verdant::testing::ViewerDriver viewer;
  verdant::MailSettings settings;  // this program's own, as its user set them
  settings.server = "127.0.0.1";
  settings.port = std::atoi(port);
  settings.security = verdant::MailSecurity::kNone;
  settings.sender = "reviewer@example.org";
  settings.timeoutSeconds = 5;
  verdant::WriteMailSettings(settings);
  verdant::Preferences().Put("Identity", "field3", "reviewer@example.org");
  verdant::Preferences().Commit("Identity");

  // The invitation is the document itself: it opens with no question, and
  // the reviewer agrees to every question that follows.
  // The presenter outlives this step: the mail sent in the background may still be answered
  // while the program ends, so what it was asked is kept where the presenter keeps it.
  const auto asked = std::make_shared<std::string>();
  verdant::SetAlertPresenter([asked](verdant::AlertRequest& request) {
    *asked += request.message + "\n";
    return request.buttons.front().first;
  });
  const verdant::testing::AcceptingAnswers answers;
  verdant::ViewerWindow* window = viewer.app().OpenWindow(invitation, false);
  std::string said;
  for (const QString& failure : viewer.failures()) said += failure.toStdString() + "\n";
  ASSERT_NE(window, nullptr) << invitation << ": " << said;
  EXPECT_EQ(asked->find("which is not open"), std::string::npos) << *asked;
  const PDDoc doc = window->document()->doc();
  const CWorkflowInfo* info = nullptr;
  const bool recorded = QTest::qWaitFor(
      [&] { return (info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)) != nullptr; },
      10000);
  ASSERT_TRUE(recorded && info != nullptr) << "the invitation's script recorded no review";
  EXPECT_EQ(info->GetWorkflowType(), WorkflowType::kEmail);
  EXPECT_NE(info->GetDirection(), 0) << "a review the reviewer received";
  EXPECT_EQ(info->GetString("from").value_or(""), "initiator@example.org");
  EXPECT_EQ(info->GetString("to").value_or(""), "reviewer@example.org");

  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Text"));
  props.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(0);
  props.EntryByAtom(gHost.core->InternAtom("contents")) =
      CAgg(CHostText("From the reviewer", HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:Tool:SendComments"), verdant::CommandOutcome::kRan);
  EXPECT_TRUE(viewer.failures().empty());
}

class EmailReviewTest : public verdant::e2e::BatchFolderTest {
 protected:
  EmailReviewTest() : BatchFolderTest("emailreview", 300) {
    fs::create_directories(Path("reviewer"));
    fs::copy_file(Path("in.pdf"), Path("plan.pdf"));
    // The reviewer's copy: the same file, so the same document identifier.
    fs::copy_file(Path("in.pdf"), Path("reviewer/plan.pdf"));
  }
  ~EmailReviewTest() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "VIDADI_REVIEWER_STEP_INVITATION",
                             "VIDADI_REVIEWER_STEP_PORT"})
      unsetenv(name);
  }

  /// The reviewer's window step, in this test program run again with the
  /// reviewer's folders.
  verdant::e2e::ProgramRun ReviewerWindow(const MailServer& server, const std::string& invitation) {
    setenv("XDG_CONFIG_HOME", Path("config-reviewer").c_str(), 1);
    setenv("XDG_DATA_HOME", Path("data-reviewer").c_str(), 1);
    setenv("VIDADI_REVIEWER_STEP_INVITATION", invitation.c_str(), 1);
    setenv("VIDADI_REVIEWER_STEP_PORT", std::to_string(server.port()).c_str(), 1);
    auto run = verdant::e2e::RunProgram(
        fs::read_symlink("/proc/self/exe"),
        {"--gtest_filter=ReviewerStep.DISABLED_*", "--gtest_also_run_disabled_tests"});
    unsetenv("XDG_DATA_HOME");
    return run;
  }

  /// A run of the initiator's or the reviewer's program.
  verdant::e2e::ProgramRun As(const char* who, const std::string& script, const std::string& input,
                              std::vector<std::string> more = {}) {
    setenv("XDG_CONFIG_HOME", Path(std::string("config-") + who).c_str(), 1);
    return Batch(script, input, std::move(more));
  }

  /// `who`'s mail goes to the peer, from who@example.org; with `identity`
  /// that is also the address of who's identity.
  void MailsTo(const MailServer& server, const std::string& who, bool identity = false) {
    const fs::path config = Path("config-" + who);
    fs::create_directories(config / "verdant");
    verdant::UsePreferenceFile(config / "verdant" / "preferences");
    verdant::MailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server.port();
    settings.security = verdant::MailSecurity::kNone;
    settings.sender = who + "@example.org";
    settings.timeoutSeconds = 2;
    verdant::WriteMailSettings(settings);
    if (!identity) return;
    verdant::Preferences().Put("Identity", "field3", who + "@example.org");
    verdant::Preferences().Commit("Identity");
  }

  /// The reviewer's mail goes to the peer.
  void ReviewerMailsTo(const MailServer& server) { MailsTo(server, "reviewer"); }

  /// The initiator records the review; the reviewer records it as received
  /// (what the invitation's script does) and comments.
  void StartReview() {
    const auto started = As("initiator", "Collab.registerReview(this, null);\n", "plan.pdf");
    ASSERT_EQ(started.status, 0) << started.err;
    const auto received = As("reviewer",
                             "Collab.registerReview(this, 'initiator@example.org');\n"
                             "console.log(Collab.isEmailReview(this));\n",
                             "reviewer/plan.pdf");
    ASSERT_EQ(received.status, 0) << received.err;
    ASSERT_EQ(received.out, "true\n");
  }

  /// The document identifier's first string, as the file's trailer has it.
  std::string PermanentIDHex() const {
    const std::string bytes = Read("plan.pdf");
    const std::size_t at = bytes.rfind("/ID [<");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 6;
    return bytes.substr(from, bytes.find('>', from) - from);
  }

  /// A returned package that carries the reviewer's copy (`stream`: the
  /// object the file entry's "EF" names) and one comment.
  void WritePackageWithCopy(const std::string& name, const std::string& stream) {
    Write(name,
          "%FDF-1.2\n1 0 obj\n<< /FDF << /F << /Type /Filespec /F (../../plan.pdf) "
          "/EF << /F 3 0 R >> >> /ID [<" +
              PermanentIDHex() + "> <00112233445566778899AABBCCDDEEFF>] " +
              "/Annots [2 0 R] >> >>\nendobj\n2 0 obj\n<< /Type /Annot /Subtype /Text "
              "/Page 0 /Rect [20 20 40 40] /Contents (From the copy) /T (Bob) "
              "/NM (bob-1) >>\nendobj\n3 0 obj\n" +
              stream + "\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
  }

  static constexpr const char* kComment =
      "this.addAnnot({type: 'Text', page: 0, rect: [20, 20, 40, 40], contents: 'Looks good'});\n";
  static constexpr const char* kListComments =
      "var list = this.getVidadi() || [];\n"
      "for (var i = 0; i < list.length; ++i) console.log(list[i].contents);\n";
};

TEST_F(EmailReviewTest, ReturnedCommentsComeBackByMailAndAreMergedIntoTheReviewDocument) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  MailsTo(*server, "reviewer", true);
  StartReview();

  const auto sent =
      As("reviewer", std::string(kComment) + "console.log(ANSendCommentsToAuthor(this));\n",
         "reviewer/plan.pdf", {"--yes"});
  ASSERT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, "true\n");
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
  EXPECT_NE(mail.Header("To").find("initiator@example.org"), std::string::npos);
  ASSERT_EQ(mail.attachments.size(), 1U);
  EXPECT_EQ(mail.attachments[0].name, "plan_reviewer.fdf");
  ASSERT_TRUE(mail.attachments[0].bytes.starts_with("%FDF-1.2"));
  std::ofstream(Path("returned.fdf"), std::ios::binary) << mail.attachments[0].bytes;

  // The initiator's program, with its own folders, opens what came back.
  const auto merged = As("initiator",
                         "var d = app.openDocument(" + std::string("'") + Path("returned.fdf") +
                             "');\nconsole.log(d === this);\n" + kListComments,
                         "plan.pdf", {"--yes", "-o", Path("merged.pdf")});
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, "true\nLooks good\n");
  const auto kept = As("initiator", kListComments, "merged.pdf");
  EXPECT_EQ(kept.out, "Looks good\n") << kept.err;
}

TEST_F(EmailReviewTest, TheInvitationCarriesACopyThatRecordsTheReviewWhereTheReviewerOpensIt) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  MailsTo(*server, "initiator", true);
  MailsTo(*server, "reviewer", true);

  // The initiator sends the document for review and names the reviewer in
  // the E-mail Review dialog.
  Write("invite.js",
        "function answerDialog(dialog) {\n"
        "  dialog.set('toet', 'reviewer@example.org'); dialog.press('okay');\n"
        "}\n");
  const std::string before = Read("plan.pdf");
  const auto invited = As("initiator", "console.log(ANSendForReview(this));\n", "plan.pdf",
                          {"--dialogs", Path("invite.js")});
  ASSERT_EQ(invited.status, 0) << invited.err;
  EXPECT_EQ(invited.out, "true\n");
  ASSERT_TRUE(server->WaitForMessages(1, 10000)) << invited.err;
  const auto invitation = verdant::testing::ParseReceivedMail(server->Message(1));
  EXPECT_NE(invitation.Header("To").find("reviewer@example.org"), std::string::npos);
  // The document itself, not a package naming the initiator's own file.
  ASSERT_EQ(invitation.attachments.size(), 1U);
  EXPECT_EQ(invitation.attachments[0].name, "plan.pdf");
  ASSERT_TRUE(invitation.attachments[0].bytes.starts_with("%PDF-"));
  EXPECT_EQ(invitation.attachments[0].bytes.find(Path("plan.pdf")), std::string::npos)
      << "the copy names the initiator's file";
  EXPECT_EQ(Read("plan.pdf"), before) << "the invitation wrote the initiator's file";
  // The initiator's record knows whom it invited: reminders go there.
  const auto recorded = As("initiator", "console.log(Collab.isEmailReview(this));\n", "plan.pdf");
  EXPECT_EQ(recorded.out, "true\n") << recorded.err;

  // The reviewer keeps the attachment where they like and opens it in the
  // window of their own program: the copy's script records the review there
  // as one received from the initiator, and the reviewer's comment goes
  // back from the Send Comments button, named for the reviewer.
  fs::create_directories(Path("reviewer/mail"));
  std::ofstream(Path("reviewer/mail/plan.pdf"), std::ios::binary)
      << invitation.attachments[0].bytes;
  const auto reviewer = ReviewerWindow(*server, Path("reviewer/mail/plan.pdf"));
  ASSERT_EQ(reviewer.status, 0) << reviewer.out << reviewer.err;
  ASSERT_TRUE(server->WaitForMessages(2, 10000)) << reviewer.out;
  const auto back = verdant::testing::ParseReceivedMail(server->Message(2));
  EXPECT_NE(back.Header("To").find("initiator@example.org"), std::string::npos);
  ASSERT_EQ(back.attachments.size(), 1U);
  EXPECT_EQ(back.attachments[0].name, "plan_reviewer.fdf");
  EXPECT_NE(back.attachments[0].bytes.find("From the reviewer"), std::string::npos);
  EXPECT_EQ(Read("plan.pdf"), before) << "the reviewer's program wrote the initiator's file";

  // The review stays recorded on the reviewer's side, for their copy.
  const auto later =
      As("reviewer", "console.log(Collab.isEmailReview(this));\n", "reviewer/mail/plan.pdf");
  EXPECT_EQ(later.out, "true\n") << later.err;
}

TEST_F(EmailReviewTest, APackageThatCarriesTheReviewersCopyOpensThatCopyWithTheComments) {
  StartReview();
  ASSERT_EQ(PermanentIDHex().size(), 32U);
  // The copy goes in as hexadecimal, so that no object of its own can be
  // taken for one of the package's.
  std::string hex;
  for (const unsigned char byte : Read("reviewer/plan.pdf")) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  hex += '>';
  WritePackageWithCopy("carried.fdf", "<< /Type /EmbeddedFile /Filter /ASCIIHexDecode /Length " +
                                          std::to_string(hex.size()) + " >>\nstream\n" + hex +
                                          "\nendstream");
  // The copy is written to a temporary folder of its own, which goes when
  // the copy closes (here as the run ends).
  const verdant::testing::ScopedTmpdir temp;
  const auto opened =
      As("initiator",
         "var d = app.openDocument('" + Path("carried.fdf") +
             "');\nconsole.log(d === this);\n"
             "var list = d.getVidadi() || [];\n"
             "for (var i = 0; i < list.length; ++i) console.log(list[i].contents);\n" +
             kListComments,
         "plan.pdf", {"--yes"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  // The copy took the comment; the review's own document waits for the
  // merge its offer schedules.
  EXPECT_EQ(opened.out, "false\nFrom the copy\n") << opened.err;
  EXPECT_EQ(temp.Left(), "") << "left in the temporary folder";

  // A package whose embedded file is no stream opens nothing.
  WritePackageWithCopy("broken.fdf", "(not a stream)");
  const auto refused = As("initiator",
                          "try { app.openDocument('" + Path("broken.fdf") +
                              "'); console.log('opened'); }\n"
                              "catch (e) { console.log('refused'); }\n" +
                              kListComments,
                          "plan.pdf", {"--yes"});
  ASSERT_EQ(refused.status, 0) << refused.err;
  EXPECT_EQ(refused.out, "refused\n");
  EXPECT_EQ(temp.Left(), "") << "left in the temporary folder";
}

TEST_F(EmailReviewTest, AServerThatRefusesSendsNothingAndSaysSo) {
  std::string why;
  auto server = MailServer::Start({.mode = MailServerMode::kRefuse}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  ReviewerMailsTo(*server);
  StartReview();
  const auto sent =
      As("reviewer",
         std::string(kComment) +
             "try { ANSendCommentsToAuthor(this); }\n"
             "catch (e) { console.log('not sent ' + e.number); console.log(e.message); }\n" +
             kListComments,
         "reviewer/plan.pdf");
  ASSERT_EQ(sent.status, 0) << sent.err;
  // The script hears the failure with the server's own words.
  EXPECT_TRUE(sent.out.starts_with("not sent 14\n")) << sent.out;
  EXPECT_NE(sent.out.find("554"), std::string::npos) << sent.out;
  EXPECT_TRUE(sent.out.ends_with("\nLooks good\n")) << "the comment stays where it was";
  EXPECT_NE(sent.err, "") << "the server's refusal is reported";
}

TEST_F(EmailReviewTest, ABadCommentsFileChangesNothing) {
  StartReview();
  Write("damaged.fdf", "%FDF-1.2\n1 0 obj << /FDF << /Annots [ 2 0 R");
  Write("empty.fdf",
        "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n"
        "%%EOF\n");
  Write("other.fdf",
        "%FDF-1.2\n1 0 obj\n<< /FDF << /F (nowhere.pdf) /ID [<00112233> <44556677>] "
        "/Annots [2 0 R] >> >>\nendobj\n2 0 obj\n<< /Type /Annot /Subtype /Text /Page 0 "
        "/Rect [0 0 10 10] /Contents (stray) >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
  for (const char* name : {"damaged.fdf", "empty.fdf", "other.fdf"}) {
    const auto run = As("initiator",
                        "try { app.openDocument('" + Path(name) +
                            "'); console.log('opened'); }\n"
                            "catch (e) { console.log('refused'); }\n" +
                            kListComments,
                        "plan.pdf", {"--yes"});
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, "refused\n") << name;
  }
}

}  // namespace
}  // namespace vidadi

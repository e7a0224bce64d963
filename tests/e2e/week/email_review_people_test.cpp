// An e-mail review among three people on three machines: each is a program
// of their own with their own folders, and nothing travels but mail. Ann
// sends the document; Ben and Cat each work in the copy the mail brought,
// send their comments back, and Ann merges them; a second round carries
// replies and states; at the end everyone holds everyone's comments, and no
// one's program wrote another's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/week/review_week.h"
#include "tests/support/mail_server.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::MailServer;

const Reviewer kAnn{"ann", "Ann Lee", "ann@example.org"};
const Reviewer kBen{"ben", "Ben Ode", "ben@example.org"};
const Reviewer kCat{"cat", "Cat Gray", "cat@example.org"};

class EmailReviewPeople : public ReviewWeekTest {
 protected:
  EmailReviewPeople() : ReviewWeekTest("email-people", {kAnn, kBen, kCat}) {}

  /// A run of `who`'s program, which must leave the others' files as they were.
  ProgramRun Run(const Reviewer& who, const std::string& script, bool save,
                 std::vector<std::string> more = {}) {
    return AsOnly(who, "plan.pdf", script, save, std::move(more));
  }

  /// Mail `number` went to `to`: its one attachment (its name in lastName_).
  std::string Receive(const MailServer& server, int number, const std::string& to) {
    EXPECT_TRUE(server.WaitForMessages(number, 15000)) << "mail " << number << " never came";
    const auto mail = verdant::testing::ParseReceivedMail(server.Message(number));
    EXPECT_NE(mail.Header("To").find(to), std::string::npos) << mail.Header("To");
    EXPECT_EQ(mail.attachments.size(), 1U) << "mail " << number;
    if (mail.attachments.empty()) return {};
    lastName_ = mail.attachments[0].name;
    return mail.attachments[0].bytes;
  }

  /// Ann invites Ben and Cat (the dialog answered by `dialogs`): each keeps
  /// the document the mail brought as their own copy.
  void Invite(const MailServer& server, int& mails, const std::string& script) {
    const ProgramRun run = Run(kAnn, script, false, {"--dialogs", Path("invite.js")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string copy = Receive(server, ++mails, kBen.email);
    ASSERT_TRUE(copy.starts_with("%PDF-")) << "the invitation carries no document";
    EXPECT_NE(copy.find("EmailReview.Register"), std::string::npos) << "the copy records nothing";
    EXPECT_EQ(lastName_, "plan.pdf");
    for (const Reviewer* who : {&kBen, &kCat})
      std::ofstream(DocOf(*who, "plan.pdf"), std::ios::binary) << copy;
  }

  /// The reviewer adds `script`'s comments, saves, and sends them back;
  /// Ann keeps the returned file in her downloads.
  void Answer(const MailServer& server, int& mails, const Reviewer& who,
              const std::string& script) {
    const std::string before = ReadFile(DocOf(who, "plan.pdf"));
    // The copy's own script records the review when a window shows it (the
    // reviewer's window step of the mail tests); a batch run shows none, so
    // the run records it as that script does.
    ProgramRun run = Run(who,
                         "if (!Collab.isEmailReview(this))\n"
                         "  Collab.registerReview(this, 'ann@example.org');\n" +
                             script,
                         true, {"--yes"});
    ASSERT_EQ(run.status, 0) << who.id << ": " << run.err;
    // The save appended to the copy the mail brought.
    const std::string after = ReadFile(DocOf(who, "plan.pdf"));
    EXPECT_GT(after.size(), before.size()) << who.id;
    EXPECT_TRUE(after.starts_with(before)) << who.id << "'s save rewrote the file";
    run = Run(who, "console.log(ANSendCommentsToAuthor(this));\n", false, {"--yes"});
    ASSERT_EQ(run.status, 0) << who.id << ": " << run.err;
    EXPECT_EQ(run.out, "true\n") << who.id << ": " << run.err;
    const std::string returned = Receive(server, ++mails, kAnn.email);
    EXPECT_EQ(lastName_, std::string("plan_") + who.id + ".fdf");
    // Only comments come back: no document, no script.
    EXPECT_EQ(returned.find("/EmbeddedFile"), std::string::npos) << who.id;
    EXPECT_EQ(returned.find("/JavaScript"), std::string::npos) << who.id;
    std::ofstream(HomeOf(kAnn) / "docs" / lastName_, std::ios::binary) << returned;
  }

  /// Ann merges every returned file she has, and saves.
  void Merge() {
    std::string script;
    for (const Reviewer* who : {&kBen, &kCat})
      script += "app.openDocument('" +
                (HomeOf(kAnn) / "docs" / (std::string("plan_") + who->id + ".fdf")).string() +
                "');\n";
    const ProgramRun run = Run(kAnn, script, true, {"--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  static std::string Note(const std::string& name, const std::string& contents,
                          const std::string& extra = "") {
    return "add(this, {type: 'Text', page: 0, name: '" + name + "', contents: '" + contents +
           "', rect: [20, 20, 40, 40]" + extra + "});\n";
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  /// The comment lines named `name` in a dump.
  static int Count(const std::string& dump, const std::string& name) {
    int count = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
      count += line.find("\"name\":\"" + name + "\"") != std::string::npos;
    return count;
  }

  std::string lastName_;
};

TEST_F(EmailReviewPeople, EveryoneEndsWithEveryonesCommentsRepliesAndStates) {
  std::string why;
  const auto mail = MailServer::Start({}, why);
  if (!mail) VIDADI_PEER_MISSING(why);
  MailThrough(mail->port());
  Hand("plan.pdf");
  Write("invite.js",
        "function answerDialog(dialog) {\n"
        "  dialog.set('toet', 'ben@example.org; cat@example.org'); dialog.press('okay');\n"
        "}\n");
  int mails = 0;

  // Round one: the invitation, a comment from each reviewer, the merge.
  Invite(*mail, mails, "console.log(ANSendForReview(this));\n");
  // Ann's record knows whom she invited: a reminder reaches both.
  ProgramRun reminded = Run(kAnn, "app.runCommand('SendReviewReminder');\n", false, {"--yes"});
  ASSERT_EQ(reminded.status, 0) << reminded.err;
  ASSERT_TRUE(mail->WaitForMessages(++mails, 15000)) << "no reminder: " << reminded.err;
  const auto reminder = verdant::testing::ParseReceivedMail(mail->Message(mails));
  for (const Reviewer* who : {&kBen, &kCat})
    EXPECT_NE(reminder.Header("To").find(who->email), std::string::npos) << reminder.Header("To");
  EXPECT_NE(reminder.Header("Subject").find("Reminder"), std::string::npos);
  Answer(*mail, mails, kBen, Note("ben-1", "Check the title"));
  Answer(*mail, mails, kCat, Note("cat-1", "The figures are old"));
  Merge();
  // Ann answers both: a reply to Ben, a state on Cat's comment.
  const ProgramRun run = Run(kAnn,
                             Note("ann-1", "Fixed", ", inReplyTo: 'ben-1'") +
                                 Note("ann-2", "",
                                      ", inReplyTo: 'cat-1', state: 'Accepted',"
                                      " stateModel: 'Review'"),
                             true);
  ASSERT_EQ(run.status, 0) << run.err;

  // Round two: the document as it stands now goes to both again; each
  // answers the other, and Ann merges what comes back.
  Invite(*mail, mails, "app.runCommand('InviteOthers');\n");
  Answer(*mail, mails, kBen, Note("ben-2", "Agreed with Cat", ", inReplyTo: 'cat-1'"));
  Answer(*mail, mails, kCat,
         Note("cat-2", "", ", inReplyTo: 'ben-1', state: 'Completed', stateModel: 'Review'"));
  Merge();

  // Ann's document holds everything, each once, with its author, reply and state.
  const std::string ann = Saved(DocOf(kAnn, "plan.pdf"));
  for (const char* name : {"ben-1", "cat-1", "ann-1", "ann-2", "ben-2", "cat-2"})
    EXPECT_EQ(Count(ann, name), 1) << name << " in Ann's document:\n" << ann;
  EXPECT_NE(ann.find("\"inReplyTo\":\"cat-1\",\"state\":\"Accepted\""), std::string::npos) << ann;
  EXPECT_NE(ann.find("\"inReplyTo\":\"ben-1\",\"state\":\"Completed\""), std::string::npos) << ann;
  // Each signs with the name the review knows them by, as in a shared review.
  for (const Reviewer* who : {&kAnn, &kBen, &kCat})
    EXPECT_EQ(CountSignedAs(ann, ReviewName(*who)), 2) << who->id << " in Ann's document:\n" << ann;

  // The last round brings everyone the whole review.
  Invite(*mail, mails, "app.runCommand('InviteOthers');\n");
  for (const Reviewer* who : {&kBen, &kCat})
    EXPECT_EQ(Saved(DocOf(*who, "plan.pdf")), ann) << who->id;
}

}  // namespace
}  // namespace verdant::e2e

// A week of reviewing in one run: Ann starts an e-mail review, a folder
// review, a shared review on a WebDAV server with a login, one on an SMB
// share, and an approval; Bob, Cy, Dee and Eve take part, each a program
// of their own with their own folders and synchronizer. They comment,
// reply, change states, work while the server is away and publish when it
// is back. At the end every person's saved document holds the same
// comments, property by property, and each person's synchronizer counts
// every reviewer's feed as the documents do.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "tests/e2e/week/review_week.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/apache_server.h"
#include "tests/support/keyring_session.h"
#include "tests/support/mail_server.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::MailServer;

const Reviewer kAnn{"ann", "Ann Lee", "ann@example.org"};
const Reviewer kBob{"bob", "Bob Roy", "bob@example.org"};
const Reviewer kCy{"cy", "Cy Dunn", "cy@example.org"};
const Reviewer kDee{"dee", "Dee Fox", "dee@example.org"};
const Reviewer kEve{"eve", "Eve Hall", "eve@example.org"};
const std::vector<const Reviewer*> kEveryone{&kAnn, &kBob, &kCy, &kDee, &kEve};
const std::vector<const Reviewer*> kReviewers{&kBob, &kCy, &kDee, &kEve};

class WeekOfReviewing : public ReviewWeekTest {
 protected:
  WeekOfReviewing() : ReviewWeekTest("review-week", {kAnn, kBob, kCy, kDee, kEve}) {}

  /// Mail `number` goes to `to`; its one attachment is saved as `as`.
  void Receive(const MailServer& server, int number, const std::string& to, const fs::path& as) {
    ASSERT_TRUE(server.WaitForMessages(number, 15000)) << "mail " << number << " never came";
    const auto mail = verdant::testing::ParseReceivedMail(server.Message(number));
    EXPECT_NE(mail.Header("To").find(to), std::string::npos) << mail.Header("To");
    ASSERT_EQ(mail.attachments.size(), 1U) << "mail " << number;
    std::ofstream(as, std::ios::binary) << mail.attachments[0].bytes;
  }

  static std::string Note(const std::string& name, int page, const std::string& contents,
                          const std::string& extra = "") {
    return "add(this, {type: 'Text', page: " + std::to_string(page) + ", name: '" + name +
           "', contents: '" + contents + "', rect: [20, 20, 40, 40]" + extra + "});\n";
  }

  /// A shared review: Ann starts it, everyone joins and comments, replies
  /// and a state change travel, and `away` works while the server is out
  /// of reach (`serverDown`/`serverUp`), publishing when it is back.
  void PlaySharedReview(const ReviewPlace& place, const std::string& doc, const std::string& id,
                        const Reviewer& away, const std::function<void()>& serverDown,
                        const std::function<void()>& serverUp) {
    vars_ = "var FOLDER = \"" + place.url + "\";";
    ProgramRun run = As(kAnn, doc,
                        "console.log(ANSendForSharedReview(this, FOLDER, '" + id + "'));\n" +
                            Note("ann-1", 0, "Please look at the title") +
                            "add(this, {type: 'Square', page: 1, name: 'ann-2', rect: [10, 10, "
                            "90, 60], strokeColor: ['RGB', 1, 0.5, 0]});\npublish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out, id + "\npublished true\n") << run.err;
    WaitForUpload(place, kAnn, "ann-2");

    // Each reviewer joins, sees what came before and adds a comment of
    // their own; Bob replies to Ann.
    std::vector<const Reviewer*> before{&kAnn};
    for (const Reviewer* who : kReviewers) {
      run = As(*who, doc, "join(this, '" + id + "');\n", true);
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      WaitForFeeds(*who, place, before, doc);
      const std::string mine = std::string(who->id) + "-1";
      std::string script = Note(mine, 0, std::string("Seen by ") + who->name);
      if (who == &kBob) script += Note("bob-2", 0, "Agreed", ", inReplyTo: 'ann-1'");
      if (who == &kDee)
        script +=
            "add(this, {type: 'Highlight', page: 1, name: 'dee-2', rect: [0, 0, 100, 12],"
            " quads: [[0, 12, 100, 12, 0, 0, 100, 0]], strokeColor: ['RGB', 0, 1, 0]});\n";
      run = As(*who, doc, script + "publish(this);\n");
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      EXPECT_EQ(run.out, "published true\n") << who->id << ": " << run.err;
      WaitForUpload(place, *who, mine);
      before.push_back(who);
    }

    // Ann accepts Bob's reply and moves her square; Cy answers Dee.
    WaitForFeeds(kAnn, place, kReviewers, doc);
    run = As(kAnn, doc,
             Note("ann-3", 0, "", ", inReplyTo: 'bob-2', state: 'Accepted', stateModel: 'Review'") +
                 "this.getAnnot(1, 'ann-2').rect = [20, 20, 100, 70];\npublish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    WaitForUpload(place, kAnn, "ann-3");
    WaitForFeeds(kCy, place, {&kDee}, doc);
    run = As(kCy, doc, Note("cy-2", 1, "Why green?", ", inReplyTo: 'dee-2'") + "publish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    WaitForUpload(place, kCy, "cy-2");

    // The server goes away; one reviewer works on and publishes anyway,
    // and nothing is lost: it goes up when the server is back.
    serverDown();
    run = As(away, doc,
             Note(std::string(away.id) + "-away", 1, "Written while away") + "publish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    serverUp();
    Kick(away, SyncURLOf(place) + FeedName(away), doc);
    WaitForUpload(place, away, std::string(away.id) + "-away", 60);

    // Everyone catches up and saves.
    for (const Reviewer* who : kEveryone) {
      std::vector<const Reviewer*> others;
      for (const Reviewer* other : kEveryone)
        if (other != who) others.push_back(other);
      WaitForFeeds(*who, place, others, doc);
      run = As(*who, doc, "");
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
    }
    ExpectSameCommentsEverywhere(doc, 11);

    // Each person's synchronizer has every reviewer's feed, holding as
    // many comments as the documents have from that reviewer, all read
    // once merged into the person's document.
    const std::string kept = Saved(DocOf(kAnn, doc));
    for (const Reviewer* who : kEveryone)
      for (const Reviewer* author : kEveryone) {
        const FeedFacts facts = FactsOf(*who, SyncURLOf(place) + FeedName(*author));
        EXPECT_EQ(facts.items, CountBy(kept, *author))
            << who->id << "'s copy of " << author->id << "'s feed";
        EXPECT_EQ(facts.unread, 0) << who->id << " counts " << author->id << "'s feed unread";
      }
  }

  /// Every person's saved copy holds the same `count` comments.
  void ExpectSameCommentsEverywhere(const std::string& doc, int count) {
    const std::string first = Saved(DocOf(kAnn, doc));
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), count) << first;
    for (const Reviewer* who : kReviewers)
      EXPECT_EQ(Saved(DocOf(*who, doc)), first) << who->id << "'s " << doc;
  }
};

TEST_F(WeekOfReviewing, FiveReviewersAgreeOnEveryCommentAtTheEnd) {
  std::string why;
  // The SMB mount and the keychain share one private session bus.
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  const auto desktop = samba ? vidadi::testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = verdant::testing::KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  const auto mail = MailServer::Start({}, why);
  if (!mail) VIDADI_PEER_MISSING(why);
  auto apache = ApacheServer::StartLoginFolder("reviews", "reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  MailThrough(mail->port());
  int mails = 0;

  {
    SCOPED_TRACE("Monday: an e-mail review");
    Hand("mail.pdf");
    ProgramRun run = As(kAnn, "mail.pdf", "Collab.registerReview(this, null);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Reviewer* who : kReviewers) {
      std::string script = "Collab.registerReview(this, 'ann@example.org');\n" +
                           Note(std::string(who->id) + "-m1", 0, "Mailed back");
      if (who == &kEve)
        script += Note("eve-m2", 1, "On reflection",
                       ", inReplyTo: 'eve-m1', state: 'Completed',"
                       " stateModel: 'Review'");
      run = As(*who, "mail.pdf", script, true);
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      run = As(*who, "mail.pdf", "console.log(ANSendCommentsToAuthor(this));\n", false, {"--yes"});
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      EXPECT_EQ(run.out, "true\n") << who->id << ": " << run.err;
      Receive(*mail, ++mails, kAnn.email, HomeOf(kAnn) / (std::string(who->id) + ".fdf"));
    }
    std::string merge;
    for (const Reviewer* who : kReviewers)
      merge += "app.openDocument('" + (HomeOf(kAnn) / (std::string(who->id) + ".fdf")).string() +
               "');\n";
    run = As(kAnn, "mail.pdf", merge, true, {"--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Ann's copy holds what each reviewer saved, as they saved it.
    const std::string merged = Saved(DocOf(kAnn, "mail.pdf"));
    for (const Reviewer* who : kReviewers) {
      const std::string own = Saved(DocOf(*who, "mail.pdf"));
      EXPECT_FALSE(own.empty()) << who->id;
      EXPECT_EQ(ByAuthor(merged, *who), own) << who->id << "'s comments in Ann's copy";
    }
  }

  {
    SCOPED_TRACE("Tuesday: a folder review");
    Hand("folder.pdf");
    const fs::path shared = folder_ / "team-folder";
    fs::create_directories(shared);
    vars_ = "var FOLDER = 'file://" + shared.string() + "';";
    const std::string open =
        "Collab.createVidadItore({cName: 'FSFDF', doc: this, cUser: this.Collab.user,"
        " cSettings: FOLDER});\nthis.collabStore.init(true);\n";
    const std::string sync = "console.log(this.Collab.sync(this.Collab.user));\n";
    // Round one: each writes a comment; round two: each answers the one
    // before; round three: everyone reads what is there.
    const Reviewer* previous = &kEve;
    for (const Reviewer* who : kEveryone) {
      const ProgramRun run = As(
          *who, "folder.pdf", open + Note(std::string(who->id) + "-f1", 0, "In the folder") + sync);
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      EXPECT_EQ(run.out, "true\n") << who->id << ": " << run.err;
    }
    for (const Reviewer* who : kEveryone) {
      std::string answer = Note(std::string(who->id) + "-f2", 0, "Answer",
                                ", inReplyTo: '" + std::string(previous->id) + "-f1'");
      if (who == &kCy) answer += "this.getAnnot(0, 'cy-f1').contents = 'In the folder, changed';\n";
      const ProgramRun run = As(*who, "folder.pdf", open + answer + sync);
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
      previous = who;
    }
    for (const Reviewer* who : kEveryone) {
      const ProgramRun run = As(*who, "folder.pdf", open + sync);
      ASSERT_EQ(run.status, 0) << who->id << ": " << run.err;
    }
    ExpectSameCommentsEverywhere("folder.pdf", 10);
  }

  {
    SCOPED_TRACE("Wednesday: a shared review on a WebDAV server with a login");
    const fs::path served = apache->root() / "htdocs" / "reviews";
    apache->WriteBasicUsers("reviewer", "pass word");
    const std::string url = apache->Url("/reviews/");
    vidadi::InternetCredential login(vidadi::URI(url), "");
    login.account = "reviewer";
    login.password = "pass word";
    login.Store();
    Hand("dav.pdf");
    PlaySharedReview(
        {url, {}, served}, "dav.pdf", "W-1", kEve, [&] { apache->Stop(); },
        [&] {
          std::string again;
          ASSERT_TRUE(apache->Restart(again)) << again;
        });
  }

  {
    SCOPED_TRACE("Thursday: a shared review on an SMB share");
    vidadi::InternetCredential login(vidadi::URI(samba->Url("/")), "smb");
    login.account = vidadi::testing::SambaPeer::User();
    login.password = vidadi::testing::SambaPeer::kPassword;
    login.Store();
    Hand("smb.pdf");
    // The synchronizer works on the share through its mount.
    const ReviewPlace place{samba->Url("/"), desktop->FuseFolder(), samba->shareFolder()};
    PlaySharedReview(
        place, "smb.pdf", "S-1", kCy, [] {}, [] {});
  }

  {
    SCOPED_TRACE("Friday: an approval");
    Hand("contract.pdf");
    vars_.clear();
    ProgramRun run = As(kAnn, "contract.pdf",
                        "console.log(ANStartApproval(this, {to: 'dee@example.org; "
                        "eve@example.org', ui: false}));\n",
                        false, {"--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out, "true\n") << run.err;
    Receive(*mail, ++mails, kDee.email, DocOf(kDee, "contract.pdf"));
    // A batch run does no idle work, where a window records the approval the
    // copy carries: each approver's run records it as the copy's script does.
    run = As(kDee, "contract.pdf",
             "Collab.registerApproval({doc: this, initiator: 'ann@example.org',"
             " invitees: 'eve@example.org', ui: false});\n"
             "add(this, {type: 'Stamp', page: 0, name: 'dee-ok', rect: [10, 10, 110, 50]});\n"
             "console.log(this.ANContinueApproval());\n",
             false, {"--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\n") << run.err;
    Receive(*mail, ++mails, kEve.email, DocOf(kEve, "contract.pdf"));
    run = As(kEve, "contract.pdf",
             "Collab.registerApproval({doc: this, initiator: 'ann@example.org', invitees: '',"
             " ui: false});\n"
             "add(this, {type: 'Stamp', page: 0, name: 'eve-ok', rect: [10, 60, 110, 100]});\n"
             "console.log(this.ANEndApproval());\n",
             false, {"--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\n") << run.err;
    Receive(*mail, ++mails, kAnn.email, DocOf(kAnn, "returned.pdf"));
    const ProgramRun outcome = As(kAnn, "returned.pdf", "", false);
    EXPECT_NE(outcome.err.find("Every approver approved this document."), std::string::npos)
        << outcome.err;
    // The copy that came back holds each approver's stamp and decision.
    const std::string back = Saved(DocOf(kAnn, "returned.pdf"));
    for (const Reviewer* who : {&kDee, &kEve}) {
      const std::string theirs = ByAuthor(back, *who);
      EXPECT_NE(theirs.find(std::string("\"name\":\"") + who->id + "-ok\""), std::string::npos)
          << back;
      EXPECT_NE(theirs.find("\"state\":\"Approve\""), std::string::npos) << back;
    }
  }
}

}  // namespace
}  // namespace verdant::e2e

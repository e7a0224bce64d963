// Every kind of review but e-mail and browser among three people on three
// machines: each is a program of their own with their own home, settings,
// data and runtime folders (so their own synchronizer), and a keyring of
// their own where the review logs in. A shared review on a WebDAV server
// with a login and without, in a network folder and on an SMB share, a
// review in a shared folder, and an approval by mail. Each ends with everyone holding everyone's
// comments, replies and states, signed with the names the review knows them by, and no one's
// program wrote another's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
using verdant::testing::MailServer;

const Reviewer kAnn{"ann", "Ann Lee", "ann@example.org"};
const Reviewer kBen{"ben", "Ben Ode", "ben@example.org"};
const Reviewer kCat{"cat", "Cat Gray", "cat@example.org"};
const std::vector<const Reviewer*> kEveryone{&kAnn, &kBen, &kCat};

class ReviewKindsPeople : public ReviewWeekTest {
 protected:
  ReviewKindsPeople() : ReviewWeekTest("kinds-people", {kAnn, kBen, kCat}) {}

  static std::string Note(const std::string& name, const std::string& contents,
                          const std::string& extra = "") {
    return "add(this, {type: 'Text', page: 0, name: '" + name + "', contents: '" + contents +
           "', rect: [20, 20, 40, 40]" + extra + "});\n";
  }
  static std::string StateOn(const std::string& name, const std::string& parent,
                             const std::string& state) {
    return Note(name, "",
                ", inReplyTo: '" + parent + "', state: '" + state + "', stateModel: 'Review'");
  }

  /// The person's run, which must succeed and print `out` (when given).
  void Step(const Reviewer& who, const std::string& doc, const std::string& script,
            const char* out = nullptr, std::vector<std::string> more = {}) {
    const ProgramRun run = AsOnly(who, doc, script, true, std::move(more));
    ASSERT_EQ(run.status, 0) << who.id << ": " << run.err;
    if (out != nullptr) {
      EXPECT_EQ(run.out, out) << who.id << ": " << run.err;
    }
  }

  /// Everyone's saved copy holds the same comments, these and no others,
  /// each signed by the one whose name it begins with (as `signature`
  /// gives their name).
  void ExpectEveryoneHolds(const std::string& doc, const std::vector<std::string>& names,
                           std::string (*signature)(const Reviewer&)) {
    const std::string first = Saved(DocOf(kAnn, doc));
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), static_cast<long>(names.size()))
        << first;
    for (const std::string& name : names) {
      const Reviewer* author = nullptr;
      for (const Reviewer* who : kEveryone)
        if (name.starts_with(std::string(who->id) + "-")) author = who;
      ASSERT_NE(author, nullptr) << name;
      const std::string wanted = "{\"name\":\"" + name + "\"";
      const std::size_t at = first.find(wanted);
      ASSERT_NE(at, std::string::npos) << name << " is missing:\n" << first;
      const std::string line = first.substr(at, first.find('\n', at) - at);
      EXPECT_NE(line.find("\"author\":\"" + signature(*author) + "\""), std::string::npos) << line;
    }
    for (const Reviewer* who : {&kBen, &kCat})
      EXPECT_EQ(Saved(DocOf(*who, doc)), first) << who->id << "'s " << doc;
  }

  /// A shared review: Ann starts it; Ben and Cat join in turn, each seeing
  /// what came before; comments, replies and states go every way; at the
  /// end everyone catches up.
  void PlaySharedReview(const ReviewPlace& place, const std::string& doc, const std::string& id) {
    vars_ = "var FOLDER = \"" + place.url + "\";";
    Step(kAnn, doc,
         "console.log(ANSendForSharedReview(this, FOLDER, '" + id + "'));\n" +
             Note("ann-1", "Please check the title") + "publish(this);\n",
         (id + "\npublished true\n").c_str());
    WaitForUpload(place, kAnn, "ann-1");

    Step(kBen, doc, "join(this, '" + id + "');\n");
    WaitForFeeds(kBen, place, {&kAnn}, doc);
    Step(kBen, doc,
         Note("ben-1", "The figures are old") + Note("ben-2", "Agreed", ", inReplyTo: 'ann-1'") +
             "publish(this);\n",
         "published true\n");
    WaitForUpload(place, kBen, "ben-2");

    Step(kCat, doc, "join(this, '" + id + "');\n");
    WaitForFeeds(kCat, place, {&kAnn, &kBen}, doc);
    Step(kCat, doc,
         Note("cat-1", "Page two is empty") + StateOn("cat-2", "ben-1", "Accepted") +
             "publish(this);\n",
         "published true\n");
    WaitForUpload(place, kCat, "cat-2");

    WaitForFeeds(kAnn, place, {&kBen, &kCat}, doc);
    Step(kAnn, doc,
         Note("ann-2", "Fixed", ", inReplyTo: 'cat-1'") + StateOn("ann-3", "ben-2", "Completed") +
             "publish(this);\n",
         "published true\n");
    WaitForUpload(place, kAnn, "ann-3");

    for (const Reviewer* who : kEveryone) {
      std::vector<const Reviewer*> others;
      for (const Reviewer* other : kEveryone)
        if (other != who) others.push_back(other);
      WaitForFeeds(*who, place, others, doc);
      Step(*who, doc, "");
    }
    ExpectEveryoneHolds(doc, {"ann-1", "ann-2", "ann-3", "ben-1", "ben-2", "cat-1", "cat-2"},
                        &ReviewName);
    const std::string kept = Saved(DocOf(kAnn, doc));
    EXPECT_NE(kept.find("\"inReplyTo\":\"ben-1\",\"state\":\"Accepted\""), std::string::npos);
    EXPECT_NE(kept.find("\"inReplyTo\":\"ben-2\",\"state\":\"Completed\""), std::string::npos);
  }

  static std::string LoginName(const Reviewer& who) { return who.id; }
};

// Run by StoreLogin in a person's environment: keeps the login in the
// keyring their session bus leads to.
TEST(KeptLogin, DISABLED_Store) {
  const char* given = std::getenv("VIDADI_LOGIN_URL");
  ASSERT_NE(given, nullptr) << "run by ReviewKindsPeople only";
  const std::string url = given;
  const vidadi::URI server(url);
  vidadi::InternetCredential login(server, url.starts_with("smb") ? "smb" : "");
  login.account = std::getenv("VIDADI_LOGIN_ACCOUNT");
  login.password = std::getenv("VIDADI_LOGIN_PASSWORD");
  login.Store();
}

TEST_F(ReviewKindsPeople, ASharedReviewOnAWebDAVServerWithALogin) {
  std::string why;
  auto apache = verdant::testing::ApacheServer::StartLoginFolder("reviews", "reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  apache->WriteBasicUsers("reviewer", "pass word");
  const std::string url = apache->Url("/reviews/");
  // Each logs in from a keyring of their own.
  for (const Reviewer* who : kEveryone) {
    if (!GiveKeyring(*who, why)) VIDADI_PEER_MISSING(why);
    StoreLogin(*who, url, "reviewer", "pass word");
  }
  Hand("dav.pdf");
  PlaySharedReview({url, {}, apache->root() / "htdocs" / "reviews"}, "dav.pdf", "W-1");
}

TEST_F(ReviewKindsPeople, ASharedReviewOnAnOpenWebDAVServer) {
  std::string why;
  auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  Hand("open.pdf");
  PlaySharedReview({apache->Url("/reviews/"), {}, apache->root() / "htdocs" / "reviews"},
                   "open.pdf", "O-1");
}

TEST_F(ReviewKindsPeople, ASharedReviewInANetworkFolder) {
  // A folder every reviewer's machine reaches at the same path.
  const fs::path shared = folder_ / "network-folder";
  fs::create_directories(shared);
  Hand("network.pdf");
  PlaySharedReview({"file://" + shared.string() + "/", {}, shared}, "network.pdf", "N-1");
}

TEST_F(ReviewKindsPeople, ASharedReviewOnAnSMBShare) {
  std::string why;
  // The share is mounted as the desktop mounts it, through one session bus
  // and its keyring, which the three share: gvfs serves one bus.
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  const auto desktop = samba ? vidadi::testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = verdant::testing::KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  vidadi::InternetCredential login(vidadi::URI(samba->Url("/")), "smb");
  login.account = vidadi::testing::SambaPeer::User();
  login.password = vidadi::testing::SambaPeer::kPassword;
  login.Store();
  Hand("smb.pdf");
  PlaySharedReview({samba->Url("/"), desktop->FuseFolder(), samba->shareFolder()}, "smb.pdf",
                   "S-1");
}

TEST_F(ReviewKindsPeople, AReviewInASharedFolder) {
  Hand("folder.pdf");
  const fs::path shared = folder_ / "team-folder";
  fs::create_directories(shared);
  vars_ = "var FOLDER = 'file://" + shared.string() + "';";
  const std::string open =
      "Collab.createVidadItore({cName: 'FSFDF', doc: this, cUser: this.Collab.user,"
      " cSettings: FOLDER});\nthis.collabStore.init(true);\n";
  const std::string sync = "console.log(this.Collab.sync(this.Collab.user));\n";
  // Each writes a comment; then each answers the one before, Cat changes
  // her comment and Ben marks Ann's; then everyone reads what is there.
  for (const Reviewer* who : kEveryone)
    Step(*who, "folder.pdf",
         open + Note(std::string(who->id) + "-1", std::string("Seen by ") + who->name) + sync,
         "true\n");
  Step(kAnn, "folder.pdf", open + Note("ann-2", "Thanks", ", inReplyTo: 'cat-1'") + sync);
  Step(kBen, "folder.pdf",
       open + Note("ben-2", "Agreed", ", inReplyTo: 'ann-1'") +
           StateOn("ben-3", "ann-1", "Accepted") + sync);
  Step(kCat, "folder.pdf",
       open + Note("cat-2", "Yes", ", inReplyTo: 'ben-1'") +
           "this.getAnnot(0, 'cat-1').contents = 'Seen by Cat Gray, twice';\n" + sync);
  for (const Reviewer* who : kEveryone) Step(*who, "folder.pdf", open + sync);
  ExpectEveryoneHolds("folder.pdf", {"ann-1", "ann-2", "ben-1", "ben-2", "ben-3", "cat-1", "cat-2"},
                      &LoginName);
  const std::string kept = Saved(DocOf(kAnn, "folder.pdf"));
  EXPECT_NE(kept.find("\"inReplyTo\":\"ann-1\",\"state\":\"Accepted\""), std::string::npos);
  EXPECT_NE(kept.find("Seen by Cat Gray, twice"), std::string::npos) << kept;
}

TEST_F(ReviewKindsPeople, AnApprovalByMail) {
  std::string why;
  const auto mail = MailServer::Start({}, why);
  if (!mail) VIDADI_PEER_MISSING(why);
  MailThrough(mail->port());
  Hand("contract.pdf");
  int mails = 0;
  const auto receive = [&](const Reviewer& to, const fs::path& as) {
    ASSERT_TRUE(mail->WaitForMessages(++mails, 15000)) << "mail " << mails << " never came";
    const auto got = verdant::testing::ParseReceivedMail(mail->Message(mails));
    EXPECT_NE(got.Header("To").find(to.email), std::string::npos) << got.Header("To");
    ASSERT_EQ(got.attachments.size(), 1U) << "mail " << mails;
    std::ofstream(as, std::ios::binary) << got.attachments[0].bytes;
  };
  const auto stamp = [](const Reviewer& who, int y) {
    return "add(this, {type: 'Stamp', page: 0, name: '" + std::string(who.id) +
           "-ok', rect: [10, " + std::to_string(y) + ", 110, " + std::to_string(y + 40) + "]});\n";
  };

  Step(kAnn, "contract.pdf",
       "console.log(ANStartApproval(this, {to: 'ben@example.org; cat@example.org', ui: false}));\n",
       "true\n", {"--yes"});
  receive(kBen, DocOf(kBen, "contract.pdf"));
  // A batch run shows no window, where the copy's script records the
  // approval: each approver's run records it as that script does.
  Step(kBen, "contract.pdf",
       "Collab.registerApproval({doc: this, initiator: 'ann@example.org',"
       " invitees: 'cat@example.org', ui: false});\n" +
           stamp(kBen, 10) + Note("ben-1", "Clause 4 reads well") +
           "console.log(this.ANContinueApproval());\n",
       "true\n", {"--yes"});
  receive(kCat, DocOf(kCat, "contract.pdf"));
  Step(kCat, "contract.pdf",
       "Collab.registerApproval({doc: this, initiator: 'ann@example.org', invitees: '',"
       " ui: false});\n" +
           stamp(kCat, 60) + Note("cat-1", "So does clause 5", ", inReplyTo: 'ben-1'") +
           "console.log(this.ANEndApproval());\n",
       "true\n", {"--yes"});
  receive(kAnn, DocOf(kAnn, "returned.pdf"));

  const ProgramRun outcome = As(kAnn, "returned.pdf", "", false);
  EXPECT_NE(outcome.err.find("Every approver approved this document."), std::string::npos)
      << outcome.err;
  // What came back holds each approver's stamp, decision and comments, as
  // the last approver's copy does; each signed with the review's name.
  const std::string back = Saved(DocOf(kAnn, "returned.pdf"));
  for (const Reviewer* who : {&kBen, &kCat}) {
    const std::string theirs = ByAuthor(back, *who);
    EXPECT_NE(theirs.find(std::string("\"name\":\"") + who->id + "-ok\""), std::string::npos)
        << back;
    EXPECT_NE(theirs.find("\"state\":\"Approve\""), std::string::npos) << back;
    EXPECT_EQ(CountSignedAs(back, ReviewName(*who)), CountBy(back, *who)) << back;
  }
  EXPECT_NE(back.find("\"name\":\"cat-1\""), std::string::npos) << back;
  EXPECT_NE(back.find("\"inReplyTo\":\"ben-1\""), std::string::npos) << back;
  EXPECT_EQ(Saved(DocOf(kCat, "contract.pdf")), back) << "Cat's copy is what Ann got back";
}

}  // namespace
}  // namespace verdant::e2e

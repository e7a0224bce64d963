// A whole shared review among three people, each a program run of their
// own with their own config and data folders and their own synchronizer:
// the initiator starts the review through the review library, each
// reviewer joins, comments and publishes, and sees the others' comments on
// the next run. Replies, state changes and deletions travel; a reviewer who
// was offline publishes when back. The review folder is a plain local
// folder and a WebDAV folder on Apache with authentication.
#include "tests/review/shared/shared_review_batch.h"
#ifdef SHARED_REVIEW_OVER_SMB
#include "tests/net/smb/smb_peers.h"
#endif

namespace verdant::e2e {
namespace {

#ifdef SHARED_REVIEW_OVER_SMB
TEST_F(SharedReviewBatch, ThreePeopleReviewOnAnSMBShareThroughItsMount) {
  std::string why;
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  const auto desktop = samba ? vidadi::testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  fuseFolder_ = desktop->FuseFolder();
  serverFolder_ = samba->shareFolder();
  folderURL_ = samba->Url("/");
  // The share's login is in the reviewers' keychain; the review's records
  // keep the smb URL alone.
  vidadi::InternetCredential login(vidadi::URI(folderURL_), "smb");
  login.account = vidadi::testing::SambaPeer::User();
  login.password = vidadi::testing::SambaPeer::kPassword;
  login.Store();
  PlayReview();
  // The review's information reads each reviewer's feed in the share's
  // folder, which the synchronizer keeps by its mount's URL.
  const ProgramRun info = As(kUsers[2].name, R"JS(
    var people = Collab.getReviewInfo("R-1").oReviewers;
    console.log(people["ann@example.org"].nComments > 0, people["bob@example.org"].nComments);
  )JS");
  EXPECT_EQ(info.out, "true 3\n") << info.err;
}

TEST_F(SharedReviewBatch, AReviewerWithoutTheLoginJoinsAnSMBShareByAnsweringTheLoginDialog) {
  std::string why;
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  const auto desktop = samba ? vidadi::testing::DesktopSession::Start(why) : nullptr;
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const auto keyring = KeyringSession::StartOnCurrentBus(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
  fuseFolder_ = desktop->FuseFolder();
  serverFolder_ = samba->shareFolder();
  folderURL_ = samba->Url("/");
  const std::string user = vidadi::testing::SambaPeer::User();
  const std::string password = vidadi::testing::SambaPeer::kPassword;
  const User& ann = kUsers[0];
  const User& bob = kUsers[1];
  const User& cy = kUsers[2];
  // Ann has the login in her keychain and starts the review.
  vidadi::InternetCredential login(vidadi::URI(folderURL_), "smb");
  login.account = user;
  login.password = password;
  login.Store();
  ProgramRun run = As(ann.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(ann, "ann-1");
  // The others' keychains lack it, and each joins with the share unmounted.
  ASSERT_TRUE(login.Remove());
  const auto unmount = [&] {
    const ProgramRun gone = RunProgram("/usr/bin/gio", {"mount", "-u", folderURL_});
    ASSERT_EQ(gone.status, 0) << gone.err;
  };
  const auto answers = [&](const std::string& name, const std::string& body) {
    return std::vector<std::string>{
        "--dialogs",
        Write(name, "var USER = \"" + user + "\", PASSWORD = \"" + password +
                        "\";\nvar shown = 0;\nfunction answerDialog(d) {\n  ++shown;\n" +
                        "  console.log('login', shown, d.value('rfsd') != '', " +
                        "d.value('rsrc'), d.value('name') || '-');\n" + body + "}\n")};
  };
  // Bob mistypes the password first: he is asked again, told it was refused.
  // He unticks keeping the login, which the box offers ticked.
  unmount();
  run = As(bob.name, "console.log(join(this));",
           answers("bob.js",
                   "  d.set('name', USER);\n"
                   "  d.set('pwrd', shown == 1 ? 'not it' : PASSWORD);\n"
                   "  d.set('keep', 'false'); d.press('okay');\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The second question offers the user name of the first again.
  EXPECT_EQ(run.out, "login 1 false reviews -\nlogin 2 true reviews " + user + "\ntrue\n")
      << run.err;
  EXPECT_EQ(run.err.find("was not joined"), std::string::npos) << run.err;
  WaitForFeeds(bob.name, {&ann});
  run = As(bob.name, "list(this);");
  EXPECT_EQ(run.out, "ann-1=Ann\n") << run.err;
  vidadi::InternetCredential kept(vidadi::URI(folderURL_), "smb");
  EXPECT_FALSE(kept.Find()) << "a login not asked to be kept was kept";

  // Cy cancels: the join ends, and the message names the missing login.
  unmount();
  run = As(cy.name, "join(this);", answers("cancel.js", "  d.press('cncl');\n"));
  EXPECT_EQ(run.out, "login 1 false reviews -\n") << run.err;
  EXPECT_NE(run.err.find("was not joined: no login was given"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("cannot be reached"), std::string::npos) << run.err;

  // Then Cy answers and keeps the login: the next join asks nothing.
  run = As(cy.name, "join(this);",
           answers("keep.js",
                   "  d.set('name', USER); d.set('pwrd', PASSWORD);\n"
                   "  d.set('keep', 'true'); d.press('okay');\n"));
  EXPECT_EQ(run.out, "login 1 false reviews -\n") << run.err;
  ASSERT_TRUE(kept.Find());
  EXPECT_EQ(kept.account, user);
  unmount();
  run = As(cy.name, "list(this);", answers("silent.js", "  d.press('cncl');\n"));
  EXPECT_EQ(run.out.find("login"), std::string::npos) << run.out;
  WaitForFeeds(cy.name, {&ann});
  run = As(cy.name, "list(this);");
  EXPECT_EQ(run.out, "ann-1=Ann\n") << run.err;
  // A kept login the share no longer takes, in a run that cannot ask, is
  // said to be refused.
  kept.password = "changed";
  kept.Store();
  unmount();
  run = As(cy.name, "");
  EXPECT_NE(run.err.find("was not joined: the share refused the login"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("cannot be reached"), std::string::npos) << run.err;
  // No one's output or synchronizer data holds the password.
  for (const User& person : kUsers)
    for (const auto& entry :
         fs::recursive_directory_iterator(folder_ / Short(person.name) / "data")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(bytes.str().find(password), std::string::npos) << entry.path();
    }
  EXPECT_TRUE(kept.Remove());
}
#else
TEST_F(SharedReviewBatch, ThreePeopleReviewInALocalFolder) {
  serverFolder_ = folder_ / "review";
  fs::create_directories(serverFolder_);
  folderURL_ = "file://" + serverFolder_.string() + "/";
  PlayReview();
}

TEST_F(SharedReviewBatch, ThreePeopleReviewOnAWebDAVServerWithALogin) {
  std::string why;
  if (!Keyring(why)) VIDADI_PEER_MISSING(why);
  const auto apache = LoginServer(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  // The reviewers' keychain holds the review server's login.
  vidadi::InternetCredential login(vidadi::URI(folderURL_), "");
  login.account = "reviewer";
  login.password = "pass word";
  login.Store();
  PlayReview();
  // No secret is left in anyone's synchronizer catalogue or log.
  for (const User& user : kUsers)
    for (const auto& entry :
         fs::recursive_directory_iterator(folder_ / Short(user.name) / "data")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(bytes.str().find("pass word"), std::string::npos) << entry.path();
    }
}

TEST_F(SharedReviewBatch, ARunWithoutAWindowTakesTheKeptLoginOfTheRealmOrSaysThereIsNone) {
  std::string why;
  if (!Keyring(why)) VIDADI_PEER_MISSING(why);
  const auto apache = LoginServer(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  // Kept for the server's realm, as the Log In dialog keeps a login: only
  // the request of the server names the realm it is found by.
  vidadi::InternetCredential login(vidadi::URI(folderURL_), "reviews");
  login.account = "reviewer";
  login.password = "pass word";
  login.Store();
  const User& ann = kUsers[0];
  const ProgramRun run = As(ann.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(ann, "ann-1");

  // Without a kept login a run cannot ask for one: the next run says why
  // the review's comments do not come.
  ASSERT_TRUE(login.Remove());
  const User& bob = kUsers[1];
  const ProgramRun joined = As(bob.name, "console.log(join(this));");
  EXPECT_EQ(joined.status, 0) << joined.err;
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (said.find("asks for a login") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    said = As(bob.name, "").err;
  }
  EXPECT_NE(said.find("its server asks for a login that was not given"), std::string::npos) << said;
  EXPECT_NE(said.find(folderURL_), std::string::npos) << said;
}

TEST_F(SharedReviewBatch, BadFeedsAreSaidAndSkippedAndTheOthersStillMerge) {
  serverFolder_ = folder_ / "review";
  fs::create_directories(serverFolder_);
  folderURL_ = "file://" + serverFolder_.string() + "/";
  const User& ann = kUsers[0];
  ProgramRun run = As(ann.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(ann, "ann-1");
  const std::string good = ServerFeed(ann);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(serverFolder_ / name, std::ios::binary) << bytes;
  };
  write("cut.at.example.org.xml", good.substr(0, good.size() * 2 / 3));
  write("junk.at.example.org.xml", "this is < not a feed &&");
  // 50 MB in one item, and 100,000 items that carry no comment.
  write("huge.at.example.org.xml",
        "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item>"
        "<description>" +
            std::string(50 << 20, 'a') + "</description></item></channel></rss>");
  std::string many = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>";
  for (int i = 0; i < 100000; ++i) many += "<item><title>t" + std::to_string(i) + "</title></item>";
  write("many.at.example.org.xml", many + "</channel></rss>");
  // Names that climb, attributes of the wrong types, colours out of range.
  std::string odd = good;
  const auto replace = [&](const std::string& from, const std::string& to) {
    for (auto at = odd.find(from); at != std::string::npos; at = odd.find(from, at + to.size()))
      odd.replace(at, from.size(), to);
  };
  replace("name=\"ann-1\"", "name=\"../../escape\"");
  replace("page=\"0\"", "page=\"zero\"");
  replace("color=\"#", "color=\"#GG");
  replace("opacity=\"", "opacity=\"lots");
  replace("rect=\"", "rect=\"a,b,");
  // Signed by the feed's own reviewer: a feed carries no one else's comments.
  replace("Ann Lee &lt;ann@example.org&gt;", "Odd One &lt;odd@example.org&gt;");
  write("odd.at.example.org.xml", odd);
  const User oddOne{"Odd One", "odd@example.org"};

  const User& bob = kUsers[1];
  run = As(bob.name, "console.log(join(this));");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForFeeds(bob.name, {&ann, &oddOne});
  run = As(bob.name, R"JS(
    list(this);
    this.stampAPFromPage({cName: "#Up", nPage: 0});
    add(this, {type: "Stamp", page: 0, name: "../../up", AP: "#Up", rect: [10, 10, 50, 50]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  // Ann's comment, and what the odd feed had; nothing from the others.
  EXPECT_EQ(run.out, "../../escape=Odd ann-1=Ann\npublished true\n") << run.err;
  const std::string log = SynchronizerLog(bob.name);
  for (const char* bad :
       {"cut.at.example.org.xml", "junk.at.example.org.xml", "huge.at.example.org.xml"})
    EXPECT_NE(log.find(bad), std::string::npos) << bad << " is not said:\n" << log;
  // The stamp's attachment keeps inside the review's attachments folder.
  WaitForUpload(bob, "up");
  WaitForFile("attachments/0-%2E%2E%2F%2E%2E%2Fup.bin");
  EXPECT_FALSE(fs::exists(folder_ / "up.bin"));
  EXPECT_FALSE(fs::exists(serverFolder_.parent_path() / "up.bin"));
}

TEST_F(SharedReviewBatch, RefusedUploadsALoginChangedMidwayAndAKilledSynchronizerLoseNothing) {
  std::string why;
  if (!Keyring(why)) VIDADI_PEER_MISSING(why);
  const auto apache = LoginServer(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  vidadi::InternetCredential login(vidadi::URI(folderURL_), "");
  login.account = "reviewer";
  login.password = "pass word";
  login.Store();
  const User& ann = kUsers[0];
  const User& bob = kUsers[1];
  const User& cy = kUsers[2];
  const std::string annFeed = folderURL_ + FeedName(ann);

  ProgramRun run = As(ann.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(ann, "ann-1");

  // The server refuses the next upload: the feed stays on Ann's side.
  fs::permissions(serverFolder_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  fs::permissions(serverFolder_ / FeedName(ann),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  run = As(ann.name, R"JS(
    add(this, {type: "Square", page: 0, name: "ann-2", rect: [50, 50, 90, 90]});
    publish(this);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string refused = Kick(ann.name, annFeed);
  EXPECT_TRUE(refused.starts_with("4") || refused.starts_with("5")) << refused;
  EXPECT_EQ(ServerFeed(ann).find("ann-2"), std::string::npos);

  // Killed while it still has the upload to do.
  {
    Become(ann.name);
    std::ifstream lock(vidadi::SynchronizerLockPath());
    pid_t pid = -1;
    ASSERT_TRUE(lock >> pid && pid > 0);
    kill(pid, SIGKILL);
  }
  // The server takes files again, but the password changed meanwhile.
  fs::permissions(serverFolder_, fs::perms::all);
  fs::permissions(serverFolder_ / FeedName(ann), fs::perms::all);
  apache->WriteBasicUsers("reviewer", "new word");
  // Refused (the request for the new login may have gone to the run that
  // started the synchronizer before this client listened).
  EXPECT_FALSE(Kick(ann.name, annFeed).starts_with("2"));
  EXPECT_EQ(ServerFeed(ann).find("ann-2"), std::string::npos);
  // The keychain learns the new password; the next run sends what waited.
  login.password = "new word";
  login.Store();
  // That run may have sent it already, once it handed over the login; the
  // ask then finds the server's copy as it was sent.
  const std::string sent = Kick(ann.name, annFeed);
  EXPECT_TRUE(sent.starts_with("2") || sent == "304") << sent;
  WaitForUpload(ann, "ann-2");

  // Two reviewers publish at the same moment.
  for (const User* user : {&bob, &cy}) {
    run = As(user->name, "console.log(join(this));");
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const pid_t first =
      Start(bob.name,
            "add(this, {type: 'Circle', page: 1, name: 'bob-1', rect: [1, 1, 9, 9]});"
            "publish(this);");
  const pid_t second =
      Start(cy.name,
            "add(this, {type: 'Line', page: 1, name: 'cy-1', points: [[1, 1], [9, 9]],"
            " rect: [0, 0, 10, 10]}); publish(this);");
  for (const pid_t pid : {first, second}) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  WaitForUpload(bob, "bob-1");
  WaitForUpload(cy, "cy-1");
  WaitForFeeds(ann.name, {&bob, &cy});
  EXPECT_EQ(As(ann.name, "list(this);").out, "ann-1=Ann ann-2=Ann bob-1=Bob cy-1=Cy\n");
}
#endif  // SHARED_REVIEW_OVER_SMB

}  // namespace
}  // namespace verdant::e2e

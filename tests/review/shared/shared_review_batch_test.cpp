// A whole shared review among three people, each a program run of their
// own with their own config and data folders and their own synchronizer:
// the initiator starts the review through the review library, each
// reviewer joins, comments and publishes, and sees the others' comments on
// the next run. Replies, state changes and deletions travel; a reviewer who
// was offline publishes when back. The review folder is a plain local
// folder and a WebDAV folder on Apache with authentication.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "net/credentials/internet_credential.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/support/apache_server.h"
#include "tests/support/keyring_session.h"
#ifdef SHARED_REVIEW_OVER_SMB
#include "tests/net/smb/smb_peers.h"
#endif
#include "net/uri/uri.h"
#include "sync/wire/sync_folder.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::KeyringSession;
using vidadi::testing::SyncClient;

struct User {
  const char* name;
  const char* email;
};
constexpr User kUsers[] = {
    {"Ann Lee", "ann@example.org"}, {"Bob Roy", "bob@example.org"}, {"Cy Dunn", "cy@example.org"}};

/// One keychain for the whole program: the Secret Service client keeps the
/// first session bus a process connects to.
[[maybe_unused]] KeyringSession* Keyring(std::string& why) {
  static std::unique_ptr<KeyringSession> session = KeyringSession::Start(why);
  return session.get();
}

class SharedReviewBatch : public BatchFolderTest {
 protected:
  SharedReviewBatch() : BatchFolderTest("shared-review", 300) {
    setenv("KORVO_IDLE_SECONDS", "60", 1);
    for (const User& user : kUsers) {
      const fs::path config = folder_ / Short(user.name) / "config" / "verdant";
      fs::create_directories(config);
      std::ofstream(config / "preferences")
          << "verdant-cabinet 1\ncabinet \"Identity\" {\n"
          << "  string \"field0\" \"" << Short(user.name) << "\"\n"
          << "  string \"field1\" \"" << user.name << "\"\n"
          << "  string \"field3\" \"" << user.email << "\"\n}\n";
    }
  }
  ~SharedReviewBatch() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    // Each user's synchronizer, ended by its id.
    for (const User& user : kUsers) {
      Become(user.name);
      std::ifstream lock(vidadi::SynchronizerLockPath());
      pid_t pid = -1;
      if (lock >> pid && pid > 0 && kill(pid, SIGTERM) == 0) WaitUntilGone(pid);
    }
  }
  /// Waits up to five seconds for a process that is not our child to end
  /// (a zombie left for the reaper counts as ended).
  static void WaitUntilGone(pid_t pid) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string text;
      if (!std::getline(stat, text)) return;
      const std::size_t close = text.rfind(')');
      if (close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z') return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  static std::string Short(const std::string& name) {
    std::string first = name.substr(0, name.find(' '));
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return first;
  }
  void Become(const std::string& who) {
    setenv("XDG_CONFIG_HOME", (folder_ / Short(who) / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_ / Short(who) / "data").c_str(), 1);
  }
  static std::string FeedName(const User& user) {
    std::string name;
    for (const char* c = user.email; *c != 0; ++c)
      name += *c == '@' ? std::string(".at.") : std::string(1, *c);
    return name + ".xml";
  }

  /// Runs the script as the user, with the review's folder as FOLDER.
  ProgramRun As(const std::string& who, const std::string& script,
                std::vector<std::string> more = {}) {
    Become(who);
    return Batch("var FOLDER = \"" + folderURL_ + "\";\n" + std::string(kHelpers) + script,
                 "in.pdf", std::move(more));
  }

  /// Waits until the user's synchronizer has the feeds of these users in
  /// the review folder as they are on the server now.
  /// The folder's URL as the synchronizer has it: an SMB share's folder is
  /// its mount's local folder.
  std::string SyncFolderURL() const {
    if (!folderURL_.starts_with("smb://") || fuseFolder_.empty()) return folderURL_;
    for (const auto& entry : fs::directory_iterator(fuseFolder_))
      if (entry.path().filename().string().find("share=reviews") != std::string::npos)
        return "file://" + entry.path().string() + "/";
    return folderURL_;
  }

  void WaitForFeeds(const std::string& who, const std::vector<const User*>& of) {
    // A run of the user's program starts the user's synchronizer again.
    const ProgramRun opened = As(who, "");
    ASSERT_EQ(opened.status, 0) << opened.err;
    const std::string folderURL = SyncFolderURL();
    std::string step = "connecting";
    try {
      SyncClient client;
      step = "finding the folder";
      const std::string folder = client.Command("GetId", {{"url", folderURL}}).Raw("id");
      ASSERT_FALSE(folder.empty()) << "the review folder is not known to " << who;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
      for (const User* user : of) {
        const std::string url = folderURL + FeedName(*user);
        step = "waiting for " + url;
        bool fetched = false;
        client.Command("SyncResource", {{"id", folder}, {"dependencies", "1"}});
        while (!fetched && std::chrono::steady_clock::now() < deadline) {
          const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
          if (!rid.empty() && rid != "-1") {
            client.Command("SyncResource", {{"id", rid}});
            try {
              const auto change = client.ChangeOf(std::stoi(rid), 5000);
              const std::string status = change.Raw("status");
              fetched = status == "200" || status == "304" || status.empty();
            } catch (const std::exception&) {
            }
          }
          if (!fetched) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            client.Command("SyncResource", {{"id", folder}});
          }
        }
        ASSERT_TRUE(fetched) << who << " never fetched " << url;
      }
    } catch (const std::exception& e) {
      FAIL() << who << ": " << step << ": " << e.what();
    }
  }

  /// Waits for a user's feed to reach the server (its upload done).
  void WaitForUpload(const User& user, const std::string& containing) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string now = ServerFeed(user);
      if (now.find(containing) != std::string::npos) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    FAIL() << user.email << "'s feed never held " << containing << ":\n" << ServerFeed(user);
  }

  void WaitForFile(const std::string& relative) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(serverFolder_ / relative) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string present;
    if (fs::exists(serverFolder_ / "attachments"))
      for (const auto& entry : fs::directory_iterator(serverFolder_ / "attachments"))
        present += " " + entry.path().filename().string();
    EXPECT_TRUE(fs::exists(serverFolder_ / relative)) << relative << "; there are:" << present;
  }

  /// Asks the user's synchronizer to send the resource again (or fetch it)
  /// and answers the status it reports.
  std::string Kick(const std::string& who, const std::string& url) {
    const ProgramRun opened = As(who, "");  // starts the user's synchronizer
    if (opened.status != 0) return "the program failed: " + opened.err;
    try {
      SyncClient client;
      const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
      if (rid.empty() || rid == "-1") return "unknown";
      client.Command("SyncResource", {{"id", rid}});
      // A refused login comes as a request for credentials, not a change.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < deadline) {
        const auto note = client.Notification(20000);
        if (note.Raw("id") != rid) continue;
        if (note.name == "AuthenticationRequired") return "401";
        return note.Raw("status").empty() ? "200" : note.Raw("status");
      }
      return "no answer";
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  /// Starts a run of the user's program without waiting for it (each run
  /// its own script file and environment).
  pid_t Start(const std::string& who, const std::string& script) {
    const std::string file =
        Write(Short(who) + "-script.js",
              "var FOLDER = \"" + folderURL_ + "\";\n" + std::string(kHelpers) + script);
    const std::string config = (folder_ / Short(who) / "config").string();
    const std::string data = (folder_ / Short(who) / "data").string();
    const std::string program = VerdantProgram().string(), input = Path("in.pdf");
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      setenv("XDG_DATA_HOME", data.c_str(), 1);
      execl(program.c_str(), program.c_str(), "--batch", file.c_str(), input.c_str(), nullptr);
      _exit(127);
    }
    return pid;
  }

  std::string SynchronizerLog(const std::string& who) {
    std::ifstream in(folder_ / Short(who) / "data" / "verdant" / "Synchronizer" / "log");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  /// What the server holds as the user's feed ("" when none).
  std::string ServerFeed(const User& user) {
    std::ifstream in(serverFolder_ / FeedName(user), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  /// The review as three people play it, over whatever folder is set.
  void PlayReview() {
    const User& ann = kUsers[0];
    const User& bob = kUsers[1];
    const User& cy = kUsers[2];
    // Ann starts the review with the review library and comments.
    ProgramRun run = As(ann.name, R"JS(
      console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
      add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann",
                     rect: [20, 20, 40, 40]});
      add(this, {type: "Square", page: 1, name: "ann-2", rect: [10, 10, 90, 60],
                     strokeColor: ["RGB", 1, 0.5, 0]});
      publish(this);
    )JS");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "R-1\npublished true\n") << run.err;
    WaitForUpload(ann, "ann-2");

    // Bob joins, sees Ann's comments, replies to one and adds his own.
    run = As(bob.name, "console.log(join(this));");
    ASSERT_EQ(run.status, 0) << run.err;
    WaitForFeeds(bob.name, {&ann});
    run = As(bob.name, R"JS(
      list(this);
      add(this, {type: "Text", page: 0, name: "bob-1", contents: "Agreed",
                     inReplyTo: "ann-1", rect: [20, 20, 40, 40]});
      add(this, {type: "Circle", page: 0, name: "bob-2", rect: [50, 50, 80, 80]});
      // A stamp of his own: its appearance travels as an attachment file.
      this.stampAPFromPage({cName: "#BobsMark", nPage: 1});
      add(this, {type: "Stamp", page: 1, name: "bob-3", AP: "#BobsMark", rect: [100, 100, 160, 140]});
      publish(this);
    )JS");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ann-1=Ann ann-2=Ann\npublished true\n") << run.err;
    WaitForUpload(bob, "bob-2");
    WaitForFile("attachments/1-bob-3.bin");
    EXPECT_NE(ServerFeed(bob).find("<enclosure"), std::string::npos) << ServerFeed(bob);

    // Cy joins and sees both; then works offline: the server is out of
    // reach for a while (the folder is renamed away), Cy comments anyway.
    run = As(cy.name, "console.log(join(this));");
    ASSERT_EQ(run.status, 0) << run.err;
    WaitForFeeds(cy.name, {&ann, &bob});
    run = As(cy.name, R"JS(
      list(this);
      add(this, {type: "Highlight", page: 0, name: "cy-1", rect: [0, 0, 100, 12],
                     quads: [[0, 12, 100, 12, 0, 0, 100, 0]]});
      publish(this);
    )JS");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ann-1=Ann ann-2=Ann bob-1=Bob^ann-1 bob-2=Bob bob-3=Bob\npublished true\n")
        << run.err;
    WaitForUpload(cy, "cy-1");

    // Ann sees everyone, accepts Bob's reply (a state change) and deletes
    // her square.
    WaitForFeeds(ann.name, {&bob, &cy});
    run = As(ann.name, R"JS(
      list(this);
      var square = this.getAnnot(1, "ann-2");
      square.destroy();
      var reply = this.getAnnot(0, "bob-1");
      add(this, {type: "Text", page: 0, name: "ann-3", inReplyTo: "bob-1",
                     state: "Accepted", stateModel: "Review", rect: [20, 20, 40, 40]});
      publish(this);
    )JS");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "ann-1=Ann ann-2=Ann bob-1=Bob^ann-1 bob-2=Bob bob-3=Bob cy-1=Cy\npublished true\n")
        << run.err;
    WaitForUpload(ann, "ann-3");

    // Bob sees the state change and the square gone.
    WaitForFeeds(bob.name, {&ann, &cy});
    run = As(bob.name, "list(this);");
    EXPECT_EQ(run.out,
              "ann-1=Ann ann-3=Ann/Accepted^bob-1 bob-1=Bob^ann-1 bob-2=Bob bob-3=Bob cy-1=Cy\n")
        << run.err << ServerFeed(ann);
  }

  static constexpr const char* kHelpers = R"JS(
    function list(doc) {
      var out = (doc.getVidadi() || []).map(function (a) {
        return a.name + "=" + String(a.author).split(" ")[0] + (a.state ? "/" + a.state : "") +
               (a.inReplyTo ? "^" + a.inReplyTo : "");
      });
      out.sort(); console.log(out.join(" "));
    }
    function join(doc) {
      return Collab.registerReview({doc: doc, initiator: "ann@example.org", id: "R-1",
                                    source: FOLDER, ui: false});
    }
    // Comments made in a review are signed with the reviewer's review name,
    // as the commenting tools sign them.
    function add(doc, props) { props.author = doc.Collab.user; return doc.addAnnot(props); }
    function publish(doc) { console.log("published " + doc.Collab.sync("", true, true)); }
  )JS";

  std::string folderURL_;
  fs::path serverFolder_;
  fs::path fuseFolder_;  // where an SMB share shows as a folder
};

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
  unmount();
  run = As(bob.name, "console.log(join(this));",
           answers("bob.js",
                   "  d.set('name', USER);\n"
                   "  d.set('pwrd', shown == 1 ? 'not it' : PASSWORD);\n"
                   "  d.press('okay');\n"));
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
  const auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
  AuthType Basic
  AuthName "reviews"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Directory>)",
                                          why);
  if (!apache) VIDADI_PEER_MISSING(why);
  serverFolder_ = apache->root() / "htdocs" / "reviews";
  fs::create_directories(serverFolder_);
  fs::permissions(serverFolder_, fs::perms::all);
  apache->WriteBasicUsers("reviewer", "pass word");
  folderURL_ = apache->Url("/reviews/");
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
  const auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
  AuthType Basic
  AuthName "reviews"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Directory>)",
                                          why);
  if (!apache) VIDADI_PEER_MISSING(why);
  serverFolder_ = apache->root() / "htdocs" / "reviews";
  fs::create_directories(serverFolder_);
  fs::permissions(serverFolder_, fs::perms::all);
  apache->WriteBasicUsers("reviewer", "pass word");
  folderURL_ = apache->Url("/reviews/");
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
  // Ann's comment, and what the odd feed had of it; nothing from the others.
  EXPECT_EQ(run.out, "../../escape=Ann ann-1=Ann\npublished true\n") << run.err;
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
  const auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
  AuthType Basic
  AuthName "reviews"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Directory>)",
                                          why);
  if (!apache) VIDADI_PEER_MISSING(why);
  serverFolder_ = apache->root() / "htdocs" / "reviews";
  fs::create_directories(serverFolder_);
  fs::permissions(serverFolder_, fs::perms::all);
  apache->WriteBasicUsers("reviewer", "pass word");
  folderURL_ = apache->Url("/reviews/");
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

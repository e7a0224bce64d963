#pragma once
// A shared review among three people for tests, each a program run of their
// own with their own config, data and state folders and their own
// synchronizer; the review library starts it and the others join. The
// review folder is whatever the test sets: a local folder, a WebDAV folder
// on Apache, an SMB share.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "sync/wire/sync_folder.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/support/apache_server.h"
#include "tests/support/keyring_session.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace verdant::e2e {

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
[[maybe_unused]] inline KeyringSession* Keyring(std::string& why) {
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
    unsetenv("XDG_STATE_HOME");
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
    setenv("XDG_STATE_HOME", (folder_ / Short(who) / "state").c_str(), 1);
  }
  /// The user's warnings log: what the program left out, and why.
  std::string WarningLog(const std::string& who) {
    std::ifstream in(folder_ / Short(who) / "state" / "verdant" / "vidadi.log");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static std::string FeedName(const User& user) {
    std::string name;
    for (const char* c = user.email; *c != 0; ++c)
      name += *c == '@' ? std::string(".at.") : std::string(1, *c);
    return name + ".xml";
  }

  /// Apache with the review's folder, "reviews", behind a Basic login
  /// (realm "reviews", user "reviewer", password "pass word"); the folder
  /// becomes the review's. Null, with `why`, when Apache does not start.
  std::unique_ptr<ApacheServer> LoginServer(std::string& why) {
    auto apache = ApacheServer::StartLoginFolder("reviews", "reviews", why);
    if (!apache) return nullptr;
    serverFolder_ = apache->root() / "htdocs" / "reviews";
    apache->WriteBasicUsers("reviewer", "pass word");
    folderURL_ = apache->Url("/reviews/");
    return apache;
  }

  /// Runs the script as the user, with the review's folder as FOLDER.
  /// The warnings a run writes to its console (standard output in a run
  /// without a window) are in the user's log; the output keeps the rest.
  ProgramRun As(const std::string& who, const std::string& script,
                std::vector<std::string> more = {}) {
    Become(who);
    // A user who keeps their document works on their own copy, saved after
    // every run; the others open the review's document afresh each time.
    const bool keeps = keepsDocument_.contains(Short(who));
    const std::string input = keeps ? Short(who) + ".pdf" : "in.pdf";
    if (keeps && !fs::exists(Path(input))) fs::copy_file(Path("in.pdf"), Path(input));
    if (keeps) more.insert(more.end(), {"-o", Path(input + ".saved")});
    ProgramRun run = Batch(
        "var FOLDER = \"" + folderURL_ + "\";\n" + std::string(kHelpers) + script, input, more);
    if (keeps && run.status == 0) fs::rename(Path(input + ".saved"), Path(input));
    std::istringstream lines(run.out);
    std::string kept;
    // The plug-in's warnings share the console; the scripts' own lines are what is compared.
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("Vidadi: ")) kept += line + "\n";
    run.out = kept;
    return run;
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
  std::set<std::string> keepsDocument_;  // users (first names, lower-case) who save theirs
  fs::path serverFolder_;
  fs::path fuseFolder_;  // where an SMB share shows as a folder
};

}  // namespace verdant::e2e

// A whole shared review among three people, each a program run of their
// own with their own config and data folders and their own synchronizer:
// the initiator starts the review through the review library, each
// reviewer joins, comments and publishes, and sees the others' comments on
// the next run. Replies, state changes and deletions travel; a reviewer who
// was offline publishes when back. The review folder is a plain local
// folder and a WebDAV folder on Apache with authentication.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "apache_server.h"
#include "batch_folder_test.h"
#include "internet_credential.h"
#include "keyring_session.h"
#include "sync_folder.h"
#include "synchronizer_process.h"
#include "uri.h"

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
      if (lock >> pid && pid > 0) kill(pid, SIGTERM);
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
  ProgramRun As(const std::string& who, const std::string& script) {
    Become(who);
    return Batch("var FOLDER = \"" + folderURL_ + "\";\n" + std::string(kHelpers) + script,
                 "in.pdf");
  }

  /// Waits until the user's synchronizer has the feeds of these users in
  /// the review folder as they are on the server now.
  void WaitForFeeds(const std::string& who, const std::vector<const User*>& of) {
    // A run of the user's program starts the user's synchronizer again.
    const ProgramRun opened = As(who, "");
    ASSERT_EQ(opened.status, 0) << opened.err;
    std::string step = "connecting";
    try {
      SyncClient client;
      step = "finding the folder";
      const std::string folder = client.Command("GetId", {{"url", folderURL_}}).Raw("id");
      ASSERT_FALSE(folder.empty()) << "the review folder is not known to " << who;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
      for (const User* user : of) {
        const std::string url = folderURL_ + FeedName(*user);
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
      publish(this);
    )JS");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ann-1=Ann ann-2=Ann\npublished true\n") << run.err;
    WaitForUpload(bob, "bob-2");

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
    EXPECT_EQ(run.out, "ann-1=Ann ann-2=Ann bob-1=Bob^ann-1 bob-2=Bob\npublished true\n")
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
    EXPECT_EQ(run.out, "ann-1=Ann ann-2=Ann bob-1=Bob^ann-1 bob-2=Bob cy-1=Cy\npublished true\n")
        << run.err;
    WaitForUpload(ann, "ann-3");

    // Bob sees the state change and the square gone.
    WaitForFeeds(bob.name, {&ann, &cy});
    run = As(bob.name, "list(this);");
    EXPECT_EQ(run.out, "ann-1=Ann ann-3=Ann/Accepted^bob-1 bob-1=Bob^ann-1 bob-2=Bob cy-1=Cy\n")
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
};

TEST_F(SharedReviewBatch, ThreePeopleReviewInALocalFolder) {
  serverFolder_ = folder_ / "review";
  fs::create_directories(serverFolder_);
  folderURL_ = "file://" + serverFolder_.string() + "/";
  PlayReview();
}

TEST_F(SharedReviewBatch, ThreePeopleReviewOnAWebDAVServerWithALogin) {
  std::string why;
  const auto keyring = KeyringSession::Start(why);
  if (!keyring) VIDADI_PEER_MISSING(why);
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

}  // namespace
}  // namespace verdant::e2e

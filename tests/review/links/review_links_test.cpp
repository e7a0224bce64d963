// "verdant:" links as a reviewer meets them: the link of an invitation
// opened by the program finds the review and opens its document; links
// that do not read, name no command, give no parameter or name a path are
// refused with their reason; a second start hands its link to the program
// that runs already and ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/apache_server.h"
#include "tests/support/peer_process.h"
#include "tests/support/without_warnings.h"

namespace {

namespace fs = std::filesystem;
using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;

class ReviewLinksTest : public verdant::e2e::BatchFolderTest {
 protected:
  ReviewLinksTest() : BatchFolderTest("links", 300) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    fs::create_directories(Path("run"));
    chmod(Path("run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", Path("run").c_str(), 1);
  }
  ~ReviewLinksTest() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_RUNTIME_DIR");
  }

  /// A batch run whose script opens the link and says how it went.
  verdant::e2e::ProgramRun OpenLink(const std::string& link) {
    return Batch("try { app.openLink(" + Quoted(link) +
                     "); console.log('opened'); }\n"
                     "catch (e) { console.log('refused: ' + e.message); }\n",
                 "in.pdf");
  }
  static std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
      if (c == '\'' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + "'";
  }
};

TEST_F(ReviewLinksTest, AReviewersLinkOpensTheReviewDocumentWhichTheReviewTakesAsItsOwn) {
  fs::create_directories(Path("received"));
  fs::copy_file(Path("in.pdf"), Path("received/plan.pdf"));
  const auto registered = Batch(
      "Collab.registerReview(this, 'lead@example.org', undefined, 'ann@example.org');\n"
      "console.log(this.Collab.docID);\n",
      "received/plan.pdf");
  ASSERT_EQ(registered.status, 0) << registered.err;
  const std::string id = registered.out.substr(0, registered.out.find('\n'));
  ASSERT_EQ(id.size(), 22u) << registered.out;

  // Without the link a second run opens the file as the review's document.
  const std::string check = "var plan = app.openDocument(" + Quoted(Path("received/plan.pdf")) +
                            ");\n"
                            "console.log(Collab.isEmailReview(plan), plan.Collab.docID == '" +
                            id + "', plan.Collab.initiatorEmail);\n";
  const auto control = Batch(check, "in.pdf");
  ASSERT_EQ(control.status, 0) << control.err;
  EXPECT_EQ(control.out, "true true lead@example.org\n");

  // The reviewer follows the invitation's link from another document: the
  // link opens the review's document, which takes the review, so that a
  // second opening of the same file is no longer the review's.
  const auto followed =
      Batch("app.openLink('verdant:Review?open=" + id + "');\n" + check, "in.pdf");
  ASSERT_EQ(followed.status, 0) << followed.err;
  // A run without windows has none to show the document in: its warning says so.
  EXPECT_EQ(verdant::testing::WithoutWarnings(followed.out), "false true undefined\n");
  EXPECT_EQ(followed.err.find("does not know"), std::string::npos) << followed.err;

  // Once its file has gone, the link says so and asks for it instead of
  // opening anything else.
  fs::remove(Path("received/plan.pdf"));
  const auto gone = OpenLink("verdant:Review?open=" + id);
  EXPECT_EQ(gone.status, 0) << gone.err;
  EXPECT_NE(gone.err.find("plan.pdf"), std::string::npos) << gone.err;
}

TEST_F(ReviewLinksTest, LinksThatCannotBeFollowedSayWhy) {
  const std::string huge = "verdant:Review?open=" + std::string(1024 * 1024, 'a');
  const struct {
    std::string link;
    std::string why;
  } cases[] = {
      {huge, "bytes long"},
      {"verdant:Review?open=%zz", "percent sign without two hexadecimal digits"},
      {"verdant:Review?open=abc%4", "percent sign without two hexadecimal digits"},
      {"verdant:Review?op%00en=1", "zero byte"},
      {"verdant:Review?open=a&open=b", "\"open\" is given twice"},
      {"verdant:", "names no command"},
      {"verdant:Re view?open=a", "is not the name of a command"},
      {"verdant:Nope?open=a", "there is no command \"Nope\""},
      // A command of the program that links may not run.
      {"verdant:DeleteAll", "there is no command \"DeleteAll\""},
      {"verdant:Review", "the command \"Review\" failed"},
      {"verdant:Review?colour=red", "the command \"Review\" failed"},
  };
  for (const auto& one : cases) {
    const auto run = OpenLink(one.link);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("refused: ")) << one.link.substr(0, 80) << ": " << run.out;
    EXPECT_NE(run.out.find(one.why), std::string::npos)
        << one.link.substr(0, 80) << ": " << run.out;
  }
  // The missing parameter is named to the reader too.
  const auto bare = OpenLink("verdant:Review");
  EXPECT_NE(bare.err.find("none of the parameters open, remove"), std::string::npos) << bare.err;
}

TEST_F(ReviewLinksTest, AParameterThatNamesAPathOpensNoFile) {
  for (const std::string link :
       {"verdant:Review?open=/etc/passwd", "verdant:Review?open=%2Fetc%2Fpasswd&type=offline",
        "verdant:Review?open=..%2F..%2F..%2Fetc%2Fpasswd"}) {
    const auto run = Batch("app.openLink('" + link +
                               "');\n"
                               "console.log('done');\n",
                           "in.pdf");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "done\n");
    EXPECT_NE(run.err.find("does not know"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("passwd"), std::string::npos) << run.err;
  }
}

TEST_F(ReviewLinksTest, ASecondStartHandsItsLinkToTheRunningProgram) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string why;
  const pid_t first = verdant::testing::StartPeerProcess(
      VerdantProgram().string(), {"verdant", Path("in.pdf")}, Path("first.log"), -1, -1, why);
  ASSERT_GT(first, 0) << why;
  const fs::path socket = Path("run") + "/verdant/links";
  for (int i = 0; i < 200 && !fs::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(socket)) << Read("first.log");
  EXPECT_EQ(fs::status(socket.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  const auto start = std::chrono::steady_clock::now();
  const auto second = RunProgram(VerdantProgram(), {"verdant:Nope?from=second"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
      << "the second start ends instead of opening a window";
  std::string log;
  for (int i = 0; i < 100 && log.find("Nope") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log = Read("first.log");
  }
  EXPECT_NE(log.find("there is no command \"Nope\""), std::string::npos) << log;

  // A link that does not read is refused by the start that got it.
  const auto bad = RunProgram(VerdantProgram(), {"verdant:Review?open=%zz"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("percent sign"), std::string::npos) << bad.err;
  verdant::testing::StopPeerProcess(first);
  unsetenv("QT_QPA_PLATFORM");
}

/// Stops the synchronizer a run started for the data folder (its lock holds its pid).
void StopSynchronizer(const fs::path& data) {
  pid_t pid = -1;
  std::ifstream(data / "verdant/Synchronizer/lock") >> pid;
  if (pid > 0) kill(pid, SIGTERM);
}

TEST_F(ReviewLinksTest, AFeedALinkAsksToConvertIsFetchedOnlyOnceTheUserAgrees) {
  std::string why;
  auto apache = verdant::testing::ApacheServer::Start("", why);
  if (!apache) VIDADI_PEER_MISSING("Apache did not start: " + why);
  const fs::path data = Path("data");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("KORVO_IDLE_SECONDS", "3", 1);
  // Apache's workers may write only into its run folder.
  const fs::path hits = apache->root() / "run" / "hits";
  apache->WriteScript("feed", "#!/bin/sh\necho hit >> '" + hits.string() +
                                  "'\necho 'Content-Type: text/xml'\necho\n"
                                  "echo \"<rss version='2.0'><channel><title>Plans</title>"
                                  "<item><guid>p1</guid><title>one</title></item></channel>"
                                  "</rss>\"\n");
  const std::string link = "verdant:Inbox?convert=" + apache->Url("/cgi-bin/feed");
  const auto fetched = [&](int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      if (fs::exists(hits)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };

  // The user is asked, naming the server; declined, nothing is fetched.
  const auto declined = OpenLink(link);
  EXPECT_NE(
      declined.err.find("will be downloaded from 127.0.0.1:" + std::to_string(apache->port())),
      std::string::npos)
      << declined.err;
  EXPECT_FALSE(fetched(3));

  // Agreed (a run that accepts its questions): the feed is fetched.
  // The run stays a few seconds, for the synchronizer to fetch while the feed waits.
  const auto accepted = Batch("app.openLink(" + Quoted(link) +
                                  "); console.log('opened');\n"
                                  "for (var t = Date.now(); Date.now() - t < 6000;) {}\n",
                              "in.pdf", {"--yes"});
  EXPECT_NE(accepted.out.find("opened"), std::string::npos) << accepted.err;
  EXPECT_TRUE(fetched(10)) << accepted.err << apache->ErrorLog();
  StopSynchronizer(data);
  unsetenv("XDG_DATA_HOME");
}

}  // namespace

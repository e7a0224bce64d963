// Shared reviews through faults: a WebDAV server that fails every request
// with 500, answers each one 10 s late, or is restarted while a reviewer
// publishes (a proxy of our own in front of Apache); a synchronizer killed
// again and again; a synchronizer whose folder is full; an SMB share
// unmounted while a reviewer works. Each time nothing a reviewer wrote is
// lost, the program says what happened, and the review goes on once the
// fault is over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "tests/e2e/week/review_week.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/keyring_session.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;

const Reviewer kAnn{"ann", "Ann Lee", "ann@example.org"};
const Reviewer kBob{"bob", "Bob Roy", "bob@example.org"};

/// One desktop session for the whole program: the SMB mounts and the
/// keychain share its bus, and the Secret Service client keeps the first
/// session bus a process connects to.
struct Desktop {
  std::unique_ptr<vidadi::testing::DesktopSession> session;
  std::unique_ptr<verdant::testing::KeyringSession> keyring;
};
Desktop* DesktopWithKeychain(std::string& why) {
  static std::string failed;
  static std::unique_ptr<Desktop> desktop = [] {
    auto made = std::make_unique<Desktop>();
    made->session = vidadi::testing::DesktopSession::Start(failed);
    if (made->session) made->keyring = verdant::testing::KeyringSession::StartOnCurrentBus(failed);
    return made->keyring ? std::move(made) : nullptr;
  }();
  why = failed;
  return desktop.get();
}

class ReviewFaults : public ReviewWeekTest {
 protected:
  ReviewFaults() : ReviewWeekTest("review-faults", {kAnn, kBob}) {}

  static std::string Note(const std::string& name, const std::string& contents = "x") {
    return "add(this, {type: 'Text', page: 0, name: '" + name + "', contents: '" + contents +
           "', rect: [20, 20, 40, 40]});\n";
  }

  /// Ann starts the review with one comment; Bob joins and sees it.
  void Start(const ReviewPlace& place) {
    vars_ = "var FOLDER = \"" + place.url + "\";";
    Hand("plan.pdf");
    ProgramRun run = As(kAnn, "plan.pdf",
                        "console.log(ANSendForSharedReview(this, FOLDER, 'F-1'));\n" +
                            Note("ann-1") + "publish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out, "F-1\npublished true\n") << run.err;
    WaitForUpload(place, kAnn, "ann-1");
    run = As(kBob, "plan.pdf", "join(this, 'F-1');\n");
    ASSERT_EQ(run.status, 0) << run.err;
  }

  /// Ann publishes one more comment; answers the run.
  ProgramRun Publish(const std::string& name, const std::string& contents = "x") {
    return As(kAnn, "plan.pdf", Note(name, contents) + "publish(this);\n");
  }

  /// Bob's copy ends with exactly these comments of Ann's.
  void BobHasAnns(const ReviewPlace& place, const std::vector<std::string>& names) {
    WaitForFeeds(kBob, place, {&kAnn}, "plan.pdf");
    const ProgramRun run = As(kBob, "plan.pdf", "");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string anns = ByAuthor(Saved(DocOf(kBob, "plan.pdf")), kAnn);
    EXPECT_EQ(CountBy(anns, kAnn), static_cast<int>(names.size())) << anns;
    for (const std::string& name : names)
      EXPECT_NE(anns.find("\"name\":\"" + name + "\""), std::string::npos) << name << ":\n" << anns;
  }
};

TEST_F(ReviewFaults, AServerThatFailsIsSlowOrRestartsLosesNoPublishedComment) {
  std::string why;
  // The login of a review server is the week's business; here the server
  // takes anyone.
  auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
</Directory>)",
                                    why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const auto proxy = FaultProxy::Start(apache->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  const fs::path served = apache->root() / "htdocs" / "reviews";
  fs::create_directories(served);
  fs::permissions(served, fs::perms::all);
  const ReviewPlace place{proxy->Url("/reviews/"), {}, served};
  Start(place);
  const std::string annFeed = place.url + FeedName(kAnn);

  // Every request fails: the comment stays Ann's, and her next run says the
  // server failed; once it answers again the comment goes up.
  proxy->Set(0, 500);
  ProgramRun run = Publish("ann-2");
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t answered = proxy->RequestCount();
  Kick(kAnn, annFeed, "plan.pdf");
  ASSERT_TRUE(proxy->AwaitRequestsBeyond(answered)) << "the synchronizer never tried";
  run = As(kAnn, "plan.pdf", "");
  EXPECT_NE(run.err.find("500"), std::string::npos) << "the failure is not said:\n" << run.err;
  EXPECT_EQ(ServerFeed(place, kAnn).find("ann-2"), std::string::npos);
  proxy->Set(0, 0);
  Kick(kAnn, annFeed, "plan.pdf");
  WaitForUpload(place, kAnn, "ann-2", 60);

  // Every answer 10 s late: the program does not wait for it, and the
  // comment goes up when the answers come.
  proxy->Set(10, 0);
  const auto before = std::chrono::steady_clock::now();
  run = Publish("ann-3");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10))
      << "publishing waited for the slow server";
  WaitForUpload(place, kAnn, "ann-3", 90);
  proxy->Set(0, 0);

  // The server is restarted while Ann publishes.
  apache->Stop();
  run = Publish("ann-4");
  ASSERT_EQ(run.status, 0) << run.err;
  answered = proxy->RequestCount();
  Kick(kAnn, annFeed, "plan.pdf");
  ASSERT_TRUE(proxy->AwaitRequestsBeyond(answered)) << "the synchronizer never tried";
  ASSERT_TRUE(apache->Restart(why)) << why;
  Kick(kAnn, annFeed, "plan.pdf");
  WaitForUpload(place, kAnn, "ann-4", 60);
  BobHasAnns(place, {"ann-1", "ann-2", "ann-3", "ann-4"});
}

TEST_F(ReviewFaults, ASynchronizerKilledAgainAndAgainLosesNothing) {
  const fs::path shared = folder_ / "team";
  fs::create_directories(shared);
  const ReviewPlace place{"file://" + shared.string() + "/", {}, shared};
  Start(place);
  std::vector<std::string> names{"ann-1"};
  for (int round = 2; round <= 5; ++round) {
    const std::string name = "ann-" + std::to_string(round);
    const ProgramRun run = Publish(name);
    ASSERT_EQ(run.status, 0) << run.err;
    names.push_back(name);
    // Killed the moment the program is done with it.
    if (const pid_t pid = SynchronizerOf(kAnn); pid > 0) ::kill(pid, SIGKILL);
  }
  Kick(kAnn, place.url + FeedName(kAnn), "plan.pdf");
  WaitForUpload(place, kAnn, "ann-5", 60);
  BobHasAnns(place, names);
}

using verdant::testing::StFileSizeLimit;

TEST_F(ReviewFaults, AFullSynchronizerFolderIsSaidAndLosesNothing) {
  const fs::path shared = folder_ / "team";
  fs::create_directories(shared);
  const ReviewPlace place{"file://" + shared.string() + "/", {}, shared};
  Start(place);
  WaitForFeeds(kBob, place, {&kAnn}, "plan.pdf");
  // Bob's synchronizer runs where no file may grow past 256 KB, as on a
  // full disk; Ann writes a comment longer than that.
  EndSynchronizer(kBob);
  std::unique_ptr<vidadi::testing::SynchronizerProcess> full;
  {
    const StFileSizeLimit limit(256 << 10);
    full = std::make_unique<vidadi::testing::SynchronizerProcess>(HomeOf(kBob) / "data", 90);
  }
  ProgramRun run = Publish("ann-long", std::string(600 << 10, 'w'));
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(place, kAnn, "ann-long");
  // Bob's program hears that Ann's comments could not be kept (its status
  // bar says so), and his copy keeps what it had.
  Become(kBob);
  std::string told;
  try {
    vidadi::testing::SyncClient client;
    const std::string rid =
        client.Command("GetId", {{"url", place.url + FeedName(kAnn)}}).Raw("id");
    ASSERT_FALSE(rid.empty() || rid == "-1");
    client.Command("SyncResource", {{"id", rid}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (told != "507" && std::chrono::steady_clock::now() < deadline)
      told = client.ChangeOf(std::stoi(rid), 30000).Raw("status");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  EXPECT_EQ(told, "507") << "the full folder is not told";
  run = As(kBob, "plan.pdf",
           "add(this, {type: 'Square', page: 0, name: 'bob-1', "
           "rect: [1, 1, 9, 9]});\npublish(this);\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Saved(DocOf(kBob, "plan.pdf")).find("bob-1"), std::string::npos);
  // Room again: everything goes on.
  full.reset();
  Kick(kBob, place.url + FeedName(kBob), "plan.pdf");
  WaitForUpload(place, kBob, "bob-1", 60);
  BobHasAnns(place, {"ann-1", "ann-long"});
}

TEST_F(ReviewFaults, AShareUnmountedWhileAReviewerWorksLosesNothing) {
  std::string why;
  Desktop* desktop = DesktopWithKeychain(why);
  if (!desktop) VIDADI_PEER_MISSING(why);
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  if (!samba) VIDADI_PEER_MISSING(why);
  vidadi::InternetCredential login(vidadi::URI(samba->Url("/")), "smb");
  login.account = vidadi::testing::SambaPeer::User();
  login.password = vidadi::testing::SambaPeer::kPassword;
  login.Store();
  const ReviewPlace place{samba->Url("/"), desktop->session->FuseFolder(), samba->shareFolder()};
  Start(place);
  ProgramRun run = Publish("ann-2");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(place, kAnn, "ann-2");
  // The share goes away while Bob's synchronizer fetches from it.
  const std::string annFeed = SyncURLOf(place) + FeedName(kAnn);
  const ProgramRun unmount = RunProgram("/usr/bin/gio", {"mount", "-u", samba->Url("/")});
  ASSERT_EQ(unmount.status, 0) << unmount.err;
  Become(kBob);
  std::string told;
  try {
    vidadi::testing::SyncClient client;
    const std::string rid = client.Command("GetId", {{"url", annFeed}}).Raw("id");
    ASSERT_FALSE(rid.empty() || rid == "-1") << annFeed;
    client.Command("SyncResource", {{"id", rid}});
    told = client.ChangeOf(std::stoi(rid), 30000).Raw("status");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  EXPECT_FALSE(told.starts_with("2") || told == "304") << told;
  // Bob's next run says what failed and catches up. It mounts the share
  // again; on a busy machine that mount can fail once more, and then the run
  // says so of the folder instead of the feed.
  run = As(kBob, "plan.pdf", "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.find(FeedName(kAnn) + " were not fetched") != std::string::npos ||
              run.err.find("the review's folder " + samba->Url("/") + " cannot be reached") !=
                  std::string::npos)
      << "the missing share is not said:\n"
      << run.err;
  BobHasAnns(place, {"ann-1", "ann-2"});
}

}  // namespace
}  // namespace verdant::e2e

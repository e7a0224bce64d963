// A reviewer's own feed as the program publishes it, on Apache's WebDAV:
// the same reviewer works from two copies of the program (two computers:
// two homes, two synchronizers) and each copy's publish keeps the comments
// the other put up, while what one copy deletes goes; a publish whose
// upload the server refuses (507) or cuts off answers false and says why,
// and goes up once the server takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/e2e/week/review_week.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;

const Reviewer kAnn{"ann", "Ann Lee", "ann@example.org"};
// Ann again, in the program on her other computer.
const Reviewer kAnnAtHome{"ann-home", "Ann Lee", "ann@example.org"};
const Reviewer kBob{"bob", "Bob Roy", "bob@example.org"};

std::string Note(const std::string& name) {
  return "add(this, {type: 'Text', page: 0, name: '" + name +
         "', contents: 'x', rect: [20, 20, 40, 40]});\n";
}

class OwnFeedPublish : public ReviewWeekTest {
 protected:
  OwnFeedPublish() : ReviewWeekTest("own-feed", {kAnn, kAnnAtHome, kBob}) {}

  /// Apache's WebDAV folder, reached through a proxy of ours.
  bool StartServer() {
    std::string why;
    apache_ = ApacheServer::StartDavFolder("reviews", why);
    if (apache_) proxy_ = FaultProxy::Start(apache_->port(), why);
    if (!proxy_) {
      why_ = why;
      return false;
    }
    place_ = {proxy_->Url("/reviews/"), {}, apache_->root() / "htdocs" / "reviews"};
    vars_ = "var FOLDER = \"" + place_.url + "\";";
    Hand("plan.pdf");
    return true;
  }
  /// Ann starts the review with one comment.
  void StartReview() {
    const ProgramRun run = As(kAnn, "plan.pdf",
                              "console.log(ANSendForSharedReview(this, FOLDER, 'O-1'));\n" +
                                  Note("ann-1") + "publish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with("O-1\npublished true\n")) << run.out << run.err;
    WaitForUpload(place_, kAnn, "ann-1");
  }
  /// What the person's synchronizer said, for a failure's message.
  std::string SyncLog(const Reviewer& who) const {
    std::ifstream in(HomeOf(who) / "data" / "verdant" / "Synchronizer" / "log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool ServerHas(const std::string& name) {
    return ServerFeed(place_, kAnn).find("\"" + name + "\"") != std::string::npos;
  }

  std::unique_ptr<ApacheServer> apache_;
  std::unique_ptr<FaultProxy> proxy_;
  std::string why_;
  ReviewPlace place_;
};

TEST_F(OwnFeedPublish, TwoCopiesOfOneReviewerKeepEachOthersCommentsAndEachOthersDeletions) {
  if (!StartServer()) VIDADI_PEER_MISSING(why_);
  StartReview();
  // At home Ann joins and comments at once, before her program there has
  // fetched anything of the office's.
  ProgramRun run =
      As(kAnnAtHome, "plan.pdf", "join(this, 'O-1');\n" + Note("ann-2") + "publish(this);\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("published true"), std::string::npos) << run.err;
  WaitForUpload(place_, kAnnAtHome, "ann-2");
  EXPECT_TRUE(ServerHas("ann-1")) << "the office's comment was dropped:\n"
                                  << ServerFeed(place_, kAnn);

  // At the office she deletes the first and adds another.
  run = As(kAnn, "plan.pdf",
           "this.getAnnot(0, 'ann-1').destroy();\n" + Note("ann-3") + "publish(this);\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("published true"), std::string::npos) << run.out << run.err;
  WaitForUpload(place_, kAnn, "ann-3");
  EXPECT_TRUE(ServerHas("ann-2")) << ServerFeed(place_, kAnn);
  EXPECT_FALSE(ServerHas("ann-1")) << ServerFeed(place_, kAnn);

  // At home again, once the program there has fetched the office's copy:
  // one more; the office's comment comes into the document there and stays,
  // the deleted one does not come back.
  WaitForFeeds(kAnnAtHome, place_, {&kAnn}, "plan.pdf");
  run = As(kAnnAtHome, "plan.pdf", Note("ann-4") + "publish(this);\n");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForUpload(place_, kAnnAtHome, "ann-4");
  for (const char* name : {"ann-2", "ann-3", "ann-4"})
    EXPECT_TRUE(ServerHas(name)) << name << ":\n"
                                 << ServerFeed(place_, kAnn) << run.err << SyncLog(kAnnAtHome);
  EXPECT_FALSE(ServerHas("ann-1")) << ServerFeed(place_, kAnn) << run.err << SyncLog(kAnnAtHome);
  const std::string home = ByAuthor(Saved(DocOf(kAnnAtHome, "plan.pdf")), kAnn);
  EXPECT_NE(home.find("\"name\":\"ann-3\""), std::string::npos) << home;
  EXPECT_EQ(home.find("\"name\":\"ann-1\""), std::string::npos) << home;

  // Bob sees Ann's comments of both computers.
  run = As(kBob, "plan.pdf", "join(this, 'O-1');\n");
  ASSERT_EQ(run.status, 0) << run.err;
  WaitForFeeds(kBob, place_, {&kAnn}, "plan.pdf");
  run = As(kBob, "plan.pdf", "");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string anns = ByAuthor(Saved(DocOf(kBob, "plan.pdf")), kAnn);
  EXPECT_EQ(CountBy(anns, kAnn), 3) << anns;
  for (const char* name : {"ann-2", "ann-3", "ann-4"})
    EXPECT_NE(anns.find(std::string("\"name\":\"") + name + "\""), std::string::npos) << anns;
}

TEST_F(OwnFeedPublish, APublishWhoseUploadFailsAnswersFalseAndSaysWhy) {
  if (!StartServer()) VIDADI_PEER_MISSING(why_);
  StartReview();
  const struct {
    int status;
    const char* name;
    const char* why;
  } cases[] = {
      {507, "ann-2", "507 (it has no room for it)"},
      {FaultProxy::kCutConnection, "ann-3", "Server returned nothing"},
  };
  for (const auto& one : cases) {
    proxy_->Set(0, one.status, "PUT");
    // The script is busy for a moment first: a download of the feed that
    // the opening asked for ends meanwhile, and its notice waits unread
    // when the publish starts. It is no answer to the upload.
    const ProgramRun run = As(kAnn, "plan.pdf",
                              Note(one.name) +
                                  "var t = Date.now(); while (Date.now() - t < 1500) {}\n"
                                  "publish(this);\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("published false\n"), std::string::npos) << run.out;
    EXPECT_NE((run.out + run.err).find(one.why), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.err.find("on this computer"), std::string::npos) << run.err;
    EXPECT_FALSE(ServerHas(one.name));
  }
  // The server takes uploads again: everything goes up.
  proxy_->Set(0, 0);
  Kick(kAnn, place_.url + FeedName(kAnn), "plan.pdf");
  WaitForUpload(place_, kAnn, "ann-3", 60);
  for (const char* name : {"ann-1", "ann-2", "ann-3"})
    EXPECT_TRUE(ServerHas(name)) << name << ":\n" << ServerFeed(place_, kAnn);
}

}  // namespace
}  // namespace verdant::e2e

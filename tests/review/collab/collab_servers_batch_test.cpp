// Review servers, review drivers and ReviewInfo objects from verdant
// --batch: the server list kept in the preferences across runs, a name
// added again replacing its entry at the end, the default mark, and what a
// ReviewInfo object tells of an e-mail review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "batch_folder_test.h"
#include "program_run.h"

namespace {

class CollabServers : public verdant::e2e::BatchFolderTest {
 protected:
  CollabServers() : BatchFolderTest("collab-servers", 200) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  ~CollabServers() override { unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(CollabServers, TheServerListIsKeptReplacedByNameAndMarked) {
  const auto added = Batch(R"(
    console.log(Collab.reviewServers.length, Collab.drivers.length, typeof Collab.hasSynchonizer);
    Collab.addReviewServer("http://a.example/reviews/", "Team", {kind: "DAVFDF"});
    Collab.addReviewServer("file:///srv/reviews/", "Local", {});
    Collab.setDefaultReviewServer("file:///srv/reviews/", "Local");
    // The same name again: the entry moves to the end and loses its mark.
    Collab.addReviewServer("http://b.example/reviews/", "Team", {kind: "DAVFDF"});
  )",
                           "in.pdf");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "0 0 boolean\n");
  const auto read = Batch(R"(
    var list = Collab.reviewServers;
    for (var i = 0; i < list.length; i++)
      console.log(list[i].UI, list[i].URL, list[i].Default === true, list[i].Settings.kind);
    Collab.setDefaultReviewServer("http://b.example/reviews/", "Team");
    list = Collab.reviewServers;
    console.log(list[0].Default, list[1].Default);
  )",
                          "in.pdf");
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out,
            "Local file:///srv/reviews/ true undefined\n"
            "Team http://b.example/reviews/ false DAVFDF\n"
            "false true\n");
}

TEST_F(CollabServers, AReviewInfoTellsTheRecordOfAnEmailReview) {
  const auto run = Batch(R"(
    Collab.registerReview({doc: this, initiator: "lead@example.org",
                           invitees: "a@example.org", cc: "c@example.org"});
    var info = Collab.getReviewInfo(this.Collab.docID);
    console.log(info.cReviewID == this.Collab.docID, info.cInitiatorEmail, info.nComments);
    console.log("oDeadline" in info, "setHandler" in info, info.cReviewURL === "");
    var people = info.oReviewers;
    console.log(people["a@example.org"].cStatus, people["c@example.org"].cStatus,
                people["lead@example.org"].cStatus, Object.keys(people["c@example.org"]).length);
    console.log(Collab.getReviewInfo("no such review"));
  )",
                         "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "true lead@example.org 0\n"
            "false false true\n"
            "Required Optional Initiator 1\n"
            "undefined\n");
}

}  // namespace

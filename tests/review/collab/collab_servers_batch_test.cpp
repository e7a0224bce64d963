// Review servers, review drivers and ReviewInfo objects from verdant
// --batch: the server list kept in the preferences across runs, a name
// added again replacing its entry at the end, the default mark, and what a
// ReviewInfo object tells of an e-mail review.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

// Runs scripts through the batch program and compares what they print. Runs share no memory, so
// whatever a later script sees of an earlier one has come through files under the test folder,
// which the XDG variables point the program to. The fixture gives each test its own config folder;
// the shared-review test replaces that with one config and data folder per person, and lets the
// two meet in a common review folder.
class CollabServers : public verdant::e2e::BatchFolderTest {
 protected:
  // The variable is set in the body because Path needs the base class, and so the test folder, to
  // be constructed first.
  CollabServers() : BatchFolderTest("collab-servers", 200) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  ~CollabServers() override { unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(CollabServers, TheServerListIsKeptReplacedByNameAndMarked) {
  const auto added = Batch(R"(
    var drivers = Collab.drivers;
    console.log(Collab.reviewServers.length, Array.isArray(drivers),
                drivers.every(function (d) { return typeof d.driverURL == "string"; }),
                typeof Collab.hasSynchonizer);
    Collab.addReviewServer("http://a.example/reviews/", "Team", {kind: "DAVFDF"});
    Collab.addReviewServer("file:///srv/reviews/", "Local", {});
    Collab.setDefaultReviewServer("file:///srv/reviews/", "Local");
    // The same name again: the entry moves to the end and loses its mark.
    Collab.addReviewServer("http://b.example/reviews/", "Team", {kind: "DAVFDF"});
  )",
                           "in.pdf");
  ASSERT_EQ(added.status, 0) << added.err;
  // With no drivers installed, every() on the empty array is still true, so this line holds on any
  // machine.
  EXPECT_EQ(added.out, "0 true true boolean\n");
  // A second run, so the list can only come from what the first one stored. Team, Local and Team
  // again leave Local first and the new Team second.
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
  // Local was added with empty settings, hence the undefined kind. In the last line, marking Team
  // has taken the mark from Local: there is one default at a time.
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
  // The invitee is Required, the cc address Optional, and the initiator is listed among the
  // reviewers too. The final 1 says that the cc entry has a single property, its cStatus, so name
  // and comment count are absent rather than empty.
  EXPECT_EQ(run.out,
            "true lead@example.org 0\n"
            "false false true\n"
            "Required Optional Initiator 1\n"
            "undefined\n");
}

TEST_F(CollabServers, AReviewInfoOfASharedReviewCountsEveryReviewersComments) {
  // Two people, each with an identity, a config and a data folder of their own.
  setenv("KORVO_IDLE_SECONDS", "30", 1);
  // Runs a script as one person. The preferences file is rewritten on every call, so whatever
  // carries Bob's registration over to his later runs lies outside it. Both variables stay set
  // after the call, until the next person replaces them.
  const auto as = [&](const char* who, const char* name, const std::string& script) {
    const std::filesystem::path config = folder_ / who / "config";
    std::filesystem::create_directories(config / "verdant");
    std::ofstream(config / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Identity\" {\n  string \"field1\" \"" << name
        << "\"\n  string \"field3\" \"" << who << "@example.org\"\n}\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_ / who / "data").c_str(), 1);
    // FOLDER is the same for both people and ends in a slash; this is where their comments meet.
    return Batch("var FOLDER = 'file://" + Path("review") + "/';\n" + script, "in.pdf");
  };
  std::filesystem::create_directories(folder_ / "review");
  const auto started = as("ann", "Ann Lee", R"(
    ANSendForSharedReview(this, FOLDER, "R-9");
    this.addAnnot({type: "Text", page: 0, name: "a1", author: this.Collab.user, rect: [9, 9, 29, 29]});
    this.addAnnot({type: "Text", page: 0, name: "a2", author: this.Collab.user, rect: [40, 9, 60, 29]});
    console.log(this.Collab.sync("", true, true));
  )");
  ASSERT_EQ(started.status, 0) << started.err;
  ASSERT_EQ(started.out, "true\n");
  // Bob joins by the id and source folder Ann used, and gives only her address, not her name.
  const auto joined = as("bob", "Bob Roy", R"(
    console.log(Collab.registerReview({doc: this, initiator: "ann@example.org", id: "R-9",
                                       source: FOLDER, ui: false}));
  )");
  ASSERT_EQ(joined.status, 0) << joined.err;
  // Bob's synchronizer fetches Ann's feed in its own time: ask until it has.
  std::string seen;
  // Each attempt is a fresh run that reads what has arrived so far. Before the feed is in, the
  // script prints "ann none"; the loop ends at "ann 2" or after 20 tries, with half a second
  // between them.
  for (int attempt = 0; attempt < 20 && seen.find("ann 2") == std::string::npos; ++attempt) {
    const auto read = as("bob", "Bob Roy", R"(
      var info = Collab.getReviewInfo("R-9"), ann = info.oReviewers["ann@example.org"];
      console.log(ann.nComments === undefined ? "ann none" : "ann " + ann.nComments, ann.cName,
                  ann.cStatus, info.cInitiatorName, info.nComments, info.bHasEverConnected);
    )");
    ASSERT_EQ(read.status, 0) << read.err;
    seen = read.out;
    if (seen.find("ann 2") == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // Bob added no comments, so the review's total equals Ann's 2.
  EXPECT_EQ(seen, "ann 2 Ann Lee Initiator Ann Lee 2 true\n");
  // Each person's synchronizer, ended by the id its lock file holds.
  for (const char* who : {"ann", "bob"}) {
    std::ifstream lock(folder_ / who / "data" / "verdant" / "Synchronizer" / "lock");
    pid_t pid = -1;
    // A missing lock file leaves pid at -1 and unreadable text sets it to 0. Both must be kept
    // from kill, which would take them as every process it may signal and the test's own process
    // group.
    if (lock >> pid && pid > 0) kill(pid, SIGTERM);
  }
  // The environment belongs to the whole test process, and the fixture's destructor clears only
  // XDG_CONFIG_HOME.
  unsetenv("XDG_DATA_HOME");
  unsetenv("KORVO_IDLE_SECONDS");
}

}  // namespace

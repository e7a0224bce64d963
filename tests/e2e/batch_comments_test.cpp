// verdant --batch driving comments: a script adds, changes, lists and
// deletes squares and circles, the result is saved, and a second run
// finds them again in the saved file.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;
namespace fs = std::filesystem;

// Each test runs scripts on the fixture's in.pdf and reads back what they print. That document
// needs at least two pages, since the first test puts a circle on page index 1.
class BatchCommentsTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchCommentsTest() : BatchFolderTest("comments", 300) {}
};

TEST_F(BatchCommentsTest, ScriptsMakeChangeAndDeleteCommentsThatSurviveSaving) {
  // Three comments are added and one is destroyed before the count, so getVidadi().length is 2 and
  // square-1 is the only one left on page 0.
  const auto made = Batch(
      "var s = this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 120, 90], width: 2 });\n"
      "var c = this.addAnnot({ type: 'Circle', page: 1, rect: [30, 30, 130, 130] });\n"
      "var gone = this.addAnnot({ type: 'Square', page: 0, rect: [50, 100, 150, 180] });\n"
      "gone.destroy();\n"
      "s.contents = 'look here';\n"
      "c.setProps({ contents: 'and here', width: 3 });\n"
      "s.name = 'square-1';\n"
      "console.log(this.getVidadi().length, s.type, c.type, s.contents, c.width);\n"
      "console.log(s.author !== 'undefined', String(this.getVidadi(0)[0]));\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "2 Square Circle look here 3\ntrue [Markup    0 square-1]\n");

  // qpdf has to be on the path. Its check exits with 0 only when it finds neither errors nor
  // warnings.
  const std::string check = "qpdf --check " + Path("out.pdf") + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << "qpdf finds the saved file damaged";
  // Annotation dictionaries may sit in compressed object streams, where a text search misses them.
  // The QDF form without object streams writes them out as plain text.
  const std::string plain = "qpdf --qdf --object-streams=disable " + Path("out.pdf") + " " +
                            Path("plain.pdf") + " 2>/dev/null";
  ASSERT_EQ(std::system(plain.c_str()), 0);
  const std::string saved = Read("plain.pdf");
  EXPECT_NE(saved.find("/Subtype /Square"), std::string::npos);
  EXPECT_NE(saved.find("/Subtype /Circle"), std::string::npos);

  // This run opens out.pdf, so all it prints comes from the saved file. A name is looked up on the
  // given page only: square-1 is on page 0, and asking page 1 for it gives null.
  const auto found = Batch(
      "var s = this.getAnnot(0, 'square-1');\n"
      "console.log(s.contents, s.rect.join(' '), this.getVidadi(1)[0].contents);\n"
      "console.log(this.getAnnot(1, 'square-1'), this.getVidadi({ nPage: 0 }).length);\n",
      "out.pdf");
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "look here 20 20 120 90 and here\nnull 1\n");
}

TEST_F(BatchCommentsTest, ADestroyedCommentTakesItsRepliesAndStatesAndIsNotSaved) {
  // The thread is a parent, a reply tied to it by inReplyTo and a state set by transitionToState.
  // The script destroys the parent alone, and the unrelated square must be all that remains.
  const auto made = Batch(
      "var par = this.addAnnot({ type: 'Text', page: 0, rect: [20, 20, 40, 40], name: 'par',\n"
      "  contents: 'parent-words' });\n"
      "var rep = this.addAnnot({ type: 'Text', page: 0, rect: [20, 20, 40, 40], name: 'rep',\n"
      "  inReplyTo: 'par', contents: 'reply-words' });\n"
      "par.transitionToState('Review', 'Accepted');\n"
      "var kept = this.addAnnot({ type: 'Square', page: 0, rect: [50, 50, 90, 90], name: 'kept' "
      "});\n"
      "par.destroy();\n"
      "console.log(this.getVidadi().map(function (a) { return a.name; }).join(','));\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "kept\n");
  const std::string check = "qpdf --check " + Path("out.pdf") + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << "qpdf finds the saved file damaged";
  // Every object the save wrote, uncompressed: nothing of the thread is there.
  const std::string objects = "qpdf --qdf --object-streams=disable --preserve-unreferenced " +
                              Path("out.pdf") + " " + Path("all.pdf") + " 2>/dev/null";
  (void)std::system(objects.c_str());
  // qpdf drops objects that nothing refers to unless told to preserve them, and a leftover reply
  // would then go unnoticed here.
  const std::string saved = Read("all.pdf");
  // An empty text would pass every search below that expects to find nothing.
  ASSERT_FALSE(saved.empty());
  for (const char* gone : {"parent-words", "reply-words", "(par)", "(rep)", "/IRT", "Accepted"})
    EXPECT_EQ(saved.find(gone), std::string::npos) << gone << " is still written";
  EXPECT_NE(saved.find("(kept)"), std::string::npos);
}

TEST_F(BatchCommentsTest, ADateThatIsNoDateIsRefused) {
  // Four bad values are tried in two ways, by assigning creationDate and through setProps, which
  // makes eight refusals. The following true shows that none of them altered the date. Months
  // count from 0 in Date.UTC, so the 2 comes back as March.
  const auto run = Batch(
      "var s = this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 120, 90] });\n"
      "var before = s.creationDate.getTime();\n"
      "['garbage', 5, true, {}].forEach(function (bad) {\n"
      "  try { s.creationDate = bad; console.log('taken ' + bad); }\n"
      "  catch (e) { console.log('refused ' + e.number); }\n"
      "  try { s.setProps({ modDate: bad }); console.log('taken ' + bad); }\n"
      "  catch (e) { console.log('refused ' + e.number); }\n"
      "});\n"
      "console.log(s.creationDate.getTime() == before);\n"
      "s.creationDate = new Date(Date.UTC(2024, 2, 5, 13, 4, 5));\n"
      "console.log(s.creationDate.toISOString());\n"
      "s.modDate = 'D:20230102030405Z';\n"
      "console.log(s.modDate.toISOString());\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "refused 5\nrefused 5\nrefused 5\nrefused 5\nrefused 5\nrefused 5\nrefused 5\n"
            "refused 5\ntrue\n2024-03-05T13:04:05.000Z\n2023-01-02T03:04:05.000Z\n");
}

TEST_F(BatchCommentsTest, AScriptErrorAboutACommentNamesTheLine) {
  const auto run = Batch(
      "var s = this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 120, 90] });\n"
      "s.destroy();\n"
      "s.getProps();\n",
      "in.pdf");
  EXPECT_EQ(run.status, 1);
  // The call on the destroyed comment stands on the script's third line, and the error has to name
  // that line.
  EXPECT_NE(run.err.find(Path("script.js") + ":3:"), std::string::npos) << run.err;
}

TEST_F(BatchCommentsTest, ANewSquareIsSignedWithTheUsersLoginName) {
  // The expected name comes from the password database by effective user id, not from an
  // environment variable. A user id without an entry there fails the test at the next line.
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  // Copied at once, because a later getpwuid call may overwrite the entry it returned.
  const std::string login = entry->pw_name;
  const auto made = Batch(
      "var s = this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 120, 90] });\n"
      "console.log(s.author);\n",
      "in.pdf", {"-o", Path("signed.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, login + "\n");
  const std::string plain = "qpdf --qdf --object-streams=disable " + Path("signed.pdf") + " " +
                            Path("signed-plain.pdf") + " 2>/dev/null";
  ASSERT_EQ(std::system(plain.c_str()), 0);
  // A PDF annotation keeps its author under /T, so this checks the file itself and not just what
  // the script was told.
  EXPECT_NE(Read("signed-plain.pdf").find("/T (" + login + ")"), std::string::npos);
}

}  // namespace

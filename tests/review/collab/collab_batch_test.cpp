// verdant --batch and the Collab object: review records made by a script,
// found again after the program ends and starts anew with the same config
// folder, removed again; refusals and wrong arguments as the members'
// errors; stored record files that are damaged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/mail_server.h"

namespace {

namespace fs = std::filesystem;

// Base for tests that start the program as separate processes. What one run leaves for the next is
// on disk: the documents in the test's folder and the config folder below it, which holds the
// review records and the preferences. A test can therefore seed those files before a run, compare
// standard output and standard error afterwards, and read the record file itself between runs.
class CollabBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  CollabBatchTest() : BatchFolderTest("collab", 300) {
    // The programs the tests start inherit this environment, so the variable has to be set before
    // the first run. The last argument replaces a value that is already there, which keeps the
    // user's own records and preferences out of the tests.
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  // Later tests in the same process start without the variable, whatever it held before this
  // fixture was built.
  ~CollabBatchTest() override { unsetenv("XDG_CONFIG_HOME"); }

  // The last component is a file, not a folder. A test that seeds records must create the parent
  // path itself, because an output stream does not create folders.
  fs::path Records() const { return folder_ / "config" / "verdant" / "Collab" / "Workflows"; }
  // The entries go between the braces of the "Collab" cabinet as they stand, so each needs its own
  // line end, the last one too, or the closing brace lands on its line. The whole preferences file
  // is replaced.
  void WritePreferences(const std::string& entries) {
    fs::create_directories(folder_ / "config" / "verdant");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a program is started.
    std::ofstream(folder_ / "config" / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Collab\" {\n"
        << entries << "}\n";
  }
  /// Mail goes to the server on this loopback port (plain SMTP, no login).
  void WriteMailSettings(int port) {
    // This writes the same preferences file as WritePreferences and truncates it. The two do not
    // add up: after calls to both, the settings of the later call are the ones left.
    fs::create_directories(folder_ / "config" / "verdant");
    std::ofstream(folder_ / "config" / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Mail\" {\n  string \"Server\" \"127.0.0.1\"\n"
        << "  int \"Port\" " << port << "\n  int \"Security\" 0\n"
        << "  string \"Sender\" \"reviewer@example.org\"\n  int \"TimeoutSeconds\" 5\n}\n";
  }
  /// A one-page document `name` whose one document-level script, "open",
  /// is `script` (text for a PDF string: parentheses balanced).
  void WriteScriptedPdf(const std::string& name, const std::string& script) {
    // The text has no cross-reference table, so it needs no byte offsets that would change with
    // the length of the script. qpdf rebuilds the table when it reads raw.pdf and writes a
    // complete file under the wanted name.
    Write("raw.pdf",
          "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript << /Names "
          "[(open) 4 0 R] >> >> >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> "
          "endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
          "4 0 obj << /S /JavaScript /JS (" +
              script + ") >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    // qpdf warns about the rebuilt table and then exits with a status other than zero although it
    // wrote the file. The status is therefore ignored, and a caller checks that the file exists.
    // The paths reach the shell unquoted, so they must hold no spaces or shell characters.
    std::system(("qpdf " + Path("raw.pdf") + " " + Path(name) + " 2>/dev/null").c_str());
  }
  // A file that does not exist gives an empty string, not a failure. A check that some text is
  // absent then passes as well, so it needs another check beside it that the file is there or
  // holds what it should.
  std::string RecordsText() const {
    std::ifstream in(Records());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(CollabBatchTest, ARegisteredReviewOutlivesTheProgramUntilItIsUnregistered) {
  // Registration and the queries after it share one process here, so this run shows the state in
  // memory; the runs that follow show what was stored.
  const auto made = Batch(
      "console.log(Collab.isEmailReview(this));\n"
      "console.log(Collab.registerReview(this, 'lead@example.org', undefined,\n"
      "                                  'a@example.org;b@example.org'));\n"
      "console.log(Collab.isEmailReview(this), Collab.isSharedReview(this),\n"
      "            this.Collab.initiatorEmail, this.Collab.reviewersEmail);\n",
      "in.pdf");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "false\ntrue\ntrue false lead@example.org a@example.org;b@example.org\n");
  // Checked first, since the search below would also succeed on a missing file.
  ASSERT_TRUE(fs::exists(Records()));
  EXPECT_EQ(RecordsText().find("CWorkflowInfo"), std::string::npos) << "no pointer in the file";

  // Opening the same invitation again adds only the new addresses.
  const auto again = Batch(
      "console.log(Collab.isEmailReview(this), this.Collab.initiatorEmail);\n"
      "Collab.registerReview({doc: this, initiator: 'lead@example.org',\n"
      "                       invitees: 'b@example.org; c@example.org'});\n"
      "console.log(this.Collab.reviewersEmail);\n",
      "in.pdf");
  ASSERT_EQ(again.status, 0) << again.err;
  // The stored list a;b is joined with "b; c": b is already there and is not repeated, c goes to
  // the end, and the blank after the semicolon is dropped.
  EXPECT_EQ(again.out, "true lead@example.org\na@example.org;b@example.org;c@example.org\n");

  // Arguments are evaluated from left to right, so isEmailReview is asked after the removal and
  // answers false. The second unregisterReview finds no record and returns false instead of
  // raising an error.
  const auto gone = Batch(
      "console.log(Collab.unregisterReview(this), Collab.isEmailReview(this));\n"
      "console.log(Collab.unregisterReview(this));\n",
      "in.pdf");
  ASSERT_EQ(gone.status, 0) << gone.err;
  EXPECT_EQ(gone.out, "true false\nfalse\n");
  // One more process proves that the removal reached the disk and was not just made in the memory
  // of the run before.
  const auto after = Batch("console.log(Collab.isEmailReview(this));\n", "in.pdf");
  EXPECT_EQ(after.out, "false\n") << after.err;
}

TEST_F(CollabBatchTest, ACopyOfTheFileIsAnotherDocumentWhoseReviewsLeaveTheFirstsRecord) {
  // An ordinary copy: the same permanent and instance ID, another file.
  fs::copy_file(Path("in.pdf"), Path("copy.pdf"));
  // Both files have the same bytes at this point, so nothing inside them tells the two documents
  // apart when the review is registered.
  const auto review =
      Batch("console.log(Collab.registerReview(this, 'lead@example.org'));\n", "in.pdf");
  ASSERT_EQ(review.status, 0) << review.err;
  ASSERT_EQ(review.out, "true\n");
  // The copy starts an approval of its own.
  const auto approval = Batch(
      "console.log(Collab.isEmailReview(this));\n"
      "console.log(Collab.registerApproval({doc: this, initiator: 'boss@example.org',\n"
      "                                     bInitiating: true}));\n"
      "console.log(Collab.isApprovalWorkflow(this));\n",
      "copy.pdf");
  ASSERT_EQ(approval.status, 0) << approval.err;
  // The leading false is the point of this run: the review of in.pdf is not found through the
  // copy, although the identifiers agree. The approval that follows is then registered as a record
  // of its own.
  EXPECT_EQ(approval.out, "false\ntrue\ntrue\n");
  // Each file keeps its own record: the first one can still merge what
  // its reviewers return.
  const auto first = Batch(
      "console.log(Collab.isEmailReview(this), Collab.isApprovalWorkflow(this),\n"
      "            this.Collab.initiatorEmail);\n",
      "in.pdf");
  EXPECT_EQ(first.out, "true false lead@example.org\n") << first.err;
  const auto copy = Batch(
      "console.log(Collab.isApprovalWorkflow(this), Collab.isEmailReview(this));\n", "copy.pdf");
  EXPECT_EQ(copy.out, "true false\n") << copy.err;
}

TEST_F(CollabBatchTest, AReviewRegisteredFromTheConsoleIsFoundByTheNextRun) {
  // The window's console, as a user runs it; the script saves and quits so
  // that the window goes without asking.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The positional form has to fill the unused places with undefined to reach the last two
  // arguments. Save comes before Quit, so that no question about unsaved changes holds up the end
  // of the program.
  const std::string script = Write("register.js",
                                   "Collab.registerReview(this, 'lead@example.org', undefined,\n"
                                   "                      'a@example.org', undefined, undefined,\n"
                                   "                      undefined, undefined, true,\n"
                                   "                      {AdvCommenting: true});\n"
                                   "app.runCommand('Save');\n"
                                   "app.runCommand('Quit');\n");
  const auto console = verdant::e2e::RunProgram(verdant::e2e::VerdantProgram(),
                                                {"--console", script, Path("in.pdf")});
  // Removed before the first assertion, because a failed ASSERT leaves the test at once and the
  // setting would stay for the tests after it.
  unsetenv("QT_QPA_PLATFORM");
  ASSERT_EQ(console.status, 0) << console.err;
  // A batch run in a new process reads what the window's console stored, so both ways of running
  // scripts must use the same record file.
  const auto found = Batch(
      "console.log(Collab.isEmailReview(this), this.Collab.initiatorEmail,\n"
      "            this.Collab.reviewersEmail);\n",
      "in.pdf");
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "true lead@example.org a@example.org\n");
  // The scripted queries above do not show this flag, so it is looked up in the stored text.
  const std::string saved = RecordsText();
  EXPECT_NE(saved.find("bool \"autoShowMeasuringToolbar\" true"), std::string::npos) << saved;
}

TEST_F(CollabBatchTest, CommentsComingIntoAReviewedDocumentMarkItsResponse) {
  const auto made = Batch("Collab.registerReview(this, 'lead@example.org');\n", "in.pdf");
  ASSERT_EQ(made.status, 0) << made.err;
  // The entry must be absent before the import; otherwise finding it afterwards would not show
  // that the import wrote it.
  ASSERT_EQ(RecordsText().find("respondedDate"), std::string::npos);
  // No script asks for the review: the registry hears the import itself.
  Write("back.fdf",
        "%FDF-1.2\n"
        "1 0 obj << /FDF << /Annots [2 0 R] /F (in.pdf) >> >> endobj\n"
        "2 0 obj << /Type /Annot /Subtype /Text /Page 0 /Rect [20 20 40 40] /NM (r-1) "
        "/T (Reviewer) /Contents (looks fine) >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  const auto imported = Batch("this.importComments('" + Path("back.fdf") + "');\n", "in.pdf");
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string saved = RecordsText();
  EXPECT_NE(saved.find("respondedDate"), std::string::npos) << saved;
  // The stored entry pairs an author with a number. The imported file holds one annotation, whose
  // /T is Reviewer, hence the 1.
  EXPECT_NE(saved.find("\"Reviewer\" 1"), std::string::npos) << "the comments per author";
  // The file has no information title: its address names it instead.
  const std::size_t title = saved.find("\"title\"");
  ASSERT_NE(title, std::string::npos) << saved;
  // The search starts at the title entry, so a mention of the file earlier in the record, in its
  // address for instance, does not count.
  EXPECT_NE(saved.find("in.pdf", title), std::string::npos) << saved;
}

TEST_F(CollabBatchTest, RegistrationTurnedOffRefusesWithElevenAndWritesNothing) {
  // Written before the run, since each run is a new process that finds the preferences as they are
  // on disk.
  WritePreferences("  bool \"EnableReviewRegistration\" false\n");
  const auto run = Batch(
      "try { Collab.registerReview(this, 'lead@example.org'); }\n"
      "catch (e) { console.log(e.number, e.message); }\n"
      "console.log(Collab.isEmailReview(this));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The error carries the number 11 and names the member that was called. The false on the next
  // line shows that the refused call left no review behind in memory either.
  EXPECT_EQ(run.out, "11 registerReview: error 11\nfalse\n");
  // Not even an empty record file may appear.
  EXPECT_FALSE(fs::exists(Records()));
}

TEST_F(CollabBatchTest, WrongArgumentsGiveTheMembersError) {
  const auto run = Batch(
      "var cases = [function () { Collab.registerReview('not a document'); },\n"
      "             function () { Collab.isEmailReview(); },\n"
      "             function () { Collab.hashString(42); },\n"
      "             function () { Collab.registerProxy(this, 'ff'); },\n"
      "             function () { Collab.getReviewFolder('Shared'); }];\n"
      "for (var i = 0; i < cases.length; ++i) {\n"
      "  try { cases[i].call(this); console.log('no error'); }\n"
      "  catch (e) { console.log(e.number, e.message.split(':')[0]); }\n"
      "}\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The script cuts each message at its first colon, so the check covers the error number and the
  // member's name but not the wording. A call that went through would print "no error" in its
  // place.
  EXPECT_EQ(run.out,
            "5 registerReview\n5 isEmailReview\n5 hashString\n5 registerProxy\n"
            "5 getReviewFolder\n");
}

TEST_F(CollabBatchTest, ADamagedRecordFileKeepsWhatReadsAndSetsTheRestAside) {
  // The program has not run yet in this test, so the folder for its records does not exist.
  fs::create_directories(Records().parent_path());
  // Two good records, one with an unknown entry type, and a file cut off
  // inside the last record.
  std::ofstream(Records()) << "verdant-cabinet 1\n"
                              "cabinet \"e0\" {\n  string \"localID\" \"AAAA\"\n"
                              "  int \"workflow_type\" 1\n}\n"
                              "wobble \"e1\" 12\n"
                              "cabinet \"e2\" {\n  string \"localID\" \"BBBB\"\n"
                              "  int \"workflow_type\" 2\n}\n"
                              "cabinet \"e3\" {\n  string \"localID\" \"CC";
  // BBBB stands after the entry of unknown type, so finding it proves that reading goes on past
  // that entry. ZZZZ is in no record and gives false.
  const auto run = Batch(
      "console.log(Collab.unregisterReview('BBBB'), Collab.unregisterReview('ZZZZ'));\n", "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true false\n");
  EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
  // The file as it was found is kept beside the new one under an added suffix, so what could not
  // be read is still there to look at.
  EXPECT_TRUE(fs::exists(Records().string() + ".damaged"));
  // The record that read stays; the one removed is gone.
  const std::string saved = RecordsText();
  // Removing BBBB makes the program write the file anew, so AAAA being there means it was read and
  // written again. The quotes are part of the search, so the whole value has to match.
  EXPECT_NE(saved.find("\"AAAA\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\"BBBB\""), std::string::npos) << saved;
}

TEST_F(CollabBatchTest, AHundredThousandRecordsCutOffInTheLastAreAllKept) {
  // The identifiers run from R0 to R99999. One more record after them, e100000, breaks off inside
  // its string.
  constexpr int kRecords = 100000;
  fs::create_directories(Records().parent_path());
  {
    // The inner block closes the stream, so that the whole text is on disk before the program
    // reads it.
    std::ofstream out(Records());
    out << "verdant-cabinet 1\n";
    for (int i = 0; i < kRecords; ++i)
      out << "cabinet \"e" << i << "\" {\n  string \"localID\" \"R" << i
          << "\"\n  int \"workflow_type\" 1\n}\n";
    out << "cabinet \"e" << kRecords << "\" {\n  string \"localID\" \"CU";
  }
  // The last and the first complete record are removed, which shows that both ends of the file
  // were read. CU is the start of the string that was cut off; it did not become a record, so its
  // removal returns false.
  const auto run = Batch(
      "console.log(Collab.unregisterReview('R99999'), Collab.unregisterReview('R0'),\n"
      "            Collab.unregisterReview('CU'));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true true false\n");
  EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(Records().string() + ".damaged"));
  const std::string saved = RecordsText();
  std::size_t records = 0;
  // Each record holds the quoted key once, so the matches are the records. Starting one character
  // past the last match keeps the loop from finding the same one again. From 100000 records two
  // are removed, which leaves 99998.
  for (std::size_t at = saved.find("\"localID\""); at != std::string::npos;
       at = saved.find("\"localID\"", at + 1))
    ++records;
  EXPECT_EQ(records, static_cast<std::size_t>(kRecords - 2)) << "every record that read but two";
  // The neighbour of the removed record is still there, so the removal took exactly the identifier
  // asked for.
  EXPECT_NE(saved.find("\"R99998\""), std::string::npos);
  EXPECT_EQ(saved.find("\"R99999\""), std::string::npos);
}

TEST_F(CollabBatchTest, AFileOfANewerVersionIsReadAsFarAsItReads) {
  fs::create_directories(Records().parent_path());
  // Both the version in the first line and the last entry of the record are unknown to the
  // program. The identifier and the type stand before that entry, so the record can still be used.
  std::ofstream(Records()) << "verdant-cabinet 7\n"
                              "cabinet \"e0\" {\n  string \"localID\" \"AAAA\"\n"
                              "  int \"workflow_type\" 2\n  future \"x\" ~~\n}\n";
  const auto run = Batch("console.log(Collab.unregisterReview('AAAA'));\n", "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true\n");
  // The file is read, but the user is told which version it claims to be.
  EXPECT_NE(run.err.find("version 7"), std::string::npos) << run.err;
}

TEST_F(CollabBatchTest, ReviewFoldersAndSettingsFromABatchScript) {
  const auto run = Batch(
      "Collab.addReviewFolder('Shared', 'file:///srv/reviews/');\n"
      "Collab.addReviewFolder('Shared', 'file:///srv/reviews/');\n"
      "Collab.addReviewFolder('Shared', 'file:///srv/other/');\n"
      "Collab.removeReviewFolder('Shared', 'file:///srv/other/');\n"
      "console.log(JSON.stringify(Collab.getReviewFolders('Shared')),\n"
      "            Collab.getReviewFolders('Never'));\n"
      "console.log(Collab.maxPDFCommentsSize, Collab.finalApprovalEmailEnabled());\n"
      "try { Collab.maxPDFCommentsSize = 'lots'; } catch (e) { console.log(e.number); }\n"
      "Collab.maxPDFCommentsSize = 7; console.log(Collab.maxPDFCommentsSize);\n"
      "console.log(Collab.getStoreFSBased('FSFDF'), Collab.getStoreFSBased('WD'),\n"
      "            Collab.defaultStore);\n"
      "console.log(Collab.createVidadItore({cName: 'DAVFDF', doc: this}));\n"
      "var id = Collab.createUniqueDocID();\n"
      "console.log(id.length, /^[0-9a-f]+$/.test(id), id != Collab.createUniqueDocID());\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The address added twice is listed once, and the one added and removed is gone. A list that was
  // never filled is undefined, not an empty array. The 5 before true is the size limit in force,
  // the 5 alone on its line is the error number for 'lots', and the 7 shows that a number is
  // accepted after the failed assignment.
  EXPECT_EQ(run.out,
            "[\"file:///srv/reviews/\"] undefined\n5 true\n5\n7\ntrue false FSFDF\nfalse\n"
            "32 true true\n");
  // A WebDAV store without its folder set says so.
  EXPECT_NE(run.err.find("No WebDAV folder is set"), std::string::npos) << run.err;
}

// A document's own open script runs before its window exists; it still may
// not change the user's lists of review folders.
TEST_F(CollabBatchTest, ADocumentsOwnScriptMayNotChangeTheReviewFolderLists) {
  // The list is stored by a run of its own, so the document's script later meets an existing entry
  // that it could remove.
  ASSERT_EQ(Batch("Collab.addReviewFolder('Shared', 'file:///srv/reviews/');\n", "in.pdf").status,
            0);
  // The doubled backslash leaves \n as two characters in the PDF string, and the PDF reader turns
  // them into a line end. The script leaves its results in a property of the document, where the
  // batch script picks them up.
  const std::string open =
      "var tries = [];\\n"
      "try { Collab.addReviewFolder('Y', 'file:///srv/reviews/'); tries.push('added'); }\\n"
      "catch (e) { tries.push(e.number); }\\n"
      "try { Collab.removeReviewFolder('Shared', 'file:///srv/reviews/'); tries.push('gone'); }\\n"
      "catch (e) { tries.push(e.number); }\\n"
      "this.folderTries = tries.join(' ');";
  WriteScriptedPdf("scripted.pdf", open);
  // WriteScriptedPdf does not report whether qpdf worked, so a missing qpdf shows up here and not
  // as a puzzling result below.
  ASSERT_TRUE(fs::exists(Path("scripted.pdf")));
  const auto run = Batch(
      "console.log(this.folderTries, Collab.getReviewFolders('Y'),\n"
      "            JSON.stringify(Collab.getReviewFolders('Shared')));\n",
      "scripted.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // Both attempts end with error 11. The lists confirm it: Y was not created and Shared still
  // holds its folder.
  EXPECT_EQ(run.out, "11 11 undefined [\"file:///srv/reviews/\"]\n");
}

TEST_F(CollabBatchTest, ACommentsTripThroughTheReviewFeedAndTheNewCommentCount) {
  // The first call runs before this.Collab.Feat is set and fails; the same call succeeds once it
  // is. The first 1 in the output is that error's number. The last 1 is the count after addAnnot,
  // which the comment that went through the feed does not raise.
  const auto run = Batch(
      "var a = this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 90, 90], name: 'sq',\n"
      "                        contents: 'round trip', author: 'Ann' });\n"
      "try { this.Collab.testSharedReviewComment(a.getProps()); } catch (e) { "
      "console.log(e.number); }\n"
      "this.Collab.Feat = new Feat();\n"
      "var back = this.Collab.testSharedReviewComment(a.getProps());\n"
      "console.log(back.type, back.name, back.richContents[0].text, back.author, back.page);\n"
      "console.log(Collab.addedAnnotCount);\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The feed carries the text as rich text; the global object counts for the script's document.
  EXPECT_EQ(run.out, "1\nSquare sq round trip Ann 0\n1\n");
}

TEST_F(CollabBatchTest, CollectEmailInfoAnswersTheScriptsTextsInABatchRun) {
  // The addresses come back separated by a semicolon and a blank although they were given with a
  // comma, and %docname% becomes the file's name. Without a recipient the answer is undefined, not
  // an error. Joining 2050 empty items puts 2049 separators between them, so the last subject has
  // 2049 characters, and that call ends with error 5.
  const auto run = Batch(
      "var r = Collab.collectEmailInfo({to: 'a@example.org, b@example.org', subj: 'Look at "
      "%docname%',\n"
      "                                 msg: 'Please', replyToAllDisabled: false});\n"
      "console.log(r.to, r.subj, r.msg, r.replyToAll);\n"
      "var none = Collab.collectEmailInfo({subj: 'x'});\n"
      "console.log(typeof none);\n"
      "try { Collab.collectEmailInfo({to: 'a', subj: new Array(2050).join('s')}); }\n"
      "catch (e) { console.log(e.number); }\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "a@example.org; b@example.org Look at in.pdf Please false\nundefined\n5\n");
}

// A store factory's "create" runs as the plug-in's own call, not as the
// batch script: there the privileged members and other reviews are refused.
TEST_F(CollabBatchTest, ScriptsOutsideBatchAndConsoleAreRefused) {
  // The own review's document gets as far as the mail, which this server refuses.
  std::string why;
  const auto server =
      verdant::testing::MailServer::Start({.mode = verdant::testing::MailServerMode::kRefuse}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  WriteMailSettings(server->port());
  // Another document: another file identifier (qpdf warns about the loose one).
  std::system(("qpdf " + Path("loose.pdf") + " " + Path("other.pdf") + " 2>/dev/null").c_str());
  // qpdf's status is not looked at, so the file itself is checked before the script opens it.
  ASSERT_TRUE(fs::exists(Path("other.pdf")));
  // The batch script reads both document IDs before the factory runs and hands them over in
  // variables. Inside "create" each call is caught on its own, so that one refusal does not hide
  // the results of the others. The last line repeats two of the refused reads from the batch
  // script, where they give strings; the refusal thus depends on who calls.
  const auto run =
      Batch("var other = app.openDocument('" + Path("other.pdf") +
                "');\n"
                "Collab.registerReview(other, 'lead@example.org');\n"
                "Collab.registerReview(this, 'lead@example.org');\n"
                "var mine = this.Collab.docID, theirs = other.Collab.docID, seen = [];\n"
                "function attempt(f) { try { f(); seen.push('done'); } catch (e) { "
                "seen.push(e.number); } }\n"
                "Collab.addVidadItore('Probe', 'Probe', { create: function (doc) {\n"
                "  attempt(function () { Collab.getCCaddr(doc); });\n"
                "  attempt(function () { Collab.returnToInitiator(theirs); });\n"
                "  attempt(function () { Collab.returnToInitiator(mine); });\n"
                "  attempt(function () { Collab.returnToInitiator('no such review'); });\n"
                "  attempt(function () { return doc.Collab.user; });\n"
                "  attempt(function () { return Collab.getStoreSettings('Probe'); });\n"
                "  return undefined; } });\n"
                "console.log(Collab.createVidadItore({cName: 'Probe', doc: this}));\n"
                "console.log(seen.join(' '));\n"
                "console.log(typeof Collab.getCCaddr(this), typeof this.Collab.user);\n",
            "in.pdf");
  // Order of the numbers: getCCaddr 11, the other document's review 11, the own review 14, an
  // unknown ID 5, the user's name 11, the store settings 11. The false before them is
  // createVidadItore, whose factory returned undefined and so gave no store.
  ASSERT_EQ(run.status, 0) << run.err;
  // returnToInitiator: another review's document is refused; the review's
  // own document may, and hears that the mail did not go (14).
  EXPECT_EQ(run.out, "false\n11 11 14 5 11 11\nstring string\n");
}

TEST_F(CollabBatchTest, AReceivedReviewIsMailedBackToTheOneWhoSentIt) {
  std::string why;
  const auto server = verdant::testing::MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  WriteMailSettings(server->port());
  const auto run = Batch(
      "Collab.registerReview(this, 'lead@example.org');\n"
      "console.log(Collab.returnToInitiator(this.Collab.docID));\n"
      "Collab.unregisterReview(this);\n"
      "Collab.registerReview(this, null);  // the user's own: nobody to send it back to\n"
      "console.log(Collab.returnToInitiator(this.Collab.docID));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true\nfalse\n");
  // The message is counted by the server on its own side, so the test waits for it there and does
  // not take the program's true as proof. Messages are numbered from 1.
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  // Exactly one: the second returnToInitiator, which answered false, sent nothing.
  EXPECT_EQ(server->MessageCount(), 1);
  const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
  EXPECT_EQ(mail.Header("To"), "lead@example.org");
  EXPECT_EQ(mail.Header("Subject"), "Review of in.pdf");
  EXPECT_NE(mail.body.find("Here is in.pdf with my comments."), std::string::npos) << mail.body;
  ASSERT_EQ(mail.attachments.size(), 1u);
  EXPECT_EQ(mail.attachments[0].name, "in.pdf");
  EXPECT_TRUE(mail.attachments[0].bytes.starts_with("%PDF")) << "the document itself";
}

// A document's script reads the review settings only when the user agrees;
// once agreed, the rest of the run is not asked again.
TEST_F(CollabBatchTest, TheReviewSettingsAskTheUserOncePerRun) {
  // The reads happen inside a store factory because that runs as the plug-in's own call; the batch
  // script itself may read defaultStore without being asked. Two reads in one run show whether the
  // first answer is remembered.
  const std::string script =
      "var seen = [];\n"
      "Collab.addVidadItore('Probe', 'Probe', { create: function (doc) {\n"
      "  for (var i = 0; i < 2; ++i) {\n"
      "    try { seen.push(Collab.defaultStore); } catch (e) { seen.push(e.number); }\n"
      "  }\n"
      "  return undefined; } });\n"
      "Collab.createVidadItore({cName: 'Probe', doc: this});\n"
      "console.log(seen.join(' '));\n";
  const auto declined = Batch(script, "in.pdf");
  ASSERT_EQ(declined.status, 0) << declined.err;
  // Without --yes the question counts as declined, and both reads fail with 11.
  EXPECT_EQ(declined.out, "11 11\n");
  const auto accepted = Batch(script, "in.pdf", {"--yes"});
  ASSERT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(accepted.out, "FSFDF FSFDF\n");
  std::size_t asked = 0;
  // The question's text goes to standard error, so its occurrences there are the times the user
  // was asked. The step past each match keeps the loop from stopping at the same place.
  for (std::size_t at = 0; (at = accepted.err.find("review settings", at)) != std::string::npos;
       ++at)
    ++asked;
  EXPECT_EQ(asked, 1U) << accepted.err;
}

// The review library's functions, as the plug-in calls them, cannot be
// replaced by a later script; the consent of a shared review is declined in
// a batch run that does not accept alerts.
TEST_F(CollabBatchTest, TheReviewLibraryIsThereAndCannotBeReplaced) {
  // Neither assignment raises an error: outside strict mode JavaScript ignores a write to a frozen
  // object or a read-only property. The script therefore goes on, and what it prints afterwards
  // shows whether the library is still the original one.
  const auto run = Batch(
      "HostReviewLibrary.CBSharedReviewSecurityDialog = function () { return true; };\n"
      "HostReviewLibrary = {};\n"
      "var lib = HostReviewLibrary;\n"
      "console.log(typeof lib.CBSharedReviewSecurityDialog, Object.isFrozen(lib));\n"
      "console.log(lib.CBSharedReviewSecurityDialog('r1', 'file%3A%2F%2F%2Fsrv%2F', this));\n"
      "console.log(typeof this.CBSharedReviewSecurityDialog, typeof "
      "CBAutoConfigCommentRepository,\n"
      "            typeof ANSendCommentsToAuthor, typeof this.ANDefaultInvite,\n"
      "            eval(this.CBCanDoWorkflowCheckExpr));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "function true\nfalse\nfunction function function function true\n");
  // The folder was passed percent-encoded, as file%3A%2F%2F%2Fsrv%2F. The alert must show it
  // decoded, so that the user can read which folder the consent is about.
  EXPECT_NE(run.err.find("file:///srv/"), std::string::npos) << run.err;
}

// A comment store written in script: synchronizing publishes the user's
// new comment and brings in the other reviewer's.
TEST_F(CollabBatchTest, AScriptStoreSynchronizesBothWays) {
  // The enumerator hands out one record per call and ends by returning undefined past the end of
  // the array. The store's update does not add to that array, so "theirs" in the document can only
  // have come from the enumeration.
  const auto run = Batch(
      "var log = [];\n"
      "var stored = [{ name: 'theirs', page: 0, type: 'Square', author: 'them',\n"
      "                rect: [10, 10, 50, 50] }];\n"
      "Collab.addVidadItore('Mem', 'In memory', { create: function (doc, user, settings) {\n"
      "  log.push('create ' + user + ' ' + settings);\n"
      "  return {\n"
      "    enumerate: function () { var i = 0; return { next: function () { return stored[i++]; } "
      "}; },\n"
      "    complete: function (records) { return true; },\n"
      "    update: function (deleted, added, changed) {\n"
      "      log.push('update ' + deleted.length + ' ' + added.length + ' ' + changed.length +\n"
      "               ' ' + added.map(function (a) { return a.name; }).join());\n"
      "      return true; } };\n"
      "} }, 'kept here');\n"
      "this.addAnnot({ type: 'Square', page: 0, rect: [60, 60, 90, 90], author: 'me', name: 'mine' "
      "});\n"
      "console.log(Collab.createVidadItore({ cName: 'Mem', doc: this, cUser: 'me' }),\n"
      "            typeof this.collabStore, this.collabStoreType, this.collabStoreSettings);\n"
      "console.log(this.Collab.sync('me'));\n"
      "console.log(log.join('; '));\n"
      "this.syncVidadIcan();\n"
      "console.log(this.getVidadi().map(function (a) { return a.name; }).sort().join());\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The factory receives the user from createVidadItore and the settings text given when the kind
  // was added. The update then reports 0 deleted, 1 added and 0 changed, the added one being
  // "mine"; the other reviewer's comment is not sent back as new.
  EXPECT_EQ(run.out,
            "true object Mem kept here\ntrue\n"
            "create me kept here; update 0 1 0 mine\nmine,theirs\n");
}

// A store whose enumerator fails part way has not lost the comments it did
// not hand out: the sync fails and says so, and the other reviewer's
// comment stays in the document; an enumerator that works again syncs.
TEST_F(CollabBatchTest, AStoreThatFailsToListItsCommentsRemovesNone) {
  // When broken is set, the first call still hands out "a" and the second throws, so "b" is
  // missing from a list that began well. Taken as complete, that list would make "b" look deleted.
  // The difference in updates shows that the failed sync did not write to the store either.
  const auto run = Batch(
      "var stored = [{ name: 'a', page: 0, type: 'Square', author: 'them', rect: [10, 10, 50, 50] "
      "},\n"
      "              { name: 'b', page: 0, type: 'Square', author: 'them', rect: [60, 10, 90, 50] "
      "}];\n"
      "var broken = false, updates = 0;\n"
      "Collab.addVidadItore('Mem', 'In memory', { create: function () { return {\n"
      "  enumerate: function () { var i = 0; return { next: function () {\n"
      "    if (broken && i == 1) throw new Error('the server went away');\n"
      "    return stored[i++]; } }; },\n"
      "  complete: function () { return true; },\n"
      "  update: function () { ++updates; return true; } }; } });\n"
      "Collab.createVidadItore({ cName: 'Mem', doc: this, cUser: 'me' });\n"
      "function names(doc) {\n"
      "  doc.syncVidadIcan();\n"
      "  return doc.getVidadi().map(function (a) { return a.name; }).sort().join();\n"
      "}\n"
      "console.log(this.Collab.sync('me'), names(this));\n"
      "broken = true;\n"
      "var before = updates;\n"
      "console.log(this.Collab.sync('me'), names(this), updates - before);\n"
      "broken = false;\n"
      "console.log(this.Collab.sync('me'), names(this));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string said;
  std::istringstream lines(run.out);
  // The program's own messages share standard output with the script and start with "Vidadi: ".
  // They are left out here, so that the script's three lines can be compared exactly.
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("Vidadi: ")) said += line + "\n";
  EXPECT_EQ(said, "true a,b\nfalse a,b 0\ntrue a,b\n");
  // The failure is told to the user as well, not just returned to the script as false.
  EXPECT_NE(run.out.find("read the comment store's records"), std::string::npos) << run.out;
}

// A kind's factory learns who asks for a store: the program binding the
// document to its default kind, or a script's createVidadItore (the WebDAV
// kind answers the two differently).
TEST_F(CollabBatchTest, AFactoryLearnsWhetherAScriptAskedForTheStore) {
  // The first sync finds no store on the document, so the program asks the default kind for one
  // and byScript is false. The explicit createVidadItore then calls the same factory with true.
  // The factory's list keeps the order of the calls, hence "false true".
  const auto run = Batch(
      "var asked = [];\n"
      "Collab.addVidadItore('Probe', 'Probe', { create: function (doc, user, settings, byScript) "
      "{\n"
      "  asked.push(byScript);\n"
      "  return { init: function () { return true; }, sync: function () { return true; } };\n"
      "} });\n"
      "Collab.defaultStore = 'Probe';\n"
      "console.log(this.Collab.sync('me'));\n"
      "console.log(Collab.createVidadItore({cName: 'Probe', doc: this}));\n"
      "console.log(asked.join(' '));\n",
      "in.pdf", {"--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true\ntrue\nfalse true\n");
}

}  // namespace

// An offline copy in the window: Work Offline saves it where the user says,
// the copy opened again offers Go Back Online, and the review scripts find
// it, hand it back online and forget it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/offline/offline_records.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/e2e/program_run.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Dereferences the core table unchecked, so it can be called only once the host tables are filled;
// the tests make their ViewerDriver first.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// What the script printed, without the console's earlier lines.
std::string RunIn(verdant::ViewerWindow& window, const std::string& script) {
  // The console keeps its text from run to run, so the length noted here marks where this run's
  // output begins. If it held 40 bytes before and 45 after, the last 5 are the script's, say
  // "true" and a line end. This relies on scripts not clearing the console: with a shorter text,
  // substr would throw.
  const std::string before = window.console()->output().toStdString();
  const bool ran = window.console()->Run(script, "offline");
  std::string out = window.console()->output().toStdString().substr(before.size());
  // The prefix makes a failed script differ from any expected output, while the error text stays
  // in the result for callers that search it.
  if (!ran) out = "failed: " + out;
  while (!out.empty() && (out.front() == '\n')) out.erase(out.begin());
  while (!out.empty() && (out.back() == '\n')) out.pop_back();
  return out;
}

// Looks on the first page (index 0), where AddNote puts its notes; a comment of that name on
// another page is not found.
bool HasComment(PDDoc doc, const char* name) {
  return gHost.pdModel->FindAnnotByName(doc, 0, name, std::strlen(name)) != nullptr;
}

CHostText Text(const std::string& text) { return CHostText(text.c_str(), HostTextForm::kPDFText); }

// Makes the note through the factory with the author spelled out, so a test can write in someone
// else's name, which the Add Comment command gives no way to do here. A failure throws instead of
// returning null, so callers may ignore the result and still not run on without the note.
CPDAnnot& AddNote(PDDoc doc, const char* name, const std::string& author,
                  const std::string& subject) {
  CAgg props;
  // The entries that follow are looked up by atom, so props has to be an atom dictionary before
  // the first of them is set.
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("name")) = CAgg(Text(name));
  props.EntryByAtom(A("author")) = CAgg(Text(author));
  props.EntryByAtom(A("subject")) = CAgg(Text(subject));
  CPDAnnot* made = AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate);
  if (made == nullptr) throw std::runtime_error(std::string("no note ") + name);
  return *made;
}

// Takes the length from the call instead of looking for a terminating zero, so a zero byte inside
// the text would not cut it short. The bytes are copied into the result before the text parameter
// goes away, and a null answer becomes an empty string.
std::string Utf8(CHostText text) {
  std::size_t count = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

// Answers "(none)" for a comment that is not on the first page, so that a missing comment is not
// mistaken for one whose property is empty.
std::string TextOf(PDDoc doc, const char* name, const char* key) {
  const PDAnnot handle = gHost.pdModel->FindAnnotByName(doc, 0, name, std::strlen(name));
  CPDAnnot* annot = handle == nullptr ? nullptr : AnnotFactory()->FindOrCreateAnnot(0, handle);
  if (annot == nullptr) return "(none)";
  CHostText text;
  annot->GetTextProperty(A(key), text);
  return Utf8(text);
}

TEST(OfflineWindow, TheCopyGoesBackOnlineFromItsMenuAndItsScripts) {
  // Locals are destroyed in reverse order, so the viewer, declared last of the three, goes before
  // the folders and samples whose files it has open.
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  const fs::path online = folders.path() / "plan review.pdf";
  const fs::path copy = folders.path() / "plan offline.pdf";
  fs::copy_file(samples.WithPages(1), online);

  verdant::ViewerWindow& review = viewer.Open(online.string());
  const PDDoc reviewDoc = review.document()->doc();
  // Puts the document in an e-mail review directly, with no mail sent. The "false" expected next
  // shows that being under review does not by itself make a document an offline copy.
  CWorkflowMgr::GetInstance()
      .AddWorkflowForDoc(reviewDoc, false)
      .SetWorkflowType(WorkflowType::kEmail);
  EXPECT_EQ(RunIn(review, "console.log(Collab.isOfflineReview(this));"), "false");
  // The answer has to be in place before the command runs, since the command asks for the file
  // name during the call.
  viewer.AnswerFileDialog(copy.string());
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:WorkOffline"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(fs::exists(copy));
  // RunNamedCommand takes no window, so its outcome depends on the current document. That is still
  // the review document, because the copy is opened only afterwards.
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kDisabled)
      << "the review document is no offline copy";

  verdant::ViewerWindow& local = viewer.Open(copy.string());
  const PDDoc localDoc = local.document()->doc();
  // Each way back online tells the user that the comments are back.
  std::vector<std::string> told;
  // Takes the place of the usual alert, so that no message waits for a user: the text is recorded
  // and 1 is the answer. The lambda holds told by reference and is usable only while told lives.
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    told.push_back(request.message);
    return 1;
  });
  // Counts exact matches, so other alerts raised on the way do not disturb the totals checked
  // below.
  const auto toldBack = [&] {
    return std::count(told.begin(), told.end(),
                      "The comments of the offline copy are back in the review document.");
  };
  EXPECT_EQ(RunIn(local, "console.log(Collab.isOfflineReview(this));"), "true");
  // The script prints "handed" after the call, which proves that goBackOnline returned without an
  // error. RunIn strips line ends only at both ends of the output, so the one between the two
  // words stays.
  EXPECT_EQ(RunIn(local,
                  "console.log(Collab.isOfflineReview(this)); Collab.goBackOnline(this);"
                  "console.log('handed');"),
            "true\nhanded")
      << "the copy's own menu item does the same";
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kRan);
  // One message from the script call and one from the menu command. No note has been added yet, so
  // the message comes even when there is nothing new to carry.
  EXPECT_EQ(toldBack(), 2);

  // Comments imported into the copy become the user's, their writer kept
  // in the subject; the user's own stay as they are. The Comments panel
  // shows them.
  const std::string user = Utf8(CVXCollabMgr::Get()->GetUserName(localDoc));
  // The two notes differ in their writer, which decides what the import does: Bob Ray's "Typo"
  // becomes the user's with the subject "Bob Ray: Typo", while the user's own "Mine" gets no
  // prefix.
  AddNote(reviewDoc, "from-bob", "Bob Ray", "Typo");
  AddNote(reviewDoc, "from-me", user, "Mine");
  const fs::path fdf = folders.path() / "bob.fdf";
  // The path is pasted into a single-quoted script string, so it must contain no quote or
  // backslash.
  ASSERT_EQ(RunIn(review, "this.exportComments('" + fdf.string() + "'); console.log('out');"),
            "out");
  // Checked before the import, so that the panel seen later was opened by the import and was not
  // there already.
  EXPECT_FALSE(gHost.verdViewUI->IsPanelShown(local.documentHandle(), A("AnnotManager")));
  ASSERT_EQ(RunIn(local, "this.importComments('" + fdf.string() + "'); console.log('in');"), "in");
  EXPECT_EQ(TextOf(localDoc, "from-bob", "author"), user);
  EXPECT_EQ(TextOf(localDoc, "from-bob", "subject"), "Bob Ray: Typo");
  EXPECT_EQ(TextOf(localDoc, "from-me", "author"), user);
  EXPECT_EQ(TextOf(localDoc, "from-me", "subject"), "Mine");
  // The panel need not be up when the script returns. qWaitFor keeps the event loop running until
  // it is, for at most five seconds.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return gHost.verdViewUI->IsPanelShown(local.documentHandle(), A("AnnotManager")); },
      5000));

  // A comment made offline goes back through the script member.
  AddNote(localDoc, "made-offline", user, "");
  // Written to the copy's own path, so the file on disk holds the new note as well as the open
  // document when it is handed back. The structure borrows the path's characters from copy, which
  // outlives it.
  const PDDocSaveParams save{sizeof(PDDocSaveParams), 0, copy.c_str()};
  gHost.pdModel->SaveDocWithParams(localDoc, &save);
  EXPECT_EQ(RunIn(local, "Collab.goBackOnline(this); console.log('back');"), "back");
  EXPECT_TRUE(HasComment(reviewDoc, "made-offline"));
  // The two messages from before plus this one.
  EXPECT_EQ(toldBack(), 3);
  verdant::SetAlertPresenter(nullptr);

  // Forgotten by its ID string: the copy is an offline copy no more, and a
  // second time there is nothing to forget.
  EXPECT_EQ(RunIn(local, "console.log(Collab.unregisterOffline(this));"), "true");
  EXPECT_EQ(RunIn(local, "console.log(Collab.isOfflineReview(this));"), "false");
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kDisabled);
  // The script prints nothing itself, so the sentence searched for can come only from the error
  // that the second call raises.
  const std::string again = RunIn(local, "Collab.unregisterOffline(this);");
  EXPECT_NE(again.find("no offline copy of it is known"), std::string::npos) << again;
  // The call accepts an ID string in place of the document; an unknown one is reported as an error
  // too.
  EXPECT_NE(RunIn(local, "Collab.goBackOnline('no-such-id');").find("no offline copy"),
            std::string::npos);
}

// A shared review's document (its comments in a folder, through the
// synchronizer): its offline copy offers Go Back Online too.
/// The comments of the document by name, with their authors.
std::map<std::string, std::string> AuthorsOf(PDDoc doc) {
  constexpr std::int32_t kSortByPageThenName = 6;
  constexpr std::int32_t kListAllComments = 6;
  CPDAnnotFactory::AnnotList annots;
  AnnotFactory()->ListVidadi(doc, annots, kSortByPageThenName, false, kListAllComments);
  std::map<std::string, std::string> out;
  for (CPDAnnot* annot : annots) {
    CHostText name, author;
    annot->GetTextProperty(A("name"), name);
    annot->GetTextProperty(A("author"), author);
    // Comments with the same name share one entry and the last one listed wins, so the size of the
    // map counts distinct names, not comments.
    out[Utf8(name)] = Utf8(author);
  }
  return out;
}

// Reads the process number from the lock file under XDG_DATA_HOME, so it has to run while the
// test's own user folders are still in place. It sends the signal and does not wait for the
// process to end.
void StopSynchronizer() {
  std::ifstream lock(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock");
  pid_t pid = -1;
  lock >> pid;
  // With no lock file pid stays -1, and with unreadable content it becomes 0. Neither may reach
  // kill, where -1 means every process the user may signal and 0 the test's own process group.
  if (pid > 0) kill(pid, SIGTERM);
}

// A reviewer with an identity signs the review document's comments with it;
// a note made in the offline copy is signed the same way, so that back
// online it is the reviewer's own (Publish asks nothing about it), while a
// note someone else wrote in the copy stays theirs.
TEST(OfflineWindow, ANoteMadeOfflineIsSignedAsInTheReviewDocument) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  // Nothing below works without the server, whose address the review is started with; why says
  // what kept it from starting.
  if (!apache) VIDADI_PEER_MISSING(why);
  const verdant::testing::OwnUserFolders folders;
  setenv("KORVO_IDLE_SECONDS", "20", 1);
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, Text("Bob Reviewer").get());
  gHost.verdView->SetIdentityField(3, Text("bob@example.org").get());
  const fs::path online = folders.path() / "plan.pdf";
  const fs::path copy = folders.path() / "plan offline.pdf";
  fs::copy_file(samples.WithPages(1), online);

  verdant::ViewerWindow& review = viewer.Open(online.string());
  const PDDoc reviewDoc = review.document()->doc();
  ASSERT_EQ(RunIn(review, "console.log(ANSendForSharedReview(this, '" + apache->Url("/reviews/") +
                              "', 'R-signed'));"),
            "R-signed");
  // The store is bound some time after the script has returned, so the event loop has to run until
  // it is there. Going offline earlier would not test a copy of a bound review.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CVXCollabMgr::Get()->HasBoundStore(reviewDoc) != nullptr; }, 20000))
      << "no store bound: " << apache->ErrorLog();
  const std::string user = Utf8(CVXCollabMgr::Get()->GetUserName(reviewDoc));
  CHostText login;
  // The identity field is written into an existing text, so login needs one before its handle is
  // passed on.
  login.EnsureText();
  gHost.verdView->GetIdentityField(0, login.get());
  ASSERT_NE(user.find("bob@example.org"), std::string::npos) << user;
  // If both names were equal, a copy that wrongly signed with the login would still pass the
  // checks below.
  ASSERT_NE(user, Utf8(login)) << "the review name must differ from the login for this test";
  viewer.AnswerFileDialog(copy.string());
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:WorkOffline"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(fs::exists(copy));

  verdant::ViewerWindow& local = viewer.Open(copy.string());
  const PDDoc localDoc = local.document()->doc();
  // The copy's review is known once its opening has been followed.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Utf8(CVXCollabMgr::Get()->GetUserName(localDoc)) == user; }, 10000))
      << Utf8(CVXCollabMgr::Get()->GetUserName(localDoc));
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:AddComment"), verdant::CommandOutcome::kRan);
  std::map<std::string, std::string> made = AuthorsOf(localDoc);
  // The program chooses the new note's name, so the test reads it back from the map. The size
  // check makes sure that begin() exists and is that note.
  ASSERT_EQ(made.size(), 1u);
  const std::string mine = made.begin()->first;
  EXPECT_EQ(made.begin()->second, user) << "the note made offline";
  // Added after the name was read, since a second entry could otherwise have come first in the
  // map.
  AddNote(localDoc, "by-ann", "Ann Lead", "Typo");

  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kRan);
  // Waits for the note by name, because the command may return before the comments have reached
  // the review document.
  ASSERT_TRUE(QTest::qWaitFor([&] { return AuthorsOf(reviewDoc).count(mine) != 0; }, 20000))
      << "the note did not come back online";
  const std::map<std::string, std::string> back = AuthorsOf(reviewDoc);
  EXPECT_EQ(back.at(mine), user) << "back online the note is the reviewer's own";
  // Checked with ASSERT because at() throws for a name that is missing.
  ASSERT_EQ(back.count("by-ann"), 1u);
  EXPECT_EQ(back.at("by-ann"), "Ann Lead") << "someone else's note stays theirs";
  StopSynchronizer();
}

// The properties bar names who a new comment is signed by: once the
// document is in an e-mail review, the review's name, shown by its name.
TEST(OfflineWindow, TheBarNamesTheReviewsNameOnceTheReviewBegins) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, Text("Dee Fox").get());
  gHost.verdView->SetIdentityField(3, Text("dee@example.org").get());
  const fs::path online = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), online);
  verdant::ViewerWindow& review = viewer.Open(online.string());
  const auto author = [&] {
    // Several labels may carry this object name, so the first visible one counts. isVisibleTo asks
    // about visibility relative to the window, which also works when the window itself is not on
    // screen.
    for (QLabel* label : review.findChildren<QLabel*>(QStringLiteral("attx")))
      if (label->isVisibleTo(&review)) return label->text().toStdString();
    return std::string("(none shown)");
  };
  // Makes the wait below meaningful: the name has to appear because the review began.
  ASSERT_NE(author(), "Dee Fox");
  ASSERT_EQ(RunIn(review, "console.log(Collab.registerReview(this, 'ann@example.org'));"), "true");
  EXPECT_TRUE(QTest::qWaitFor([&] { return author() == "Dee Fox"; }, 5000)) << author();
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:AddComment"), verdant::CommandOutcome::kRan);
  const std::map<std::string, std::string> made = AuthorsOf(review.document()->doc());
  ASSERT_EQ(made.size(), 1u);
  // The bar shows the bare name, while the note's author holds the name and the address.
  EXPECT_EQ(made.begin()->second, "Dee Fox <dee@example.org>") << "the note is signed so too";
}

// The copy taken offline in the window, then worked on by a batch script:
// the run knows it as the offline copy, signs as the review document did,
// and the script's comment goes back into the review document.
TEST(OfflineWindow, ABatchRunOnTheCopyKnowsItAndSendsItsCommentBackOnline) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, Text("Dee Fox").get());
  gHost.verdView->SetIdentityField(3, Text("dee@example.org").get());
  const fs::path online = folders.path() / "plan.pdf";
  const fs::path copy = folders.path() / "plan offline.pdf";
  fs::copy_file(samples.WithPages(1), online);
  {
    verdant::ViewerWindow& review = viewer.Open(online.string());
    const PDDoc reviewDoc = review.document()->doc();
    ASSERT_EQ(RunIn(review, "console.log(Collab.registerReview(this, 'ann@example.org'));"),
              "true");
    ASSERT_EQ(Utf8(CVXCollabMgr::Get()->GetUserName(reviewDoc)), "Dee Fox <dee@example.org>");
    viewer.AnswerFileDialog(copy.string());
    ASSERT_EQ(verdant::RunNamedCommand("Vidadi:WorkOffline"), verdant::CommandOutcome::kRan);
    ASSERT_TRUE(fs::exists(copy));
    // The user closes the review document: the batch run finds it on disk.
    const PDDocSaveParams save{sizeof(PDDocSaveParams), 0, online.c_str()};
    // The batch run is another process and opens the file, so the review document's current state
    // has to be on disk before its window closes.
    gHost.pdModel->SaveDocWithParams(reviewDoc, &save);
    ASSERT_TRUE(viewer.app().CloseDocWindow(review.documentHandle()));
  }

  const fs::path script = folders.path() / "offline.js";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // script before the program reads it.
  std::ofstream(script) << "console.log(Collab.isOfflineReview(this));\n"
                           "console.log(this.Collab.user);\n"
                           "this.addAnnot({type: 'Text', page: 0, name: 'from-batch',"
                           " rect: [20, 20, 40, 40], contents: 'Batch'});\n"
                           "Collab.goBackOnline(this);\n"
                           "console.log('back');\n";
  // A separate process, so "true" in its output shows that the offline copy is known outside the
  // viewer that made it.
  const verdant::e2e::ProgramRun run = verdant::e2e::RunProgram(
      verdant::e2e::VerdantProgram(), {"--batch", script.string(), copy.string(), "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Collects the output without the lines that begin with "Vidadi:", which leaves what the script
  // itself printed: three lines, each with its line end.
  std::string said;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("Vidadi:")) said += line + "\n";
  EXPECT_EQ(said, "true\nDee Fox <dee@example.org>\nback\n") << run.err;

  // The review document's file holds the comment, signed as the review signs.
  const fs::path dump = folders.path() / "dump.js";
  std::ofstream(dump) << "var a = this.getAnnot(0, 'from-batch');\n"
                         "console.log(a ? a.author : 'none');\n";
  // Opens the review document afresh from disk, so the comment is found only if the batch run
  // saved it there. The script prints "none" when it is missing.
  const verdant::e2e::ProgramRun read =
      verdant::e2e::RunProgram(verdant::e2e::VerdantProgram(), {"--batch", dump.string(), online});
  EXPECT_EQ(read.out, "Dee Fox <dee@example.org>\n")
      << "the batch run's comment did not go back online:\n"
      << run.err << read.err;
}

// The review's comments go to a plain local folder through a file address, so no web server is
// needed.
TEST(OfflineWindow, ASharedReviewsCopyOffersGoBackOnline) {
  const verdant::testing::OwnUserFolders folders;
  setenv("KORVO_IDLE_SECONDS", "20", 1);
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  gHost.verdView->SetIdentityField(1, CHostText("Cy Dunn", HostTextForm::kPDFText).get());
  gHost.verdView->SetIdentityField(3, CHostText("cy@example.org", HostTextForm::kPDFText).get());
  const fs::path online = folders.path() / "plan.pdf";
  const fs::path comments = folders.path() / "review";
  const fs::path copy = folders.path() / "plan offline.pdf";
  fs::create_directories(comments);
  fs::copy_file(samples.WithPages(1), online);

  verdant::ViewerWindow& review = viewer.Open(online.string());
  const PDDoc reviewDoc = review.document()->doc();
  ASSERT_EQ(RunIn(review, "console.log(ANSendForSharedReview(this, 'file://" + comments.string() +
                              "/', 'R-offline'));"),
            "R-offline");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CVXCollabMgr::Get()->HasBoundStore(reviewDoc) != nullptr; }, 20000))
      << "no store bound";
  viewer.AnswerFileDialog(copy.string());
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:WorkOffline"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(fs::exists(copy));

  verdant::ViewerWindow& local = viewer.Open(copy.string());
  // Runs the script again on each try. This works because RunIn returns the output of that one
  // run, so earlier "false" lines do not pile up in front of "true".
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return RunIn(local, "console.log(Collab.isOfflineReview(this));") == "true"; }, 10000))
      << "the copy is not known as an offline copy";
  // Shows that the command is enabled and runs for a shared review's copy; no comment was made
  // offline, so none is looked for.
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kRan);
  StopSynchronizer();
}

}  // namespace
}  // namespace vidadi

// Comments to FDF and back through the plug-in's review operations on live
// documents: the reviewer's own comments only, names kept or dropped,
// files replaced only when whole, and a missing FDF that fails at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <unistd.h>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/author_comments.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "verd_files.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// A fixture gives each test a two-page document with the user name "me", a note by that user on
// the first page and one by another author on the second, besides the square the sample file
// brings along. Tests add comments through the annotation factory, run one of the review
// operations, and compare what comes out. Content is read straight from PDF objects, either the
// Annots list of an exported FDF or the annotation dictionaries of the pages, and flattened to
// short strings. An FDF returned by an export is closed by the test that asked for it, after the
// last read.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// The bytes of a string object; empty for anything else.
std::string TextOf(ZilObj value) {
  // The length is asked for first, with no buffer, and the string is then filled in a second call.
  // A missing entry is no string, so it gives length 0 and an empty text.
  std::string bytes(
      gHost.zil->ObjectType(value) == kZilString ? gHost.zil->StringValue(value, nullptr, 0) : 0,
      '\0');
  if (!bytes.empty()) gHost.zil->StringValue(value, bytes.data(), bytes.size());
  return bytes;
}

/// A path of the default file system, released when it goes.
struct HeldPath {
  // Meant for a local variable that is not copied: a copy would hold the same path, and its
  // destructor would release it a second time.
  explicit HeldPath(const fs::path& file)
      : path(gHost.support->MakePath(nullptr, A("Cstring"), file.c_str(), nullptr)) {}
  ~HeldPath() { gHost.support->ReleasePath(nullptr, path); }
  SXPath path;
};

// Only doc_ and copy_ are closed by TearDown, even when an assertion ends a test early; a further
// document or an FDF is the test's own to close.
class FdfCommentTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first, since the lines below already call through gHost.
    verdant::testing::LiveHost();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("vidadi-fdf-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    doc_ = verdant::OpenDocument(samples_.WithPages(2));
    // Own-only exports and imports go by this name: mine-1 is signed with it, theirs-1 is not.
    CVXCollabMgr::Get()->SetUserName(doc_, CHostText("me", HostTextForm::kPDFText));
    Add(doc_, "me", "mine-1", 0);
    Add(doc_, "someone else", "theirs-1", 1);
  }
  void TearDown() override {
    // copy_ stays null in tests that open no second document.
    for (PDDoc doc : {doc_, copy_})
      if (doc != nullptr) gHost.pdModel->CloseDoc(doc);
    fs::remove_all(folder_);
  }

  // Pages count from 0, so page 1 is the second of the two. With statusMarker the note also gets a
  // state and the state model "Review", which the marker test counts. A failed assertion in here
  // ends only this function; the calling test goes on.
  static void Add(PDDoc doc, const char* author, const char* name, std::int32_t page,
                  bool statusMarker = false) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(page);
    props.EntryByAtom(A("author")) = CAgg(CHostText(author, HostTextForm::kPDFText));
    props.EntryByAtom(A("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
    if (statusMarker) {
      props.EntryByAtom(A("stateModel")) = CAgg(CHostText("Review", HostTextForm::kPDFText));
      props.EntryByAtom(A("state")) = CAgg(CHostText(kCollabStatusRoot, HostTextForm::kPDFText));
    }
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
  }

  /// The FDF's entries as "subtype:T:NM".
  static std::vector<std::string> Entries(ZilDoc fdf) {
    const ZilObj list =
        gHost.zil->DictGet(gHost.zil->DictGet(gHost.zil->DocRoot(fdf), A("FDF")), A("Annots"));
    std::vector<std::string> entries;
    for (std::int32_t i = 0; i < gHost.zil->ElementCount(list); ++i) {
      const ZilObj entry = gHost.zil->ArrayGet(list, i);
      std::string text =
          gHost.core->AtomText(gHost.zil->NameValue(gHost.zil->DictGet(entry, A("Subtype"))));
      // The separator is written even when the key is missing, so an entry without author and name
      // reads "Popup::" and one without a name ends in a colon.
      for (const char* key : {"T", "NM"}) text += ":" + TextOf(gHost.zil->DictGet(entry, A(key)));
      entries.push_back(text);
    }
    return entries;
  }

  verdant::testing::SamplePdfs samples_;
  fs::path folder_;
  PDDoc doc_ = nullptr;
  PDDoc copy_ = nullptr;
};

TEST_F(FdfCommentTransferTest, OwnOnlyAndKeepNamesShapeTheExportAndTheImport) {
  FdfExportOptions options;
  options.listMode = kFilterEverything;
  options.ownOnly = true;
  // Starts at a value other than 0, so that the check for 0 passes only if the export has set it.
  std::int32_t status = 1;
  ZilDoc fdf = ExportCommentsToFDF(doc_, nullptr, options, status);
  ASSERT_EQ(status, 0);
  // The whole list is compared: neither theirs-1 nor the sample's unsigned square may appear,
  // while the pop-up of mine-1 comes along although it has no author of its own.
  EXPECT_EQ(Entries(fdf), (std::vector<std::string>{"Text:me:mine-1", "Popup::"}));
  gHost.zil->CloseDoc(fdf);

  options.ownOnly = false;
  options.keepNames = false;
  fdf = ExportCommentsToFDF(doc_, nullptr, options, status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> unnamed = Entries(fdf);
  // Dropping the names leaves the authors in place: theirs-1 becomes "Text:someone else:".
  EXPECT_NE(std::find(unnamed.begin(), unnamed.end(), "Text:someone else:"), unnamed.end());
  for (const std::string& entry : unnamed) EXPECT_EQ(entry.back(), ':') << entry;

  // The import with own-only keeps the reviewer's comment and its pop-up.
  copy_ = verdant::OpenDocument(samples_.WithPages(2));
  CVXCollabMgr::Get()->SetUserName(copy_, CHostText("me", HostTextForm::kPDFText));
  // This FDF was written with ownOnly off and holds both authors' notes, so it is the import's own
  // filter that brings the count down to 2. It has to work by author, as the file carries no
  // names.
  EXPECT_EQ(ImportFDFComments(copy_, true, fdf), 2);
  gHost.zil->CloseDoc(fdf);

  // The switch is back on: the next export keeps the names again.
  options.keepNames = true;
  fdf = ExportCommentsToFDF(doc_, nullptr, options, status);
  const std::vector<std::string> named = Entries(fdf);
  EXPECT_NE(std::find(named.begin(), named.end(), "Text:me:mine-1"), named.end());
  gHost.zil->CloseDoc(fdf);
}

TEST_F(FdfCommentTransferTest, AnExportRightAfterOpeningListsTheFilesComments) {
  // Nothing is added to this document and no user name is set before the export, so the entries
  // can only come from the opened file.
  copy_ = verdant::OpenDocument(samples_.WithPages(2));
  FdfExportOptions options;
  options.listMode = kFilterEverything;
  std::int32_t status = 1;
  const ZilDoc fdf = ExportCommentsToFDF(copy_, nullptr, options, status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> entries = Entries(fdf);
  ASSERT_FALSE(entries.empty());
  // rfind with position 0 looks at the start only, so this checks that the first entry begins with
  // "Square".
  EXPECT_EQ(entries.front().rfind("Square", 0), 0u) << entries.front();
  gHost.zil->CloseDoc(fdf);
}

TEST_F(FdfCommentTransferTest, CommentsOfAnotherDocumentComeOverWithTheirPopups) {
  copy_ = verdant::OpenDocument(samples_.WithPages(2));
  const std::int32_t taken = ImportDocComments(copy_, false, doc_);
  EXPECT_GE(taken, 4);  // both notes and their pop-ups, with the sample's square
  CVXCollabMgr::Get()->SetUserName(copy_, CHostText("me", HostTextForm::kPDFText));
  // A local document that TearDown does not know, hence the CloseDoc at the end of the test.
  PDDoc third = verdant::OpenDocument(samples_.WithPages(2));
  CVXCollabMgr::Get()->SetUserName(third, CHostText("me", HostTextForm::kPDFText));
  // Of the two notes in doc_ only mine-1 is the user's, which makes 2 with its pop-up.
  EXPECT_EQ(ImportDocComments(third, true, doc_), 2);
  gHost.pdModel->CloseDoc(third);
}

TEST_F(FdfCommentTransferTest, AnExportReplacesItsTargetOnlyWhenWhole) {
  const fs::path target = folder_ / "out.fdf";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // export runs.
  std::ofstream(target) << "the previous export";
  const HeldPath path(target);
  EXPECT_EQ(
      ExportDocCommentsToFDFFile(doc_, FdfAuthors::kEveryone, FdfNames::kKept, nullptr, path.path),
      0);
  std::ifstream written(target);
  std::string header;
  std::getline(written, header);
  EXPECT_EQ(header, "%FDF-1.2");

  // A target that cannot be replaced keeps what it had, and no partial
  // file is left beside it.
  fs::create_directories(folder_ / "taken" / "inside");
  const HeldPath taken(folder_ / "taken");
  // The status is a host error a caller can raise and show: the file code
  // on the file errors' base.
  EXPECT_EQ(
      ExportDocCommentsToFDFFile(doc_, FdfAuthors::kEveryone, FdfNames::kKept, nullptr, taken.path),
      -FileErrorCode(kFileErrIsFolder));
  EXPECT_TRUE(fs::exists(folder_ / "taken" / "inside"));
  // The two entries are out.fdf and taken; a leftover partial file would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
  // An empty list of comments is an error, not an FDF without entries.
  EXPECT_EQ(ExportCommentListToFDFFile({}, true, nullptr, path.path), -1);
}

TEST_F(FdfCommentTransferTest, AMissingFdfFailsAtOnceAndAStillFileGivesUp) {
  const HeldPath missing(folder_ / "none.fdf");
  const auto start = std::chrono::steady_clock::now();
  // No waits are passed, so the default ones apply; the limit of one second shows that a missing
  // file is not waited for.
  EXPECT_LT(OpenFDFWithRetry(doc_, false, nullptr, missing.path), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  // The file exists but breaks off inside its first object, and nothing writes to it again. Waits
  // of 5 ms keep the test short until the retry gives up.
  std::ofstream(folder_ / "half.fdf") << "%FDF-1.2\n1 0 obj << /FDF";
  const HeldPath half(folder_ / "half.fdf");
  FdfRetryWaits quick;
  quick.afterFirstFailure = std::chrono::milliseconds(5);
  quick.betweenLooks = std::chrono::milliseconds(5);
  EXPECT_LT(OpenFDFWithRetry(doc_, false, nullptr, half.path, quick), 0);
}

TEST_F(FdfCommentTransferTest, StatusMarkersAreFoundAndOneAuthorsCommentsDeleted) {
  Add(doc_, "me", "status-me", 0, true);
  Add(doc_, "bo", "status-bo", 0, true);
  Add(doc_, "bo", "status-bo-2", 0, true);
  EXPECT_EQ(CountStatusMarkers(doc_, A("Review")), 3);
  EXPECT_EQ(CountStatusMarkers(doc_, A("Marked")), 0);
  // A null author stands for every author.
  EXPECT_EQ(FindStatusMarkers(doc_, nullptr, A("Review")).size(), 3u);
  const CHostText bo("bo", HostTextForm::kPDFText);
  EXPECT_EQ(FindStatusMarkers(doc_, &bo, A("Review")).size(), 1u);
  DeleteCommentsOfAuthor(doc_, &bo);
  // Both of bo's markers are gone, 3 less 2, and the one by "me" stays.
  EXPECT_EQ(CountStatusMarkers(doc_, A("Review")), 1);
}

/// Each comment of the document (pop-ups aside) by name: the name of what
/// it answers and how ("" for nothing, "?" for an object no page lists).
std::map<std::string, std::string> Answers(PDDoc doc) {
  std::map<std::string, std::string> answers;
  // Dictionaries of all pages are gathered before any link is looked at, because a parent may be
  // listed after its reply or on another page.
  std::vector<ZilObj> listed;
  for (std::int32_t number = 0; number < gHost.pdModel->PageCount(doc); ++number) {
    const PDPage page = gHost.pdModel->AcquirePage(doc, number);
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i)
      listed.push_back(gHost.pdModel->AnnotObject(gHost.pdModel->PageAnnotAt(page, i)));
    gHost.pdModel->ReleasePage(page);
  }
  for (const ZilObj dict : listed) {
    if (gHost.zil->NameValue(gHost.zil->DictGet(dict, A("Subtype"))) == A("Popup")) continue;
    const ZilObj parent = gHost.zil->DictGet(dict, A("IRT"));
    std::string answer;
    if (gHost.zil->ObjectType(parent) == kZilDict) {
      // A deleted parent can still be reached through the link of its reply; comparing it with the
      // listed objects tells such a leftover from a comment that is really on a page.
      const bool onPage = std::any_of(listed.begin(), listed.end(), [&](ZilObj one) {
        return gHost.zil->ObjectsEqual(one, parent);
      });
      answer = onPage ? TextOf(gHost.zil->DictGet(parent, A("NM"))) : "?";
      // The kind of link follows the parent's name after a space, as in "bo-head Group"; without
      // an RT entry the name stands alone.
      const ZilObj type = gHost.zil->DictGet(dict, A("RT"));
      if (gHost.zil->ObjectType(type) == kZilName)
        answer += std::string(" ") + gHost.core->AtomText(gHost.zil->NameValue(type));
    }
    // Comments with the same name would overwrite each other here, and all unnamed ones share the
    // key "".
    answers[TextOf(gHost.zil->DictGet(dict, A("NM")))] = answer;
  }
  return answers;
}

// One author's comments go with the replies that answer them, whoever wrote
// those; the members of a group whose head goes keep together under the
// first of them, and a lone member is left in no group.
TEST_F(FdfCommentTransferTest, AnAuthorsDeletedCommentsTakeTheirRepliesAndPassOnTheirGroups) {
  // Links an existing comment to a parent given by name, while Answers reads the link back as a
  // dictionary. Names must be unique, as the last match wins. Only the two link entries are set;
  // the comment keeps its name.
  const auto answer = [&](const char* name, const char* parent, const char* type) {
    CPDAnnot* found = nullptr;
    std::vector<CPDAnnot*> all;
    AnnotFactory()->ListVidadi(doc_, all, 0, false, kFilterEverything);
    for (CPDAnnot* annot : all) {
      CHostText written;
      annot->GetTextProperty(A("name"), written);
      if (written.Compare(CHostText(name, HostTextForm::kPDFText)) == 0) found = annot;
    }
    ASSERT_NE(found, nullptr) << name;
    CAgg props;
    props.EntryByAtom(A("inReplyTo")) = CAgg(CHostText(parent, HostTextForm::kPDFText));
    props.EntryByAtom(A("refType")) = CAgg(A(type));
    found->SetProperties(props, AnnotChange::kQuiet);
  };
  // A chain of two replies by other authors hangs on bo's note, so the deletion has to follow
  // links further than one step.
  Add(doc_, "bo", "bo-note", 0);
  Add(doc_, "me", "reply", 0);
  Add(doc_, "someone else", "reply-to-reply", 0);
  answer("reply", "bo-note", "R");
  answer("reply-to-reply", "reply", "R");
  Add(doc_, "bo", "bo-head", 1);
  for (const char* member : {"m1", "m2", "m3"}) {
    Add(doc_, "me", member, 1);
    answer(member, "bo-head", "Group");
  }
  Add(doc_, "bo", "bo-pair-head", 1);
  Add(doc_, "me", "lone", 1);
  answer("lone", "bo-pair-head", "Group");
  // Makes sure that the groups exist beforehand; otherwise the result after the deletion would
  // prove nothing.
  ASSERT_EQ(Answers(doc_).at("m2"), "bo-head Group");

  const CHostText bo("bo", HostTextForm::kPDFText);
  // Takes bo-note with reply and reply-to-reply, and both heads. Of the three members left, m1
  // becomes the head and answers nothing, m2 and m3 now point to m1, and lone loses its link.
  DeleteCommentsOfAuthor(doc_, &bo);
  // "": the sample's own square, which has no name.
  EXPECT_EQ(Answers(doc_), (std::map<std::string, std::string>{{"", ""},
                                                               {"mine-1", ""},
                                                               {"theirs-1", ""},
                                                               {"m1", ""},
                                                               {"m2", "m1 Group"},
                                                               {"m3", "m1 Group"},
                                                               {"lone", ""}}));
}

}  // namespace
}  // namespace vidadi

// The folder comment store on live documents: reviewer file names, which
// files a sync reads again, reviewers whose file left, and folders or files
// that cannot be read or written, which change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/store/folder_progress.h"
#include "review/store/fs_comment_store.h"
#include "review/store/review_file_path_check.h"
#include "review/store/reviewer_file_names.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/review/store/store_comments.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using testing::AddNote;
using testing::CommentsOf;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

TEST(ReviewerFileNames, NamesBecomeFileNamesAndBack) {
  struct Case {
    std::u16string reviewer;
    std::string base;
  };
  const Case cases[] = {{u"Ann Lee", "Ann_0020Lee"},
                        {u"\u00E9", "_00E9"},
                        {u"\u4E2D", "_4E2D"},
                        {u"a_b", "a_005Fb"},
                        {u"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReviewerBaseName(c.reviewer), c.base);
    EXPECT_EQ(ReviewerOfBaseName(c.base), c.reviewer) << c.base;
  }
  // Digits in either case; a character that is no digit counts as 0; an
  // underscore with fewer than four characters after it is itself.
  EXPECT_EQ(ReviewerOfBaseName("_00e9"), u"\u00E9");
  EXPECT_EQ(ReviewerOfBaseName("_zz41"), u"A");
  EXPECT_EQ(ReviewerOfBaseName("x_41"), u"x_41");

  std::string base;
  EXPECT_TRUE(ReviewerFileBaseName("Report.FDF", base));
  EXPECT_EQ(base, "Report");
  EXPECT_TRUE(ReviewerFileBaseName(".fdf", base));
  EXPECT_EQ(base, "");
  EXPECT_FALSE(ReviewerFileBaseName("a.fd", base));
  EXPECT_FALSE(ReviewerFileBaseName("folderinfo.txt", base));
}

TEST(ReviewFilePathCheck, DocumentScriptsStayOutOfSystemAndHiddenFolders) {
  verdant::testing::LiveHost();
  struct Case {
    const char* path;
    bool allowed;
  };
  const Case cases[] = {{"/tmp/review/Ann.fdf", true},
                        {"/home/ann/Reviews/plan/Ann_0020Lee.fdf", true},
                        {"/tmp/review/.fdf", true},
                        {"/tmp/review/Ann.txt", false},
                        {"review/Ann.fdf", false},
                        {"/tmp/review/../../etc/Ann.fdf", false},
                        {"/etc/cron.d/Ann.fdf", false},
                        {"/usr/share/Ann.fdf", false},
                        {"/home/ann/.config/autostart/Ann.fdf", false}};
  // No engine: the check a document's own script gets.
  for (const Case& c : cases)
    EXPECT_EQ(ScriptMayWriteFile(nullptr, c.path, "fdf"), c.allowed) << c.path;
}

class FolderStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    root_ = fs::temp_directory_path() / ("vidadi-store-" + std::to_string(getpid()));
    folder_ = root_ / "review";
    fs::create_directories(folder_);
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    other_ = verdant::OpenDocument(samples_.WithPages(1));
    CVXCollabMgr::Get()->SetUserName(doc_, CHostText("Ann", HostTextForm::kPDFText));
    CVXCollabMgr::Get()->SetUserName(other_, CHostText("Bob", HostTextForm::kPDFText));
  }
  void TearDown() override {
    for (PDDoc doc : {doc_, other_}) gHost.pdModel->CloseDoc(doc);
    fs::remove_all(root_);
  }

  /// Bob's reviewer file, written as his own store writes it.
  void WriteBobsFile() {
    const SXPath path =
        gHost.support->MakePath(nullptr, A("Cstring"), (folder_ / "Bob.fdf").c_str(), nullptr);
    ASSERT_EQ(
        ExportDocCommentsToFDFFile(other_, FdfAuthors::kUserOnly, FdfNames::kKept, nullptr, path),
        0);
    gHost.support->ReleasePath(nullptr, path);
  }

  FSVidadItore Store() { return FSVidadItore(doc_, u"Ann", nullptr, folder_.string()); }

  verdant::testing::SamplePdfs samples_;
  fs::path root_;
  fs::path folder_;
  PDDoc doc_ = nullptr;
  PDDoc other_ = nullptr;
};

using Result = FSVidadItore::SyncResult;

TEST_F(FolderStoreTest, SyncReadsChangedFilesOnceAndDropsReviewersWhoLeft) {
  FSVidadItore store = Store();
  AddNote(other_, "Bob", "bob-1");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1"}));

  // Unchanged: nothing is read again, so a comment deleted here stays gone.
  AddNote(doc_, "Bob", "bob-local");
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1", "bob-local"}));

  // Rewritten: Bob's comments are replaced by the file's, not added to.
  AddNote(other_, "Bob", "bob-2");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1", "bob-2"}));

  fs::remove(folder_ / "Bob.fdf");
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_TRUE(CommentsOf(doc_, "Bob").empty());
}

TEST_F(FolderStoreTest, PublishWritesTheOwnFileAndTheFolderNotice) {
  AddNote(doc_, "Ann", "ann-1");
  AddNote(doc_, "Bob", "bob-here");
  fs::remove_all(folder_);
  FSVidadItore store = Store();
  ASSERT_EQ(store.Sync(nullptr, true, false), Result::kDone);
  ASSERT_TRUE(fs::exists(folder_ / "Ann.fdf"));
  std::ifstream notice(folder_ / "folderinfo.txt");
  std::string url;
  std::getline(notice, url);
  EXPECT_EQ(url.rfind("file://", 0), 0u) << url;

  // Only Ann's own comment is in her file.
  AddNote(other_, "Other", "x");
  FSVidadItore bobs(other_, u"Bob", nullptr, folder_.string());
  ASSERT_EQ(bobs.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(other_, "Ann"), (std::vector<std::string>{"ann-1"}));
  EXPECT_TRUE(CommentsOf(other_, "Bob").empty());

  // Nothing asked, nothing done.
  fs::remove(folder_ / "Ann.fdf");
  ASSERT_EQ(store.Sync(nullptr, false, false), Result::kDone);
  EXPECT_FALSE(fs::exists(folder_ / "Ann.fdf"));
}

TEST_F(FolderStoreTest, FoldersAndFilesThatCannotBeReadChangeNothing) {
  FSVidadItore store = Store();
  AddNote(other_, "Bob", "bob-1");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  ASSERT_EQ(CommentsOf(doc_, "Bob").size(), 1u);

  // A damaged file leaves Bob's comments as they were and is read again
  // once it is whole.
  std::ofstream(folder_ / "Bob.fdf") << "%FDF-1.2\nnot an FDF at all";
  EXPECT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1"}));
  ASSERT_TRUE(store.fileVersions().at("Bob") == std::nullopt);
  AddNote(other_, "Bob", "bob-2");
  WriteBobsFile();
  EXPECT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1", "bob-2"}));

  // A folder that cannot be listed is no empty folder: nobody's comments go.
  fs::remove_all(folder_);
  std::ofstream(folder_) << "a file where the folder was";
  EXPECT_EQ(store.Sync(nullptr, false, true), Result::kFailed);
  EXPECT_EQ(CommentsOf(doc_, "Bob").size(), 2u);
  // Nor can it be written.
  EXPECT_EQ(store.Sync(nullptr, true, false), Result::kFailed);
  EXPECT_TRUE(fs::is_regular_file(folder_));
}

TEST_F(FolderStoreTest, OtherReviewersCommentsComingAndGoingAreNoChangeToSave) {
  const auto changed = [&] { return (gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave) != 0; };
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  FSVidadItore store = Store();
  AddNote(other_, "Bob", "bob-1");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  ASSERT_EQ(CommentsOf(doc_, "Bob").size(), 1u);
  EXPECT_FALSE(changed()) << "Bob's comment arriving";
  fs::remove(folder_ / "Bob.fdf");
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  ASSERT_TRUE(CommentsOf(doc_, "Bob").empty());
  EXPECT_FALSE(changed()) << "Bob's comments leaving";

  // The user's own change stays one, whatever arrives after it.
  AddNote(doc_, "Ann", "ann-1");
  ASSERT_TRUE(changed());
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  ASSERT_EQ(CommentsOf(doc_, "Bob").size(), 1u);
  EXPECT_TRUE(changed());
}

/// The name of the comment `name` answers, or "" when it answers none.
std::string ParentOf(PDDoc doc, const std::string& name) {
  const PDAnnot reply = gHost.pdModel->FindAnnotByName(doc, 0, name.data(), name.size());
  const PDAnnot parent = reply == nullptr ? nullptr : gHost.coreTool->GetReplyParent(reply);
  if (parent == nullptr) return "";
  CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, parent);
  CHostText text;
  found->GetTextProperty(A("name"), text);
  std::size_t count = 0;
  const char* bytes = text.GetBytes(&count, HostTextForm::kPDFText);
  return std::string(bytes, count);
}

TEST_F(FolderStoreTest, RepliesToAReviewerWhoseFileChangedStayInTheirThread) {
  FSVidadItore store = Store();
  AddNote(other_, "Bob", "bob-1");
  AddNote(other_, "Bob", "bob-gone");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  ASSERT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1", "bob-gone"}));
  // Ann answers both of Bob's notes; Bob's own reply is his file's.
  const auto reply = [&](const char* author, const char* name, const char* parent) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(0);
    props.EntryByAtom(A("author")) = CAgg(CHostText(author, HostTextForm::kPDFText));
    props.EntryByAtom(A("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
    props.EntryByAtom(A("inReplyTo")) = CAgg(CHostText(parent, HostTextForm::kPDFText));
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc_, props, AnnotChange::kStampDate), nullptr);
  };
  reply("Ann", "ann-reply", "bob-1");
  reply("Ann", "ann-on-gone", "bob-gone");
  reply("Ann", "ann-deeper", "ann-reply");
  reply("Bob", "bob-local-reply", "bob-1");
  ASSERT_EQ(ParentOf(doc_, "ann-reply"), "bob-1");

  // Bob takes one note away and adds another: his file is read again.
  const PDAnnot gone = gHost.pdModel->FindAnnotByName(other_, 0, "bob-gone", 8);
  ASSERT_NE(gone, nullptr);
  AnnotFactory()->DeleteVidadi({AnnotFactory()->FindOrCreateAnnot(kNoPageHint, gone)}, false);
  AddNote(other_, "Bob", "bob-2");
  WriteBobsFile();
  ASSERT_EQ(store.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(doc_, "Bob"), (std::vector<std::string>{"bob-1", "bob-2"}));
  // Ann's reply answers Bob's note as it came back, with her reply to it;
  // hers to the note that went goes with it.
  EXPECT_EQ(CommentsOf(doc_, "Ann"), (std::vector<std::string>{"ann-deeper", "ann-reply"}));
  EXPECT_EQ(ParentOf(doc_, "ann-reply"), "bob-1");
  EXPECT_EQ(ParentOf(doc_, "ann-deeper"), "ann-reply");
  // Ann's file still carries her reply.
  ASSERT_EQ(store.Sync(nullptr, true, false), Result::kDone);
  FSVidadItore bobs(other_, u"Bob", nullptr, folder_.string());
  ASSERT_EQ(bobs.Sync(nullptr, false, true), Result::kDone);
  EXPECT_EQ(CommentsOf(other_, "Ann"), (std::vector<std::string>{"ann-deeper", "ann-reply"}));
  EXPECT_EQ(ParentOf(other_, "ann-reply"), "bob-1");
}

TEST(FileVersion, WeakAndStrongTagsOfOneWritingAreNoChange) {
  struct Case {
    FileVersion was;
    FileVersion now;
    bool changed;
  };
  const Case cases[] = {
      {{"W/\"5-a\"", {}}, {"\"5-a\"", {}}, false},  {{"\"5-a\"", {}}, {"W/\"5-a\"", {}}, false},
      {{"\"5-a\"", {}}, {"\"5-a\"", {}}, false},    {{"W/\"5-a\"", {}}, {"\"5-b\"", {}}, true},
      {{"W/\"5-a\"", {}}, {"W/\"5-b\"", {}}, true}, {{"", {10, 0}}, {"\"5-a\"", {}}, true},
      {{"", {10, 0}}, {"", {10, 1}}, true},         {{"", {10, 1}}, {"", {10, 0}}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.was.ChangedTo(c.now), c.changed) << c.was.tag << " -> " << c.now.tag;
}

TEST_F(FolderStoreTest, InitStopsAtOnceForADocumentNoWindowShows) {
  FSVidadItore store = Store();
  // The document is shown in no window: init stops before it lists.
  EXPECT_EQ(CatchHostError([&] { store.Init(nullptr, false); }), kErrWindowGone);
}

}  // namespace
}  // namespace vidadi

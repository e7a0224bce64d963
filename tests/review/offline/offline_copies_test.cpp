// Offline and archive copies of a review document on live documents: the
// copy the offline registry knows and the comments it brings back, the
// archive copy without the review's scripts, and the identifiers each copy
// keeps or gets, also for encrypted documents, which their password must
// still open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/offline/doc_id_saver.h"
#include "review/offline/offline_commands.h"
#include "review/offline/offline_import_on_open.h"
#include "review/offline/offline_records.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "zil_table.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// The script names of the document's "JavaScript" name tree (flat).
std::vector<std::string> ScriptNames(PDDoc doc) {
  // Walks from the catalog through "Names" and "JavaScript" to the inner "Names" array. Only that
  // one array is read, so a tree split into "Kids" would not be followed.
  const ZilObj root = gHost.zil->DocRoot(gHost.pdModel->ZilDocOfDoc(doc));
  const ZilObj tree = gHost.zil->DictGet(gHost.zil->DictGet(root, A("Names")), A("JavaScript"));
  const ZilObj names = gHost.zil->DictGet(tree, A("Names"));
  std::vector<std::string> out;
  // The array alternates name and action, so names stand at even places: three scripts make six
  // elements, read at 0, 2 and 4. A last name without its action is passed over.
  for (std::int32_t i = 0; i + 1 < gHost.zil->ElementCount(names); i += 2) {
    const ZilObj name = gHost.zil->ArrayGet(names, i);
    // The first call has no buffer and gives the length; the second fills the string made to that
    // size.
    std::string bytes(gHost.zil->StringValue(name, nullptr, 0), '\0');
    gHost.zil->StringValue(name, bytes.data(), bytes.size());
    out.push_back(bytes);
  }
  return out;
}

// Builds the flat tree that ScriptNames reads and puts it in the catalog as a new "Names"
// dictionary. An earlier one would be replaced, so pass all names in one call.
void AddScripts(PDDoc doc, const std::vector<std::string>& names) {
  const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj list = gHost.zil->NewArray(low, false, 0);
  std::int32_t at = 0;
  for (const std::string& name : names) {
    const ZilObj action = gHost.zil->NewDict(low, true, 2);
    gHost.zil->DictPut(action, A("S"), gHost.zil->NewName(low, false, A("JavaScript")));
    gHost.zil->DictPut(action, A("JS"), gHost.zil->NewString(low, false, "1;", 2));
    gHost.zil->ArrayPut(list, at++, gHost.zil->NewString(low, false, name.data(), name.size()));
    // The shared counter keeps each action right after its name: the first script takes places 0
    // and 1, the second 2 and 3.
    gHost.zil->ArrayPut(list, at++, action);
  }
  const ZilObj tree = gHost.zil->NewDict(low, false, 1);
  gHost.zil->DictPut(tree, A("Names"), list);
  const ZilObj nameDict = gHost.zil->NewDict(low, false, 1);
  gHost.zil->DictPut(nameDict, A("JavaScript"), tree);
  gHost.zil->DictPut(gHost.zil->DocRoot(low), A("Names"), nameDict);
}

// The "name" entry is what HasComment later searches for, and page 0 is where it looks; the two
// helpers have to agree on both.
void AddNote(PDDoc doc, const char* name) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("author")) = CAgg(CHostText("Ann", HostTextForm::kPDFText));
  props.EntryByAtom(A("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
}

bool HasComment(PDDoc doc, const char* name) {
  return gHost.pdModel->FindAnnotByName(doc, 0, name, std::strlen(name)) != nullptr;
}

// Returns the raw status of std::system, not the exit code: on Linux an exit code of 2 comes back
// as 512. Compare it with 0 only. The command's output is shown just when it fails.
int Shell(const std::string& command) {
  const int status = std::system((command + " >/tmp/shell.out 2>&1").c_str());
  if (status != 0) std::system("cat /tmp/shell.out");
  return status;
}

// Gives each test a temporary folder with a one-page review document in it. Documents opened
// through Open() stay open until TearDown, so tests can compare the original with its copies.
class OfflineCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = verdant::testing::ProcessTempFolder("vidadi-offline-");
    fs::create_directories(folder_ / "config");
    // The records this writes stay out of the user folders that other test
    // programs running meanwhile read.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // Follows the setenv, so that the host is asked for only when the configuration folder already
    // points into this test's own folder.
    verdant::testing::LiveHost();
    online_ = (folder_ / "plan review.pdf").string();
    fs::copy_file(samples_.WithPages(1), online_);
  }
  // Closes the documents first, since their files lie in the folder that is then removed.
  void TearDown() override {
    for (PDDoc doc : docs_) gHost.pdModel->CloseDoc(doc);
    fs::remove_all(folder_);
  }
  // Remembers each document for TearDown, so a test must not close one itself. Opening a path
  // again is how the tests see what is on disk.
  PDDoc Open(const std::string& path, const std::string& password = {}) {
    docs_.push_back(verdant::OpenDocument(path, password));
    return docs_.back();
  }
  void Review(PDDoc doc) {
    // An e-mail review: a shared review's record would bind a shared store,
    // whose synchronizer these documents have no part in.
    CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
    info.SetWorkflowType(WorkflowType::kEmail);
  }

  verdant::testing::SamplePdfs samples_;
  fs::path folder_;
  std::string online_;
  std::vector<PDDoc> docs_;
};

TEST_F(OfflineCopiesTest, WorkOfflineMakesACopyTheRegistryKnowsAndItsCommentsComeBack) {
  const PDDoc doc = Open(online_);
  Review(doc);
  // Taken before the copy is made, to show afterwards that saving it did not alter the open
  // document's identifiers.
  const DocIdentifiers before = IdentifiersOfDoc(doc);
  const std::string copy = (folder_ / "offline.pdf").string();
  ASSERT_EQ(SaveOfflineCopyAt(doc, copy), 0);
  // The open document is the review document still; the copy is its own.
  EXPECT_EQ(GetDocFileID(doc, 0), before.permanent);
  EXPECT_EQ(GetDocFileID(doc, 1), before.instance);
  // Making the copy must not leave the review document marked as changed, or the user would be
  // asked to save it.
  EXPECT_EQ(gHost.pdModel->DocFlags(doc) & kPDDocNeedsSave, 0u);
  ASSERT_EQ(DocFileNameText(doc), "plan review.pdf");

  const PDDoc local = Open(copy);
  EXPECT_NE(GetDocFileID(local, 0), before.permanent);
  // The identifier is raw bytes, not hexadecimal text, so 16 characters are the full length.
  EXPECT_EQ(GetDocFileID(local, 0).size(), 16u);
  std::uint32_t flags = 0;
  // `flags` comes back telling on what grounds the record was matched.
  const SXCabinet record = COfflineRecords::Get().FindRecord(local, false, &flags);
  ASSERT_NE(record, nullptr);
  EXPECT_NE(flags & kMatchIDString, 0u);
  EXPECT_EQ(std::string(gHost.sxExtra->CabinetGetString(record, "localPathName")), copy);
  // The "?" stands in when the document has no URL, so that a missing URL fails the comparison
  // instead of throwing.
  EXPECT_EQ(COfflineRecords::Get().GetRemoteURL(local), DocFileURL(doc).value_or("?"));

  // Comments made offline and saved there go back into the review document.
  AddNote(local, "made-offline");
  const PDDocSaveParams save{sizeof(PDDocSaveParams), 0, copy.c_str()};
  gHost.pdModel->SaveDocWithParams(local, &save);
  ASSERT_TRUE(GoBackOnline(local));
  // Reopened from disk rather than asking `doc`, which shows that the comment reached the file
  // itself.
  const PDDoc reread = Open(online_);
  EXPECT_TRUE(HasComment(reread, "made-offline"));
}

TEST_F(OfflineCopiesTest, TheReviewDocumentTakesItsCopysCommentsAsItShowsAgain) {
  const PDDoc doc = Open(online_);
  Review(doc);
  const std::string copy = (folder_ / "offline.pdf").string();
  ASSERT_EQ(SaveOfflineCopyAt(doc, copy), 0);
  const PDDoc local = Open(copy);
  AddNote(local, "made-offline");
  const PDDocSaveParams save{sizeof(PDDocSaveParams), 0, copy.c_str()};
  gHost.pdModel->SaveDocWithParams(local, &save);
  COfflineRecords& records = COfflineRecords::Get();

  // Not gone back online, and the copy's instance is the one taken: nothing.
  EXPECT_FALSE(ImportOfflineCopyInto(doc));
  EXPECT_FALSE(HasComment(doc, "made-offline"));

  // A copy that cannot be read changes nothing.
  records.SetWarningState(local, kOfflineWentBackOnline);
  const std::string kept = copy + ".kept";
  // Sets the good copy aside and puts a damaged file under the path the record knows. The file
  // starts with a PDF header but has no objects after it.
  fs::rename(copy, kept);
  std::FILE* damaged = std::fopen(copy.c_str(), "wb");
  ASSERT_NE(damaged, nullptr);
  std::fputs("%PDF-1.7\nnot a document", damaged);
  std::fclose(damaged);
  EXPECT_FALSE(ImportOfflineCopyInto(doc));
  EXPECT_FALSE(HasComment(doc, "made-offline"));

  // Gone back online from the copy: its comments come in, once.
  fs::rename(kept, copy);
  // Set again, so that the next import does not depend on what the failed attempt did to the mark.
  records.SetWarningState(local, kOfflineWentBackOnline);
  EXPECT_TRUE(ImportOfflineCopyInto(doc));
  EXPECT_TRUE(HasComment(doc, "made-offline"));
  // The successful import clears the mark, and that makes it happen once: the call after it finds
  // nothing to take and returns false.
  EXPECT_EQ(records.GetWarningState(local) & kOfflineWentBackOnline, 0);
  EXPECT_FALSE(ImportOfflineCopyInto(doc));
}

TEST_F(OfflineCopiesTest, TheRecordHoldsTheIdentifierTheCopyWasWrittenWith) {
  // Appended to the original bytes, or written whole (the writer then makes
  // the instance part itself).
  for (const bool whole : {false, true}) {
    const PDDoc doc = Open(online_);
    Review(doc);
    if (whole) gHost.pdModel->SetDocFlags(doc, kPDDocRequiresFullSave);
    // Each pass has its own file name, because the first pass's documents are still open during
    // the second.
    const std::string copy = (folder_ / (whole ? "whole.pdf" : "appended.pdf")).string();
    ASSERT_EQ(SaveOfflineCopyAt(doc, copy), 0);
    const PDDoc local = Open(copy);
    std::uint32_t flags = 0;
    const SXCabinet record = COfflineRecords::Get().FindRecord(local, false, &flags);
    ASSERT_NE(record, nullptr) << whole;
    // The identifier is compared with the one read back from the file. In the whole save the
    // writer makes that part itself, so the record can be right only if it takes the value as
    // written.
    EXPECT_EQ(ReadBytesEntry(record, "localFirstInstanceID"), GetDocFileID(local, 1)) << whole;
    // Tests the whole value rather than single bits: the three grounds must all hold and no other
    // bit may be set.
    EXPECT_EQ(flags, static_cast<std::uint32_t>(kMatchIDString | kMatchInstance | kMatchPermanent))
        << whole;
  }
}

TEST_F(OfflineCopiesTest, TheArchiveCopyLeavesTheReviewScriptsOutAndTheOpenDocumentAlone) {
  const PDDoc doc = Open(online_);
  Review(doc);
  // The user's own script stands between two review scripts, so taking out the first must neither
  // skip nor harm the ones after it.
  AddScripts(doc, {"com.example.verdant.SharedReview.VersionCheck", "Mine",
                   "com.example.verdant.SharedReview.Register"});
  const std::string archive = (folder_ / "plan archive.pdf").string();
  ASSERT_EQ(SaveArchiveCopyAt(doc, archive), 0);
  // The scripts are missing from the archive only; the open document still has all three.
  EXPECT_EQ(ScriptNames(doc).size(), 3u);
  const PDDoc copy = Open(archive);
  EXPECT_EQ(ScriptNames(copy), std::vector<std::string>{"Mine"});
  EXPECT_NE(GetDocFileID(copy, 0), GetDocFileID(doc, 0));
  // No offline record for an archive copy.
  std::uint32_t flags = 0;
  EXPECT_EQ(COfflineRecords::Get().FindRecord(copy, false, &flags), nullptr);
  EXPECT_EQ(Shell("qpdf --check '" + archive + "'"), 0);
}

TEST_F(OfflineCopiesTest, EncryptedCopiesOpenWithTheirPassword) {
  const std::string plain = samples_.WithPages(1);
  const std::string aes128 = (folder_ / "r4.pdf").string();
  // Makes a document with 128-bit AES, the kind whose key depends on its identifier. The two words
  // after --encrypt are the user and the owner password.
  ASSERT_EQ(Shell("qpdf --encrypt user owner 128 --use-aes=y -- '" + plain + "' '" + aes128 + "'"),
            0);
  for (const std::string& source : {aes128, samples_.Encrypted(1, "user", "owner")}) {
    const PDDoc doc = Open(source, "user");
    Review(doc);
    EXPECT_EQ(gHost.pdModel->SecurityHandlerName(doc), A("Standard"));
    const std::string permanent = GetDocFileID(doc, 0);
    for (const bool archive : {false, true}) {
      const std::string copy = (folder_ / (archive ? "a.pdf" : "o.pdf")).string();
      ASSERT_EQ(archive ? SaveArchiveCopyAt(doc, copy) : SaveOfflineCopyAt(doc, copy), 0);
      EXPECT_EQ(Shell("qpdf --password=user --check '" + copy + "'"), 0) << source;
      const PDDoc reread = Open(copy, "user");
      // The permanent part stays here, unlike in copies of unencrypted documents. Up to revision 4
      // the standard handler computes the key from it, so with a new one the password would no
      // longer open the file. The instance part is not used for that and does change.
      EXPECT_EQ(GetDocFileID(reread, 0), permanent);
      EXPECT_NE(GetDocFileID(reread, 1), GetDocFileID(doc, 1));
      // The next source writes to the same two names. `reread` is still open at this point, which
      // POSIX allows for a removed file.
      fs::remove(copy);
    }
  }
}

TEST_F(OfflineCopiesTest, OnlySignedAppendOnlyDocumentsOfTheStandardHandlerKeepTheirIds) {
  // In the PDF standard, bit 1 of SigFlags means that signatures exist and bit 2 that the file may
  // only be appended to, so 3 is both. Only 3 with encryption keeps the identifiers; 1 lacks
  // append-only, and 3 without encryption has no key to protect.
  struct Case {
    std::int64_t sigFlags;
    bool encrypted;
    bool renew;
  };
  const std::string encrypted = samples_.Encrypted(1, "user", "owner");
  for (const Case c :
       {Case{3, true, false}, Case{1, true, true}, Case{3, false, true}, Case{0, false, true}}) {
    // Opened anew for each case; the form is added in memory and never saved, so no case sees the
    // flags of the one before.
    const PDDoc doc = c.encrypted ? Open(encrypted, "user") : Open(online_);
    const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
    const ZilObj form = gHost.zil->NewDict(low, false, 1);
    gHost.zil->DictPut(form, A("SigFlags"), gHost.zil->NewInteger(low, false, c.sigFlags));
    gHost.zil->DictPut(gHost.zil->DocRoot(low), A("AcroForm"), form);
    EXPECT_EQ(ShouldRenewDocIds(doc), c.renew) << c.sigFlags << " " << c.encrypted;
  }
}

}  // namespace
}  // namespace vidadi

// The review manager on a live document: who the commenting user is, who
// may change which comments, and the privacy edit tests.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <cstring>
#include <set>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/comparison/comment_store.h"
#include "review/workflow/utf8_texts.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CHostText T(const char* text) { return CHostText(text, HostTextForm::kPDFText); }

/// A store that keeps its records in memory, as a folder or server would.
class MemoryStore : public CVidadItore {
 public:
  MemoryStore(PDDoc doc, std::string user, std::vector<CAgg>* records)
      : CVidadItore(doc, std::move(user)), records_(records) {}

  std::unique_ptr<CAnnotEnum> Enumerate(bool) override {
    struct List : CAnnotEnum {
      std::vector<CAgg> records;
      std::size_t next = 0;
      bool Next(CAgg& out) override {
        if (next >= records.size()) return false;
        out = records[next++];
        return true;
      }
    };
    auto list = std::make_unique<List>();
    list->records = *records_;
    return list;
  }
  bool Update(const std::vector<DeletedComment>& deleted, std::vector<CAgg>& added,
              std::vector<CAgg>&) override {
    if (failUpdate) return false;
    ++updates;
    for (const DeletedComment& gone : deleted) deletedNames.push_back(gone.name);
    for (CAgg& record : added) records_->push_back(record);
    return true;
  }
  bool Complete(std::vector<CAgg>&) override { return true; }
  bool ArrivedFromElsewhere(CAgg& record) override { return arrived.contains(Name(record)); }
  bool DeletedElsewhere(CAgg& props) override { return deletedThere.contains(Name(props)); }
  static std::string Name(CAgg& record) {
    const SXAtom name = gHost.core->InternAtom("name");
    return record.HasEntryByAtom(name)
               ? ReviewUtf8(CHostText(record.EntryByAtom(name).AsTextString()))
               : std::string();
  }

  bool failUpdate = false;
  std::set<std::string> arrived;       // the user's own, published by another copy
  std::set<std::string> deletedThere;  // the user's own, deleted by another copy
  int updates = 0;
  std::vector<std::string> deletedNames;

 private:
  std::vector<CAgg>* records_;
};

CAgg Record(const char* name, const char* author) {
  CAgg record;
  record.AsAtomDict();
  record.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Text"));
  record.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(std::int32_t{0});
  record.EntryByAtom(gHost.core->InternAtom("name")) =
      CAgg(CHostText(name, HostTextForm::kPDFText));
  record.EntryByAtom(gHost.core->InternAtom("author")) =
      CAgg(CHostText(author, HostTextForm::kPDFText));
  return record;
}

class CollabMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    mgr_ = CVXCollabMgr::Get();
    ASSERT_NE(mgr_, nullptr);
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    mgr_->ForgetDocument(doc_);
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }
  CPDAnnot* NewSquare(const char* author, bool asUser = false) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("author")) = CAgg(T(author));
    return AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(asUser, true));
  }

  CVXCollabMgr* mgr_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

TEST_F(CollabMgrTest, TheUserIsTheLoginNameUnlessTheReviewNamesOne) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T(entry->pw_name)), 0);
  mgr_->SetUserName(doc_, T("reviewer"));
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T("reviewer")), 0);
  EXPECT_EQ(mgr_->GetUserName(nullptr).Compare(T(entry->pw_name)), 0);
  mgr_->SetUserName(doc_, CHostText());
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T(entry->pw_name)), 0);
}

TEST_F(CollabMgrTest, InAReviewOnlyOwnNewCommentsMayChangeUnlessAdministrator) {
  mgr_->SetUserName(doc_, T("me"));
  CPDAnnot* mine = NewSquare("me");
  CPDAnnot* theirs = NewSquare("them");
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_TRUE(mgr_->CanModifyAnnot(doc_, *mine, nullptr));
  EXPECT_FALSE(mgr_->CanModifyAnnot(doc_, *theirs, nullptr));
  // Outside a review the author rule is not asked.
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));

  // Only a document bound to a store is a review's collaboration document.
  mgr_->SetUnsentChanges(doc_, true);
  EXPECT_FALSE(mgr_->IsCollabDoc(doc_));
  std::vector<CAgg> none;
  mgr_->BindStore(doc_, std::make_unique<MemoryStore>(doc_, "me", &none), StoreAttach{});
  ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine));
  EXPECT_FALSE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));
  // The tools, menus and dialogs below the review code ask the same manager.
  CVXCommentAccess* access = CVXCommentAccess::Get();
  ASSERT_EQ(access, static_cast<CVXCommentAccess*>(mgr_));
  EXPECT_FALSE(access->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));
  EXPECT_TRUE(access->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine));
  mine->SetNew(false);
  EXPECT_FALSE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine))
      << "a comment from before the document was opened";
  mgr_->SetAdminPrivileges(doc_, true);
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));

  // New comments of a review are signed with the review's name.
  CAgg props;
  props.AsAtomDict();
  mgr_->ApplyAuthorDefault(doc_, props);
  EXPECT_EQ(CHostText(props.EntryByAtom(A("author")).AsTextString()).Compare(T("me")), 0);
}

TEST_F(CollabMgrTest, PrivacyMayBeEditedOnlyWhereAllowed) {
  EXPECT_EQ(mgr_->GetPrivacyEditProc(doc_), nullptr);
  mgr_->SetPrivateVidadiAllowed(doc_, true);
  const PrivacyEditProc permissive = mgr_->GetPrivacyEditProc(doc_);
  ASSERT_NE(permissive, nullptr);
  const PrivacyEditProc generic = mgr_->GetPrivacyEditProc(nullptr);
  ASSERT_NE(generic, nullptr);
  struct Case {
    const char* key;
    std::int16_t value;
    std::int16_t state;
    std::uint32_t flags;
    bool permissiveAnswer;
    bool genericAnswer;
  };
  const Case cases[] = {
      {"Privacy", 1, 1, 0, true, false},   // the generic test asks the document in front
      {"Privacy", 1, 0, 4, false, false},  // no state where one is needed
      {"Color", 0, 1, 0, true, true},     {"Color", 1, 1, 0, false, false},
      {"Color", 1, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(permissive(A(c.key), 0, c.value, c.state, c.flags), c.permissiveAnswer);
    EXPECT_EQ(generic(A(c.key), 0, c.value, c.state, c.flags), c.genericAnswer);
  }
}

TEST_F(CollabMgrTest, SynchronizingPublishesOnlyWhatChangedAndNeverWhatWasNotFetched) {
  mgr_->SetUserName(doc_, T("admin"));
  std::vector<CAgg> records{Record("kept", "them")};
  auto owned = std::make_unique<MemoryStore>(doc_, "admin", &records);
  MemoryStore* store = owned.get();
  mgr_->BindStore(doc_, std::move(owned), {.initialize = true});
  ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  EXPECT_FALSE(mgr_->HasUnsentChanges(doc_)) << "the store's own comments are no changes";

  // Nothing unsent: a publish publishes nothing.
  mgr_->SynchronizeComments(doc_, {.publish = true});
  EXPECT_EQ(store->updates, 0);

  // Another reviewer's comment arrives in the store after this document
  // was filled; the administrator publishes a change of their own.
  mgr_->SetAdminPrivileges(doc_, true);
  records.push_back(Record("late", "other"));
  ASSERT_NE(NewSquare("admin", true), nullptr);
  EXPECT_TRUE(mgr_->HasUnsentChanges(doc_));
  mgr_->SynchronizeComments(doc_, {.publish = true});
  EXPECT_EQ(store->updates, 1);
  EXPECT_TRUE(store->deletedNames.empty()) << "a comment never fetched is reported deleted";
  EXPECT_FALSE(mgr_->HasUnsentChanges(doc_));

  // A failed publish keeps the changes noted.
  ASSERT_NE(NewSquare("admin", true), nullptr);
  store->failUpdate = true;
  mgr_->SynchronizeComments(doc_, {.publish = true});
  EXPECT_TRUE(mgr_->HasUnsentChanges(doc_));
}

TEST_F(CollabMgrTest, OwnCommentsOfAnotherCopyAreTakenInAndOnesItDeletedGoWithoutAPublish) {
  mgr_->SetUserName(doc_, T("me"));
  std::vector<CAgg> records;
  auto owned = std::make_unique<MemoryStore>(doc_, "me", &records);
  MemoryStore* store = owned.get();
  mgr_->BindStore(doc_, std::move(owned), StoreAttach{});
  // The store brought one of the user's comments that another copy of the
  // program published; another copy deleted one the document still has.
  records.push_back(Record("from-elsewhere", "me"));
  store->arrived.insert("from-elsewhere");
  CAgg props = Record("deleted-there", "me");
  props.EntryByAtom(A("type")) = CAgg(A("Square"));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(true, true)), nullptr);
  store->deletedThere.insert("deleted-there");
  ASSERT_NE(NewSquare("me", true), nullptr);  // and a change of this copy's own

  mgr_->SynchronizeComments(doc_, {.publish = true, .update = true});
  EXPECT_EQ(store->updates, 1);
  EXPECT_TRUE(store->deletedNames.empty()) << store->deletedNames.front();
  const auto has = [&](const char* name) {
    return gHost.pdModel->FindAnnotByName(doc_, 0, name, std::strlen(name)) != nullptr;
  };
  EXPECT_TRUE(has("from-elsewhere"));
  EXPECT_FALSE(has("deleted-there"));
  for (CAgg& record : records)
    EXPECT_NE(MemoryStore::Name(record), "deleted-there") << "published again";
}

TEST_F(CollabMgrTest, ClosingClearsTheDocumentBeforeAFailedPublishIsRaised) {
  std::vector<CAgg> records;
  auto owned = std::make_unique<MemoryStore>(doc_, "me", &records);
  owned->failUpdate = true;
  mgr_->BindStore(doc_, std::move(owned), StoreAttach{});
  mgr_->SetUnsentChanges(doc_, true);
  // A failed Update is a failed synchronize, not an error: closing goes on.
  const std::int32_t code = CatchHostError([&] { mgr_->OnDocWillClose(doc_); });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(mgr_->IsCollabDoc(doc_));
  EXPECT_FALSE(mgr_->HasStoreForDoc(doc_));
}

TEST_F(CollabMgrTest, TheBuiltInModelsAreRegistered) {
  const StateModel* review = mgr_->FindStateModel(A("Review"));
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(review->history());
  EXPECT_FALSE(review->hidden());
  EXPECT_EQ(review->defaultState(), A("None"));
  EXPECT_EQ(review->stateList().size(), 5U);
  const StateModel* marked = mgr_->FindStateModel(A("Marked"));
  ASSERT_NE(marked, nullptr);
  EXPECT_FALSE(marked->history());
  EXPECT_TRUE(marked->hidden());
  EXPECT_EQ(marked->defaultState(), A("Unmarked"));
  EXPECT_EQ(mgr_->FindStateModel(A("NoSuchModel")), nullptr);
  EXPECT_EQ(CVXCommentAccess::Get()->FindStateModel(A("Marked")), marked);
}

}  // namespace
}  // namespace vidadi

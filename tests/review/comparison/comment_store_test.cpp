// The comparison of a comment store's records with the document's comments
// on a live document: what a synchronization publishes, what it applies,
// and whose comments it deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/comparison/comment_store.h"
#include "review/workflow/utf8_texts.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/review/comparison/memory_store.h"
#include "tests/review/comparison/review_doc_test.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using comparison_tests::MemoryStore;
using comparison_tests::Record;

using comparison_tests::A;
using comparison_tests::T;
using CommentStoreTest = comparison_tests::ReviewDocTest;

TEST_F(CommentStoreTest, SynchronizingPublishesOnlyWhatChangedAndNeverWhatWasNotFetched) {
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

TEST_F(CommentStoreTest, OwnCommentsOfAnotherCopyAreTakenInAndOnesItDeletedGoWithoutAPublish) {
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

// The comparison reads only the place, author and date of the document's
// comments; what it publishes is still the whole comment.
TEST_F(CommentStoreTest, APublishedCommentCarriesAllItsProperties) {
  mgr_->SetUserName(doc_, T("me"));
  CAgg stale = Record("changed", "me");
  DateTimeRec longAgo{};
  longAgo.year = 2001;
  longAgo.month = 1;
  longAgo.day = 1;
  stale.EntryByAtom(A("modDate")) = CAgg(longAgo);
  std::vector<CAgg> records{stale};
  MemoryStore store(doc_, "me", &records);
  CAgg props = Record("changed", "me");
  props.EntryByAtom(A("type")) = CAgg(A("Square"));
  props.EntryByAtom(A("contents")) = CAgg(T("the whole note"));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(true, true)), nullptr);
  CPDAnnot* added = NewSquare("me", true);
  ASSERT_NE(added, nullptr);

  ASSERT_TRUE(store.Sync(/*publish=*/true, /*update=*/false));
  ASSERT_EQ(store.published.size(), 2u) << "one added, one changed";
  for (CommentRecord& record : store.published) {
    SCOPED_TRACE(record.name());
    EXPECT_EQ(record.subtype, A("Square"));
    EXPECT_EQ(record.author, "me");
    EXPECT_TRUE(record.placed && record.modified);
    EXPECT_TRUE(record.rest.HasEntryByAtom(A("rect"))) << "published without its properties";
  }
  const auto changed = std::find_if(store.published.begin(), store.published.end(),
                                    [](const CommentRecord& r) { return r.name() == "changed"; });
  ASSERT_NE(changed, store.published.end());
  EXPECT_EQ(ReviewUtf8(CHostText(changed->rest.EntryByAtom(A("contents")).AsTextString())),
            "the whole note");
}

// Another reviewer's comment that the document has and the store lacks: a
// reviewer takes the store's word and loses it, the review's administrator
// keeps it and publishes it. The administrator's answer is the manager's.
TEST_F(CommentStoreTest, OnlyTheAdministratorKeepsAndPublishesOthersCommentsTheStoreLacks) {
  struct Case {
    bool admin;
    bool kept;
    std::size_t published;
  };
  for (const Case c : {Case{false, false, 0}, Case{true, true, 1}}) {
    SCOPED_TRACE(c.admin ? "administrator" : "reviewer");
    mgr_->SetAdminPrivileges(doc_, c.admin);
    CAgg props = Record(c.admin ? "theirs-kept" : "theirs-gone", "them");
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(false, true)), nullptr);
    std::vector<CAgg> records;
    MemoryStore store(doc_, "me", &records);
    ASSERT_TRUE(store.Sync(/*publish=*/true, /*update=*/true));
    EXPECT_EQ(Has(c.admin ? "theirs-kept" : "theirs-gone"), c.kept);
    EXPECT_EQ(records.size(), c.published);
  }
}

}  // namespace
}  // namespace vidadi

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
#include "review/workflow/utf8_texts.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/review/comparison/memory_store.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using comparison_tests::MemoryStore;

// Interning gives the same atom for the same name, so atoms can be compared with == as the state
// model test does. It reads gHost, so the live host must be up first.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CHostText T(const char* text) { return CHostText(text, HostTextForm::kPDFText); }

// Each test gets a fresh one-page document, while the manager is fetched from a global getter and
// is not owned here.
class CollabMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: the manager and the gHost tables used below belong to the running host.
    verdant::testing::LiveHost();
    mgr_ = CVXCollabMgr::Get();
    ASSERT_NE(mgr_, nullptr);
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    // The manager keeps names, rights and stores by document, so it has to let go of them while
    // the handle is still valid, before CloseDoc.
    mgr_->ForgetDocument(doc_);
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }
  // Makes a comment on page 0, the only page of the sample. The result may be null, so callers
  // assert it before use; they do not delete it.
  CPDAnnot* NewSquare(const char* author, bool asUser = false) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("author")) = CAgg(T(author));
    return AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(asUser, true));
  }

  CVXCollabMgr* mgr_ = nullptr;
  // Destroyed only after TearDown has closed the document, so the sample outlives its use.
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

TEST_F(CollabMgrTest, TheUserIsTheLoginNameUnlessTheReviewNamesOne) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T(entry->pw_name)), 0);
  mgr_->SetUserName(doc_, T("reviewer"));
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T("reviewer")), 0);
  // The name belongs to one document: with no document the login name is given, although doc_ has
  // "reviewer" at this point.
  EXPECT_EQ(mgr_->GetUserName(nullptr).Compare(T(entry->pw_name)), 0);
  // An empty text removes the name and brings the login back; it does not make the user nameless.
  mgr_->SetUserName(doc_, CHostText());
  EXPECT_EQ(mgr_->GetUserName(doc_).Compare(T(entry->pw_name)), 0);
}

TEST_F(CollabMgrTest, InAReviewOnlyOwnNewCommentsMayChangeUnlessAdministrator) {
  mgr_->SetUserName(doc_, T("me"));
  CPDAnnot* mine = NewSquare("me");
  CPDAnnot* theirs = NewSquare("them");
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  // CanModifyAnnot applies the author rule even outside a review, unlike
  // CanPerformOperationOnAnnot below, which lets the same foreign comment through until a store is
  // bound.
  EXPECT_TRUE(mgr_->CanModifyAnnot(doc_, *mine, nullptr));
  EXPECT_FALSE(mgr_->CanModifyAnnot(doc_, *theirs, nullptr));
  // Outside a review the author rule is not asked.
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));

  // Only a document bound to a store is a review's collaboration document.
  mgr_->SetUnsentChanges(doc_, true);
  EXPECT_FALSE(mgr_->IsCollabDoc(doc_));
  std::vector<CAgg> none;
  mgr_->BindStore(doc_, std::make_unique<MemoryStore>(doc_, "me", &none), StoreAttach{});
  // Fatal on purpose: without the binding, the author rule would not apply and the checks below
  // would mean nothing.
  ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine));
  EXPECT_FALSE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));
  // The tools, menus and dialogs below the review code ask the same manager.
  CVXCommentAccess* access = CVXCommentAccess::Get();
  ASSERT_EQ(access, static_cast<CVXCommentAccess*>(mgr_));
  EXPECT_FALSE(access->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));
  EXPECT_TRUE(access->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine));
  // The author still matches, so only the lost "new" mark can cause the refusal that follows.
  mine->SetNew(false);
  EXPECT_FALSE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine))
      << "a comment from before the document was opened";
  // Administrator rights override the author rule: the same operation on `theirs` was refused
  // above.
  mgr_->SetAdminPrivileges(doc_, true);
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));

  // New comments of a review are signed with the review's name.
  CAgg props;
  // The dictionary starts without an author, so the "me" read back can only come from
  // ApplyAuthorDefault.
  props.AsAtomDict();
  mgr_->ApplyAuthorDefault(doc_, props);
  EXPECT_EQ(CHostText(props.EntryByAtom(A("author")).AsTextString()).Compare(T("me")), 0);
}

TEST_F(CollabMgrTest, PrivacyMayBeEditedOnlyWhereAllowed) {
  // By default a document yields no edit procedure at all, so callers must test for null before
  // calling it.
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
  // The Color rows show how value and flags combine: value 0 passes with flags 0, value 1 fails
  // with flags 0 but passes with flags 1. Both procedures agree there; they differ only in the
  // first Privacy row.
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

TEST_F(CollabMgrTest, ClosingClearsTheDocumentBeforeAFailedPublishIsRaised) {
  std::vector<CAgg> records;
  auto owned = std::make_unique<MemoryStore>(doc_, "me", &records);
  // Set before the move below, after which `owned` is null.
  owned->failUpdate = true;
  mgr_->BindStore(doc_, std::move(owned), StoreAttach{});
  // Gives closing something to send, so that the failing Update comes into play.
  mgr_->SetUnsentChanges(doc_, true);
  // A failed Update is a failed synchronize, not an error: closing goes on.
  const std::int32_t code = CatchHostError([&] { mgr_->OnDocWillClose(doc_); });
  EXPECT_EQ(code, 0);
  // The binding is gone despite the failed Update. TearDown will still call ForgetDocument for
  // this document, so forgetting one already cleared must do no harm.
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
  // An unknown name is answered with null, not with a raised error.
  EXPECT_EQ(mgr_->FindStateModel(A("NoSuchModel")), nullptr);
  // Compares addresses: the interface must hand out the manager's own model object, not an equal
  // copy.
  EXPECT_EQ(CVXCommentAccess::Get()->FindStateModel(A("Marked")), marked);
}

}  // namespace
}  // namespace vidadi

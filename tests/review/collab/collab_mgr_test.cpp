// The review manager on a live document: who the commenting user is, who
// may change which comments, and the privacy edit tests.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "agg_containers.h"
#include "collab_mgr.h"
#include "host_tables.h"
#include "live_host.h"
#include "model_document.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "sample_pdfs.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CHostText T(const char* text) { return CHostText(text, HostTextForm::kPDFText); }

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
  CPDAnnot* NewSquare(const char* author) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("author")) = CAgg(T(author));
    return AnnotFactory()->CreateAnnot(doc_, props, false, true);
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

  mgr_->SetUnsentChanges(doc_, true);
  ASSERT_TRUE(mgr_->IsCollabDoc(doc_));
  EXPECT_TRUE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, mine));
  EXPECT_FALSE(mgr_->CanPerformOperationOnAnnot(doc_, AnnotOperation::kModify, theirs));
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
}

}  // namespace
}  // namespace vidadi

// The outcome of an approval on the review's own document: every approver
// approved, one rejected, or nothing decided yet; no approver at all is no
// approval.
#include <gtest/gtest.h>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"
#include "review/mail/review_merge.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Goes through gHost.core, so the host tables must be in place before the first call; the test
// brings up the live host first.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// One document passes through the outcomes in turn: 0 without an approver and again with an
// undecided one, 2 once the only approver approves, 1 when the same user then rejects. Each step
// builds on the marker's state left by the one before, so their order matters.
TEST(ApprovalOutcome, EveryApproverMustApproveAndNoApproverIsNoApproval) {
  verdant::testing::LiveHost();
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(mgr->FindStateModel(A("ApprovalStatus")), nullptr) << "the program registers it";
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
  EXPECT_EQ(ApprovalOutcome(doc), 0) << "no approver is no approval";

  // The value is made a dictionary keyed by atoms before its entries are filled in.
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  props.EntryByAtom(A("stateModel")) = CAgg(CHostText("ApprovalStatus", HostTextForm::kPDFText));
  props.EntryByAtom(A("state")) = CAgg(CHostText("CollabStatusRoot", HostTextForm::kPDFText));
  CPDAnnot* marker = AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(ApprovalOutcome(doc), 0) << "an approver who decided nothing yet";
  // Dereferencing is sound because the same lookup was asserted non-null above.
  const StateModel& model = *mgr->FindStateModel(A("ApprovalStatus"));
  {
    // The block ends the page's scope before the outcome is read.
    const ScopedPDPage page = marker->AcquirePage();
    SetVidadItateForCurrentUser(model, marker->GetAnnotHandle(), page.get(), A("Approve"));
  }
  EXPECT_EQ(ApprovalOutcome(doc), 2);
  {
    // The earlier approval is not withdrawn first, yet the outcome must move from 2 to 1.
    const ScopedPDPage page = marker->AcquirePage();
    SetVidadItateForCurrentUser(model, marker->GetAnnotHandle(), page.get(), A("Reject"));
  }
  EXPECT_EQ(ApprovalOutcome(doc), 1);
  gHost.pdModel->CloseDoc(doc);
}

}  // namespace
}  // namespace vidadi

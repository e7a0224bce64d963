// Review states on a live document: what one state change tells the
// factory's observers (one batch, a creation recorded whole), and what the
// readers answer for history and defaults.
#include <gtest/gtest.h>

#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// Notes what the factory tells its observers.
class Recorder : public CPDAnnotFactoryObserver {
 public:
  // A creation's properties are kept as they were announced, so a test can check what an observer
  // learns at that moment and not what the comment looks like later. Every other kind is noted as
  // "change".
  void OnRecordChange(AnnotChangeKind kind, CPDAnnot*, CAgg* newProps, CAgg*) override {
    events.push_back(kind == AnnotChangeKind::kCreation ? "create" : "change");
    if (kind == AnnotChangeKind::kCreation && newProps != nullptr) created = *newProps;
  }
  void OnBatchBegin(PDDoc) override { events.push_back("begin"); }
  void OnBatchEnd(PDDoc, const TextString*, const TextString*, bool) override {
    events.push_back("end");
  }
  std::vector<std::string> events;
  CAgg created;
};

class StateRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    factory_ = AnnotFactory();
    ASSERT_NE(factory_, nullptr);
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    note_ = factory_->CreateAnnot(doc_, props, AnnotChange::kStampDate);
    ASSERT_NE(note_, nullptr);
    // The two models differ in what the tests need: Review keeps a history of replies, while
    // Marked keeps one reply up to date and is hidden.
    review_ = CVXCollabMgr::Get()->FindStateModel(A("Review"));
    marked_ = CVXCollabMgr::Get()->FindStateModel(A("Marked"));
    ASSERT_NE(review_, nullptr);
    ASSERT_NE(marked_, nullptr);
    // Registered last, so the creation of the note itself is not among the recorded events.
    factory_->AddObserver(&recorder_);
  }
  void TearDown() override {
    // The factory must not keep a pointer to a member of a finished fixture. Removing it before
    // the document closes also keeps the closing out of the record.
    factory_->RemoveObserver(&recorder_);
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }
  void Set(const StateModel& model, const char* state) {
    // The page is held by this local until the state has been set, because the call works on the
    // raw page.
    const ScopedPDPage page = note_->AcquirePage();
    EXPECT_EQ(SetVidadItateForCurrentUser(model, note_->GetAnnotHandle(), page.get(), A(state)), 1);
  }
  PDAnnot Note() const { return note_->GetAnnotHandle(); }

  CPDAnnotFactory* factory_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  CPDAnnot* note_ = nullptr;
  StateModel* review_ = nullptr;
  StateModel* marked_ = nullptr;
  Recorder recorder_;
};

TEST_F(StateRepliesTest, ANewStateReplyIsRecordedHiddenAndLinkedInOneBatch) {
  Set(*review_, "Accepted");
  // Exactly three events: hiding the reply or linking it in a separate step would add a "change"
  // and break the list.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"begin", "create", "end"}));
  CAgg& created = recorder_.created;
  ASSERT_TRUE(created.HasEntryByAtom(A("hidden")));
  EXPECT_TRUE(created.EntryByAtom(A("hidden")).AsBool());
  CHostText parentName;
  // The link is announced as the parent's name, so that name must not be empty, or the comparison
  // would prove nothing.
  note_->GetTextProperty(A("name"), parentName);
  ASSERT_FALSE(parentName.IsEmpty());
  EXPECT_EQ(CHostText(created.EntryByAtom(A("inReplyTo")).AsTextString()).Compare(parentName), 0);

  // Without history, a second change of the same mark updates its reply.
  Set(*marked_, "Marked");
  // The first mark created its reply; clearing the record leaves the second change alone to be
  // looked at.
  recorder_.events.clear();
  Set(*marked_, "Unmarked");
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"begin", "change", "end"}));
}

TEST_F(StateRepliesTest, ReadersFollowHistoryAndDefaults) {
  const CHostText me = GetCurrentStateAuthor(doc_);
  ASSERT_FALSE(me.IsEmpty());
  // No state yet: the default, and no state differs from it.
  EXPECT_EQ(GetVidadItatesOfAuthor(*review_, Note(), me), std::vector<SXAtom>{A("None")});
  // True includes hidden models as well, so this is the stronger check: not even one of those has
  // a state yet.
  EXPECT_FALSE(AnnotHasNonDefaultState(Note(), true));

  Set(*marked_, "Marked");
  EXPECT_FALSE(AnnotHasNonDefaultState(Note(), false)) << "the mark's model is hidden";
  EXPECT_TRUE(AnnotHasNonDefaultState(Note(), true));

  // Two changes in Review make two replies. The current state is the later one, so Accepted no
  // longer counts for the user although its reply still exists.
  Set(*review_, "Accepted");
  Set(*review_, "Rejected");
  EXPECT_TRUE(AnnotHasStateByCurrentUser(*review_, Note(), A("Rejected")));
  EXPECT_FALSE(AnnotHasStateByCurrentUser(*review_, Note(), A("Accepted")));
  const std::vector<CAgg> history = GetVidadItateHistory(*review_, Note());
  ASSERT_EQ(history.size(), 2U);
  std::vector<SXAtom> states;
  // Each element is taken by value because EntryByAtom can add entries and so cannot be used on
  // the const history.
  for (CAgg props : history)
    states.push_back(CHostText(props.EntryByAtom(A("state")).AsTextString()).ToAtom());
  // The history runs from the oldest state to the newest.
  EXPECT_EQ(states, (std::vector<SXAtom>{A("Accepted"), A("Rejected")}));

  StateReplyList replies;
  CollectStateReplies(Note(), replies);
  // Collecting is not limited to one model: two replies from Review and one from Marked make 3.
  EXPECT_EQ(replies.size(), 3U);
  // A stranger is listed by nobody; the author's mark does not count in Review.
  EXPECT_EQ(GetVidadItatesOfAuthor(*review_, Note(), CHostText("x", HostTextForm::kPDFText)),
            std::vector<SXAtom>{A("None")});
  CAgg byAuthor = GetVidadItatesByAuthor(*marked_, Note());
  // The result is keyed by author, and a single user has set marks here.
  EXPECT_EQ(byAuthor.AsStringDict().size(), 1U);
}

}  // namespace
}  // namespace vidadi

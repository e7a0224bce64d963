// Annotation objects on real annotations of the live host: change blocks,
// held changes, deletion and destruction, the new flag and appearances.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

using AnnotObject = ModelTest;
using Lines = std::vector<std::string>;

// Reads the host dictionary and not the object's property; the two differ while changes are held.
// An absent key gives "(none)", which keeps it apart from an empty text.
std::string ContentsEntry(ZilObj dict) {
  if (!gHost.zil->DictHasKey(dict, A("Contents"))) return "(none)";
  return Bytes(CAgg(gHost.zil->DictGet(dict, A("Contents"))));
}

TEST_F(AnnotObject, ObserversHearOnlyTheOutermostChangeBlock) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  AnnotEvents own;
  annot->AddObserver(&own);
  annot->AddObserver(&own);  // held once
  CAgg outer = Dict("contents", CAgg());
  CAgg inner = Dict("author", CAgg());
  // The blocks nest and close in reverse order. The inner pair is silent, and its "author" key
  // does not turn up in the lines of the outer one.
  annot->BeginChange(outer);
  annot->BeginChange(inner);
  annot->EndChange(inner);
  annot->EndChange(outer);
  EXPECT_EQ(own.events, (Lines{"begin:contents", "end:contents"}));
  EXPECT_EQ(everyAnnot_.events, own.events);  // then the factory's observers
  // The recorder is a local and the annotation lives on until TearDown closes the document, so it
  // must be taken off here. One removal is enough, as the second add had no effect.
  annot->RemoveObserver(&own);
}

TEST_F(AnnotObject, ASetWritesStampsAndIsToldOnce) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  CAgg change = Dict("contents", Text("hello"));
  annot->SetProperties(change, AnnotChange::kStampDate);
  EXPECT_EQ(ContentsEntry(DictOf(annot)), "hello");
  // The begin line has no "modDate" while the end line does: the stamp joins the change between
  // the two calls.
  EXPECT_EQ(everyAnnot_.events, (Lines{"begin:contents", "end:contents,modDate"}));
  // Back to zero, so each begin of the change was matched by an end.
  EXPECT_EQ(annot->IsBusy(), 0);

  // A given date is kept.
  DateTimeRec given{2001, 2, 3, 4, 5, 6, 0, 0, 0};
  CAgg dated = Dict("modDate", CAgg(given));
  annot->SetProperties(dated, AnnotChange::kStampDate);
  CAgg read;
  annot->GetProperty(A("modDate"), read);
  // A stamp over the given date would show the current year instead of 2001.
  EXPECT_EQ(read.AsDateTime().year, 2001);
  EXPECT_EQ(read.AsDateTime().day, 3);
}

TEST_F(AnnotObject, HeldChangesAreReadBackAndAppliedAtOnce) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  CAgg hold = Dict("contents", Text("held"));
  annot->SetProperties(hold, AnnotChange::kQuiet, HeldChanges::kHold);
  CAgg more = Dict("author", Text("someone"));  // joins the held ones
  // Without a third argument the change joins those already held; if none were held, it would be
  // written at once.
  annot->SetProperties(more, AnnotChange::kQuiet);

  CAgg read;
  // The object answers from the held changes, although the dictionary has no such entry yet.
  annot->GetProperty(A("contents"), read);
  EXPECT_EQ(Bytes(read), "held");
  EXPECT_EQ(ContentsEntry(DictOf(annot)), "(none)");
  CAgg delay;
  annot->GetProperty(A("delay"), delay);
  EXPECT_TRUE(delay.AsBool());
  // Holding is not told to observers; they hear of the changes when these are released.
  EXPECT_TRUE(everyAnnot_.events.empty());

  CAgg release = Dict("subject", Text("now"));
  // Writes the held entries together with its own, in one block: one begin and one end for three
  // properties set in three calls.
  annot->SetProperties(release, AnnotChange::kQuiet, HeldChanges::kRelease);
  EXPECT_EQ(ContentsEntry(DictOf(annot)), "held");
  ASSERT_EQ(everyAnnot_.events.size(), 2u);
  for (const char* key : {"author", "contents", "subject"}) {
    EXPECT_NE(everyAnnot_.events[0].find(key), std::string::npos) << everyAnnot_.events[0];
  }
  CAgg after;
  annot->GetProperty(A("delay"), after);
  EXPECT_FALSE(after.AsBool());
  EXPECT_EQ(annot->IsBusy(), 0);

  // A script's bag says it by its "delay" entry.
  CAgg asked = Dict("delay", CAgg(true));
  // Three answers from one entry: true holds, false releases and no entry joins. A bag without
  // "delay" is therefore not the same as one that says false.
  EXPECT_EQ(HeldChangesOf(asked), HeldChanges::kHold);
  asked.EntryByAtom(A("delay")) = CAgg(false);
  EXPECT_EQ(HeldChangesOf(asked), HeldChanges::kRelease);
  CAgg plain = Dict("author", Text("someone"));
  EXPECT_EQ(HeldChangesOf(plain), HeldChanges::kJoin);
}

TEST_F(AnnotObject, DeletionIsToldOnceAndBeforeDestruction) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  annot->MarkDeleted();
  // The second call finds the mark already set and tells nobody.
  annot->MarkDeleted();
  EXPECT_EQ(everyAnnot_.events, (Lines{"willDelete"}));
  annot->Delete(true);  // destroys the object
  // No second "willDelete" comes from the deletion itself. Leaving the page is told as a change of
  // "page", and "destroyed" is last, after which the pointer must not be used.
  EXPECT_EQ(everyAnnot_.events, (Lines{"willDelete", "begin:page", "end:page", "destroyed"}));
  // A deletion is recorded even for an annotation already marked deleted.
  EXPECT_EQ(registry_.events,
            (Lines{"wrapped", "batchBegin", "recordDeletion", "batchEnd:untitled"}));
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  EXPECT_EQ(gHost.pdModel->PageAnnotCount(page.get()), 0);
}

/// Another party that puts a comment in front of one being taken off its
/// page: the host then refuses the removal, the list having changed.
void CrowdThePage(const VerdNotice* notice, void*) {
  if (notice->number != VerdNotification::kAnnotWillBeRemoved) return;
  const FixedRect where{Fixed::FromInt(10), Fixed::FromInt(10), Fixed::FromInt(20),
                        Fixed::FromInt(20)};
  // Index 0 puts the new comment first and moves the others up by one, which is what changes the
  // list under the removal.
  gHost.pdModel->CreateAnnotOnPage(notice->page, A("Square"), &where, 0);
}

TEST_F(AnnotObject, ADeleteTheHostRefusesLeavesTheCommentAsItWas) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  registry_.events.clear();
  everyAnnot_.events.clear();
  const VerdCallback crowd = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&CrowdThePage));
  gHost.verdView->RegisterNotification(VerdNotification::kAnnotWillBeRemoved, gHost.extension,
                                       crowd, nullptr);
  // The host's error is caught and returned as a number, with 0 meaning that nothing was raised.
  const std::int32_t refused = CatchHostError([&] { annot->Delete(true); });
  // Taken off before the first ASSERT, which may return early. If it stayed registered, deletions
  // in later tests would be crowded as well.
  gHost.verdView->UnregisterNotification(VerdNotification::kAnnotWillBeRemoved, gHost.extension,
                                         crowd, nullptr);
  ASSERT_NE(refused, 0) << "the host took the delete";
  // Still the same live comment, on its page and known, with nothing to undo.
  EXPECT_FALSE(annot->IsDeleted());
  EXPECT_EQ(annot->GetPageIndex(), 0);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  // Any index will do, since the comment put in front has moved this one from its first place.
  EXPECT_GE(gHost.pdModel->AnnotIndexOnPage(page.get(), annot->GetAnnotHandle()), 0);
  EXPECT_EQ(std::count(everyAnnot_.events.begin(), everyAnnot_.events.end(), "destroyed"), 0);
  // The batch was opened before the host refused, so it has to be closed as discarded, leaving no
  // undo step.
  EXPECT_NE(
      std::find(registry_.events.begin(), registry_.events.end(), "batchEnd:untitled,discard"),
      registry_.events.end());
  ASSERT_FALSE(registry_.events.empty());
  // The comment put in front is wrapped as well, so a "wrapped" line somewhere would prove
  // nothing; it is the last line that speaks for the refused one.
  EXPECT_EQ(registry_.events.back(), "wrapped") << "those told it would go hear it stays";
}

TEST_F(AnnotObject, ClosingTheDocumentDestroysAnObjectNeverDeleted) {
  ASSERT_NE(Wrapped(), nullptr);
  // Observers get "willDelete" here too, although nobody deleted the annotation, but no deletion
  // is recorded.
  CloseDocument();
  EXPECT_EQ(everyAnnot_.events, (Lines{"willDelete", "destroyed"}));
  EXPECT_EQ(registry_.events, (Lines{"wrapped", "docWillClose", "docClosed"}));
}

TEST_F(AnnotObject, TheNewFlagCountsOnce) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  annot->SetNew(true);
  annot->SetNew(true);
  EXPECT_EQ(factory_->GetNewAnnotCount(doc_), 1);
  // Marking it deleted clears the flag and takes the annotation out of the document's count of new
  // ones.
  annot->MarkDeleted();
  EXPECT_FALSE(annot->IsNew());
  EXPECT_EQ(factory_->GetNewAnnotCount(doc_), 0);
}

TEST_F(AnnotObject, NoAppearanceIsBuiltWhileBusyAndAMissingOneIsBuiltOnRequest) {
  CPDAnnot* annot = Created(1);
  ASSERT_NE(annot, nullptr);
  GiveStroke(annot);
  DropAppearance(annot);
  // Asking for the stream is enough to have the dropped appearance built.
  const ZilObj stream = annot->GetAppearanceStream(A("N"));
  EXPECT_EQ(gHost.zil->ObjectType(stream), kZilStream);
  EXPECT_TRUE(HasAppearance(annot));

  // A reader in progress holds rebuilds off; once the change is done, the
  // changed comment gets the appearance it lacks.
  struct Rebuilder : CPDAnnotObserver {
    // The check needs the fixture object, so it is handed in as a function.
    explicit Rebuilder(std::function<bool(CPDAnnot*)> test) : built(std::move(test)) {}
    void OnBeginChange(CPDAnnot* a, CAgg&) override {
      // Asks for a build from inside the change, when the annotation is busy; even a forced one
      // must wait.
      a->UpdateAppearance(true);
      builtWhileBusy = built(a);
    }
    std::function<bool(CPDAnnot*)> built;
    // Starts as true, so the test also fails if the observer is never called.
    bool builtWhileBusy = true;
  } rebuilder([this](CPDAnnot* a) { return HasAppearance(a); });
  annot->AddObserver(&rebuilder);
  DropAppearance(annot);
  CAgg change = Dict("contents", Text("x"));
  annot->SetProperties(change, AnnotChange::kQuiet);
  EXPECT_FALSE(rebuilder.builtWhileBusy);
  EXPECT_TRUE(HasAppearance(annot));
  annot->RemoveObserver(&rebuilder);
}

TEST_F(AnnotObject, AChangeOfSubtypeKeepsTheObjectAndItsPage) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  AnnotEvents own;
  annot->AddObserver(&own);
  // Kept to show that a new host annotation takes the place of the old one while the object stays
  // the same.
  const PDAnnot before = annot->GetAnnotHandle();
  registry_.events.clear();

  CAgg change = Dict("type", CAgg(A("Circle")));
  annot->SetProperties(change, AnnotChange::kQuiet);
  EXPECT_EQ(annot->GetSubtype(), A("Circle"));
  EXPECT_EQ(annot->GetPageIndex(), 0);
  EXPECT_FALSE(gHost.pdModel->VidadiEqual(annot->GetAnnotHandle(), before));
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, annot->GetAnnotHandle()), annot);
  // The observer added before the change is still attached to the object and hears one block, with
  // no "willDelete" or "destroyed".
  EXPECT_EQ(own.events, (Lines{"begin:type", "end:type"}));
  EXPECT_TRUE(registry_.events.empty());  // no deletion of the old one is recorded
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  // -1 means not on the page: the old annotation was removed and not left beside its successor.
  EXPECT_EQ(gHost.pdModel->AnnotIndexOnPage(page.get(), before), -1);

  // A subtype nobody makes: the annotation stays what and where it was.
  CAgg unknown = Dict("type", CAgg(A("Movie")));
  annot->SetProperties(unknown, AnnotChange::kQuiet);
  EXPECT_EQ(annot->GetSubtype(), A("Circle"));
  EXPECT_EQ(annot->GetPageIndex(), 0);
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, annot->GetAnnotHandle()), annot);
  annot->RemoveObserver(&own);
}

TEST_F(AnnotObject, AChangeOfSubtypeKeepsItsRepliesAttached) {
  CPDAnnot* parent = Created(0);
  CPDAnnot* reply = Created(0);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(reply, nullptr);
  CAgg name;
  parent->GetProperty(A("name"), name);
  // A reply is attached by giving it the parent's name; the dictionary then holds a reference to
  // the parent's dictionary under "IRT".
  reply->SetProperty(A("inReplyTo"), name, AnnotChange::kQuiet);
  ASSERT_EQ(reply->GetInReplyTo(), parent);

  CAgg change = Dict("type", CAgg(A("Circle")));
  parent->SetProperties(change, AnnotChange::kQuiet);
  ASSERT_EQ(parent->GetSubtype(), A("Circle"));
  // The change of subtype gave the parent another dictionary, so the reply's reference must have
  // been moved to it. Otherwise it would still lead to the annotation that was taken away.
  const ZilObj irt = gHost.zil->DictGet(DictOf(reply), A("IRT"));
  EXPECT_TRUE(gHost.zil->ObjectsEqual(irt, DictOf(parent)));
  EXPECT_EQ(reply->GetInReplyTo(), parent);
}

TEST_F(AnnotObject, APopupIsAnsweredByItsParentAndCountsAsHandled) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  const PDAnnot popup = annot->EnsurePopup();
  ASSERT_NE(popup, nullptr);
  // The popup gets no object of its own: its handle leads to the parent, even with find-only.
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, popup), annot);
  EXPECT_TRUE(annot->IsHandledType());
  EXPECT_FALSE(annot->IsTextMarkup());
  EXPECT_FALSE(annot->IsReply());
}

}  // namespace
}  // namespace vidadi::model_tests

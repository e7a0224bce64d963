// The annotation registry on the live host: finding and creating, listing,
// deleting, change records, and following what others do to annotations.
#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/notification_center.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

using AnnotFactoryTest = ModelTest;
using Lines = std::vector<std::string>;

// The find-only lookup has to come first, while the factory does not know the annotation yet.
// Afterwards both kinds of lookup give the same object, and the single "wrapped" line shows that
// the second plain call made no new one.
TEST_F(AnnotFactoryTest, FindingOnlyNeverWrapsAndWrappingHappensOnce) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const PDAnnot handle = gHost.pdModel->PageAnnotAt(page.get(), 0);
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, handle), nullptr);
  CPDAnnot* annot = factory_->FindOrCreateAnnot(0, handle);
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, handle), annot);
  EXPECT_EQ(factory_->FindOrCreateAnnot(0, handle), annot);
  EXPECT_EQ(registry_.events, (Lines{"wrapped"}));
  EXPECT_EQ(annot->GetPageIndex(), 0);
  EXPECT_EQ(annot->GetDocument(), doc_);
  EXPECT_TRUE(factory_->DocumentHasVidadi(doc_));
}

TEST_F(AnnotFactoryTest, CreatingPutsGivenPropertiesOverTheDefaults) {
  CPDAnnot* annot = Created(2, true);
  ASSERT_NE(annot, nullptr);
  EXPECT_TRUE(annot->IsNew());
  EXPECT_EQ(annot->GetPageIndex(), 2);
  EXPECT_EQ(factory_->GetNewAnnotCount(doc_), 1);
  // The record is told before the creation notice. An annotation added by another party gives a
  // different pair, "wrapped" and then "recordCreation".
  EXPECT_EQ(registry_.events, (Lines{"recordCreation", "created"}));
  EXPECT_TRUE(registry_.recordedNew[0].HasEntryByAtom(A("modDate")));  // stamped
  CAgg type;
  annot->GetProperty(A("type"), type);
  EXPECT_EQ(type.AsAtom(), A("Square"));

  // A subtype without an implementation gives null; the factory does not fall back to another
  // kind.
  CAgg unknown = Dict("type", CAgg(A("NoSuchSubtype")));
  EXPECT_EQ(factory_->CreateAnnot(doc_, unknown, AnnotChange::kQuiet), nullptr);
}

// A new comment reads its rectangle from the host once while it is made; a
// listener that moves it in the middle is still heard by the appearance.
TEST_F(AnnotFactoryTest, AMoveWhileACommentIsMadeReachesItsAppearance) {
  struct MoveOnCreation : CPDAnnotFactoryObserver {
    void OnAnnotCreated(CPDAnnot* annot) override {
      const FixedRect moved{Fixed::FromInt(300), Fixed::FromInt(420), Fixed::FromInt(360),
                            Fixed::FromInt(400)};
      // Goes straight to the host, not through the annotation's properties, and runs before
      // CreateAnnot has returned.
      gHost.pdModel->SetAnnotRect(annot->GetAnnotHandle(), &moved);
    }
  } mover;
  factory_->AddObserver(&mover);
  CAgg props = Dict("type", CAgg(A("Square")));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("rect")) = CAgg(FixedRect{Fixed::FromInt(100), Fixed::FromInt(200),
                                                Fixed::FromInt(150), Fixed::FromInt(100)});
  ColorValue red{};
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  // Given with the other properties, so the appearance has something to draw within the same
  // CreateAnnot call.
  props.EntryByAtom(A("strokeColor")) = CAgg(red);
  CPDAnnot* annot = factory_->CreateAnnot(doc_, props, AnnotChange::kStampDate);
  // Detached ahead of the first ASSERT: a failing one returns at once and would leave the factory
  // holding a pointer to this local.
  factory_->RemoveObserver(&mover);
  ASSERT_NE(annot, nullptr);
  EXPECT_TRUE(HasAppearance(annot));
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(annot->GetAnnotHandle(), &rect);
  // The appearance grows the rectangle by the border around the moved place.
  EXPECT_LE(rect.left.ToDouble(), 300);
  // The border pushes left below 300 and top above 420, each by less than 10. An appearance built
  // from the rectangle first given would put them near 100 and 200 instead.
  EXPECT_GT(rect.left.ToDouble(), 290);
  EXPECT_GE(rect.top.ToDouble(), 420);
  EXPECT_LT(rect.top.ToDouble(), 430);
}

TEST_F(AnnotFactoryTest, ListingFollowsMapOrderOrItsReverse) {
  // Wraps the sample's own Square, so the listing holds three: two on page 0 and one on page 1.
  factory_->LoadDocVidadi(doc_);
  CPDAnnot* second = Created(0);
  CPDAnnot* third = Created(1);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  CPDAnnotFactory::AnnotList forward;
  CPDAnnotFactory::AnnotList backward;
  factory_->ListVidadi(doc_, forward, 0, false, kFilterAll);
  factory_->ListVidadi(doc_, backward, 0, true, kFilterAll);
  ASSERT_EQ(forward.size(), 3u);
  EXPECT_EQ(CPDAnnotFactory::AnnotList(forward.rbegin(), forward.rend()), backward);

  CPDAnnotFactory::AnnotList onPage;
  factory_->ListPageVidadi(doc_, 0, onPage, 0, false, kFilterAll);
  EXPECT_EQ(onPage.size(), 2u);
  // Page 3 is one past the last page, as the indexes run from 0 to 2. The list goes in with an
  // entry to show that such a call leaves it as it was and does not clear it.
  CPDAnnotFactory::AnnotList untouched{third};
  factory_->ListPageVidadi(doc_, 3, untouched, 0, false, kFilterAll);
  EXPECT_EQ(untouched, CPDAnnotFactory::AnnotList{third});
  // A sort key orders the listing instead of the map.
  CPDAnnotFactory::AnnotList byPage;
  // With a sort key of 1 and the backward flag, the annotation on page 1 comes ahead of the two on
  // page 0.
  factory_->ListVidadi(doc_, byPage, 1, true, kFilterAll);
  ASSERT_EQ(byPage.size(), 3u);
  EXPECT_EQ(byPage.front(), third);
}

TEST_F(AnnotFactoryTest, DeletingSeveralIsOneTitledStep) {
  CPDAnnotFactory::AnnotList one{Created(0)};
  // Drops the lines of the creation above, so that only the deletion is compared.
  registry_.events.clear();
  factory_->DeleteVidadi(one, true);
  // A single deletion brings its own batch, without a title, and gets no outer one around it.
  EXPECT_EQ(registry_.events, (Lines{"batchBegin", "recordDeletion", "batchEnd:untitled"}));

  CPDAnnotFactory::AnnotList three{Created(0), Created(1), Created(1)};
  registry_.events.clear();
  factory_->DeleteVidadi(three, true);
  // Each deletion gives three lines (begin, record, end), and the titled batch around them adds
  // two: 3 x 3 + 2 = 11.
  ASSERT_EQ(registry_.events.size(), 11u);
  EXPECT_EQ(registry_.events.front(), "batchBegin");
  EXPECT_EQ(registry_.events.back(), "batchEnd:titled");
  EXPECT_EQ(factory_->GetNewAnnotCount(doc_), 0);
}

TEST_F(AnnotFactoryTest, OnlyChangesBeyondPopupAndDateAreRecorded) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  struct Case {
    std::vector<const char*> keys;
    bool recorded;
  };
  // One key outside the popup and date set is enough: "contents" gets its change recorded even
  // with "modDate" beside it, while "popupOpen" with "modDate" does not.
  const Case cases[] = {
      {{"popupOpen", "modDate"}, false},
      {{"modDate"}, false},
      {{"contents", "modDate"}, true},
  };
  for (const Case& c : cases) {
    registry_.events.clear();
    CAgg props;
    // The number 1 serves as the value for every key, whatever type the property really has, since
    // the cases differ by their keys alone.
    for (const char* key : c.keys) props.EntryByAtom(A(key)) = CAgg(std::int32_t{1});
    factory_->RecordChange(AnnotChangeKind::kChange, annot, &props, nullptr);
    EXPECT_EQ(registry_.events.size(), c.recorded ? 1u : 0u) << c.keys.size();
  }
}

TEST_F(AnnotFactoryTest, ToolClasses) {
  struct Case {
    const char* subtype;
    const char* toolClass;
    bool in;
  };
  // A class may share its name with a subtype and still take in others: Redact counts as
  // Highlight, FreeText does not. A subtype can also be in several classes, as Highlight is in
  // Markup and in Highlight.
  const Case cases[] = {
      {"Highlight", "Markup", true},
      {"Highlight", "Highlight", true},
      {"Redact", "Highlight", true},
      {"FreeText", "Highlight", false},
      {"Ink", "Draw", true},
      {"Text", "Comment", true},
      {"Sound", "FileAttachment", true},
      {"Stamp", "Draw", false},
      {"Square", "NoClass", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPDAnnotFactory::IsSubtypeInClass(A(c.subtype), A(c.toolClass)), c.in)
        << c.subtype << " in " << c.toolClass;
  }
}

TEST_F(AnnotFactoryTest, AnOutsideEditOfContentsIsOneToldAndRecordedChange) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  registry_.events.clear();
  const PDAnnot handle = annot->GetAnnotHandle();
  const ZilObj dict = DictOf(annot);
  const char text[] = "from elsewhere";
  // The two notices bracket a direct write to the dictionary, which is how the factory learns of
  // an edit that did not go through the annotation's properties. Without them the write alone
  // would not announce itself here.
  gHost.pdModel->NotifyAnnotWillChange(handle, A("Contents"));
  gHost.zil->DictPut(
      dict, A("Contents"),
      gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, text, sizeof(text) - 1));
  gHost.pdModel->NotifyAnnotDidChange(handle, A("Contents"), 0);
  // The host key "Contents" is told as the property "contents", and no "modDate" joins it: an
  // outside edit is passed on without a stamp.
  EXPECT_EQ(everyAnnot_.events, (Lines{"begin:contents", "end:contents"}));
  ASSERT_EQ(everyAnnot_.ended.size(), 1u);
  EXPECT_EQ(Bytes(everyAnnot_.ended[0].EntryByAtom(A("contents"))), text);
  EXPECT_EQ(registry_.events, (Lines{"recordChange"}));
}

TEST_F(AnnotFactoryTest, OutsideRectChangesOfThePopupAreToldAndOfTheAnnotationRebuild) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  // Without a stroke the Square has nothing to draw, and the check for a rebuilt appearance below
  // would say nothing.
  GiveStroke(annot);
  const PDAnnot popup = annot->EnsurePopup();
  const FixedRect rect{Fixed::FromInt(5), Fixed::FromInt(50), Fixed::FromInt(60),
                       Fixed::FromInt(5)};
  everyAnnot_.events.clear();
  // Moving the popup is told through its parent, as a change of "popupRect".
  gHost.pdModel->SetAnnotRect(popup, &rect);
  EXPECT_EQ(everyAnnot_.events, (Lines{"begin:popupRect", "end:popupRect"}));

  everyAnnot_.events.clear();
  // Removed first, so that finding it again after the move proves a rebuild took place.
  DropAppearance(annot);
  gHost.pdModel->SetAnnotRect(annot->GetAnnotHandle(), &rect);
  EXPECT_TRUE(everyAnnot_.events.empty());
  EXPECT_TRUE(HasAppearance(annot));  // forced, though nothing was dirty

  DropAppearance(annot);
  // Notices for "M" alone must not trigger a build, so the appearance dropped just before stays
  // away.
  gHost.pdModel->NotifyAnnotWillChange(annot->GetAnnotHandle(), A("M"));
  gHost.pdModel->NotifyAnnotDidChange(annot->GetAnnotHandle(), A("M"), 0);
  EXPECT_FALSE(HasAppearance(annot));
}

TEST_F(AnnotFactoryTest, AnnotationsAddedAndRemovedByOthersAreFollowed) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  const FixedRect rect{Fixed::FromInt(0), Fixed::FromInt(30), Fixed::FromInt(30),
                       Fixed::FromInt(0)};
  // Made through the host and not the factory. The find-only lookup right after it succeeds, so
  // the factory has wrapped the annotation by the time this call returns.
  const PDAnnot added =
      gHost.pdModel->CreateAnnotOnPage(page.get(), A("Square"), &rect, kPDAnnotAppend);
  CPDAnnot* annot = factory_->FindOrCreateAnnot(kFindOnly, added);
  ASSERT_NE(annot, nullptr);
  EXPECT_TRUE(annot->IsNew());
  EXPECT_EQ(registry_.events, (Lines{"wrapped", "recordCreation"}));

  registry_.events.clear();
  // The index is looked up at the moment of removal, because annotations are removed by position
  // and not by handle.
  gHost.pdModel->RemoveAnnotAt(page.get(), gHost.pdModel->AnnotIndexOnPage(page.get(), added));
  EXPECT_EQ(registry_.events, (Lines{"recordDeletion"}));
  // After the removal the handle serves only as a key for the lookup, which no longer knows it.
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, added), nullptr);
  EXPECT_EQ(factory_->GetNewAnnotCount(doc_), 0);
}

TEST_F(AnnotFactoryTest, APopupTakenOffItsPageLeavesItsParentAlone) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  // The factory answers a popup's handle with the parent object, so the removal of the popup could
  // be taken for the removal of the parent.
  const PDAnnot popup = annot->EnsurePopup();
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const std::int32_t index = gHost.pdModel->AnnotIndexOnPage(page.get(), popup);
  // A handle that is not on the page gives -1, which must not reach RemoveAnnotAt.
  ASSERT_GE(index, 0);
  registry_.events.clear();
  gHost.pdModel->RemoveAnnotAt(page.get(), index);
  EXPECT_TRUE(registry_.events.empty());
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, annot->GetAnnotHandle()), annot);
}

TEST_F(AnnotFactoryTest, MovingThroughThePropertiesRecordsNoDeletion) {
  CPDAnnot* annot = Wrapped();
  ASSERT_NE(annot, nullptr);
  registry_.events.clear();
  // The page is an ordinary property: setting it to 2 moves the annotation there from page 0.
  // Neither a deletion nor a creation may be recorded for the move.
  CAgg move = Dict("page", CAgg(std::int32_t{2}));
  annot->SetProperties(move, AnnotChange::kQuiet);
  EXPECT_EQ(annot->GetPageIndex(), 2);
  EXPECT_TRUE(registry_.events.empty());
  // The handle is read again after the move, so this holds whether or not the move changed it.
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, annot->GetAnnotHandle()), annot);
}

TEST_F(AnnotFactoryTest, SavingBuildsMissingAppearances) {
  CPDAnnot* annot = Created(1);
  ASSERT_NE(annot, nullptr);
  // Taken out of the dictionary directly, so an entry found after the save was put there by the
  // save.
  gHost.zil->DictRemove(DictOf(annot), A("AP"));
  verdant::SaveDocument(doc_, (samples_.folder() / "saved.pdf").string());
  EXPECT_TRUE(gHost.zil->DictHasKey(DictOf(annot), A("AP")));
}

// Sends the notice alone, without writing a file, so a test can choose the flags and the error and
// can act between the start and the end of a save.
void TellSave(VerdNotification number, PDDoc doc, std::uint32_t flags, std::int32_t error) {
  VerdNotice notice{};
  notice.number = number;
  notice.document = doc;
  notice.saveFlags = flags;
  notice.error = error;
  verdant::Notify(notice);
}

TEST_F(AnnotFactoryTest, AFullSaveBindsEveryObjectToItsOwnAnnotationAgain) {
  // Two share a name and one has none: names cannot tell them apart.
  CPDAnnot* first = Wrapped();
  CPDAnnot* twin = Created(0);
  CPDAnnot* nameless = Created(0);
  ASSERT_TRUE(first != nullptr && twin != nullptr && nameless != nullptr);
  // Through the properties for the shared name; the third annotation loses its name by a direct
  // removal further down.
  for (CPDAnnot* annot : {first, twin}) {
    CAgg name = Dict("name", Text("twin"));
    annot->SetProperties(name, AnnotChange::kQuiet);
  }
  gHost.zil->DictRemove(DictOf(nameless), A("NM"));
  const std::vector<CPDAnnot*> annots{first, twin, nameless};
  std::vector<PDAnnot> handles;
  // Collected before the first notice, because the objects are out of the factory's reach while a
  // save is on. They are the yardstick for both rounds.
  for (CPDAnnot* annot : annots) handles.push_back(annot->GetAnnotHandle());

  // A failed save ends with its notice too, and binds them again as well.
  for (const std::int32_t error : {0, 1}) {
    SCOPED_TRACE(error);
    registry_.events.clear();
    everyAnnot_.events.clear();
    // The renumbering flag makes the factory set its objects aside until the closing notice.
    TellSave(VerdNotification::kDocWillSave, doc_, kSaveRenumbers, 0);
    EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, handles[0]), nullptr);  // set aside
    TellSave(VerdNotification::kDocDidSave, doc_, 0, error);
    EXPECT_EQ(registry_.events, (Lines{"wrapped", "wrapped", "wrapped"}));
    EXPECT_TRUE(everyAnnot_.events.empty());  // nothing destroyed
    for (std::size_t i = 0; i < annots.size(); ++i) {
      EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, handles[i]), annots[i]) << i;
      // Checked from the object's side too: the twins must each get their own handle back and not
      // each other's.
      EXPECT_TRUE(gHost.pdModel->VidadiEqual(annots[i]->GetAnnotHandle(), handles[i])) << i;
      EXPECT_EQ(annots[i]->GetPageIndex(), 0);
    }
  }
  // The host's own save keeps the objects' numbers in memory: nothing moves.
  verdant::SaveDocument(doc_, (samples_.folder() / "saved.pdf").string());
  for (std::size_t i = 0; i < annots.size(); ++i)
    EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, handles[i]), annots[i]) << i;
}

TEST_F(AnnotFactoryTest, AnObjectWhoseAnnotationLeftDuringTheSaveIsDestroyed) {
  CPDAnnot* kept = Wrapped();
  CPDAnnot* lost = Created(1);
  ASSERT_TRUE(kept != nullptr && lost != nullptr);
  // Read while the object is still bound, for the lookup after the save.
  const PDAnnot keptHandle = kept->GetAnnotHandle();
  TellSave(VerdNotification::kDocWillSave, doc_, kSaveRenumbers, 0);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  // Page 1 has no annotation but the one created above, so index 0 is that one.
  gHost.pdModel->RemoveAnnotAt(page.get(), 0);  // behind the set-aside object's back
  // Cleared after the removal, so the lines compared below come from the closing notice alone.
  everyAnnot_.events.clear();
  TellSave(VerdNotification::kDocDidSave, doc_, 0, 0);
  // With no annotation left to bind to, the object is destroyed, with the usual warning first.
  // From here on "lost" points to nothing and must not be used.
  EXPECT_EQ(everyAnnot_.events, (Lines{"willDelete", "destroyed"}));
  EXPECT_EQ(factory_->FindOrCreateAnnot(kFindOnly, keptHandle), kept);
}

}  // namespace
}  // namespace vidadi::model_tests

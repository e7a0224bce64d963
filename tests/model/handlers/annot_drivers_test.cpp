// Annotation drivers and the conversions of the "COMMENTS" entries.
#include <gtest/gtest.h>

#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/handlers/annot_drivers.h"
#include "model/handlers/comments_entries.h"
#include "model/handlers/object_cabinets.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

std::vector<PDAnnot> gImported;
void RememberImport(PDDoc, PDPage, PDAnnot annot) { gImported.push_back(annot); }
std::vector<PDAnnot> gCreated;
void RememberCreated(PDAnnot annot) { gCreated.push_back(annot); }

class AnnotDrivers : public ModelTest {
 protected:
  void TearDown() override {
    for (const char* key : {"Markup3D", "Other"}) CommentsUnregisterAnnotDriver(A(key));
    gImported.clear();
    gCreated.clear();
    ModelTest::TearDown();
  }
};

TEST_F(AnnotDrivers, RegisteringReplacesAndANullTableRegistersNothing) {
  CommentsRegisterAnnotDriver(A("Markup3D"), nullptr);
  EXPECT_EQ(FindAnnotDriver(A("Markup3D")), nullptr);
  AnnotDriverTable first{};
  AnnotDriverTable second{};
  second.OnImport = &RememberImport;
  CommentsRegisterAnnotDriver(A("Markup3D"), &first);
  CommentsRegisterAnnotDriver(A("Markup3D"), &second);
  CommentsRegisterAnnotDriver(A("Other"), &first);
  EXPECT_EQ(AnnotDriverCount(), 2u);
  ASSERT_NE(FindAnnotDriver(A("Markup3D")), nullptr);
  EXPECT_EQ(FindAnnotDriver(A("Markup3D"))->OnImport, &RememberImport);
  EXPECT_EQ(FindAnnotDriver(kNoExDataSubtype), nullptr);

  // Missing drivers and entries take the documented defaults.
  ZilObj out = gHost.zil->NewBool(gHost.pdModel->ZilDocOfDoc(doc_), false, true);
  EXPECT_FALSE(DriverReadExData(A("Other"), nullptr, out, nullptr));
  EXPECT_EQ(gHost.zil->ObjectType(out), kZilNull);
  EXPECT_EQ(DriverEndEdit(A("Other"), &out), nullptr);

  CommentsUnregisterAnnotDriver(A("Markup3D"));
  CommentsUnregisterAnnotDriver(A("Other"));
  EXPECT_EQ(AnnotDriverCount(), 0u);
}

TEST_F(AnnotDrivers, AnImportedAnnotationWithExtendedDataReachesItsDriver) {
  AnnotDriverTable driver{};
  driver.OnImport = &RememberImport;
  CommentsRegisterAnnotDriver(A("Markup3D"), &driver);

  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const FixedRect rect{Fixed::FromInt(1), Fixed::FromInt(9), Fixed::FromInt(9), Fixed::FromInt(1)};
  const PDAnnot plain = gHost.pdModel->CreateAnnot(page.get(), A("Square"), &rect);
  const PDAnnot marked = gHost.pdModel->CreateAnnot(page.get(), A("Square"), &rect);
  const ZilDoc zil = gHost.pdModel->ZilDocOfDoc(doc_);
  const ZilObj exData = gHost.zil->NewDict(zil, false, 1);
  gHost.zil->DictPut(exData, A("Subtype"), gHost.zil->NewName(zil, false, A("Markup3D")));
  gHost.zil->DictPut(gHost.pdModel->AnnotObject(marked), A("ExData"), exData);

  PDAnnotHandlerRec* rec = gHost.pdModel->AnnotHandlerOfType(A("Square"));
  EXPECT_TRUE(rec->CanImport(rec, doc_, page.get(), plain));
  EXPECT_TRUE(rec->CanImport(rec, doc_, page.get(), marked));
  ASSERT_EQ(gImported.size(), 1u);
  EXPECT_TRUE(gHost.pdModel->VidadiEqual(gImported[0], marked));
}

TEST_F(AnnotDrivers, ANewAnnotationOfItsKindIsToldAndSettingExDataRemovesIt) {
  AnnotDriverTable driver{};
  driver.OnAnnotCreated = &RememberCreated;
  CommentsRegisterAnnotDriver(A("Markup3D"), &driver);
  CPDAnnot* plain = Created(0);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(gCreated.empty());

  CAgg props = Dict("type", CAgg(A("Square")));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("rect")) = CAgg(
      FixedRect{Fixed::FromInt(10), Fixed::FromInt(20), Fixed::FromInt(20), Fixed::FromInt(10)});
  props.EntryByAtom(A("exdata")) = Dict("Subtype", CAgg(A("Markup3D")));
  CPDAnnot* marked = factory_->CreateAnnot(doc_, props, AnnotChange::kStampDate);
  ASSERT_NE(marked, nullptr);
  ASSERT_EQ(gCreated.size(), 1u);
  EXPECT_TRUE(gHost.pdModel->VidadiEqual(gCreated[0], marked->GetAnnotHandle()));

  CommentsSetExData(marked->GetAnnotHandle(), 0);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(marked), A("ExData")));
}

TEST_F(AnnotDrivers, ObjectsBecomeCabinetsWithCyclesCutAndComeBack) {
  const ZilDoc zil = gHost.pdModel->ZilDocOfDoc(doc_);
  const ZilObj dict = gHost.zil->NewDict(zil, true, 4);
  const ZilObj shared = gHost.zil->NewArray(zil, true, 2);
  gHost.zil->ArrayPut(shared, 0, gHost.zil->NewInteger(zil, false, 7));
  gHost.zil->ArrayPut(shared, 1, gHost.zil->NewName(zil, false, A("Seven")));
  gHost.zil->DictPut(dict, A("Self"), dict);
  gHost.zil->DictPut(dict, A("One"), shared);
  gHost.zil->DictPut(dict, A("Two"), shared);
  gHost.zil->DictPut(dict, A("Text"), gHost.zil->NewString(zil, false, "hi", 2));

  CAgg plain = ObjectToPlainAgg(dict);
  CAggAtomDict& entries = plain.AsAtomDict();
  EXPECT_EQ(entries[A("Self")].GetKind(), kAggEmpty);
  // A container used twice, but not inside itself, is kept both times.
  for (const char* key : {"One", "Two"}) {
    SCOPED_TRACE(key);
    CAggArray& array = entries[A(key)].AsArray();
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0].AsInt(), 7);
    EXPECT_EQ(array[1].AsAtom(), A("Seven"));
  }

  const SXCabinet cabinet = CommentsObjectToCabinet(dict);
  ASSERT_NE(cabinet, nullptr);
  const ZilObj back = CommentsCabinetToObject(zil, cabinet);
  gHost.sxExtra->DestroyCabinet(cabinet);
  ASSERT_EQ(gHost.zil->ObjectType(back), kZilDict);
  const ZilObj two = gHost.zil->DictGet(back, A("Two"));
  ASSERT_EQ(gHost.zil->ObjectType(two), kZilArray);
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(two, 0)), 7);
  EXPECT_EQ(Bytes(CAgg(gHost.zil->DictGet(back, A("Text")))), "hi");
}

}  // namespace
}  // namespace vidadi::model_tests

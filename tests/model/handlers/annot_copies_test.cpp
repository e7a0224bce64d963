// What the handlers do with copies: shared stamp appearances and names in
// an export target, and stale copies refused on import.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/handlers/export_switches.h"
#include "model/handlers/stamp_appearance_cache.h"
#include "model/names/pd_annot_name_index.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

class AnnotCopies : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    target_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    if (target_ != nullptr) gHost.pdModel->CloseDoc(target_);
    ModelTest::TearDown();
  }

  /// A new annotation on page 0 of a document, straight through the host.
  PDAnnot NewOnPage(PDDoc doc, const char* subtype) {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    const FixedRect rect{Fixed::FromInt(10), Fixed::FromInt(30), Fixed::FromInt(30),
                         Fixed::FromInt(10)};
    return gHost.pdModel->CreateAnnotOnPage(page.get(), A(subtype), &rect, kPDAnnotAppend);
  }
  void PutString(PDAnnot annot, const char* key, const std::string& text) {
    const ZilObj dict = gHost.pdModel->AnnotObject(annot);
    gHost.zil->DictPut(
        dict, A(key),
        gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, text.data(), text.size()));
  }
  ZilObj NormalAppearance(PDAnnot annot) {
    return gHost.zil->DictGet(gHost.zil->DictGet(gHost.pdModel->AnnotObject(annot), A("AP")),
                              A("N"));
  }

  PDDoc target_ = nullptr;
};

TEST_F(AnnotCopies, StampsSharingAnAppearanceShareOneCopyUntilTheSourceCloses) {
  const PDAnnot first = NewOnPage(doc_, "Stamp");
  const PDAnnot second = NewOnPage(doc_, "Stamp");
  const ZilDoc source = gHost.pdModel->ZilDocOfDoc(doc_);
  const char kDrawing[] = "0 0 10 10 re f";
  const SXStream bytes = gHost.support->OpenMemoryStream(kDrawing, sizeof kDrawing - 1);
  const ZilObj form =
      gHost.zil->NewStream(source, bytes, 0, false, gHost.zil->NewDict(source, false, 0),
                           gHost.zil->NewNull(), sizeof kDrawing - 1);
  gHost.support->CloseStream(bytes);
  for (const PDAnnot stamp : {first, second}) {
    const ZilObj ap = gHost.zil->NewDict(source, false, 1);
    gHost.zil->DictPut(ap, A("N"), form);
    gHost.zil->DictPut(gHost.pdModel->AnnotObject(stamp), A("AP"), ap);
  }

  PDAnnotHandlerRec* rec = gHost.pdModel->AnnotHandlerOfType(A("Stamp"));
  const PDAnnot copyOne = NewOnPage(target_, "Stamp");
  const PDAnnot copyTwo = NewOnPage(target_, "Stamp");
  EXPECT_TRUE(rec->OnAnnotCopied(rec, first, copyOne));
  EXPECT_TRUE(rec->OnAnnotCopied(rec, second, copyTwo));
  const ZilObj shared = NormalAppearance(copyOne);
  ASSERT_EQ(gHost.zil->ObjectType(shared), kZilStream);
  EXPECT_EQ(gHost.zil->CompareObjects(shared, NormalAppearance(copyTwo)), 0);
  EXPECT_EQ(gHost.zil->DocOfObject(shared), gHost.pdModel->ZilDocOfDoc(target_));
  EXPECT_EQ(StampAppearanceCache::Instance().size(), 1u);

  CloseDocument();
  EXPECT_EQ(StampAppearanceCache::Instance().size(), 0u);
}

TEST_F(AnnotCopies, NamesStayUnlessTheExportDropsThem) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  PDAnnotHandlerRec* rec = gHost.pdModel->AnnotHandlerOfType(A("Square"));
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    const PDAnnot copy = NewOnPage(target_, "Square");
    PutString(copy, "NM", "copied");
    PutString(copy, "IRT", "parent");
    const StExportSwitches switches(true, keep);
    EXPECT_TRUE(rec->OnAnnotCopied(rec, square->GetAnnotHandle(), copy));
    const ZilObj dict = gHost.pdModel->AnnotObject(copy);
    EXPECT_EQ(gHost.zil->DictHasKey(dict, A("NM")), keep);
    EXPECT_EQ(gHost.zil->DictHasKey(dict, A("IRT")), keep);
  }
  EXPECT_TRUE(GetExportSwitches().keepNames);
  EXPECT_FALSE(GetExportSwitches().ignoreFilter);
}

TEST_F(AnnotCopies, AnImportOlderThanTheNamedAnnotationOnThePageIsRefused) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  const CTextStringPtr name(TextString::Create("shared-name", kTextPDF));
  ASSERT_TRUE(CPDAnnotNameIndex::CreateInstance().SetName(0, square->GetAnnotHandle(), name.get()));
  square->SetProperty(A("modDate"), CAgg(DateTimeRec{2020, 6, 15, 12, 0, 0, 0, 0, 0}),
                      AnnotChange::kQuiet);

  PDAnnotHandlerRec* rec = gHost.pdModel->AnnotHandlerOfType(A("Square"));
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  struct Row {
    const char* name;
    const char* date;  // null: no "M"
    bool taken;
  };
  const Row rows[] = {
      {"shared-name", "D:20190101000000Z", false}, {"shared-name", "D:20200615120000Z", true},
      {"shared-name", "D:20210101000000Z", true},  {"shared-name", nullptr, true},
      {"other-name", "D:20190101000000Z", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + (row.date ? row.date : "-"));
    const PDAnnot incoming = NewOnPage(target_, "Square");
    PutString(incoming, "NM", row.name);
    if (row.date != nullptr) PutString(incoming, "M", row.date);
    EXPECT_EQ(rec->CanImport(rec, doc_, page.get(), incoming), row.taken);
  }
}

}  // namespace
}  // namespace vidadi::model_tests

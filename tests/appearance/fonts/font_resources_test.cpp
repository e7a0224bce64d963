// Font dictionaries made behind resource names: standard fonts, CJK
// descendants and system fonts with code pages, through the live host.
#include <gtest/gtest.h>

#include "appearance/fonts/font_resources.h"
#include "appearance/fonts/font_style_keys.h"
#include "host/document/model/model_document.h"
#include "tests/appearance/fonts/font_test_support.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi::font_tests {
namespace {

class FontResources : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    zilDoc_ = gHost.pdModel->ZilDocOfDoc(doc_);
    resources_ = GetFormDefaultResources(zilDoc_);
  }
  void TearDown() override { gHost.pdModel->CloseDoc(doc_); }

  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  ZilDoc zilDoc_ = nullptr;
  ZilObj resources_;
};

TEST_F(FontResources, TheFormGetsDefaultResourcesAndFields) {
  const ZilObj form = Get(gHost.zil->DocRoot(zilDoc_), "AcroForm");
  ASSERT_EQ(gHost.zil->ObjectType(form), kZilDict);
  EXPECT_EQ(gHost.zil->ObjectType(Get(form, "Fields")), kZilArray);
  EXPECT_EQ(gHost.zil->CompareObjects(Get(form, "DR"), resources_), 0);
  EXPECT_EQ(gHost.zil->CompareObjects(GetFormDefaultResources(zilDoc_), resources_), 0);
}

TEST_F(FontResources, StandardNamesBecomeType1Fonts) {
  EXPECT_FALSE(gHost.zil->DictHasKey(resources_, A("Font")));
  const ZilObj helv = GetFontResource(resources_, A("Helv"));
  ASSERT_EQ(gHost.zil->ObjectType(helv), kZilDict);
  EXPECT_EQ(NameOf(Get(helv, "Subtype")), "Type1");
  EXPECT_EQ(NameOf(Get(helv, "BaseFont")), "Helvetica");
  EXPECT_EQ(NameOf(Get(helv, "Name")), "Helv");
  const ZilObj shared = Get(Get(resources_, "Encoding"), "PDFDocEncoding");
  EXPECT_EQ(gHost.zil->CompareObjects(Get(helv, "Encoding"), shared), 0);
  EXPECT_EQ(gHost.zil->CompareObjects(GetFontFromResources(resources_, A("Helv")), helv), 0);
  EXPECT_EQ(gHost.zil->CompareObjects(GetFontResource(resources_, A("Helv")), helv), 0);

  const ZilObj symbol = CreateFontResource(resources_, A("Symb"));
  EXPECT_EQ(NameOf(Get(symbol, "BaseFont")), "Symbol");
  EXPECT_FALSE(gHost.zil->DictHasKey(symbol, A("Encoding")));
}

TEST_F(FontResources, CJKDescendantsCarryTheirBuiltInMetrics) {
  const ZilObj descendants = BuildCIDDescendantFont(resources_, A("HeiseiMin-W3-UniJIS-UCS2-H"));
  const ZilObj cid = gHost.zil->ArrayGet(descendants, 0);
  EXPECT_EQ(NameOf(Get(cid, "Subtype")), "CIDFontType0");
  EXPECT_EQ(NameOf(Get(cid, "BaseFont")), "HeiseiMin-W3");
  EXPECT_EQ(gHost.zil->IntegerValue(Get(cid, "DW")), 1000);
  EXPECT_EQ(StringOf(Get(Get(cid, "CIDSystemInfo"), "Ordering")), "Japan1");
  const std::string panose = StringOf(Get(Get(Get(cid, "FontDescriptor"), "Style"), "Panose"));
  EXPECT_EQ(panose, std::string("\x01\x05\x02\x02\x04\0\0\0\0\0\0\0", 12));
  // (1, 1, 250) is written "1 [250]"; (230, 632, 500) as three numbers.
  const ZilObj widths = Get(cid, "W");
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(widths, 0)), 1);
  EXPECT_EQ(gHost.zil->ObjectType(gHost.zil->ArrayGet(widths, 1)), kZilArray);
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(widths, 6)), 230);
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(widths, 7)), 632);

  const ZilObj korean =
      gHost.zil->ArrayGet(BuildCIDDescendantFont(resources_, A("HYGoThic-Medium-UniKS-UCS2-H")), 0);
  EXPECT_EQ(NameOf(Get(korean, "BaseFont")), "HYGoThic-Medium");
  EXPECT_EQ(gHost.zil->ElementCount(Get(Get(korean, "FontDescriptor"), "Style")), 0);
}

TEST_F(FontResources, ACJKFontReadsAsItsScript) {
  const ZilObj font = gHost.zil->NewDict(zilDoc_, true, 4);
  gHost.zil->DictPut(font, A("Type"), gHost.zil->NewName(zilDoc_, false, A("Font")));
  gHost.zil->DictPut(font, A("Subtype"), gHost.zil->NewName(zilDoc_, false, A("Type0")));
  gHost.zil->DictPut(font, A("BaseFont"),
                     gHost.zil->NewName(zilDoc_, false, A("HeiseiMin-W3-UniJIS-UCS2-H")));
  gHost.zil->DictPut(font, A("DescendantFonts"),
                     BuildCIDDescendantFont(resources_, A("HeiseiMin-W3-UniJIS-UCS2-H")));
  const PDEFont content = gHost.pdfEditWrite->FontFromObject(font);
  FontStyleAttributes attributes{};
  attributes.size = sizeof attributes;
  gHost.coreTool->GetFontAttributes(content, &attributes, kFontAttributesGuessFamily);
  gHost.pdfEditRead->ReleaseFont(content);
  EXPECT_EQ(attributes.script, 1);
  EXPECT_EQ(std::string(gHost.core->AtomText(attributes.family)), "HeiseiMin");
  EXPECT_EQ(attributes.weight, 400);
  EXPECT_EQ(attributes.italic, 0);
}

TEST_F(FontResources, ACodePageNameGivesASystemFontItsEncoding) {
  const ZilObj font = CreateFontResource(resources_, A("WinCP1251+DejaVuSans"));
  ASSERT_EQ(gHost.zil->ObjectType(font), kZilDict);
  EXPECT_EQ(NameOf(Get(font, "Name")), "WinCP1251+DejaVuSans");
  EXPECT_EQ(NameOf(Get(font, "BaseFont")), "DejaVuSans");
  EXPECT_EQ(gHost.zil->CompareObjects(Get(font, "Encoding"),
                                      Get(Get(resources_, "Encoding"), "WinCP1251")),
            0);
  EXPECT_EQ(gHost.zil->CompareObjects(Get(font, "ToUnicode"),
                                      Get(Get(resources_, "ToUnicode"), "WinCP1251")),
            0);
  EXPECT_EQ(gHost.zil->IntegerValue(Get(font, "Flags")), 0);
  // Widths follow the code page: 0xC0 is the Cyrillic A, not A grave.
  const ZilObj widths = Get(font, "Widths");
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(widths, 0xC0 - 32)), 684);
  // 0xFF is ya (602), not y dieresis (592).
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(widths, 0xFF - 32)), 602);
  const ZilObj descriptor = Get(font, "FontDescriptor");
  EXPECT_EQ(StringOf(Get(descriptor, "FontFamily")), "DejaVu Sans");
  EXPECT_EQ(gHost.zil->IntegerValue(Get(descriptor, "FontWeight")), 400);
  EXPECT_EQ(NameOf(Get(descriptor, "FontStretch")), "Normal");
  EXPECT_EQ(gHost.zil->ObjectType(Get(descriptor, "FontFile2")), kZilStream);
  EXPECT_EQ(
      gHost.zil->CompareObjects(GetFontFromResources(resources_, A("WinCP1251+DejaVuSans")), font),
      0);
}

TEST_F(FontResources, NamesThatNameNoFontStoreNothing) {
  for (const char* name : {"WinCP1251DejaVuSans", "NoSuchFont", "WinCP1251+NoSuchFont"}) {
    EXPECT_EQ(gHost.zil->ObjectType(CreateFontResource(resources_, A(name))), kZilNull) << name;
    EXPECT_EQ(gHost.zil->ObjectType(GetFontFromResources(resources_, A(name))), kZilNull) << name;
  }
}

TEST_F(FontResources, TheFamilyIsReadBackWithoutMarkingTheDocument) {
  const ZilObj font = CreateFontResource(resources_, A("DejaVuSerif-Bold"));
  ASSERT_EQ(gHost.zil->ObjectType(font), kZilDict);
  EXPECT_EQ(std::string(gHost.core->AtomText(GetFontFamilyOfFontDict(font))), "DejaVu Serif");
  // A descriptor without the keys gets them, and the document stays as it was.
  const ZilObj descriptor = Get(font, "FontDescriptor");
  gHost.zil->DictRemove(descriptor, A("FontFamily"));
  gHost.zil->DictRemove(descriptor, A("FontWeight"));
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  EXPECT_EQ(std::string(gHost.core->AtomText(GetFontFamilyOfFontDict(font))), "DejaVuSerif");
  EXPECT_EQ(gHost.zil->IntegerValue(Get(descriptor, "FontWeight")), 700);
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
  EXPECT_EQ(GetFontFamilyOfFontDict(CreateFontResource(resources_, A("Helv"))), kNullAtom);
}

}  // namespace
}  // namespace vidadi::font_tests

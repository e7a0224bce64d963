// Code-page encodings and ToUnicode maps shared through a resource
// dictionary, checked as written and as qpdf reads them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/fonts/code_page_resources.h"
#include "appearance/fonts/code_page_table.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string StreamText(ZilObj stream) {
  const SXStream data = gHost.zil->OpenStream(stream, kZilStreamDecoded);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = gHost.support->ReadFile(buffer, 1, sizeof buffer, data)) > 0;) {
    text.append(buffer, got);
  }
  gHost.support->CloseStream(data);
  return text;
}

class CodePageResources : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = gHost.zil->NewDoc(0);
    resources_ = gHost.zil->NewDict(doc_, true, 4);
  }
  void TearDown() override { gHost.zil->CloseDoc(doc_); }

  ZilDoc doc_ = nullptr;
  ZilObj resources_;
};

TEST_F(CodePageResources, UnicodeRangesFollowTheCodePages) {
  const struct {
    const char* name;
    std::size_t ranges;
  } cases[] = {{"WinCP1250", 94}, {"WinCP1251", 54}, {"WinCP1252", 29}, {"WinCP1253", 46}};
  for (const auto& c : cases) {
    const CodePageRow* row = FindCodePage(A(c.name));
    ASSERT_NE(row, nullptr);
    const std::vector<UnicodeRange> ranges = UnicodeRangesOf(*row);
    ASSERT_EQ(ranges.size(), c.ranges) << c.name;
    EXPECT_EQ(ranges[0].firstCode, 0x20);
    EXPECT_EQ(ranges[0].lastCode, 0x7E);
    EXPECT_EQ(ranges[0].firstUnicode, 0x20);
    EXPECT_EQ(ranges[1].firstCode, 0x7F);
    EXPECT_EQ(ranges[1].firstUnicode, 0x2022);
  }
  EXPECT_TRUE(UnicodeRangesOf(*FindCodePage(A("PDFDocEncoding"))).empty());
  EXPECT_EQ(FindCodePage(A("WinCP1254")), nullptr);
}

TEST_F(CodePageResources, TheCyrillicMapIsCompressedAndReadsBack) {
  const ZilObj cmap = GetToUnicodeCMap(resources_, A("WinCP1251"));
  ASSERT_EQ(gHost.zil->ObjectType(cmap), kZilStream);
  const ZilObj filter = gHost.zil->DictGet(cmap, A("Filter"));
  ASSERT_EQ(gHost.zil->ObjectType(filter), kZilArray);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->ArrayGet(filter, 0)), A("FlateDecode"));
  const std::string text = StreamText(cmap);
  EXPECT_NE(text.find("/Registry (WinCP1251)"), std::string::npos);
  EXPECT_NE(text.find("2 begincodespacerange\n<20> <94>\n<96> <FF>\n"), std::string::npos);
  EXPECT_NE(text.find("54 beginbfrange\n<20> <7E> <0020>\n<7F> <7F> <2022>\n"), std::string::npos);
  // Shared: the same object comes back, and the table holds it.
  EXPECT_TRUE(gHost.zil->ObjectsEqual(GetToUnicodeCMap(resources_, A("WinCP1251")), cmap));
  EXPECT_EQ(gHost.zil->CompareObjects(FindToUnicodeCMap(resources_, A("WinCP1251")), cmap), 0);
}

TEST_F(CodePageResources, NamesWithoutAMapStoreNothing) {
  for (const char* name : {"PDFDocEncoding", "WinCP9999"}) {
    EXPECT_EQ(gHost.zil->ObjectType(CreateToUnicodeCMap(resources_, A(name))), kZilNull) << name;
  }
  EXPECT_FALSE(gHost.zil->DictHasKey(resources_, A("ToUnicode")));
  // A lookup creates no category either.
  EXPECT_EQ(gHost.zil->ObjectType(FindCodePageEncoding(resources_, A("WinCP1252"))), kZilNull);
  EXPECT_FALSE(gHost.zil->DictHasKey(resources_, A("Encoding")));
}

TEST_F(CodePageResources, EncodingsCarryTheirDifferences) {
  const ZilObj encoding = GetCodePageEncoding(resources_, A("WinCP1252"));
  ASSERT_EQ(gHost.zil->ObjectType(encoding), kZilDict);
  EXPECT_TRUE(gHost.zil->IsIndirect(encoding));
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(encoding, A("BaseEncoding"))),
            A("WinAnsiEncoding"));
  const ZilObj differences = gHost.zil->DictGet(encoding, A("Differences"));
  const std::int64_t codes[] = {160, 173, 175, 181, 183};
  ASSERT_EQ(gHost.zil->ElementCount(differences), 10);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->ArrayGet(differences, 2 * i)), codes[i]);
    EXPECT_EQ(gHost.zil->ObjectType(gHost.zil->ArrayGet(differences, 2 * i + 1)), kZilName);
  }
  EXPECT_TRUE(gHost.zil->ObjectsEqual(GetCodePageEncoding(resources_, A("WinCP1252")), encoding));

  // Greek: the accented upsilon is spelled as glyph names are.
  const ZilObj greek =
      gHost.zil->DictGet(GetCodePageEncoding(resources_, A("WinCP1253")), A("Differences"));
  bool found = false;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(greek); ++i) {
    const ZilObj element = gHost.zil->ArrayGet(greek, i);
    if (gHost.zil->ObjectType(element) == kZilName &&
        gHost.zil->NameValue(element) == A("upsilondieresistonos")) {
      found = true;
    }
  }
  EXPECT_TRUE(found);

  // Cyrillic: 256 codes in all, the capitals from 192 and small letters from 224.
  const ZilObj cyrillic =
      gHost.zil->DictGet(GetCodePageEncoding(resources_, A("WinCP1251")), A("Differences"));
  const std::int32_t count = gHost.zil->ElementCount(cyrillic);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->ArrayGet(cyrillic, count - 1)), A("afii10097"));
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->ArrayGet(cyrillic, count - 32)), A("afii10065"));
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->ArrayGet(cyrillic, count - 64)), A("afii10017"));
}

TEST_F(CodePageResources, EachDocumentGetsItsOwnCopy) {
  const ZilDoc other = gHost.zil->NewDoc(0);
  const ZilObj otherResources = gHost.zil->NewDict(other, true, 1);
  const ZilObj mine = GetCodePageEncoding(resources_, A("WinCP1250"));
  const ZilObj theirs = GetCodePageEncoding(otherResources, A("WinCP1250"));
  EXPECT_EQ(gHost.zil->DocOfObject(theirs), other);
  EXPECT_NE(gHost.zil->DocOfObject(mine), other);
  gHost.zil->CloseDoc(other);
}

}  // namespace
}  // namespace vidadi

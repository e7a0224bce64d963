// Direct objects through the Zil table, as the shadow cache relies on them:
// copies alias one object, compare as one, and know their document.
#include <gtest/gtest.h>

#include <map>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

const ZilTable& Zil() { return *gHost.zil.table; }
const PDModelTable& PDModel() { return *gHost.pdModel.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

TEST(ZilDirectObjects, AliasCompareAndKnowTheirDocument) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs files;
  const PDDoc doc = verdant::OpenDocument(files.WithPages(1));
  const ZilDoc zil = PDModel().ZilDocOfDoc(doc);
  const PDPage page = PDModel().AcquirePage(doc, 0);
  const ZilObj pageDict = PDModel().PageObject(page);
  PDModel().ReleasePage(page);

  // A direct array parsed from the file, and one made and stored.
  const ZilObj parsed = Zil().DictGet(pageDict, A("MediaBox"));
  const ZilObj made = Zil().NewArray(zil, false, 1);
  Zil().ArrayPut(made, 0, Zil().NewInteger(zil, false, 1));
  Zil().DictPut(pageDict, A("CropBox"), made);
  for (const auto& [name, object] : {std::pair{"MediaBox", parsed}, std::pair{"CropBox", made}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Zil().IsIndirect(object));
    // Alias: a change through one handle shows through another fetch.
    Zil().ArrayPut(object, 0, Zil().NewInteger(zil, false, 5));
    const ZilObj again = Zil().DictGet(pageDict, A(name));
    EXPECT_EQ(Zil().IntegerValue(Zil().ArrayGet(again, 0)), 5);
    // Compare: both handles are one object, an equal twin is another.
    EXPECT_EQ(Zil().CompareObjects(again, object), 0);
    const ZilObj twin = Zil().CopyObject(object, zil, false);
    EXPECT_TRUE(Zil().ObjectsEqual(twin, object));
    EXPECT_NE(Zil().CompareObjects(twin, object), 0);
    EXPECT_EQ(Zil().CompareObjects(twin, object), -Zil().CompareObjects(object, twin));
    const auto before = [](ZilObj a, ZilObj b) { return Zil().CompareObjects(a, b) < 0; };
    std::map<ZilObj, int, decltype(before)> keyed(before);
    for (const ZilObj key : {object, again, twin}) ++keyed[key];
    EXPECT_EQ(keyed.size(), 2u);
    EXPECT_EQ(keyed[object], 2);
    // Document: of the direct object itself, and back to the document.
    EXPECT_EQ(Zil().DocOfObject(object), zil);
    EXPECT_EQ(PDModel().DocOfZilDoc(Zil().DocOfObject(again)), doc);
  }

  // A copy into another document belongs to that one, its elements too.
  const ZilDoc other = Zil().NewDoc(0);
  const ZilObj copied = Zil().CopyObject(parsed, other, true);
  EXPECT_EQ(Zil().DocOfObject(copied), other);
  EXPECT_EQ(PDModel().DocOfZilDoc(other), nullptr);
  Zil().CloseDoc(other);

  PDModel().CloseDoc(doc);
  // Its document gone, the object is refused rather than followed.
  EXPECT_EQ(CatchHostError([&] { Zil().DocOfObject(parsed); }), kErrBadParameter);
}

}  // namespace
}  // namespace vidadi

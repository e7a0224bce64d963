// Plain values stored into a document's containers share one object each:
// no entry sees another's change, none becomes a reference, and what is
// shared stays bounded however many different numbers a document stores.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <string>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "pdmodel_table.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

int Quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST(SharedValues, EntriesHoldingTheSameValueStayEachTheirOwn) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilDoc zdoc = ModelDocumentOf(doc, "test").low().handle();
  const FixedRect rect{Fixed::FromInt(10), Fixed::FromDouble(40.5), Fixed::FromDouble(60.25),
                       Fixed::FromInt(20)};
  const ZilObj first = pdmodel::AnnotObject(
      pdmodel::CreateAnnotOnPage(page, InternAtom("Square"), &rect, kPDAnnotAppend));
  const ZilObj second = pdmodel::AnnotObject(
      pdmodel::CreateAnnotOnPage(page, InternAtom("Square"), &rect, kPDAnnotAppend));
  const Fixed border[] = {Fixed::FromInt(0), Fixed::FromDouble(0.5), Fixed::FromInt(2)};
  const struct {
    const char* key;
    ZilObj value;      // put into both comments
    ZilObj other;      // then put into the first alone
    const char* kept;  // what the second holds in the saved file
    const char* changed;
  } cases[] = {
      {"Flag", zil::NewBool(zdoc, false, true), zil::NewBool(zdoc, false, false), "true", "false"},
      {"Count", zil::NewInteger(zdoc, false, 7), zil::NewInteger(zdoc, false, 8), "7", "8"},
      {"IT", zil::NewName(zdoc, false, InternAtom("Cloud")),
       zil::NewName(zdoc, false, InternAtom("Box")), "/Cloud", "/Box"},
      {"CA", zil::NewReal(zdoc, false, 0.25), zil::NewReal(zdoc, false, 0.75), "0.25", "0.75"},
      {"Border", zil::NewFixedArray(zdoc, false, border, 3),
       zil::NewFixed(zdoc, false, Fixed::FromInt(3)), "[ 0 0.5 2 ]", "3"},
  };
  for (const auto& c : cases) {
    zil::DictPut(first, InternAtom(c.key), c.value);
    zil::DictPut(second, InternAtom(c.key), c.value);
    zil::DictPut(first, InternAtom(c.key), c.other);
  }
  // An indirect object of a value that entries share is an object of its own.
  const ZilObj numbered = zil::NewInteger(zdoc, true, 7);
  zil::DictPut(second, InternAtom("Numbered"), numbered);
  // A stored rectangle changed in one comment leaves the other's numbers.
  const ZilObj firstRect = zil::DictGet(first, InternAtom("Rect"));
  zil::ArrayPut(firstRect, 0, zil::NewInteger(zdoc, false, 11));
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  pdmodel::ReleasePage(page);
  pdmodel::CloseDoc(doc);

  QPDF back;
  back.processFile(saved.c_str());
  QPDFObjectHandle readPage = back.getAllPages().at(0);
  QPDFObjectHandle annots = readPage.getKey("/Annots");
  QPDFObjectHandle one = annots.getArrayItem(annots.getArrayNItems() - 2);
  QPDFObjectHandle two = annots.getArrayItem(annots.getArrayNItems() - 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = std::string("/") + c.key;
    EXPECT_EQ(one.getKey(key).unparse(), c.changed);
    EXPECT_EQ(two.getKey(key).unparse(), c.kept);
  }
  EXPECT_EQ(one.getKey("/Rect").unparse(), "[ 11 20 60.25 40.5 ]");
  EXPECT_EQ(two.getKey("/Rect").unparse(), "[ 10 20 60.25 40.5 ]");
  EXPECT_EQ(two.getKey("/Type").unparse(), "/Annot");
  EXPECT_TRUE(two.getKey("/Numbered").isIndirect());
  EXPECT_EQ(two.getKey("/Numbered").getIntValue(), 7);
  EXPECT_FALSE(two.getKey("/Count").isIndirect());
  EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
  EXPECT_EQ(Quietly("mutool draw -q -r 20 -o " + saved + "-%d.png " + saved), 0);
}

TEST(SharedValues, ManyDifferentNumbersKeepTheSharedOnesBounded) {
  const ZilDoc doc = zil::NewDoc(0);
  LowLevelDocument& low = DocumentOf(doc, "test");
  const ZilObj array = zil::NewArray(doc, false, 0);
  const int count = static_cast<int>(SharedScalars::kLimitPerKind) * 2;
  for (int i = 0; i < count; ++i) {
    zil::ArrayPut(array, i, zil::NewReal(doc, false, i + 0.5));
    zil::ArrayPut(array, count + i, zil::NewInteger(doc, false, i));
  }
  EXPECT_LE(low.scalars().size(), 2 * SharedScalars::kLimitPerKind + 2);
  // Past the bound values are made as before, each right.
  EXPECT_EQ(zil::RealValue(zil::ArrayGet(array, count - 1)), count - 0.5);
  EXPECT_EQ(zil::IntegerValue(zil::ArrayGet(array, 2 * count - 1)), count - 1);
  zil::CloseDoc(doc);
}

}  // namespace
}  // namespace verdant

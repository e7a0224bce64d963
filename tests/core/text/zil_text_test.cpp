// Text of low-level PDF objects, on the live host.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class ZilTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The live host comes first, since the calls through gHost below need its tables filled in.
    verdant::testing::LiveHost();
    doc_ = gHost.zil->NewDoc(0);
  }
  void TearDown() override { gHost.zil->CloseDoc(doc_); }

  // The holder lives until the bytes are copied out, so the returned string does not depend on the
  // record.
  std::string TextOf(ZilObj object) {
    const CTextStringPtr record(TextString::FromZilObj(object));
    return std::string(record->bytes, static_cast<std::size_t>(record->length));
  }

  ZilDoc doc_ = nullptr;
};

TEST_F(ZilTextTest, TextFormOfEachType) {
  const ZilTable& zil = *gHost.zil.table;
  EXPECT_EQ(TextOf(zil.NewNull()), "");
  EXPECT_EQ(TextOf(zil.NewInteger(doc_, false, -42)), "-42");
  EXPECT_EQ(TextOf(zil.NewReal(doc_, false, 2.5)), "2.5");
  EXPECT_EQ(TextOf(zil.NewBool(doc_, false, true)), "true");
  EXPECT_EQ(TextOf(zil.NewName(doc_, false, gHost.core->InternAtom("Square"))), "Square");
  // Dictionaries and arrays give a fixed placeholder instead of an empty text, which sets them
  // apart from null.
  EXPECT_EQ(TextOf(zil.NewDict(doc_, false, 0)), "<<dict>>");
  EXPECT_EQ(TextOf(zil.NewArray(doc_, false, 0)), "[array]");
  // A language escape without a country: the mark, 00 1B, "de", 00 1B, then ä as 00 E4. The length
  // of 10 keeps the zeros inside.
  const std::string escaped("\xFE\xFF\x00\x1B\x64\x65\x00\x1B\x00\xE4", 10);
  const ZilObj string = zil.NewString(doc_, false, escaped.data(), escaped.size());
  const CTextStringPtr record(TextString::FromZilObj(string));
  EXPECT_EQ(record->kind, kTextUnicode);
  EXPECT_EQ(std::string(record->bytes, 4), std::string("\xFE\xFF\x00\xE4", 4));
  EXPECT_EQ(record->language, 0x6465);  // "de"
}

TEST_F(ZilTextTest, HostTextsOfStringsAndNames) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj string = zil.NewString(doc_, false, "caf\xE9", 4);
  // With false the bytes are read as PDF text, where the single byte E9 is é.
  const CHostText pdf(string, false);
  EXPECT_EQ(std::u16string(gHost.sxExtra->TextUnicode(pdf.get())), u"café");
  // Here é is the two bytes C3 A9. Read as PDF text they would give two characters, so the flag
  // decides what the same bytes mean.
  const ZilObj utf8 = zil.NewString(doc_, false, "caf\xC3\xA9", 5);
  const CHostText decoded(utf8, true);  // the document script: UTF-8 here
  EXPECT_EQ(std::u16string(gHost.sxExtra->TextUnicode(decoded.get())), u"café");
  const CHostText name(zil.NewName(doc_, false, gHost.core->InternAtom("Note")), false);
  EXPECT_EQ(std::u16string(gHost.sxExtra->TextUnicode(name.get())), u"Note");
  // An integer is neither a string nor a name, so its digits are not used. The holder still owns a
  // real, empty text rather than null.
  const CHostText other(zil.NewInteger(doc_, false, 1), false);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_NE(other.get(), nullptr);
}

}  // namespace
}  // namespace vidadi

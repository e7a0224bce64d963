// TextString records on the live host: creation, kinds and conversion.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

std::string Bytes(const TextString* record) {
  return std::string(record->bytes, static_cast<std::size_t>(record->length));
}
// Reads two bytes past the length. A record must keep two zeros there in either form, since one
// zero byte cannot end UTF-16 text.
std::string WithTerminator(const TextString* record) {
  return std::string(record->bytes, static_cast<std::size_t>(record->length) + 2);
}
// The explicit length lets zero bytes through, which text passed as a C string could not carry.
// The kind is passed to both calls, because SetBytes chooses the form anew.
CTextStringPtr Make(const std::string& bytes, TextKind kind) {
  CTextStringPtr record(TextString::Create(nullptr, kind));
  TextString::SetBytes(record.get(), bytes.data(), kind, static_cast<std::int32_t>(bytes.size()));
  return record;
}
const std::string kMark = "\xFE\xFF";
// Puts the mark in front and writes each unit high byte first, so u"A" becomes FE FF 00 41.
std::string U16(const std::u16string& units) {
  std::string bytes = kMark;
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

class TextStringTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(TextStringTest, CreationChoosesTheKindAndEmptyForm) {
  struct Case {
    const char* text;
    TextKind kind;
    TextKind expectedKind;
    std::string expected;
  };
  // The mark decides over the requested kind when there is text: "abc" asked for as Unicode has
  // none and becomes PDF text. With null text the requested kind holds, and by-mark falls back to
  // PDF text. In the last row the literal's own closing zero is the second half of the two-byte
  // terminator.
  const Case cases[] = {
      {nullptr, kTextUnicode, kTextUnicode, kMark},
      {nullptr, kTextByMark, kTextPDF, ""},
      {nullptr, kTextHostScript, kTextHostScript, ""},
      {"abc", kTextUnicode, kTextPDF, "abc"},
      {"\xFE\xFF\0A\0", kTextByMark, kTextUnicode, U16(u"A")},
  };
  for (const Case& c : cases) {
    const CTextStringPtr record(TextString::Create(c.text, c.kind));
    EXPECT_EQ(record->kind, c.expectedKind);
    EXPECT_EQ(WithTerminator(record.get()), c.expected + std::string(2, '\0'));
  }
  CTextStringPtr set(TextString::Create("x", kTextPDF));
  // Setting null text by mark gives the bare Unicode mark, unlike creation, where the same
  // arguments give empty PDF text.
  TextString::SetCText(set.get(), nullptr, kTextByMark);
  EXPECT_EQ(WithTerminator(set.get()), kMark + std::string(2, '\0'));
}

TEST_F(TextStringTest, SettingEmptyNeverKeepsTheOldText) {
  for (const TextKind kind : {kTextPDF, kTextUnicode}) {
    CTextStringPtr record(Make(kind == kTextUnicode ? U16(u"old") : "old", kind));
    // No mark is passed in, yet an empty Unicode record must still carry one, so its length is 2
    // and not 0.
    TextString::SetBytes(record.get(), "", kind, 0);
    EXPECT_EQ(record->kind, kind);
    EXPECT_EQ(Bytes(record.get()), kind == kTextUnicode ? kMark : "");
    EXPECT_EQ(record->bytes[record->length], 0);
    // A record that holds only the mark counts as empty, so emptiness cannot be read off the
    // length alone.
    EXPECT_TRUE(TextString::IsEmpty(record.get()));
  }
}

TEST_F(TextStringTest, AppendsWithoutMixingForms) {
  CTextStringPtr unicode(Make(U16(u"A"), kTextUnicode));
  // AppendBytes gets no length, so Unicode input has to end in a two-byte zero of its own.
  const std::string b = U16(u"B") + std::string(2, '\0');
  TextString::AppendBytes(unicode.get(), b.c_str());
  EXPECT_EQ(WithTerminator(unicode.get()), U16(u"AB") + std::string(2, '\0'));
  // Two bytes of mark and two units make 6. The mark of the appended text is dropped, or it would
  // stand as a character in the middle.
  EXPECT_EQ(unicode->length, 6);
  // Units into single-byte text, and single bytes behind units, are converted.
  CTextStringPtr single(Make("x", kTextPDF));
  const std::string zhe = U16(u"\u0416") + std::string(2, '\0');
  TextString::AppendBytes(single.get(), zhe.c_str());
  EXPECT_EQ(Bytes(single.get()), U16(u"x\u0416"));
  // Byte 80 is the bullet in PDFDocEncoding, so it must be widened to U+2022 and not to U+0080.
  TextString::AppendBytes(unicode.get(), "\x80");
  EXPECT_EQ(Bytes(unicode.get()), U16(u"AB\u2022"));
}

TEST_F(TextStringTest, CharactersOfPDFTextAreUnicode) {
  const CTextStringPtr record(Make("a\x80", kTextPDF));
  EXPECT_EQ(TextString::GetCharAt(record.get(), 0), u'a');
  EXPECT_EQ(TextString::GetCharAt(record.get(), 1), 0x2022);
  // An index past the end or below zero gives 0 and reads nothing outside the text.
  EXPECT_EQ(TextString::GetCharAt(record.get(), 2), 0);
  EXPECT_EQ(TextString::GetCharAt(record.get(), -1), 0);
  const CTextStringPtr unicode(Make(U16(u"ab"), kTextUnicode));
  EXPECT_EQ(TextString::GetCharAt(unicode.get(), 1), u'b');
  EXPECT_EQ(TextString::GetCharAt(unicode.get(), 2), 0);
  // The mark is not counted: 6 bytes less 2 of mark, halved, is 2.
  EXPECT_EQ(TextString::GetCharCount(unicode.get()), 2);
}

TEST_F(TextStringTest, ConvertsBetweenKinds) {
  CTextStringPtr fits(Make(U16(u"caf\u00E9 \u20AC"), kTextUnicode));
  // By mark picks single bytes when every character has a place in PDFDocEncoding. Here é is E9
  // and the euro sign is A0, so the mark goes and the kind changes.
  TextString::ConvertTo(fits.get(), kTextByMark);
  EXPECT_EQ(fits->kind, kTextPDF);
  EXPECT_EQ(Bytes(fits.get()), "caf\xE9 \xA0");

  CTextStringPtr wide(Make(U16(u"a\u0416"), kTextUnicode));
  // U+0416 has no place in PDFDocEncoding, so the choice by content leaves the text as Unicode.
  // Asking for PDF text outright converts it with loss.
  TextString::ConvertTo(wide.get(), kTextByMark);
  EXPECT_EQ(wide->kind, kTextUnicode);
  TextString::ConvertTo(wide.get(), kTextPDF);
  EXPECT_EQ(Bytes(wide.get()), "a\x80");  // the lost character became a bullet

  CTextStringPtr utf8(Make(U16(u"\u0416"), kTextUnicode));
  TextString::ConvertTo(utf8.get(), kTextHostScript);  // the host's script is UTF-8
  EXPECT_EQ(Bytes(utf8.get()), "\xD0\x96");
  TextString::ConvertTo(utf8.get(), kTextUnicode);
  EXPECT_EQ(Bytes(utf8.get()), U16(u"\u0416"));

  CTextStringPtr empty(TextString::Create(nullptr, kTextPDF));
  // An empty text simply takes on the requested kind, even one that otherwise asks for a choice by
  // content.
  TextString::ConvertTo(empty.get(), kTextFitContent);
  EXPECT_EQ(empty->kind, kTextFitContent);
}

TEST_F(TextStringTest, TakesTheLanguageEscapeOut) {
  // The escape is 00 1B, two letters of language, two of country, and 00 1B again; the text proper
  // starts behind it. The length of 12 is given because the literal has zeros inside.
  const std::string escaped("\xFE\xFF\x00\x1B\x65\x6E\x55\x53\x00\x1B\x00\x41", 12);
  const CTextStringPtr record(Make(escaped, kTextByMark));
  EXPECT_EQ(Bytes(record.get()), U16(u"A"));
  // Each code packs two letters, the first in the high byte: 65 6E is "en" and 55 53 is "US".
  EXPECT_EQ(record->language, 0x656E);
  EXPECT_EQ(record->country, 0x5553);
  // The country may be left out. The closing 00 1B then follows the language directly and the
  // country stays 0.
  const CTextStringPtr noCountry(
      Make(std::string("\xFE\xFF\x00\x1B\x65\x6E\x00\x1B\x00\x42", 10), kTextUnicode));
  EXPECT_EQ(Bytes(noCountry.get()), U16(u"B"));
  EXPECT_EQ(noCountry->language, 0x656E);
  EXPECT_EQ(noCountry->country, 0);
}

TEST_F(TextStringTest, HashIsCachedAndNeverZero) {
  CTextStringPtr empty(TextString::Create("", kTextPDF));
  const std::uint32_t emptyHash = TextString::Hash(empty.get());
  // Zero in the hash field means not yet computed, so no text may hash to it, not even an empty
  // one.
  EXPECT_NE(emptyHash, 0u);
  CTextStringPtr text(TextString::Create("hello world, again", kTextPDF));
  const std::uint32_t hash = TextString::Hash(text.get());
  EXPECT_EQ(TextString::Hash(text.get()), hash);
  TextString::AppendChar(text.get(), '!');
  // An edit must clear the cached value, or the next call would return the hash of the old text.
  EXPECT_EQ(text->hash, 0u);
  EXPECT_NE(TextString::Hash(text.get()), hash);
  CTextStringPtr same(TextString::Create("hello world, again!", kTextPDF));
  // One text was built by appending and the other in one go, so the hash depends on the content
  // and not on how it came about.
  EXPECT_EQ(TextString::Hash(same.get()), TextString::Hash(text.get()));
}

TEST_F(TextStringTest, ComparesAcrossKindsAsUnicode) {
  const CTextStringPtr pdf(Make("caf\xE9", kTextPDF));
  const CTextStringPtr unicode(Make(U16(u"caf\u00E9"), kTextUnicode));
  EXPECT_EQ(TextString::Compare(pdf.get(), unicode.get()), 0);
  const CTextStringPtr upper(Make("CAF\xC9", kTextPDF));
  // The comparison is case-sensitive, for accented letters too.
  EXPECT_NE(TextString::Compare(pdf.get(), upper.get()), 0);
  // The ordering looks at the kind before the text. Two records that Compare calls equal can
  // therefore be separate keys in an ordered container.
  EXPECT_TRUE(CTextStringLess{}(pdf.get(), unicode.get()));  // the smaller kind first
}

TEST_F(TextStringTest, RoundTripsThroughHostTexts) {
  CTextStringPtr record(Make(U16(u"\u0416ar"), kTextUnicode));
  // The language is set on the record directly, so the check below shows that it travels both ways
  // along with the characters.
  record->language = 0x7275;
  SXText text = TextString::ToHostText(record.get());
  const CTextStringPtr back = CTextStringPtr::TakeHostText(text);
  EXPECT_EQ(Bytes(back.get()), U16(u"\u0416ar"));
  EXPECT_EQ(back->language, 0x7275);

  CTextStringPtr holder;
  holder.Assign("abc");
  holder.AppendNumber(42);
  EXPECT_STREQ(holder.CStr(), "abc42");
  CTextStringPtr wideHolder(Make(U16(u"\u0416"), kTextUnicode));
  // The appended text is single-byte, so it is widened to fit the Unicode text in front of it.
  wideHolder += holder;
  EXPECT_EQ(Bytes(wideHolder.get()), U16(u"\u0416abc42"));
}

TEST_F(TextStringTest, ALengthBeyondWhatARecordHoldsFailsAndNamesTheLimit) {
  // Each once wrapped a 32-bit count: the capacity doubled to 0 and looped,
  // or a negative length reached the allocator.
  const std::int64_t huge = std::int64_t{3} << 30;
  // The last two lengths fit in 32 bits by themselves; adding the two terminating zeros carries
  // them past the limit.
  const std::function<void(TextString*)> requests[] = {
      [=](TextString* record) { TextString::EnsureCapacity(record, huge); },
      [](TextString* record) { TextString::SetLength(record, 0x7FFFFFFF, false); },
      [](TextString* record) { TextString::NewWithLength(0x7FFFFFFE, record->kind); },
  };
  for (const auto& request : requests) {
    CTextStringPtr record(TextString::Create("kept", kTextPDF));
    const std::int32_t code = CatchHostError([&] { request(record.get()); });
    EXPECT_EQ(code, kErrNoMemory);
    EXPECT_NE(std::string(gHost.core->CurrentErrorDetail()).find("larger than a text may be"),
              std::string::npos)
        << gHost.core->CurrentErrorDetail();
    // The refusal has to come before anything is changed, so the record keeps its text when the
    // request fails.
    EXPECT_EQ(Bytes(record.get()), "kept");
  }
}

}  // namespace
}  // namespace vidadi

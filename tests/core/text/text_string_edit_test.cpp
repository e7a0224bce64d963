// TextString editing and search on the live host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text_string.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// The text is taken by its length, not up to a zero byte, because UTF-16 text holds zeros of its
// own: "a" is FE FF 00 61.
std::string Bytes(const TextString* record) {
  return std::string(record->bytes, static_cast<std::size_t>(record->length));
}
// Builds the stored Unicode form: the mark FE FF, then each unit with its high byte first. U+0416
// becomes 04 16.
std::string U16(const std::u16string& units) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}
// The bytes go in with an explicit length, so zeros inside UTF-16 text do not end it early.
CTextStringPtr Make(const std::string& bytes, TextKind kind) {
  CTextStringPtr record(TextString::Create(nullptr, kind));
  TextString::SetBytes(record.get(), bytes.data(), kind, static_cast<std::int32_t>(bytes.size()));
  return record;
}
std::vector<std::string> Texts(const TextStringVector& pieces) {
  std::vector<std::string> texts;
  for (const auto& piece : pieces) texts.push_back(Bytes(piece.get()));
  return texts;
}

class TextStringEditTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(TextStringEditTest, CutsAndDeletesUnits) {
  CTextStringPtr cut(Make(U16(u"abc"), kTextUnicode));
  // The count is in characters, not bytes. One character leaves a length of 4: two bytes of mark
  // and two for the unit.
  TextString::Truncate(cut.get(), 1);
  EXPECT_EQ(cut->length, 4);
  EXPECT_EQ(Bytes(cut.get()), U16(u"a"));
  CTextStringPtr middle(Make(U16(u"abc"), kTextUnicode));
  TextString::DeleteCharAt(middle.get(), 1);
  EXPECT_EQ(Bytes(middle.get()), U16(u"ac"));
  CTextStringPtr dropped(Make("hello", kTextPDF));
  TextString::DropLeadingChars(dropped.get(), 2);
  EXPECT_EQ(Bytes(dropped.get()), "llo");
  // Both l's of "llo" go, not just the first.
  TextString::RemoveChar(dropped.get(), 'l');
  EXPECT_EQ(Bytes(dropped.get()), "o");
}

TEST_F(TextStringEditTest, SplitsAtSeparators) {
  for (const TextKind kind : {kTextPDF, kTextUnicode}) {
    const CTextStringPtr text(kind == kTextPDF ? Make("a,,b,", kind) : Make(U16(u"a,,b,"), kind));
    const auto piece = [kind](const std::u16string& units) {
      return kind == kTextPDF ? std::string(units.begin(), units.end()) : U16(units);
    };
    // The separator stays single-byte text in both rounds, so the Unicode round also checks that
    // it matches across kinds.
    CTextStringPtr commas(TextString::Create(",", kTextPDF));
    // With a limit of 0 the empty piece after the last comma is dropped: "a,,b," has four fields
    // and gives three pieces. The empty one in the middle stays.
    EXPECT_EQ(Texts(TextString::SplitN(text.get(), commas.get(), 0)),
              (std::vector<std::string>{piece(u"a"), piece(u""), piece(u"b")}));
    // A positive limit is the exact number of pieces here. The text has four fields, so the fifth
    // is an added empty piece.
    EXPECT_EQ(
        Texts(TextString::SplitN(text.get(), commas.get(), 5)),
        (std::vector<std::string>{piece(u"a"), piece(u""), piece(u"b"), piece(u""), piece(u"")}));
    // When the limit is reached, the last piece takes the rest uncut, separators included.
    EXPECT_EQ(Texts(TextString::SplitN(text.get(), commas.get(), 2)),
              (std::vector<std::string>{piece(u"a"), piece(u",b,")}));
  }
}

TEST_F(TextStringEditTest, SubstringsFindsAndReplaces) {
  const CTextStringPtr text(Make("hello", kTextPDF));
  CTextStringPtr part(TextString::Create(nullptr, kTextPDF));
  // A count of -1 runs to the end of the text.
  TextString::Substring(part.get(), text.get(), 2, -1);
  EXPECT_EQ(Bytes(part.get()), "llo");
  // A start past the five characters gives an empty result, and the "llo" left from the call
  // before is replaced rather than kept.
  TextString::Substring(part.get(), text.get(), 9, 2);
  EXPECT_EQ(Bytes(part.get()), "");

  CTextStringPtr tail(TextString::Create("lo!", kTextPDF));
  EXPECT_EQ(TextString::Find(text.get(), tail.get(), 0), -1);  // runs past the end
  CTextStringPtr lo(TextString::Create("lo", kTextPDF));
  EXPECT_EQ(TextString::Find(text.get(), lo.get(), 0), 3);
  CTextStringPtr unicode(Make(U16(u"h\u0416llo"), kTextUnicode));
  // The position counts characters and leaves the mark out: h, U+0416 and l come before the match,
  // so it is 3 and not a byte offset.
  EXPECT_EQ(TextString::Find(unicode.get(), lo.get(), 0), 3);  // the pattern is converted

  CTextStringPtr replaced(Make("a-b-c", kTextPDF));
  CTextStringPtr dash(TextString::Create("-", kTextPDF));
  CTextStringPtr arrow(TextString::Create("->", kTextPDF));
  // The replacement contains the pattern itself. The search must go on behind each inserted "->",
  // or it would find the same dash again without end.
  TextString::ReplaceAll(replaced.get(), dash.get(), arrow.get());
  EXPECT_EQ(Bytes(replaced.get()), "a->b->c");
  CTextStringPtr range(Make(U16(u"abcd"), kTextUnicode));
  CTextStringPtr x(TextString::Create("X", kTextPDF));
  // The end is exclusive: positions 1 and 2, the b and the c, are replaced and the d at 3 stays.
  TextString::ReplaceRange(range.get(), x.get(), 1, 3);
  EXPECT_EQ(Bytes(range.get()), U16(u"aXd"));

  CTextStringPtr joined(TextString::Create("", kTextPDF));
  // A null entry ends the list, so the x behind it is not added.
  TextString::Concat(joined.get(), {text.get(), lo.get(), nullptr, x.get()});
  EXPECT_EQ(Bytes(joined.get()), "hellolo");
  TextString::Prepend(joined.get(), ">");
  EXPECT_EQ(Bytes(joined.get()), ">hellolo");
}

TEST_F(TextStringEditTest, TrimsWhiteSpace) {
  CTextStringPtr single(Make(" \tab c\n", kTextPDF));
  // Trimming works on the two ends only and keeps the space between b and c; stripping, next,
  // takes that one out too.
  TextString::TrimWhitespace(single.get());
  EXPECT_EQ(Bytes(single.get()), "ab c");
  TextString::StripWhitespace(single.get());
  EXPECT_EQ(Bytes(single.get()), "abc");
  // U+3000, the ideographic space, counts as white space in Unicode text.
  CTextStringPtr unicode(Make(U16(u" \u3000ab "), kTextUnicode));
  TextString::TrimWhitespace(unicode.get());
  EXPECT_EQ(Bytes(unicode.get()), U16(u"ab"));
}

}  // namespace
}  // namespace vidadi

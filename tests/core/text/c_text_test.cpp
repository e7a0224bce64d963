// C texts that may be UTF-16, and number formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/text/c_text.h"
#include "core/text/c_text_whitespace.h"
#include "core/text/text_format.h"

namespace vidadi {
namespace {

// Marked texts as literals: the mark, big-endian units and two 0 bytes.
const char kAB[] = "\xFE\xFF\0A\0B\0";
// The second closing 0 byte is the one that the compiler adds to every literal.
const char kABA[] = "\xFE\xFF\0A\0B\0A\0";

TEST(CText, MeasuresAndComparesBothForms) {
  // The mark counts and the closing zeros do not: 2 bytes of mark and two units of 2 bytes give 6.
  EXPECT_EQ(GetTextByteLength(kAB), 6u);
  EXPECT_EQ(GetTextByteLength("abc"), 3u);
  EXPECT_EQ(CompareText("\xFE\xFF\0A\0", "\xFE\xFF\0B\0"), -1);
  EXPECT_LT(CompareText("a", "c"), 0);
  EXPECT_GT(CompareText(kAB, "abc"), 0);  // mixed forms: strcmp (0xFE sorts after "a")
  EXPECT_TRUE(EqualText(nullptr, nullptr));
  EXPECT_FALSE(EqualText(nullptr, ""));
  EXPECT_EQ(CompareTextNoCase("ABC", "abc"), 0);
  EXPECT_EQ(CompareTextNoCase("\xFE\xFF\0A\0", "\xFE\xFF\0a\0"), 0);
}

TEST(CText, CopiesIntoBoundedBuffers) {
  std::string ten = "\xFE\xFF";
  // The length 2 is needed, since a string made from "\0x" alone would stop at the zero and be
  // empty.
  for (int i = 0; i < 10; ++i) ten += std::string("\0x", 2);
  ten += std::string("\0\0", 2);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // Of 7 bytes the mark takes 2 and the closing unit 2. The 3 left hold one unit, so 6 bytes are
  // written and the last two stay '#'.
  CopyTextToBuffer(buffer, ten.c_str(), 7);
  EXPECT_EQ(std::string(buffer, 8), std::string("\xFE\xFF\0x\0\0##", 8));

  char small[4];
  CopyTextToBuffer(small, "abcdef", sizeof small);
  EXPECT_STREQ(small, "abc");

  char formatted[6];
  // The result is the length of the whole text, 11, although only 5 characters and the closing
  // zero fit.
  EXPECT_EQ(FormatString(formatted, sizeof formatted, "%s", "longer text"), 11);
  EXPECT_STREQ(formatted, "longe");
}

TEST(CText, FindsCharactersInMarkedTexts) {
  // The pointer leads to the start of the unit, its high zero byte, and not to the letter at
  // offset 5.
  EXPECT_EQ(FindCharInCText(kAB, 'B'), kAB + 4);
  EXPECT_EQ(FindCharInCText(kAB, 0x4142), nullptr);
  EXPECT_EQ(FindLastCharInCText(kABA, 'A'), kABA + 6);
  const char16_t units[] = u"a\U0001F600b";
  // The emoji takes two units, at 1 and 2, and the first of the pair is what comes back.
  EXPECT_EQ(FindLastCodePoint(units, 0x1F600), units + 1);
  EXPECT_EQ(FindLastCodePoint(u"", 'a'), nullptr);
}

TEST(CText, TrimsAndRewrites) {
  char blank[] = " \t ";
  // False means that nothing was left.
  EXPECT_FALSE(TrimWhitespaceInCText(blank));
  EXPECT_STREQ(blank, "");
  char spaced[] = "a b c";
  EXPECT_TRUE(RemoveWhitespaceInCText(spaced));
  EXPECT_STREQ(spaced, "abc");
  char16_t units[] = {0x0020, 0x00A0, 0x0041, 0x3000, 0};
  EXPECT_TRUE(TrimWhitespaceUnits(units));
  EXPECT_EQ(std::u16string(units), u"A");
  // U+2000 is not among the trimmed characters, unlike U+00A0 and U+3000 above.
  char16_t enQuad[] = {0x2000, 0x0041, 0};
  TrimWhitespaceUnits(enQuad);
  EXPECT_EQ(std::u16string(enQuad), u"\u2000A");
  char marked[] = "\xFE\xFF\0 \0A\0 \0";
  // The mark stays in front and the text moves up behind it.
  EXPECT_TRUE(TrimWhitespaceInCText(marked));
  EXPECT_EQ(std::string(marked, 6), std::string("\xFE\xFF\0A\0\0", 6));
  char out[16];
  ReplaceSubstring(out, "a/b/c", "/", ":");
  EXPECT_STREQ(out, "a:b:c");
}

TEST(Numbers, RoundTowardsTheRightSide) {
  // A plain cast would cut -1.5 to -1.
  EXPECT_EQ(FloorToInt(-1.5), -2);
  EXPECT_EQ(FloorToInt(2.7), 2);
  EXPECT_EQ(FloorToInt(-3.0), -3);
  EXPECT_EQ(CeilToInt(-1.5), -1);
  EXPECT_EQ(CeilToInt(2.1), 3);
  EXPECT_EQ(CeilToInt(4.0), 4);
}

}  // namespace
}  // namespace vidadi
